/*
 * Registers the program's own commands and builds the Help menu, each command calling one member
 * here. Help texts open in the built-in editor from the program folder, while the manual and web
 * addresses go through opener_, which by default launches them on a worker thread and reports back
 * on the UI thread. RunOptions copies the frame's settings, runs the Options sheet, and then
 * applies to the frame and both panes only what EffectsOfOk says changed.
 */
#include "frame/ProgramCommands.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <thread>

#include "editor/EditorWindows.h"
#include "frame/AboutDialog.h"
#include "frame/HelpFiles.h"
#include "frame/MainFrame.h"
#include "frame/OptionsSheet.h"
#include "frame/ProgramOptions.h"
#include "shell/ItemLauncher.h"
#include "shell/ProgramLocation.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

namespace quorvane {
namespace {

// The sheet opens on the page last shown, for the rest of the run.
int lastOptionsPage = OptionsSheet::GeneralPage;

// One Help menu entry: its command id, menu caption, help file name and status prompt.
struct HelpText {
    int id;
    const char* caption;
    const char* file;
    const char* prompt;
};
const HelpText kHelpTexts[] = {
    {command::HelpKeyboard, "&Keyboard commands", kKeyboardHelp, "List the keys of every command"},
    {command::HelpNewest, "&What's new?", kNewestHelp, "What changed in this version"},
    {command::HelpFeatures, "&Features...", kFeaturesHelp, "What the program does"},
    {command::HelpFaq, "F.A.&Q. ...", kFaqHelp, "Frequently asked questions"},
    {command::HelpLicence, "&Licence agreement", kLicenceHelp, "The terms of use"},
};

// The launch waits for the program that takes the target; the answer comes back to the
// UI thread, and is dropped there when context has gone meanwhile.
void OpenWithDesktop(QObject* context, const std::string& target, std::function<void(bool)> done) {
    // The QPointer is made on the UI thread and only read there, inside the queued call, so done
    // is skipped once context has been destroyed.
    QPointer<QObject> guard(context);
    std::thread([guard, target, done = std::move(done)] {
        // Launch blocks until a program takes the target, which is why it runs on a detached
        // thread and not on the UI thread.
        bool opened = ItemLauncher::Launch(target);
        QMetaObject::invokeMethod(qApp, [guard, done, opened] {
            if (guard) done(opened);
        }, Qt::QueuedConnection);
    }).detach();
}

}  // namespace

ProgramCommands::ProgramCommands(MainFrame& frame) : frame_(frame), programFolder_(ProgramFolder()) {
    opener_ = [this](const std::string& target, std::function<void(bool)> done) {
        OpenWithDesktop(&frame_, target, std::move(done));
    };
}

void ProgramCommands::AddTo(CommandTable& commands) {
    commands.AddPlain(command::ProgramOptions, "&Options...", {}, "Change the program's options", [this] { RunOptions(); });
    // Each lambda captures its own file pointer, so every help entry opens its own text.
    for (const HelpText& text : kHelpTexts) {
        const char* file = text.file;
        commands.AddPlain(text.id, text.caption, {}, text.prompt, [this, file] { OpenHelpText(file); });
    }
    commands.AddPlain(command::HelpFile, "&Help file", {QKeySequence(Qt::Key_F1)}, "Open the manual in the browser",
                      [this] { OpenHelpFile(); });
    commands.AddPlain(command::HelpWebsite, "W&ebsite", {}, "Visit the web site", [this] { OpenAddress(kWebsiteAddress); });
    commands.AddPlain(command::HelpForum, "&Online forum", {}, "Visit the discussion forum",
                      [this] { OpenAddress(kForumAddress); });
    commands.AddPlain(command::HelpAbout, "&About Quorvane...", {}, "Program information and version",
                      [this] { ShowAbout(); });
}

void ProgramCommands::AddToViewMenu(QMenu* view, CommandRouter& router) {
    router.AddToMenu(view, {0, command::ProgramOptions});
}

QMenu* ProgramCommands::BuildMenu(QMenuBar* bar, CommandRouter& router) {
    QMenu* menu = bar->addMenu(QStringLiteral("&Help"));
    router.AddToMenu(menu, {command::HelpKeyboard, command::HelpNewest, command::HelpFeatures, command::HelpFaq,
                            command::HelpLicence, 0, command::HelpFile, command::HelpWebsite, command::HelpForum, 0,
                            command::HelpAbout});
    return menu;
}

void ProgramCommands::OpenHelpText(const char* name) {
    OpenInEditor(LocateHelpFile(programFolder_, name, IsRegularFilePath), true, false);
}

void ProgramCommands::OpenHelpFile() {
    std::string manual = FindHelpFile(programFolder_, kHelpFile, IsRegularFilePath);
    UserPort& port = frame_.Port();
    if (!manual.empty()) {
        WaitCursor wait(port);
        // With the default opener the wait cursor lasts only until the launch thread has been
        // started, not until the manual opens; a failed launch is ignored here.
        opener_(manual, [](bool) {});
        return;
    }
    Question question{"Quorvane", kHelpFileMissingQuestion, QuestionIcon::Question, {Answer::Yes, Answer::No}, Answer::Yes};
    // On Yes the website command is queued, so it runs after this question and the current command
    // have returned.
    if (port.Ask(question) == Answer::Yes)
        QMetaObject::invokeMethod(&frame_, [this] { frame_.Router().Execute(command::HelpWebsite); }, Qt::QueuedConnection);
}

void ProgramCommands::OpenAddress(const char* address) {
    WaitCursor wait(frame_.Port());
    std::string target = address;
    QPointer<MainFrame> frame(&frame_);
    opener_(target, [frame, target](bool opened) {
        // Nothing is shown on success or when the frame is gone by the time the launch ends;
        // otherwise the "%s" in the message is replaced by the address.
        if (opened || !frame) return;
        std::string message = kUnableToConnect;
        message.replace(message.find("%s"), 2, target);
        frame->Port().ShowStatusMessage(message, true);
    });
}

void ProgramCommands::ShowAbout() {
    AboutDialog about(QCoreApplication::applicationVersion(), &frame_);
    about.exec();
}

void ProgramCommands::RunOptions() {
    GeneralSettings& general = frame_.General();
    FrameSettings& settings = frame_.Settings();
    PaneView& active = frame_.ActivePane();
    // The sheet writes into general directly, so a copy is taken here first; EffectsOfOk later
    // compares that copy with the edited values.
    OptionsBefore before{general, settings.bUpDownPanes, settings.binTreeOptions, active.ListStyle()};
    UsabilityChoices shown = UsabilityChoicesOf(before.listStyle, active.Logic().Settings().nMaxListColumnWidth,
                                                before.upDownPanes, before.treeOptions);
    OptionsSheet sheet(general, shown, frame_.Port(), &frame_);
    sheet.ShowPage(lastOptionsPage);
    // Cancel or closing leaves everything as it was, including the remembered page.
    if (sheet.exec() != QDialog::Accepted) return;

    OkEffects effects = EffectsOfOk(before, general, sheet.Usability());
    // The page shown at Ok becomes the opening page of the next Options sheet in this run.
    lastOptionsPage = sheet.CurrentPage();
    PaneView* panes[2] = {&frame_.PaneAt(0), &frame_.PaneAt(1)};
    if (effects.rereadFolders)
        for (PaneView* pane : panes) pane->RereadFolder();
    if (effects.refreshDates)
        for (PaneView* pane : panes) pane->RefreshDateDisplay();
    // The tiling is stored only when the restart message is shown, which EffectsOfOk raises
    // whenever the tiling or the drive letters changed; it takes effect at the next start.
    if (effects.restartMessage) {
        frame_.Port().Ask(Question{"Quorvane", kRestartMessage, QuestionIcon::Information, {Answer::Ok}, Answer::Ok});
        settings.bUpDownPanes = effects.upDownPanes;
    }
    if (effects.flatToolbarsChanged) frame_.SetFlatToolbars(general.bFlatToolbars);
    settings.binTreeOptions = effects.treeOptions;
    if (effects.listStyleChanged) {
        for (PaneView* pane : panes) pane->SetListStyle(effects.listStyle);
        general.lvsExtendedStyle = effects.listStyle;
    }
    // The column cap is applied again to both panes on every Ok, changed or not.
    for (PaneView* pane : panes) pane->SetMaxListColumnWidth(effects.maxColumnWidth);
}

}  // namespace quorvane
