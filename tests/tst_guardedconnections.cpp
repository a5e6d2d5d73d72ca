// Every handler the program hands Qt to run later (a connection, a timer's single shot, a
// queued call) runs under guarded(), so that an error raised in it is reported and never
// unwinds through Qt's own frames. A handler that cannot throw may go without: it is on the
// list below, with the reason why.
#include "rules/HandlerScan.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// One handler that may run bare. handler is matched as text: judgeHandler() gets it through
// allowedSet(), and everyAllowedHandlerIsInUse() looks for the same string among the verdicts, so
// it has to be spelled as the calls spell it. reason serves the reader of the list.
struct AllowedHandler {
    const char *handler; // as written at the call
    const char *reason;
};

// An entry holds for the whole program, not for one call: another connection that names the same
// handler is let through as well. An entry that no call needs any more fails
// everyAllowedHandlerIsInUse().
const AllowedHandler allowedHandlers[] = {
    {"&QEventLoop::quit", "Qt's own slot: ends a local event loop and throws nothing"},
    {"&QObject::deleteLater", "Qt's own slot: posts the object's deletion and throws nothing"},
    {"&TShellDirDialog::reject",
     "Qt's QDialog::reject, which the chooser does not override: hides the dialog"},
    {"&TerminationSignals::closingStarted",
     "noexcept: one compare-exchange on an atomic, nothing that can throw"},
};

// Relative to MOSAIKON_SOURCE_DIR. A folder not named here is not scanned, so a new program folder
// has to be added, or its handlers go unjudged.
const QStringList programFolders = {QStringLiteral("errors"),   QStringLiteral("settings"),
                                    QStringLiteral("graphics"), QStringLiteral("widgets"),
                                    QStringLiteral("shell"),    QStringLiteral("common"),
                                    QStringLiteral("controls"), QStringLiteral("glyphs"),
                                    QStringLiteral("dialogs"),  QStringLiteral("app")};

QSet<QString> allowedSet() {
    QSet<QString> set;
    for (const AllowedHandler &entry : allowedHandlers)
        set.insert(QString::fromUtf8(entry.handler));
    return set;
}

struct SourceFile {
    QString path; // from the source folder
    // Handler calls are searched for in this text, so their line numbers fit the file only as long
    // as codeOnly() keeps the line breaks.
    QString code; // codeOnly()
};

// The program's C++ files, folder by folder; a folder without one fails the test, so that a
// wrong source path never passes unseen.
QList<SourceFile> programSources() {
    QList<SourceFile> files;
    // The slash at the end counts in root.size(): with a root of "/src/", cutting 5 characters off
    // "/src/shell/a.cpp" leaves "shell/a.cpp".
    const QString root = QStringLiteral(MOSAIKON_SOURCE_DIR "/");
    for (const QString &folder : programFolders) {
        // Without the Subdirectories flag the iterator stays in the folder itself; files in
        // folders below it are not read.
        QDirIterator it(root + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files);
        bool any = false;
        while (it.hasNext()) {
            QFile f(it.next());
            // One unreadable file gives up the whole list: skipping it could hide an unguarded
            // handler behind a passing test.
            if (!f.open(QIODevice::ReadOnly)) {
                qWarning("cannot read %s", qPrintable(f.fileName()));
                return {};
            }
            files.append({f.fileName().mid(root.size()), codeOnly(QString::fromUtf8(f.readAll()))});
            any = true;
        }
        if (!any) {
            qWarning("no C++ files in %s", qPrintable(root + folder));
            // An empty list is the sign of failure for both callers, which check it before they
            // judge anything.
            return {};
        }
    }
    return files;
}

struct Judged {
    QString where; // file:line
    HandlerCall call;
    HandlerVerdict verdict;
};

// Goes over the files twice. The signals of the whole program have to be known before the first
// call is judged, because a signal declared in one file may be forwarded by a connect in another,
// which would otherwise count as unguarded.
QList<Judged> judgeAll(const QList<SourceFile> &files, const QSet<QString> &allowed) {
    QSet<QString> signalNames;
    for (const SourceFile &file : files)
        signalNames.unite(declaredSignals(file.code));
    QList<Judged> judged;
    for (const SourceFile &file : files)
        for (const HandlerCall &call : handlerCalls(file.code))
            judged.append({file.path + u':' + QString::number(call.line), call,
                           judgeHandler(call, signalNames, allowed)});
    return judged;
}

