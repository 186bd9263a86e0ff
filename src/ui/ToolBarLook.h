#pragma once
// "&Flat Toolbars" is a look, not a lock: flat buttons rise only under the
// mouse, others stay raised; the bar moves either way.
#include <QToolBar>
#include <QToolButton>

namespace quorvane {

inline void ApplyFlatLook(QToolBar& bar, bool flat) {
    for (QToolButton* button : bar.findChildren<QToolButton*>()) button->setAutoRaise(flat);
}

}  // namespace quorvane
