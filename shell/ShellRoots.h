#pragma once

#include <QString>
#include <QStringList>

// Where the virtual folders of the namespace find their contents. The program reads the
// real desktop; tests put folders of their own in its place. Listings ask from threads of
// their own, so an implementation answers from any thread.
class ShellRoots {
public:
    virtual ~ShellRoots() = default;

    virtual QString documentsFolder() const = 0;
    virtual QString desktopFolder() const = 0;
    // Mount points of the computer's volumes, "/" first.
    virtual QStringList volumes() const = 0;
    // Mount points of the network shares, known without reading any folder.
    virtual QStringList networkMounts() const = 0;
    // Folders whose sub-folders are network shares. Everything below them is on the
    // network; only listing the network node reads them.
    virtual QStringList networkShareFolders() const { return {}; }
};

// path is base or lies below it; both are clean absolute paths.
inline bool isSameOrBelow(const QString &path, const QString &base) {
    if (path == base)
        return true;
    if (base == QLatin1String("/"))
        return path.startsWith(u'/');
    return path.size() > base.size() && path.startsWith(base) && path.at(base.size()) == u'/';
}