// What a fixture's calls were judged, one "line verdict" each.
QStringList verdictsOf(const QString &source) {
    // A fixture takes the same steps as a program file, but with only its own signals and a fixed
    // allow-list of one entry, so that changes to allowedHandlers cannot alter the expected
    // verdicts.
    const QString code = codeOnly(source);
    const QSet<QString> signalNames = declaredSignals(code);
    QStringList verdicts;
    for (const HandlerCall &call : handlerCalls(code))
        verdicts << QString::number(call.line) + u' ' +
                        handlingName(
                            judgeHandler(call, signalNames, {"&QEventLoop::quit"}).handling);
    return verdicts;
}

} // namespace

// judgesHandlers pins down the scanner's verdicts on small fixtures; the two tests after it apply
// the same scanner to the program's sources. When they fail together, look at the fixtures first,
// since the program's verdicts rest on them.
class TestGuardedConnections : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void judgesHandlers_data();
    void judgesHandlers();
    void everyProgramHandlerIsGuarded();
    void everyAllowedHandlerIsInUse();
};

// Each row gives a piece of source and its expected verdicts, in the order of the calls. The
// number is the line on which the call begins, counted from 1 within the fixture.
void TestGuardedConnections::judgesHandlers_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("verdicts");

    QTest::newRow("member function")
        << "connect(a, &A::changed, this, &B::onChanged);" << QStringList{"1 unguarded"};
    QTest::newRow("guardedSlot over several lines")
        << "x();\nconnect(a, &A::changed,\n        this,\n        guardedSlot(this, "
           "&B::onChanged));"
        << QStringList{"2 guarded"};
    // The handler is not always the last argument: a connection type may follow it, even one
    // joined from two flags.
    QTest::newRow("connection type after the handler")
        << "connect(a, &A::changed, this, &B::onChanged, Qt::QueuedConnection);\n"
           "connect(a, &A::changed, this, guardedSlot(this, &B::onChanged),\n"
           "        Qt::QueuedConnection | Qt::UniqueConnection);"
        << QStringList{"1 unguarded", "2 guarded"};
    QTest::newRow("lambda calling guarded")
        << "connect(a, &A::changed, this, [this](int n) { guarded([&] { use(n); }); });"
        << QStringList{"1 guarded"};
    // step() runs before guarded() is entered, so an error in it would still reach Qt. The next
    // row has the same gap after the guarded part.
    QTest::newRow("lambda doing work outside guarded")
        << "connect(a, &A::changed, this, [this] {\n    step();\n    guarded([&] { more(); });\n});"
        << QStringList{"1 unguarded"};
    QTest::newRow("lambda guarding part of its body")
        << "connect(a, &A::changed, this, [this] { guarded([&] { more(); }); step(); });"
        << QStringList{"1 unguarded"};
    // The body is guarded, yet the call is a fault: without a context object Qt does not end the
    // connection when the object behind the captured this is destroyed.
    QTest::newRow("guarded lambda without a context object")
        << "connect(a, &A::changed, [this] { guarded([&] { more(); }); });"
        << QStringList{"1 no context"};
    // The closing brackets in the string, the character literal and the comment must not count, or
    // the lambda would seem to end early.
    QTest::newRow("brackets in literals and comments")
        << "connect(a, &A::changed, this, [this] {\n"
           "    guarded([&] { log(\"}); x(\", ')'); /* } */ });\n"
           "});"
        << QStringList{"1 guarded"};
    QTest::newRow("commented out and in a string")
        << "// connect(a, &A::changed, this, &B::onChanged);\n"
           "/* QTimer::singleShot(0, this, &B::tick);\n   connect(a, &A::b, c, &D::e); */\n"
           "log(\"connect(a, &A::changed, this, &B::onChanged)\");\n"
           "R\"(connect(a, &A::changed, this, &B::onChanged))\";"
        << QStringList{};
    // disconnect contains the name, connectHandlers begins with it, and the last line names the
    // function without calling it.
    QTest::newRow("disconnect and other names")
        << "disconnect(a, &A::changed, this, &B::onChanged);\n"
           "connectHandlers();\nauto f = &QObject::connect;"
        << QStringList{};
    // The comma inside the angle brackets separates no arguments of connect.
    QTest::newRow("template argument with a comma")
        << "connect(box, qOverload<int, bool>(&Box::changed), this,\n"
           "        guardedSlot(this, &W::onChanged));"
        << QStringList{"1 guarded"};
    // Only A::moved is forwarded. helper comes after private:, which ends the signals section, and
    // B::moved shares no more than its bare name with a declared signal, so names are compared
    // together with their class.
    QTest::newRow("signal forwarded")
        << "class A : public QObject {\n    Q_OBJECT\npublic:\n    void act();\n"
           "Q_SIGNALS:\n    void changed(int n);\n    void moved();\n"
           "private:\n    void helper();\n};\n"
           "connect(a, &A::changed, this, &A::moved);\n"
           "connect(a, &A::changed, this, &A::helper);\n"
           "connect(a, &A::changed, this, &B::moved);"
        << QStringList{"11 forwarded", "12 unguarded", "13 unguarded"};
    QTest::newRow("allow-listed Qt slot")
        << "QObject::connect(&run, &Run::finished, &loop, &QEventLoop::quit);"
        << QStringList{"1 allowed"};
    // A handler named by a string leaves nothing that could be wrapped in guarded(), so both forms
    // are faults.
    QTest::newRow("named by a string")
        << "connect(a, SIGNAL(changed()), b, SLOT(onChanged()));\n"
           "QMetaObject::invokeMethod(b, \"onChanged\", Qt::QueuedConnection);"
        << QStringList{"1 unguarded", "2 unguarded"};
    // The apostrophe in 1'000 separates digits and opens no character literal. A timer type moves
    // the context and the handler one place on, and the third call, which has none of either,
    // lacks its context.
    QTest::newRow("single shot")
        << "QTimer::singleShot(1'000, this, &W::tick);\n"
           "QTimer::singleShot(0, Qt::PreciseTimer, this, [this] { guarded([&] { tick(); }); });\n"
           "QTimer::singleShot(0, [this] { guarded([&] { tick(); }); });\n"
           "QTimer::singleShot(0, this, [this] { tick(); });"
        << QStringList{"1 unguarded", "2 guarded", "3 no context", "4 unguarded"};
    // The second call names no connection type and is judged all the same, since the default may
    // queue it too.
    QTest::newRow("queued call")
        << "QMetaObject::invokeMethod(\n    owner, [done, r] { done(r); }, Qt::QueuedConnection);\n"
           "QMetaObject::invokeMethod(owner, [done, r] { guarded([&] { done(r); }); });"
        << QStringList{"1 unguarded", "3 guarded"};
    // The outer guard covers the act of connecting, not the later run of &E::f, so the inner call
    // needs a guard of its own.
    QTest::newRow("nested connect") << "connect(a, &A::b, this, [this] { guarded([&] {\n"
                                       "    connect(c, &C::d, this, &E::f); }); });"
                                    << QStringList{"1 guarded", "2 unguarded"};
}

