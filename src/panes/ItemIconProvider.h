#pragma once
// Icons of pane items from the icon theme, looked up by MIME type (guessed
// from the name, no file access) and cached per type, so that a folder of
// 100,000 items costs one lookup per distinct type. With plain icons, folders
// take the folder icon, executables the program icon, all else a document.
// Links carry the link overlay and shared items the share overlay, in either case.
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QVector>

#include "panes/PaneItem.h"

namespace quorvane {

class ItemIconProvider {
public:
    static ItemIconProvider& Instance();
    // Without a desktop that names one, the themed icons come from Adwaita. Called
    // before any window asks for a themed icon: a name not found then stays empty.
    static void ChooseIconTheme();

    // The icon of item, cached in item->iconIndex.
    const QIcon& IconFor(PaneItem& item, bool plainIcons);

private:
    ItemIconProvider();
    int IndexFor(const PaneItem& item, bool plainIcons);
    int IndexOfThemeIcon(const QString& name, const QString& fallbackName, const QIcon& lastResort);
    int IndexOfMimeType(const QString& mimeName);
    // The base icon with overlay 1 (shared) or 2 (link) in its lower left corner, made once per pair.
    int IndexWithOverlay(int baseIndex, int overlay);

    QMimeDatabase mimeDatabase_;
    QVector<QIcon> icons_;
    QHash<QString, int> indexByName_;
    QHash<int, int> overlaidIndex_;  // by base index * 4 + overlay
    int folderIndex_;
    int executableIndex_;
    int documentIndex_;
};

}  // namespace quorvane
