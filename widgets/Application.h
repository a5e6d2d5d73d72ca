#pragma once

#include <QApplication>
#include <QList>
#include <QString>

#include <functional>

class QSessionManager;
class SettingsWriter;

// The application object. Every exception that escapes an event handler ends here and is
// shown in an error box titled with the application's title; the program goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    void setTitle(const QString &title) { appTitle = title; }
    const QString &title() const noexcept { return appTitle; }

    bool notify(QObject *receiver, QEvent *event) override;

    // From now on SIGTERM, SIGHUP and SIGINT close the windows as their close boxes do; see
    // TerminationSignals.
    void closeOnTerminationSignals();

    // Shows message as the error report does.
    void showException(const QString &message);
    // Whether an error report is open; reportClosed() follows when it is answered.
    bool reporting() const noexcept { return reportsOpen > 0; }

    // Writes the settings now as the windows write them when they go at the end of a run,
    // the last made first, each owner's section on its own (SettingsWriter). A write that is
    // refused is shown as the error report shows it when mayShowBoxes() says a box may be
    // shown, which is asked at the first refusal; else it is told on standard error.
    void writeSettingsNow(const std::function<bool()> &mayShowBoxes);
    // Once, and without a box: the display connection is lost and the program ends.
    void writeSettingsAtLoss();
    void addSettingsWriter(const SettingsWriter *writer);
    void removeSettingsWriter(const SettingsWriter *writer);

    // Inside a catch block: reports the exception being handled as notify() does, one that is
    // not a std::exception as "Unbekannter Fehler". For a handler's own boundary, and for the
    // places where no event handler is running, such as a window's destruction at exit.
    static void reportCurrentException();
    // Shows message as the error report does, for a failure found outside any handler (a
    // program started in the background that ended in failure).
    static void report(const QString &message);

    // Inside a catch block: the message of the exception being handled, "Unbekannter
    // Fehler" for one that is not a std::exception.
    static QString currentExceptionMessage();

Q_SIGNALS:
    void reportClosed();

private:
    // The session manager asks the program to save what it would lose at the session's end.
    void commitData(QSessionManager &manager);

    QList<const SettingsWriter *> writers;
    bool writtenAtLoss = false;
    QString appTitle;
    int reportsOpen = 0;
};
