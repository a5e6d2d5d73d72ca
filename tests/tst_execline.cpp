// Starting an application on a file from its desktop entry: the Exec line split by its own
// quoting and its field codes replaced, then the program started on its own, each word
// reaching it as it is, never through a shell.
#include "errors/Error.h"
#include "shell/DetachedProcess.h"
#include "shell/ExecLine.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Checks the way from an Exec line to a running program in two halves. The tables for
// ExecLine::expand() compare the program and its arguments, as bytes, with the words expected. The
// tests for startDetached() run a script that records what reached it in a log, and poll for that
// log, since the started program is no child to wait for. Failures in both halves arrive as an
// Error whose message is compared. The declaration lets a list of byte arrays be a column of a
// test table.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

DesktopEntry entryOf(const QString &exec) {
    DesktopEntry e;
    // The id is what the message about a malformed line names; icon, name and file are what %i, %c
    // and %k stand for.
    e.id = QStringLiteral("viewer.desktop");
    e.file = QStringLiteral("/usr/share/applications/viewer.desktop");
    e.name = QStringLiteral("Bild Viewer");
    e.icon = QStringLiteral("viewer");
    e.exec = exec;
    return e;
}

} // namespace

class TestExecLine : public QObject {
    Q_OBJECT

private:
    // One folder for all tests of this object, so a log written by one test is still there for the
    // next.
    QTemporaryDir dir;

