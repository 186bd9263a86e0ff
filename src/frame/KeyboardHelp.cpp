/*
 * Turns command tables into the text of the keyboard help file. A title comes first, then one
 * underlined section per KeyboardHelpSection, with a line per key holding the command's plain
 * caption and prompt. The fixed keys the folder panes handle themselves close the text.
 */
#include "frame/KeyboardHelp.h"

#include <algorithm>
#include <set>

namespace quorvane {
namespace {

// Keys the folder panes handle themselves, ahead of the command tables.
const char* const kPaneKeys[][2] = {
    {"Return", "Open the focused or selected entry (a folder opens in the pane)"},
    {"Alt+Return", "Open the entry; a folder opens in the other pane"},
    {"Tab", "Go to the other pane"},
    {"Shift+Tab", "Go to the address bar (the other pane when it is hidden)"},
    {"Left, Right", "In Details: go to the other pane"},
    {"Alt+Up, Alt+Down", "Move the focus to the previous or next selected entry"},
    {"Space", "Select or unselect the focused entry"},
    {"Ins", "Select or unselect the focused entry and move on"},
    {"Shift+letter", "Jump to the next entry whose name starts with the typed letters"},
    {"Ctrl+Shift+letter", "Open the drive of that letter"},
    {"Shift+F10, Menu", "The context menu of the selected entries"},
};

std::string Plain(const QString& caption) {
    // Only the text before the first tab is kept, so "Save && E&xit\tCtrl+S" ends as "Save &
    // Exit".
    QString text = caption.section(QLatin1Char('\t'), 0, 0);
    // The \x01 placeholder shields doubled ampersands from the single-mark removal, and each pair
    // is then put back as one literal ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.toStdString();
}

std::string Line(const std::string& key, const std::string& what) {
    std::string line = key;
    // The key is padded to 22 columns so the descriptions line up; a longer key still gets two
    // spaces, e.g. a 25-character key is followed by two spaces at column 27.
    line.resize(std::max<std::size_t>(line.size() + 2, 22), ' ');
    return line + what + "\n";
}

std::string Underlined(const std::string& title, char mark) {
    return title + "\n" + std::string(title.size(), mark) + "\n";
}

}  // namespace

std::string KeyboardHelpText(const std::vector<KeyboardHelpSection>& sections) {
    std::string text = Underlined("Quorvane keyboard commands", '=');
    text += "\nThis list is made from the program's own command tables whenever the program is built.\n";
    for (const KeyboardHelpSection& section : sections) {
        text += "\n" + Underlined(section.title, '-');
        // The set is per section, so a command can appear again under another section; within one
        // section only the first table holding its id, in routing order, lists it.
        std::set<int> listed;
        for (const CommandTable* table : section.tables)
            for (const Command& command : table->Commands()) {
                // A command without keys is skipped.
                if (command.keys.isEmpty() || !listed.insert(command.id).second) continue;
                std::string what = Plain(command.caption);
                // The prompt follows the caption after " - ".
                if (!command.prompt.isEmpty()) what += " - " + command.prompt.toStdString();
                // A command with two keys gives two lines with the same description; PortableText
                // spells keys the same on every platform, such as "Ctrl+E".
                for (const QKeySequence& key : command.keys)
                    text += Line(key.toString(QKeySequence::PortableText).toStdString(), what);
            }
    }
    text += "\n" + Underlined("Keys of the folder panes", '-');
    // The pane keys come after all sections, whatever sections were passed.
    for (const auto& [key, what] : kPaneKeys) text += Line(key, what);
    return text;
}

}  // namespace quorvane
