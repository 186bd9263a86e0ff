#pragma once
// The "Batch file creation" dialog: the command template, with the "Batch
// Template History" (one for the program run, loaded on first use and saved
// at exit), and the help texts on the placeholders. An empty template is
// refused with a warning and the focus back in the template.
#include <QDialog>
#include <memory>
#include <string>

#include "core/HistoryList.h"

class QComboBox;

namespace quorvane {

struct GeneralSettings;
class SaveChain;
class SettingsStore;
class UserPort;

inline constexpr const char* kBatchHistorySection = "Batch Template History";
inline constexpr const char* kEmptyTemplateMessage = "Template should not be empty";

// The program's template history for this settings store; loaded on the
// first call, and joined to the exit-time save when a chain is given.
std::shared_ptr<HistoryList> BatchTemplateHistory(SettingsStore& store, const GeneralSettings& general,
                                                  SaveChain* saveChain);

class BatchTemplateDialog : public QDialog {
    Q_OBJECT
public:
    BatchTemplateDialog(QWidget* parent, UserPort& port, HistoryList& history, int historyCapacity);

    // The accepted template without its leading blanks (added to the history).
    const std::string& Template() const { return template_; }
    QComboBox* TemplateBox() const { return templateBox_; }

    void accept() override;

private:
    UserPort& port_;
    HistoryList& history_;
    int historyCapacity_;
    QComboBox* templateBox_ = nullptr;
    std::string template_;
};

}  // namespace quorvane
