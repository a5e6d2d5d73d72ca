#include "widgets/Application.h"

#include "errors/Error.h"
#include "widgets/MessageBox.h"
#include "widgets/TerminationSignals.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <exception>

namespace {

// What is told of an exception that carries no message of its own; asked for when it is
// shown, so that a translation loaded at start is taken.
QString unknownError() {
    return QCoreApplication::translate("TApplication", "Unbekannter Fehler");
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &e) {
        showException(e.message());
    } catch (const std::exception &e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(unknownError());
    }
    return false;
}

void TApplication::closeOnTerminationSignals() {
    if (!findChild<TerminationSignals *>(QString(), Qt::FindDirectChildrenOnly))
        new TerminationSignals(this);
}

void TApplication::reportCurrentException() {
    QString message;
    try {
        throw;
    } catch (const Error &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = unknownError();
    }
    report(message);
}

void TApplication::report(const QString &message) {
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        app->showException(message);
    else
        MessageBox(reportText(message), QCoreApplication::applicationName(), MessageKind::Error);
}

void TApplication::showException(const QString &message) {
    {
        const QScopedValueRollback open(reportsOpen, reportsOpen + 1);
        MessageBox(reportText(message), appTitle, MessageKind::Error);
    }
    Q_EMIT reportClosed();
}

QString TApplication::reportText(const QString &message) {
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}
