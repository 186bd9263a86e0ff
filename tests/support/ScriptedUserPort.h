#pragma once
// A UserPort for tests: records every message and progress call, answers
// questions from a script and reports Esc after a chosen number of polls.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/UserPort.h"

namespace testing_support {

class ScriptedUserPort : public quorvane::UserPort {
public:
    struct Message {
        std::string text;
        bool alert;
    };

    int ShowStatusMessage(const std::string& text, bool alert) override;
    void BeginStatusProgress(const std::string& text) override;
    void StepStatusProgress() override { ++steps; }
    void EndStatusProgress() override { ++progressEnds; }
    void BeginWaitCursor() override { ++waitDepth; ++waitCursorBegins; }
    void EndWaitCursor() override { --waitDepth; }
    bool PollEscape() override;
    bool PollEscapeOrQuit() override { return PollEscape(); }
    quorvane::Answer Ask(const quorvane::Question& question) override;
    void Beep() override { ++beeps; }

    // The last message shown, or "" when none.
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }

    std::vector<Message> messages;
    std::vector<std::string> progressTexts;
    std::vector<quorvane::Question> questions;
    std::deque<quorvane::Answer> answers;  // consumed in order; Cancel when empty
    int steps = 0;
    int progressEnds = 0;
    int waitDepth = 0;
    int waitCursorBegins = 0;
    int beeps = 0;
    int polls = 0;
    int escapeAfterPolls = -1;  // PollEscape answers true from this poll on (1-based)
    std::function<void(int poll)> onPoll;  // runs at each poll, with its number (1-based)
};

}  // namespace testing_support
