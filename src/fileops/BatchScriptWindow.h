#pragma once
// The batch script window: the script made from a template and a list of
// items, editable (at most 30,000 characters), with Execute (a temporary
// copy run in a terminal window), Save As and Cancel. Failures are message
// boxes; the window stays open, so the script is never lost. It depends on
// no pane: the pane's Mark menu and the find results both open it.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fileops/BatchTemplate.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorvane {

class HistoryList;
class UserPort;

inline constexpr int kBatchScriptLimit = 30000;
inline constexpr const char* kBatchTempFileName = "QuorvaneTmpBatch.sh";
inline constexpr const char* kInvalidTemplateMessage = "The specified template is invalid";
inline constexpr const char* kTempFolderMessage = "Unable to access the TEMP folder";
inline constexpr const char* kNotExecutedMessage = "The batch file could not be executed";
inline constexpr const char* kNotSavedMessage = "That batch file won't be saved";

class BatchScriptWindow : public QDialog {
    Q_OBJECT
public:
    // Runs the script file in a terminal, in folder; true when it started.
    using Launcher = std::function<bool(const std::string& scriptPath, const std::string& folder)>;
    // Asks for the path to save to, starting with the given name; none on cancel.
    using SaveChooser = std::function<std::optional<std::string>(QWidget* parent, const std::string& startName)>;

    // Execute runs the script in workingFolder (empty: the program's own).
    BatchScriptWindow(QWidget* parent, UserPort& port, const std::string& script, const std::string& templateText,
                      const std::string& workingFolder = {});

    // The whole command over paths: the template dialog, then the script
    // window (both modal). Nothing happens for an empty list.
    static void Generate(QWidget* parent, UserPort& port, HistoryList& history, int historyCapacity,
                         const std::vector<std::string>& paths, const BatchFolders& folders,
                         const std::string& workingFolder);

    // The name shown in the titles of this run's windows: "Untitled" until a script is saved.
    static std::string& ScriptName();
    // Tests replace the terminal and the file dialog; empty puts the real one back.
    static void SetLauncher(Launcher launcher);
    static void SetSaveChooser(SaveChooser chooser);

    QPlainTextEdit* Editor() const { return editor_; }
    std::string ScriptText() const;

private:
    void Execute();
    void SaveAs();
    void Fail(const char* text, bool stop);
    void UpdateTitle();

    UserPort& port_;
    std::string workingFolder_;
    QPlainTextEdit* editor_ = nullptr;
    QLineEdit* templateLine_ = nullptr;
};

}  // namespace quorvane
