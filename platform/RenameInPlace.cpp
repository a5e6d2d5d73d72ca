#include "platform/RenameInPlace.h"

#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>

QString RenameInPlace(const QString &path, const QString &name) {
    const QString target = QFileInfo(path).dir().filePath(name);
    const bool refused = name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") ||
                         name == QLatin1String("..") || QFileInfo::exists(target) ||
                         QFileInfo(target).isSymLink() || !QDir().rename(path, target);
    if (refused)
        throw Error(QStringLiteral("Umbenennen nach %1 ist fehlgeschlagen").arg(name));
    return target;
}
