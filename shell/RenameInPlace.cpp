#include "shell/RenameInPlace.h"

#include "errors/Error.h"
#include "widgets/Guarded.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <exception>

QString renameInPlace(const QString &path, const QString &name) {
    const QString target = QFileInfo(path).dir().filePath(name);
    const bool refused = name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") ||
                         name == QLatin1String("..") || QFileInfo::exists(target) ||
                         QFileInfo(target).isSymLink() || !QDir().rename(path, target);
    if (refused)
        throw Error(
            QCoreApplication::translate("RenameInPlace", "Umbenennen nach %1 ist fehlgeschlagen")
                .arg(name));
    return target;
}

bool renameFromEditor(QObject *model, const QString &path, const QString &name, QString &target) {
    try {
        target = renameInPlace(path, name);
        return true;
    } catch (...) {
        QMetaObject::invokeMethod(
            model,
            [refusal = std::current_exception()] {
                guarded([&] { std::rethrow_exception(refusal); });
            },
            Qt::QueuedConnection);
        return false;
    }
}
