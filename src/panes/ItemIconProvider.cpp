/*
 * Gives each pane item an icon from one growing list of QIcons, so items hold only an index.
 * IconFor stores that index in the item; IndexFor picks a base icon from the folder kind, the
 * virtual location or the MIME type guessed from the name, and IndexWithOverlay makes a copy
 * carrying a link or share emblem. Two hashes map icon names and base-and-overlay pairs to
 * indices, so each icon is built once. Icons are only appended, never removed, so a stored index
 * keeps naming the same icon. The single instance is made on the first Instance call, and its
 * constructor sets the theme before loading the three fallback icons.
 */
#include "panes/ItemIconProvider.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "shell/ShellItem.h"

namespace quorvane {
namespace {

// Compares the last four characters case-blind, so "SETUP.EXE" matches while "a.exe.txt" and names
// shorter than four characters do not.
bool EndsWithExecutableExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe" || tail == ".com" || tail == ".bat";
}

// Theme icons of the virtual items, by their location.
QString VirtualItemIconName(const std::string& location) {
    if (location == "computer:") return QStringLiteral("computer");
    if (location == "trash:") return QStringLiteral("user-trash");
    if (location == "network:") return QStringLiteral("network-workgroup");
    if (location == "desktop:") return QStringLiteral("user-desktop");
    return {};
}

constexpr int kShareOverlay = 1;
constexpr int kLinkOverlay = 2;

// A link takes the link emblem even when it is also shared; 0 means no emblem.
int OverlayOf(const PaneItem& item) {
    if (item.IsLink()) return kLinkOverlay;
    return (item.attributes & attr::Share) ? kShareOverlay : 0;
}

// Without a theme emblem: a framed arrow for links, a framed dot for shares.
QIcon DrawnEmblem(int overlay) {
    // A 16×16 transparent pixmap with a 1-pixel frame; the link form draws a diagonal with an
    // arrowhead at the upper right, the share form a filled dark blue circle.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, 15, 15);
    if (overlay == kLinkOverlay) {
        painter.drawLine(4, 11, 11, 4);
        painter.drawLine(6, 4, 11, 4);
        painter.drawLine(11, 4, 11, 9);
    } else {
        painter.setBrush(Qt::darkBlue);
        painter.drawEllipse(4, 4, 7, 7);
    }
    return QIcon(pixmap);
}

QIcon Emblem(int overlay) {
    // The theme's emblem is preferred; the drawn one is used only when the theme has none.
    QIcon themed = QIcon::fromTheme(overlay == kLinkOverlay ? QStringLiteral("emblem-symbolic-link") : QStringLiteral("emblem-shared"));
    return themed.isNull() ? DrawnEmblem(overlay) : themed;
}

QIcon WithEmblem(const QIcon& base, const QIcon& emblem) {
    QIcon result;
    // The base is drawn at four sizes, skipping any it cannot give. The emblem is half the logical
    // height, at least 8: 32 gives a 16-pixel emblem at (0,16), and 16 gives 8 at (0,8). The
    // logical size is used so high-DPI pixmaps place it the same. With no size drawn, the base is
    // returned as it is.
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap = base.pixmap(size, size);
        if (pixmap.isNull()) continue;
        QSize logical = pixmap.deviceIndependentSize().toSize();
        int emblemSize = std::max(8, logical.height() / 2);
        QPainter painter(&pixmap);
        emblem.paint(&painter, QRect(0, logical.height() - emblemSize, emblemSize, emblemSize));
        painter.end();
        result.addPixmap(pixmap);
    }
    return result.isNull() ? base : result;
}

}  // namespace

ItemIconProvider& ItemIconProvider::Instance() {
    static ItemIconProvider provider;
    return provider;
}