void TestGuardedConnections::judgesHandlers() {
    QFETCH(QString, source);
    QFETCH(QStringList, verdicts);

    // Whole lists are compared, so a call that was missed or found twice fails as well as a wrong
    // verdict.
    QCOMPARE(verdictsOf(source), verdicts);
}

void TestGuardedConnections::everyProgramHandlerIsGuarded() {
    const QList<SourceFile> files = programSources();
    // Without this check a failed read would leave nothing to judge, and the test would pass.
    QVERIFY(!files.isEmpty());
    // Collected over the loop instead of failing at the first fault, so that one run names them
    // all.
    bool faults = false;
    for (const Judged &j : judgeAll(files, allowedSet())) {
        // Qt Test cuts a long message short: each fault gets a line of its own.
        if (j.verdict.handling == Handling::Unguarded)
            qWarning("%s: %s runs %s unguarded", qPrintable(j.where), qPrintable(j.call.function),
                     qPrintable(j.verdict.handler.left(100)));
        else if (j.verdict.handling == Handling::NoContext)
            qWarning("%s: %s runs a lambda without a context object", qPrintable(j.where),
                     qPrintable(j.call.function));
        faults = faults || j.verdict.handling == Handling::Unguarded ||
                 j.verdict.handling == Handling::NoContext;
    }
    QVERIFY2(!faults, "handlers above run unguarded: connect guardedSlot(receiver, "
                      "&Class::handler), or a lambda whose body is one guarded([&] { ... }) call; "
                      "a handler that cannot throw goes on the allow-list in "
                      "tests/tst_guardedconnections.cpp with its reason");
}

// Keeps the allow-list from outliving its calls: a leftover entry would silently excuse a handler
// of that name connected later. Only the verdict Allowed counts as use.
void TestGuardedConnections::everyAllowedHandlerIsInUse() {
    const QList<SourceFile> files = programSources();
    QVERIFY(!files.isEmpty());
    QSet<QString> used;
    for (const Judged &j : judgeAll(files, allowedSet()))
        if (j.verdict.handling == Handling::Allowed)
            used.insert(j.verdict.handler);
    // The first unused entry ends the test, so several of them show up one run at a time.
    for (const AllowedHandler &entry : allowedHandlers)
        QVERIFY2(
            used.contains(QString::fromUtf8(entry.handler)),
            qPrintable(QStringLiteral("%1 is on the allow-list but connected nowhere unguarded")
                           .arg(QString::fromUtf8(entry.handler))));
}

// The test only reads text, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestGuardedConnections)
#include "tst_guardedconnections.moc"
