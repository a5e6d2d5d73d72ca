#pragma once

#include "widgets/ReadingThreads.h"

#include <QApplication>
#include <QString>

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

    // Inside a catch block: reports the exception being handled as notify() does, one that is
    // not a std::exception as "Unbekannter Fehler". For a handler's own boundary, and for the
    // places where no event handler is running, such as a window's destruction at exit.
    static void reportCurrentException();
    // Shows message as the error report does, for a failure found outside any handler (a
    // program started in the background that ended in failure).
    static void report(const QString &message);

    // The error report's text: message plus "." unless it is empty or its last character
    // sorts at or before "." (so "Bitmap ist ungültig" gains a ".", while a message that
    // ends in "." or '"' stays as it is).
    static QString reportText(const QString &message);

    // The threads that read the files of the program's boards, sheets and checks.
    ReadingThreads &readingThreads() noexcept { return threads; }

Q_SIGNALS:
    void reportClosed();

private:
    ReadingThreads threads;
    QString appTitle;
    int reportsOpen = 0;
};
