#pragma once
// The bracket of a long operation that walks pane items on the UI thread and
// polls Esc between them (comparison, shredding, touching, split, merge, find
// text, statistics). A poll lets every pending event run, so for its lifetime
// the wait cursor shows (user input is held off) and the panes it works on
// hold their change reports: no refresh frees an item under the loop. A
// change reported meanwhile refreshes its pane once the operation is over.
#include <initializer_list>
#include <vector>

#include "core/UserPort.h"

namespace quorvane {

class Pane;

class LongPaneOperation {
public:
    LongPaneOperation(UserPort& port, std::initializer_list<Pane*> panes);
    ~LongPaneOperation();
    LongPaneOperation(const LongPaneOperation&) = delete;
    LongPaneOperation& operator=(const LongPaneOperation&) = delete;

private:
    WaitCursor waitCursor_;
    std::vector<Pane*> panes_;
};

}  // namespace quorvane
