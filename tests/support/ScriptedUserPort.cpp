/*
 * Records each status message and progress text, counts polls, and hands out scripted answers in
 * order, returning Cancel once the script runs out.
 */
#include "ScriptedUserPort.h"

namespace testing_support {

int ScriptedUserPort::ShowStatusMessage(const std::string& text, bool alert) {
    messages.push_back({text, alert});
    return 0;
}

void ScriptedUserPort::BeginStatusProgress(const std::string& text) {
    progressTexts.push_back(text);
}

bool ScriptedUserPort::PollEscape() {
    ++polls;
    if (onPoll) onPoll(polls);
    // With escapeAfterPolls at 3, polls 1 and 2 give false and every poll from 3 on gives true; a
    // value of zero or less never reports Esc.
    return escapeAfterPolls > 0 && polls >= escapeAfterPolls;
}

quorvane::Answer ScriptedUserPort::Ask(const quorvane::Question& question) {
    questions.push_back(question);
    if (answers.empty()) return quorvane::Answer::Cancel;
    quorvane::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace testing_support
