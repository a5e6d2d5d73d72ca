#include "shell/OpenWithApplication.h"

#include "errors/Error.h"
#include "shell/BackgroundJobs.h"
#include "shell/DesktopApplications.h"
#include "shell/DetachedProcess.h"
#include "shell/ExecLine.h"
#include "shell/OpenWithDesktop.h"
#include "widgets/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>

#include <optional>
#include <utility>

namespace {

// One job in the background for an owner; it goes with its owner, or once done.
class JobRun : public QObject {
public:
    explicit JobRun(QObject *owner)
        : QObject(owner) {}
    BackgroundJobs jobs{this};
};

template <class Job, class Done> void runFor(QObject *owner, Job job, Done done) {
    auto *run = new JobRun(owner);
    run->jobs.run(std::move(job), [run, done](const auto &result) {
        run->deleteLater();
        done(result);
    });
}

// This program's desktop database: where the environment has it, and what is this program
// in it. Read on the caller's thread, as it asks the application.
DesktopApplications::Setting ownSetting() {
    const QString id = QGuiApplication::desktopFileName();
    return DesktopApplications::fromEnvironment(id.isEmpty() ? QString()
                                                             : id + QStringLiteral(".desktop"),
                                                QCoreApplication::applicationFilePath());
}

// Starts app on the file; the reason when it cannot be started, else nothing.
QString start(const DesktopEntry &app, const QByteArray &rawPath) {
    try {
        const ExecLine line = ExecLine::expand(app, rawPath);
        startDetached(line.program, line.arguments, QFile::encodeName(app.workingDir));
        return {};
    } catch (const Error &e) {
        return e.message();
    }
}

// The path as the file system holds it, absolute.
QByteArray rawOf(const QString &path, const QByteArray &rawPath) {
    return rawPath.isEmpty() ? QFile::encodeName(QFileInfo(path).absoluteFilePath()) : rawPath;
}

void reportUnlessEmpty(const QString &path, const QString &reason) {
    if (!reason.isEmpty())
        TApplication::report(cannotOpen(path, reason));
}

} // namespace

void openWithApplication(const DesktopEntry &app, const QString &path, const QByteArray &rawPath,
                         QObject *owner) {
    runFor(
        owner, [app, raw = rawOf(path, rawPath)] { return start(app, raw); },
        [path](const QString &reason) { reportUnlessEmpty(path, reason); });
}

void openWithPreferred(const QString &preferredId, const QString &type, const QString &path,
                       const QByteArray &rawPath, QObject *owner) {
    runFor(
        owner,
        [setting = ownSetting(), preferredId, type, raw = rawOf(path, rawPath)] {
            const DesktopApplications db = DesktopApplications::read(setting);
            std::optional<DesktopEntry> app = db.application(preferredId);
            if (!app) {
                const QList<DesktopEntry> apps = db.forType(type);
                if (apps.isEmpty())
                    return noProgramFor(type);
                app = apps.first();
            }
            return start(*app, raw);
        },
        [path](const QString &reason) { reportUnlessEmpty(path, reason); });
}

void openElsewhere(const QString &path, QObject *owner) {
    // What comes of the look at the desktop's program for the type.
    struct Outcome {
        bool viaOpener = true; // the opener may go ahead
        QString reason;        // else why the folder could not be opened, if it could not
    };
    runFor(
        owner,
        [setting = ownSetting(), path] {
            const QFileInfo file(path);
            const QString type = file.isDir() ? QStringLiteral("inode/directory")
                                              : QMimeDatabase().mimeTypeForFile(file).name();
            const DesktopApplications db = DesktopApplications::read(setting);
            if (!db.defaultIsOwn(type))
                return Outcome{};
            const QList<DesktopEntry> apps = db.forType(type);
            return Outcome{false, apps.isEmpty() ? noProgramFor(type)
                                                 : start(apps.first(), QFile::encodeName(path))};
        },
        [path, owner](const Outcome &outcome) {
            if (outcome.viaOpener)
                openWithDesktop(path, owner);
            else
                reportUnlessEmpty(path, outcome.reason);
        });
}

void findApplicationsFor(const QString &type, QObject *owner,
                         std::function<void(const QList<DesktopEntry> &)> done) {
    runFor(
        owner,
        [setting = ownSetting(), type] { return DesktopApplications::read(setting).forType(type); },
        std::move(done));
}
