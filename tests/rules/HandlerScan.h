#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// A reading of C++ source text for where the program hands Qt something to run later (a
// connection, a timer's single shot, a queued call) and whether that handler runs under
// guarded(). It reads text, not the language: enough for the program's own sources, which
// clang-format keeps in one shape.

// The source with comments and the contents of string and character literals blanked to
// spaces, line breaks kept: nothing in them is taken for code, and every offset keeps its
// line.
QString codeOnly(const QString &source);

// One call of connect(), QTimer::singleShot() or QMetaObject::invokeMethod().
struct HandlerCall {
    QString function;      // connect, singleShot or invokeMethod
    int line = 0;          // of the function's name, from 1
    QStringList arguments; // each with its white space collapsed
};

QList<HandlerCall> handlerCalls(const QString &code);

// The signals the classes defined in code declare, each as "Class::signal".
QSet<QString> declaredSignals(const QString &code);

enum class Handling {
    Guarded,   // guardedSlot(...), or a lambda whose whole body is one guarded(...) call
    Forwarded, // a signal of the program's: its own connections are judged where they are made
    Allowed,   // on the allow-list: a handler that cannot throw
    Unguarded, // anything else, a handler named by a string included
    NoContext, // a lambda without a context object, which may outlive what it captures
};

struct HandlerVerdict {
    Handling handling = Handling::Unguarded;
    QString handler; // the argument that names what runs
};

// allowed holds the handlers, written as at the call ("&QEventLoop::quit"), that may run
// unguarded.
HandlerVerdict judgeHandler(const HandlerCall &call, const QSet<QString> &signalNames,
                            const QSet<QString> &allowed);

QString handlingName(Handling handling);
