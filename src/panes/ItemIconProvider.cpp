#include "panes/ItemIconProvider.h"

#include <QApplication>
#include <QStyle>

namespace quorvane {
namespace {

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

}  // namespace

ItemIconProvider& ItemIconProvider::Instance() {
    static ItemIconProvider provider;
    return provider;
}

ItemIconProvider::ItemIconProvider() {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QStyle* style = QApplication::style();
    folderIndex_ = IndexOfThemeIcon(QStringLiteral("folder"), {}, style->standardIcon(QStyle::SP_DirIcon));
    executableIndex_ = IndexOfThemeIcon(QStringLiteral("application-x-executable"), {},
                                        style->standardIcon(QStyle::SP_FileIcon));
    documentIndex_ = IndexOfThemeIcon(QStringLiteral("text-x-generic"), {}, style->standardIcon(QStyle::SP_FileIcon));
}

int ItemIconProvider::IndexOfThemeIcon(const QString& name, const QString& fallbackName, const QIcon& lastResort) {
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
    QMimeType type = mimeDatabase_.mimeTypeForName(mimeName);
    return IndexOfThemeIcon(type.iconName(), type.genericIconName(), icons_[documentIndex_]);
}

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

const QIcon& ItemIconProvider::IconFor(PaneItem& item, bool plainIcons) {
    if (item.iconIndex < 0 || item.iconIndex >= icons_.size()) item.iconIndex = IndexFor(item, plainIcons);
    return icons_[item.iconIndex];
}

}  // namespace quorvane
