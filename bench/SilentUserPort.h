#pragma once
// The user port of the benchmark drivers: nobody presses Esc in a benchmark,
// every question is closed unanswered, and every call stays as cheap as a
// real poll can be.
#include <string>

#include "core/UserPort.h"

class SilentUserPort : public quorvane::UserPort {
public:
    int ShowStatusMessage(const std::string&, bool) override { return 0; }
    void BeginStatusProgress(const std::string&) override {}
    void StepStatusProgress() override {}
    void EndStatusProgress() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool PollEscape() override { return false; }
    bool PollEscapeOrQuit() override { return false; }
    quorvane::Answer Ask(const quorvane::Question&) override { return quorvane::Answer::Cancel; }
    void Beep() override {}
};