    // A script that writes its words, its working folder and its parent's id to a log.
    QString recorder() {
        const QString script = dir.filePath(QStringLiteral("record"));
        // The log is written under another name and then renamed, so a reader finds either no new
        // log or a complete one. printf '%s\n' puts out each word unchanged, where echo may
        // interpret backslashes.
        writeBytes(script, "#!/bin/sh\n{ pwd; echo $PPID; for w in \"$@\"; do printf '%s\\n' "
                           "\"$w\"; done; } > '" +
                               QFile::encodeName(dir.filePath(QStringLiteral("log.tmp"))) +
                               "'\nmv '" + QFile::encodeName(dir.filePath("log.tmp")) + "' '" +
                               QFile::encodeName(dir.filePath("log")) + "'\n");
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return script;
    }
    QList<QByteArray> logged() const {
        QFile f(dir.filePath(QStringLiteral("log")));
        // No log yet is an ordinary state while a test polls, and gives an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = f.readAll().split('\n');
        // The text ends with a line break, so split() leaves an empty piece at the end: "a\nb\n"
        // gives "a", "b" and "".
        lines.removeLast();
        return lines;
    }

private Q_SLOTS:
    void expand_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QList<QByteArray>>("words"); // the program first
        const QByteArray p = "/glyphs/save.bmp";
        using W = QList<QByteArray>;
        QTest::newRow("%f") << "viewer %f" << p << W{"viewer", p};
        QTest::newRow("%F") << "viewer --multi %F" << p << W{"viewer", "--multi", p};
        QTest::newRow("%u") << "viewer %u" << p << W{"viewer", "file:///glyphs/save.bmp"};
        QTest::newRow("%U") << "viewer %U" << p << W{"viewer", "file:///glyphs/save.bmp"};
        QTest::newRow("within a word") << "viewer --open=%f" << p << W{"viewer", "--open=" + p};
        // %i becomes two words, --icon and the icon's name, while %c stays one word despite the
        // blank in the name.
        QTest::newRow("icon, name, entry, percent")
            << "viewer %i --title %c --from %k 100%% %f" << p
            << W{"viewer",
                 "--icon",
                 "viewer",
                 "--title",
                 "Bild Viewer",
                 "--from",
                 "/usr/share/applications/viewer.desktop",
                 "100%",
                 p};
        // The codes vanish with their words; no empty arguments are left behind.
        QTest::newRow("deprecated codes stand for nothing")
            << "viewer %d %D %n %N %v %m %f" << p << W{"viewer", p};
        QTest::newRow("no file named: the path at the end")
            << "viewer --new" << p << W{"viewer", "--new", p};
        // The line holds "a \"b\" \$c \\d \`e", and the backslash goes before each of these four
        // characters. The quoted path of the program stays one word despite its blank.
        QTest::newRow("double quotes")
            << "\"/opt/My Viewer/bin/viewer\" \"a \\\"b\\\" \\$c \\\\d \\`e\" %f" << p
            << W{"/opt/My Viewer/bin/viewer", "a \"b\" $c \\d `e", p};
        // Within single quotes the double quotes and $1 stay as they are; outside, the backslash
        // keeps "a b" together. The path goes where %f stands and is not added again at the end.
        QTest::newRow("single quotes and a backslash")
            << "sh -c 'viewer \"$1\"' sh %f a\\ b" << p
            << W{"sh", "-c", "viewer \"$1\"", "sh", p, "a b"};
        QTest::newRow("blanks around and between") << "  viewer \t  %f  " << p << W{"viewer", p};
        // A name as the file system holds it, whatever its bytes; the URL encodes them.
        QTest::newRow("a name that is not UTF-8, %f")
            << "viewer %f" << QByteArray("/g/caf\xe9 1.bmp") << W{"viewer", "/g/caf\xe9 1.bmp"};
        // The byte E9 is not valid UTF-8 on its own, so it must be encoded as that byte, %E9, and
        // the blank as %20.
        QTest::newRow("a name that is not UTF-8, %u")
            << "viewer %u" << QByteArray("/g/caf\xe9 1.bmp")
            << W{"viewer", "file:///g/caf%E9%201.bmp"};
        QTest::newRow("what a shell would run is a word")
            << "viewer %f" << QByteArray("/g/$(touch x); rm -rf ~.bmp")
            << W{"viewer", "/g/$(touch x); rm -rf ~.bmp"};
    }
    void expand() {
        QFETCH(QString, exec);
        QFETCH(QByteArray, path);
        QFETCH(QList<QByteArray>, words);
        const ExecLine line = ExecLine::expand(entryOf(exec), path);
        // Program and arguments are joined, so one comparison covers both and their order.
        QCOMPARE(QList<QByteArray>{line.program} + line.arguments, words);
    }

    void malformedLineIsRefused_data() {
        QTest::addColumn<QString>("exec");
        QTest::newRow("double quote left open") << "viewer \"%f";
        QTest::newRow("single quote left open") << "viewer '%f";
        // %d stands for nothing, so no word is left to be the program; the file's path must not be
        // taken for it.
        QTest::newRow("no program") << "%d";
    }
    void malformedLineIsRefused() {
        QFETCH(QString, exec);
        try {
            ExecLine::expand(entryOf(exec), "/g/a.bmp");
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.message(), u"Die Befehlszeile von viewer.desktop ist fehlerhaft");
        }
    }

    // The program gets each word as it is, starts in the folder asked for, and is no child
    // of this process: nobody waits for it, and it outlives what started it.
    void startsTheProgramOnItsOwn() {
        const QString script = recorder();
        // If a shell read this word, it would create a file named pwned; the lone byte E9 would
        // show any conversion through text.
        const QByteArray odd = "/g/$(touch pwned); \"x\" `y` caf\xe9.bmp";
        startDetached(QFile::encodeName(script), {odd, "--two words"},
                      QFile::encodeName(dir.path()));
        // Slots run in the order of their declaration and no earlier one writes a log, so a log
        // that is not empty comes from this start.
        QTRY_VERIFY(!logged().isEmpty());
        const QList<QByteArray> lines = logged();
        // The folder, the parent's id and the two words.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QFile::encodeName(dir.path()));
        QVERIFY2(lines[1].toLongLong() != ::getpid(), lines[1]);
        QCOMPARE(lines.mid(2), (QList<QByteArray>{odd, "--two words"}));
        // Looks in this process's own working folder and, below, in the one the script was started
        // in.
        QVERIFY(!QFile::exists(QStringLiteral("pwned")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    }

    void programFoundOnPath() {
        const QString script = recorder();
        const QByteArray path = qgetenv("PATH");
        // The old value is kept behind the folder because the script itself needs mv from it.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        startDetached("record", {"a"});
        qputenv("PATH", path);
        // Index 2 is the first word, after folder and parent's id. An earlier log may still be
        // there with another word, so the wait is for the value and not just for a log; value()
        // also copes with a list that is too short.
        QTRY_COMPARE(logged().value(2), "a");
    }

    void failureSaysWhy_data() {
        QTest::addColumn<QString>("program");    // in the test's folder
        QTest::addColumn<QByteArray>("content"); // none: no such file
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("message"); // %1: the program as named
        QTest::newRow("not found")
            << "nothing" << QByteArray() << false << "Das Programm %1 wurde nicht gefunden";
        QTest::newRow("not executable") << "plain" << QByteArray("#!/bin/sh\n") << false
                                        << "Das Programm %1 kann nicht gestartet werden: "
                                           "Permission denied";
        // The literal is split because E is a hexadecimal digit and would otherwise be read as
        // part of \x7f. The file is executable, but the system cannot load it.
        QTest::newRow("not a program") << "junk"
                                       << QByteArray("\x7f"
                                                     "ELFjunk")
                                       << true
                                       << "Das Programm %1 kann nicht gestartet werden: "
                                          "Exec format error";
        // The script exists, yet the system reports a missing interpreter with the same error as a
        // missing file, hence the same message.
        QTest::newRow("its interpreter missing")
            << "orphan" << QByteArray("#!/no/such/interpreter\n") << true
            << "Das Programm %1 wurde nicht gefunden";
    }
    void failureSaysWhy() {
        QFETCH(QString, program);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(QString, message);
        const QString path = dir.filePath(program);
        // A null array means that no file is made, which differs from an empty one.
        if (!content.isNull()) {
            QVERIFY(writeBytes(path, content));
            // Sets the permissions outright, so the row alone decides about the execute bit.
            QFile::setPermissions(
                path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
        }
        try {
            startDetached(QFile::encodeName(path), {});
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.message(), message.arg(path));
        }
    }
};

QTEST_GUILESS_MAIN(TestExecLine)
#include "tst_execline.moc"
