#pragma once
// The one way logic reaches the user: status messages, progress in the status
// bar, the wait cursor, Esc polling and questions. The frame implements it with
// widgets (WidgetUserPort); tests implement it with a scripted fake.
#include <functional>
#include <string>
#include <vector>

namespace quorvane {

enum class QuestionIcon { None, Information, Question, Warning, Error };

enum class Answer { Ok, Cancel, Yes, No, YesToAll, NoToAll, Retry, Ignore, Abort };

struct Question {
    std::string title;
    std::string text;
    QuestionIcon icon = QuestionIcon::Question;
    std::vector<Answer> buttons{Answer::Ok};
    Answer defaultButton = Answer::Ok;
};

class UserPort {
public:
    virtual ~UserPort() = default;

    // Shows a transient text in the message pane (idle text when empty); with
    // alert set it also beeps. Returns the message box result when the status
    // bar is hidden and an alert became a message box, else 0.
    virtual int ShowStatusMessage(const std::string& text, bool alert) = 0;

    // The entry every command and tool uses for results and errors. A
    // non-empty text may be swapped by the message filter (the personality).
    void ReportMessage(const std::string& text, bool alert);

    virtual void BeginStatusProgress(const std::string& text) = 0;
    virtual void StepStatusProgress() = 0;
    virtual void EndStatusProgress() = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Non-blocking: takes at most one pending key event off the queue and
    // answers whether it was Esc. Other keys are consumed and lost.
    virtual bool PollEscape() = 0;
    // As PollEscape; a pending quit request also answers true (and stays pending).
    virtual bool PollEscapeOrQuit() = 0;

    virtual Answer Ask(const Question& question) = 0;
    virtual void Beep() = 0;

    using MessageFilter = std::function<std::string(const std::string&)>;
    void SetMessageFilter(MessageFilter filter) { messageFilter_ = std::move(filter); }

private:
    MessageFilter messageFilter_;
};

// Shows the wait cursor for its lifetime; nests.
class WaitCursor {
public:
    explicit WaitCursor(UserPort& port) : port_(port) { port_.BeginWaitCursor(); }
    ~WaitCursor() { port_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserPort& port_;
};

// Steps the status progress bar by share: each item adds 100 / itemCount, and
// every full 10 makes one step, as the long operations do.
class ProgressAccumulator {
public:
    ProgressAccumulator(UserPort& port, double itemCount)
        : port_(port), perItem_(itemCount > 0 ? 100.0 / itemCount : 100.0) {}
    void ItemDone() {
        accumulated_ += perItem_;
        while (accumulated_ >= 10.0) {
            port_.StepStatusProgress();
            accumulated_ -= 10.0;
        }
    }

private:
    UserPort& port_;
    double perItem_;
    double accumulated_ = 0.0;
};

}  // namespace quorvane
