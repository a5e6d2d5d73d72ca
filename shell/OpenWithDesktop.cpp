#include "shell/OpenWithDesktop.h"

#include "shell/RawPath.h"
#include "widgets/Application.h"
#include "widgets/Guarded.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace {

const QString Opener = QStringLiteral("xdg-open");

// The opener's exit codes that name a reason.
enum OpenerExit { Succeeded = 0, FileMissing = 2, NoProgram = 3, Failed = 4 };

QString typeOf(const QString &path) {
    return QMimeDatabase().mimeTypeForFile(path).name();
}

QString exitReason(const QString &path, int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit)
        return QCoreApplication::translate("OpenWithDesktop", "%1 ist abgebrochen").arg(Opener);
    switch (code) {
    case FileMissing:
        return QCoreApplication::translate("OpenWithDesktop", "Die Datei wurde nicht gefunden");
    case NoProgram:
        return noProgramFor(typeOf(path));
    case Failed:
        return QCoreApplication::translate("OpenWithDesktop",
                                           "Das Programm für den Dateityp %1 wurde nicht "
                                           "gefunden oder meldet einen Fehler")
            .arg(typeOf(path));
    default:
        return QCoreApplication::translate("OpenWithDesktop", "%1 endet mit dem Code %2")
            .arg(Opener)
            .arg(code);
    }
}

// One run of the opener. Ended with its owner: the opener is stopped then (a program it has
// started goes on), without waiting for the program it may be waiting for.
class OpenerRun : public QObject {
public:
    OpenerRun(const QString &path, const QString &argument, QObject *owner)
        : QObject(owner)
        , path(path) {
        // Nothing of the opener's, or of the program it starts, reaches the program's own
        // output; the program does not lose its output when this one ends.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            guarded([&] {
                if (error != QProcess::FailedToStart)
                    return; // told by finished()
                deleteLater();
                TApplication::report(cannotOpen(
                    this->path, QCoreApplication::translate("OpenWithDesktop",
                                                            "Das Programm %1 wurde nicht gefunden")
                                    .arg(Opener)));
            });
        });
        connect(&process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            guarded([&] {
                deleteLater();
                if (status == QProcess::NormalExit && code == Succeeded)
                    return;
                TApplication::report(cannotOpen(this->path, exitReason(this->path, code, status)));
            });
        });
        // The path as one argument, never through a shell.
        process.start(Opener, {argument});
    }
    ~OpenerRun() override {
        if (process.state() == QProcess::NotRunning)
            return;
        process.disconnect(this);
        process.kill();
        process.waitForFinished(1000);
    }
    OpenerRun(const OpenerRun &) = delete;
    OpenerRun &operator=(const OpenerRun &) = delete;

private:
    QString path;
    QProcess process;
};

} // namespace

QString cannotOpen(const QString &path, const QString &reason) {
    return QCoreApplication::translate("OpenWithDesktop", "%1 kann nicht geöffnet werden. %2")
        .arg(path, reason);
}

QString noProgramFor(const QString &type) {
    return QCoreApplication::translate("OpenWithDesktop",
                                       "Für den Dateityp %1 ist kein Programm eingerichtet")
        .arg(type);
}

void openWithDesktop(const QString &path, QObject *owner, const QByteArray &rawPath) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A path's text names the file unless its name is not valid UTF-8.
    const bool textNamesIt = rawPath.isEmpty() || QFile::encodeName(path) == rawPath;
    new OpenerRun(absolute,
                  textNamesIt ? absolute : QString::fromLatin1(rawFileUrl(rawPath).toEncoded()),
                  owner);
}
