#include "support/StandInApplications.h"

#include "support/TextFiles.h"

#include <QDir>
#include <QFile>

namespace {

const char *const Variables[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                                 "XDG_CURRENT_DESKTOP"};

} // namespace

StandInApplications::StandInApplications() {
    for (const char *name : Variables)
        saved.insert(name, qgetenv(name));
    QDir().mkpath(dir.filePath(QStringLiteral("home/applications")));
    QDir().mkpath(dir.filePath(QStringLiteral("system/applications")));
    QDir().mkpath(dir.filePath(QStringLiteral("etc")));
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    // The system's types of file, which the desktop's database goes by (aliases, say).
    QFile::link(QStringLiteral("/usr/share/mime"), dir.filePath(QStringLiteral("system/mime")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("system"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("etc"))));
    qunsetenv("XDG_CURRENT_DESKTOP");
}

StandInApplications::~StandInApplications() {
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        if (it.value().isNull())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
}

QString StandInApplications::script(const QString &id) const {
    return dir.filePath(QStringLiteral("bin/") + id);
}

void StandInApplications::add(const QString &id, const QString &name, const QStringList &types,
                              const QString &arguments, const QStringList &extraLines) {
    const QByteArray log = QFile::encodeName(dir.filePath(QStringLiteral("bin/%1.log").arg(id)));
    writeBytes(script(id), "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; "
                           "done >> '" +
                               log + "'\n");
    QFile::setPermissions(script(id),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                      "\nExec=" + QFile::encodeName(script(id)) + ' ' + arguments.toUtf8() +
                      "\nMimeType=" + types.join(u';').toUtf8() + ";\n";
    for (const QString &line : extraLines)
        text += line.toUtf8() + '\n';
    addEntry(id, text);
}

void StandInApplications::addEntry(const QString &id, const QByteArray &text) {
    writeBytes(dir.filePath(QStringLiteral("system/applications/%1.desktop").arg(id)), text);
}

void StandInApplications::setDefault(const QString &type, const QString &id) {
    defaults << type + u'=' + id + QStringLiteral(".desktop;");
    writeLines(dir.filePath(QStringLiteral("etc/mimeapps.list")),
               QStringList{QStringLiteral("[Default Applications]")} + defaults);
}

QList<QByteArray> StandInApplications::started(const QString &id) const {
    QFile f(dir.filePath(QStringLiteral("bin/%1.log").arg(id)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> words = f.readAll().split('\n');
    if (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    return words;
}
