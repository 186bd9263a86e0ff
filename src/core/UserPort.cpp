/*
 * Passes every reported message through the optional filter, except empty texts (the idle text),
 * which reach the status pane unchanged.
 */
#include "core/UserPort.h"

namespace quorvane {

void UserPort::ReportMessage(const std::string& text, bool alert) {
    if (messageFilter_ && !text.empty()) {
        ShowStatusMessage(messageFilter_(text), alert);
        return;
    }
    ShowStatusMessage(text, alert);
}

}  // namespace quorvane
