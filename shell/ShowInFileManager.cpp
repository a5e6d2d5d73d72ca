#include "shell/ShowInFileManager.h"

#include "shell/OpenWithApplication.h"
#include "shell/RawPath.h"
#include "widgets/Guarded.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace {

// How long a file manager started for the call may take to show the file.
constexpr int CallTimeoutMs = 10000;

// Whether the session has a bus: one named in the environment, or the user's bus in the
// runtime folder. Never one started for the asking, which would hold up this thread and
// has no file manager on it.
bool sessionBusNamed() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &st) == 0 &&
           S_ISSOCK(st.st_mode);
}

} // namespace

void showInFileManager(const QString &path, QObject *owner, const QByteArray &rawPath) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!sessionBusNamed()) {
        openElsewhere(folder, owner);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openElsewhere(folder, owner);
        return;
    }
    const QUrl url =
        rawPath.isEmpty() ? QUrl::fromLocalFile(file.absoluteFilePath()) : rawFileUrl(rawPath);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The items as URIs; no start-up notification id.
    call << QStringList{QString::fromLatin1(url.toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, CallTimeoutMs), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [watcher, folder, owner] {
        guarded([&] {
            watcher->deleteLater();
            if (watcher->isError())
                openElsewhere(folder, owner);
        });
    });
}
