#include "shell/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString existingFolder(const QString &path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    return QDir::cleanPath(path);
}

} // namespace

QString GetSpecialFolderPath(int csidl) {
    switch (csidl) {
    case Csidl::AppData: {
        // The configuration home may not exist yet on a new account; it is still the place.
        // A relative XDG_CONFIG_HOME is not valid and counts as unset, so the settings never
        // land below whatever the working folder happens to be.
        QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!QDir::isAbsolutePath(config))
            config = QDir::homePath() + QStringLiteral("/.config");
        return QDir::cleanPath(config);
    }
    case Csidl::Personal: {
        const QString docs =
            existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!docs.isEmpty())
            return docs;
        return existingFolder(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    }
    default:
        return {};
    }
}