void ItemIconProvider::ChooseIconTheme() {
    // An empty theme name or the bare "hicolor" fallback is replaced by Adwaita.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

ItemIconProvider::ItemIconProvider() {
    ChooseIconTheme();
    QStyle* style = QApplication::style();
    // These three are made first because later lookups fall back on them, for example
    // icons_[folderIndex_] for virtual items and icons_[documentIndex_] for MIME types.
    folderIndex_ = IndexOfThemeIcon(QStringLiteral("folder"), {}, style->standardIcon(QStyle::SP_DirIcon));
    executableIndex_ = IndexOfThemeIcon(QStringLiteral("application-x-executable"), {},
                                        style->standardIcon(QStyle::SP_FileIcon));
    documentIndex_ = IndexOfThemeIcon(QStringLiteral("text-x-generic"), {}, style->standardIcon(QStyle::SP_FileIcon));
}

int ItemIconProvider::IndexOfThemeIcon(const QString& name, const QString& fallbackName, const QIcon& lastResort) {
    // The result is cached under the requested name even when the fallback name or lastResort
    // supplied the icon, so a name missing from the theme is looked up only once.
    auto found = indexByName_.constFind(name);
    if (found != indexByName_.constEnd()) return found.value();
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull() && !fallbackName.isEmpty()) icon = QIcon::fromTheme(fallbackName);
    if (icon.isNull()) icon = lastResort;
    icons_.push_back(icon);
    int index = static_cast<int>(icons_.size()) - 1;
    indexByName_.insert(name, index);
    return index;
}

int ItemIconProvider::IndexOfMimeType(const QString& mimeName) {
    auto found = indexByName_.constFind(mimeName);
    if (found != indexByName_.constEnd()) return found.value();
    // The icon is tried under the type's icon name, then its generic icon name, and finally the
    // document icon.
    QMimeType type = mimeDatabase_.mimeTypeForName(mimeName);
    return IndexOfThemeIcon(type.iconName(), type.genericIconName(), icons_[documentIndex_]);
}

// Folders take their virtual item's theme icon unless plainIcons is set, else the folder icon.
// Files with plainIcons use the extension test; otherwise the first MIME type matched by name
// decides, and the extension test is used when no type matches.
int ItemIconProvider::IndexFor(const PaneItem& item, bool plainIcons) {
    if (item.IsFolder()) {
        QString virtualName = VirtualItemIconName(item.location);
        if (!plainIcons && !virtualName.isEmpty()) return IndexOfThemeIcon(virtualName, {}, icons_[folderIndex_]);
        return folderIndex_;
    }
    if (plainIcons) return EndsWithExecutableExtension(item.name) ? executableIndex_ : documentIndex_;
    QString name = QString::fromUtf8(item.name.data(), qsizetype(item.name.size()));
    QList<QMimeType> types = mimeDatabase_.mimeTypesForFileName(name);
    if (types.isEmpty()) return EndsWithExecutableExtension(item.name) ? executableIndex_ : documentIndex_;
    return IndexOfMimeType(types.first().name());
}

int ItemIconProvider::IndexWithOverlay(int baseIndex, int overlay) {
    // overlay is 1 or 2, so base*4+overlay is unique per pair: base 5 with the link emblem gives
    // key 22.
    int key = baseIndex * 4 + overlay;
    auto found = overlaidIndex_.constFind(key);
    if (found != overlaidIndex_.constEnd()) return found.value();
    icons_.push_back(WithEmblem(icons_[baseIndex], Emblem(overlay)));
    int index = static_cast<int>(icons_.size()) - 1;
    overlaidIndex_.insert(key, index);
    return index;
}

const QIcon& ItemIconProvider::IconFor(PaneItem& item, bool plainIcons) {
    // Only a missing or out-of-range index is worked out; a cached index is reused whatever
    // plainIcons is on this call, until something resets it to -1.
    if (item.iconIndex < 0 || item.iconIndex >= icons_.size()) {
        int base = IndexFor(item, plainIcons);
        int overlay = OverlayOf(item);
        item.iconIndex = overlay ? IndexWithOverlay(base, overlay) : base;
    }
    return icons_[item.iconIndex];
}

}  // namespace quorvane
