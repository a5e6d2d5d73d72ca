// The command line: what it asks for, what the program answers without a window, and the
// folder the window starts on.
#include "app/CommandLine.h"
#include "app/MosaikonMain.h"
#include "app/StartPath.h"
#include "common/ControlEscapes.h"
#include "controls/ButtonBoard.h"
#include "glyphs/ContactSheet.h"
#include "settings/IniFile.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/ScrollBox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

using Action = StartRequest::Action;
// Rows hand these types over in data columns, and addColumn and QFETCH need a type known to the
// meta-type system for that.
Q_DECLARE_METATYPE(StartRequest::Action)
Q_DECLARE_METATYPE(ShownFolder)

class TestCommandLine : public QObject {
    Q_OBJECT

private:
    // One tree for all the tests, filled by initTestCase and removed with the test object.
    // Expected file lists and row counts rest on what it holds, so a file added to one of its
    // folders changes the results of the rows naming that folder.
    QTemporaryDir tmp;
    QString path(const QString &relative) const { return tmp.filePath(relative); }
    // The folder's name is known at run time alone, so the rows write "<tmp>" and each test puts
    // the path in. The text is taken by value because replace() changes it in place.
    QString withTmp(QString text) const {
        return text.replace(QStringLiteral("<tmp>"), tmp.path());
    }

    // A run of the real program as from a terminal without a display: what it printed, and
    // its exit status.
    struct Run {
        // The starting values mean failure: a program that did not start, or did not end in time,
        // is handed back with them, and the comparisons with NormalExit or an expected status then
        // fail.
        QProcess::ExitStatus exit = QProcess::CrashExit;
        int status = -1;
        QString out;
        // Kept beside the decoded text because a sheet sent to standard output is a PNG, whose
        // bytes would not survive being read as UTF-8.
        QByteArray outBytes;
        QString err;
        // Set when root asks for WithoutOverride and setpriv is not installed; a test using that
        // mode has to look at it before comparing anything.
        bool skip = false; // it cannot run so here
    };
    // The second choice makes a difference for root alone. Other users are held to the permission
    // bits already, and for them the program is started directly in both cases.
    enum class RunAs {
        Myself,
        // Held to the permission bits of files and folders, as root too.
        WithoutOverride,
    };
    // language: the LANG the program runs with, the other locale variables unset; the tests'
    // own when empty.
    static Run runProgram(const QStringList &arguments, RunAs as = RunAs::Myself,
                          const QString &language = {}) {
        Run run;
        QString program = QStringLiteral(MOSAIKON_PROGRAM);
        QStringList line = arguments;
        if (as == RunAs::WithoutOverride && ::geteuid() == 0) {
            // Root reads every folder; without these two rights the bits hold for it too.
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) {
                run.skip = true;
                return run;
            }
            // The line becomes setpriv, its option, the program, then the arguments. What root is
            // granted when a program is started is limited by the bounding set, so the program
            // comes up without the two rights though it still runs as root.
            line = QStringList{QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                               program} +
                   line;
            program = setpriv;
        }
        QProcess p;
        // Starts from this process's own environment and takes out what could lead to a display.
        // QT_QPA_PLATFORM has to go too: with a platform such as offscreen inherited from the test
        // run, the program would need no display and the rows that expect its complaint would
        // fail.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The toolkit warns of a missing runtime folder unless told to keep quiet.
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            env.remove(QLatin1String(name));
        // LC_ALL and LC_MESSAGES take precedence over LANG, and LANGUAGE can name other
        // translations, so LANG would not decide the language while one of them is still set.
        if (!language.isEmpty()) {
            for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
                env.remove(QLatin1String(name));
            env.insert(QStringLiteral("LANG"), language);
        }
        p.setProcessEnvironment(env);
        p.start(program, line);
        // False after a minute without an end, and also when the program could not be started. Run
        // then goes back with its starting values, and a process still running is killed as p is
        // destroyed.
        if (!p.waitForFinished(60000))
            return run;
        run.exit = p.exitStatus();
        run.status = p.exitCode();
        // Reading empties the channel, so the bytes are taken once and the text is made from the
        // copy.
        run.outBytes = p.readAllStandardOutput();
        run.out = QString::fromUtf8(run.outBytes);
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        for (const char *folder : {"glyphs", "with space", "-odd", "empty", "stored"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        for (const char *file : {"glyphs/a.bmp", "with space/b.bmp", "stored/s.bmp"})
            QVERIFY(BmpWriter::write(path(QLatin1String(file)), BmpWriter::filled(16, 16, Qt::red),
                                     24));
        // Not a bitmap: the board's list for this folder must leave it out, while a path naming it
        // directly is still taken as a file.
        QVERIFY(writeLines(path(QStringLiteral("glyphs/notes.txt")), {QStringLiteral("x")}));
        // For the check: a folder with findings, one without.
        for (const char *folder : {"faulty", "clean", "out"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        // Begins with the two letters of a bitmap's signature, but no usable header follows, so
        // the check has to report it as not readable.
        QVERIFY(writeLines(path(QStringLiteral("faulty/a.bmp")),
                           {QStringLiteral("BM, and nothing else a bitmap holds")}));
        // All of one colour, which gives the "nothing shown" finding. The capital letter tests the
        // order as well: by character code "B" comes before "a", yet the findings are expected
        // with a.bmp first.
        QVERIFY(BmpWriter::write(path(QStringLiteral("faulty/B.bmp")),
                                 BmpWriter::filled(16, 16, Qt::blue), 24));
        // A single black pixel on white is enough to differ from the bottom-left pixel, so this
        // file gives no finding.
        QImage glyph = BmpWriter::filled(16, 16, Qt::white);
        glyph.setPixel(8, 8, qRgb(0, 0, 0));
        QVERIFY(BmpWriter::write(path(QStringLiteral("clean/ok.bmp")), glyph, 24));
        // For the sheet: one glyph more than a page holds.
        QVERIFY(QDir().mkpath(path(QStringLiteral("many"))));
        // The "<=" makes PageRows + 1 files, g0.bmp onwards. The row for standard output below
        // expects the number 276 in its message, which ties it to a PageRows of 275; changing that
        // constant means changing the row.
        for (int i = 0; i <= ContactSheet::PageRows; ++i)
            QVERIFY(BmpWriter::write(path(QStringLiteral("many/g%1.bmp").arg(i)), glyph, 24));
    }

    void read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toolkitOptionsTaken");
        QTest::addColumn<Action>("action");
        // Looked for anywhere in the request's text. An empty entry is found in every string, so
        // for those rows the text is left unchecked.
        QTest::addColumn<QString>("text"); // what the text holds
        QTest::addColumn<QString>("path");
        const QString none;
        QTest::newRow("nothing") << QStringList{} << false << Action::Start << none << none;
        QTest::newRow("folder") << QStringList{"<tmp>/glyphs"} << false << Action::Start << none
                                << "<tmp>/glyphs";
        // The delimiter at the end is dropped here; the window puts one on again when it takes the
        // folder.
        QTest::newRow("folder with delimiter")
            << QStringList{"<tmp>/glyphs/"} << false << Action::Start << none << "<tmp>/glyphs";
        // Resolved by the text alone: "empty/.." cancels out and the last "." falls away, which
        // leaves <tmp>/glyphs.
        QTest::newRow("dot segments") << QStringList{"<tmp>/empty/../glyphs/."} << false
                                      << Action::Start << none << "<tmp>/glyphs";
        QTest::newRow("relative folder")
            << QStringList{"glyphs"} << false << Action::Start << none << "<tmp>/glyphs";
        QTest::newRow("file") << QStringList{"<tmp>/glyphs/a.bmp"} << false << Action::Start << none
                              << "<tmp>/glyphs/a.bmp";
        // Reading the line asks the file system nothing: what a path names is found later.
        QTest::newRow("missing path")
            << QStringList{"<tmp>/nowhere"} << false << Action::Start << none << "<tmp>/nowhere";
        // Percent signs are decoded because this is an address: "with%20space" becomes "with
        // space".
        QTest::newRow("file address") << QStringList{"file://<tmp>/with%20space/b.bmp"} << false
                                      << Action::Start << none << "<tmp>/with space/b.bmp";
        QTest::newRow("address of localhost") << QStringList{"file://localhost<tmp>/glyphs"}
                                              << false << Action::Start << none << "<tmp>/glyphs";
        QTest::newRow("folder named like an option")
            << QStringList{"--", "<tmp>/-odd"} << false << Action::Start << none << "<tmp>/-odd";
        QTest::newRow("check, file address")
            << QStringList{"--check", "file://<tmp>/glyphs/a.bmp"} << false << Action::Check << none
            << "<tmp>/glyphs/a.bmp";
        QTest::newRow("sheet, relative file")
            << QStringList{"--sheet", "out.png", "glyphs/a.bmp"} << false << Action::Sheet << none
            << "<tmp>/glyphs/a.bmp";

        QTest::newRow("help") << QStringList{"--help"} << false << Action::Print
                              << "[FOLDER | FILE]" << none;
        QTest::newRow("short help")
            << QStringList{"-h"} << false << Action::Print << "--version" << none;
        QTest::newRow("version") << QStringList{"--version"} << false << Action::Print
                                 << "mosaikon " MOSAIKON_VERSION "\n"
                                 << none;

        const QString hint = "\nTry 'mosaikon --help' for more information.\n";
        // An empty argument differs from no argument: the latter starts the program, this one is
        // refused. The message has nothing between its two colons because that is the path given.
        QTest::newRow("empty path")
            << QStringList{""} << false << Action::Refuse << "mosaikon: : no such file or folder\n"
            << none;
        // The host is neither empty nor localhost, so the address is refused while the line is
        // read, without looking for the file.
        QTest::newRow("address of another computer")
            << QStringList{"file://server/share/a.bmp"} << false << Action::Refuse
            << "mosaikon: file://server/share/a.bmp: not a file of this computer\n"
            << none;
        QTest::newRow("two paths") << QStringList{"<tmp>/glyphs", "<tmp>/empty"} << false
                                   << Action::Refuse << "<tmp>/empty" + hint << none;
        // With the toolkit's options already taken out, whatever is still unknown is a mistake.
        // The last row has the flag false and gets AskToolkit instead of a refusal.
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "<tmp>/glyphs"} << true << Action::Refuse
            << "mosaikon: Unknown option 'bogus'." + hint << none;
        QTest::newRow("option without its value")
            << QStringList{"--check"} << false << Action::Refuse << "'--check'." + hint << none;
        // Before the toolkit has taken its own options, an unknown one may be one of them.
        QTest::newRow("unknown option, toolkit's not yet taken")
            << QStringList{"-style", "fusion", "<tmp>/glyphs"} << false << Action::AskToolkit
            << none << none;
    }

    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toolkitOptionsTaken);
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(QString, path);
        for (QString &a : arguments)
            a = withTmp(a);
        // Relative arguments are resolved against the current folder, so "glyphs" gives
        // <tmp>/glyphs when read from there.
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        // The program's name goes first, as in the arguments of a real start.
        const StartRequest r = StartRequest::read(
            QStringList{QStringLiteral("mosaikon")} + arguments, toolkitOptionsTaken);
        // Put back before the comparisons: a failing one returns from the test at once and would
        // leave the later tests in the temporary folder.
        QDir::setCurrent(working);

        QCOMPARE(r.action, action);
        QVERIFY2(r.text.contains(withTmp(text)), qPrintable(r.text));
        QCOMPARE(r.path, withTmp(path));
    }

    // What a path named turns out to be once the file system is asked.
    void lookAt_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusal");
        const QString none;
        QTest::newRow("folder") << "<tmp>/glyphs"
                                << "<tmp>/glyphs" << none << none;
        QTest::newRow("file") << "<tmp>/glyphs/a.bmp"
                              << "<tmp>/glyphs"
                              << "a.bmp" << none;
        // Whether a file is a bitmap plays no part here; an existing file of any kind is split
        // into folder and name.
        QTest::newRow("any file") << "<tmp>/glyphs/notes.txt"
                                  << "<tmp>/glyphs"
                                  << "notes.txt" << none;
        QTest::newRow("missing") << "<tmp>/nowhere" << none << none
                                 << "given: no such file or folder";
        QTest::newRow("below a file")
            << "<tmp>/glyphs/a.bmp/x" << none << none << "given: no such file or folder";
    }

    void lookAt() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        // The second argument is the path's name in messages, so a refusal begins with "given" and
        // not with the path that was looked up.
        const StartPath look = StartPath::lookAt(withTmp(path), QStringLiteral("given"));
        QCOMPARE(look.folder, withTmp(folder));
        QCOMPARE(look.file, file);
        QCOMPARE(look.refusal, refusal);
        // The path counts as taken exactly when there is no reason against it.
        QCOMPARE(look.taken(), refusal.isEmpty());
    }

    // Names written for a terminal: nothing in them that the terminal acts on, and the
    // escapes read as C reads them give the bytes back.
    void escapedControls_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << QByteArray("save as.bmp") << QByteArray("save as.bmp");
        QTest::newRow("line ends and tab") << QByteArray("a\r\nb\tc") << QByteArray("a\\r\\nb\\tc");
        // The backslash is doubled, so a name that really holds the four characters \x1b cannot be
        // confused with an escaped control byte.
        QTest::newRow("backslash") << QByteArray("a\\x1b") << QByteArray("a\\\\x1b");
        QTest::newRow("terminal's title")
            << QByteArray("\x1b]0;owned\x07.bmp") << QByteArray("\\x1b]0;owned\\x07.bmp");
        // The ends of the control range and the delete character: 01 and 1f are escaped, and so is
        // 7f, which lies beyond the printable ASCII characters.
        QTest::newRow("other controls")
            << QByteArray("\x01\x1f\x7f", 3) << QByteArray("\\x01\\x1f\\x7f");
        // C2 9B is U+009B in UTF-8, which some terminals obey like ESC followed by "[". Both of
        // its bytes are escaped. The literal is split because "\x9b31" would be read as one longer
        // hex number.
        QTest::newRow("C1 control, CSI") << QByteArray("\xc2\x9b"
                                                       "31m")
                                         << QByteArray("\\xc2\\x9b"
                                                       "31m");
        QTest::newRow("UTF-8 kept") << QByteArray("gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x98\x80")
                                    << QByteArray("gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x98\x80");
        // U+00A0 is the first character after the C1 controls, which end at U+009F, so it has to
        // pass unchanged although it starts with the same byte C2.
        QTest::newRow("no-break space kept") << QByteArray("\xc2\xa0") << QByteArray("\xc2\xa0");
        // The bytes FF and FE occur nowhere in UTF-8; each is escaped and the readable rest is
        // kept.
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.bmp") << QByteArray("\\xff\\xfe.bmp");
        // E2 announces three bytes, but a dot comes after the second. The two stray bytes are
        // escaped one by one, and the text goes on at the dot.
        QTest::newRow("sequence cut short")
            << QByteArray("\xe2\x82.bmp") << QByteArray("\\xe2\\x82.bmp");
        // Decoded without care these two bytes would give 2F, a slash; UTF-8 forbids such longer
        // forms, so they are treated as invalid bytes.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
        // These bytes would give U+D800, half of a UTF-16 pair, which is not allowed in UTF-8.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\\xed\\xa0\\x80");
    }

    void escapedControls() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        // The leading "::" reaches the free function; without it the test method of the same name
        // would be found first.
        QCOMPARE(::escapedControls(bytes), text);
    }

    // The real program, with no display to reach: what it prints, and its exit status.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        // In these rows 0 stands for done, 1 for a check with findings, and 2 for a request that
        // was refused or could not be carried out.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern for all of standard output
        QTest::addColumn<QString>("err"); // and for all of standard error
        const QString hint = "Try 'mosaikon --help' for more information\\.\\n";
        // The usage line may show the program with its path in front, which \S* allows for; the
        // closing .* takes in the whole list of options.
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << "Usage: \\S*mosaikon \\[options\\] \\[FOLDER \\| FILE\\]\\n.*"
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << "mosaikon " MOSAIKON_VERSION "\\n"
                                 << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                        << "mosaikon: Unknown option 'frobnicate'\\.\\n" + hint;
        QTest::newRow("two paths") << QStringList{"<tmp>/glyphs", "<tmp>/empty"} << 2 << ""
                                   << "mosaikon: one folder .*<tmp>/empty\\n" + hint;
        // The window needs a display; without one the program says so in a line of its own.
        const QString noDisplay = "mosaikon: cannot open a display \\(neither DISPLAY nor "
                                  "WAYLAND_DISPLAY is set\\)\\n";
        QTest::newRow("no display") << QStringList{"<tmp>/glyphs"} << 2 << "" << noDisplay;
        QTest::newRow("no display, no path") << QStringList{} << 2 << "" << noDisplay;
        // The toolkit's own options are its own: the program reads what is left.
        QTest::newRow("toolkit's option, then a missing path")
            << QStringList{"-platform", "offscreen", "/nonexistent"} << 2 << ""
            << "mosaikon: /nonexistent: no such file or folder\\n";
        // Once the toolkit has taken "-platform offscreen", -x is left over and is refused, where
        // before that step it could still have been one of the toolkit's own.
        QTest::newRow("toolkit's option, then an unknown one")
            << QStringList{"-platform", "offscreen", "-x"} << 2 << ""
            << "mosaikon: Unknown option 'x'\\.\\n" + hint;
        QTest::newRow("toolkit's option, then the help")
            << QStringList{"-platform", "offscreen", "--help"} << 0 << "Usage: .*"
            << "";

        // The check: a line for each finding, in board order, on standard output.
        const QString findings = "a\\.bmp: not readable: Bitmap ist ungültig\\.\\n"
                                 "B\\.bmp: nothing shown: image 1: all of the colour of the "
                                 "bottom-left pixel\\n";
        QTest::newRow("check, findings")
            << QStringList{"--check", "<tmp>/faulty"} << 1 << findings << "";
        QTest::newRow("check, toolkit's option first")
            << QStringList{"-platform", "offscreen", "--check", "<tmp>/faulty/"} << 1 << findings
            << "";
        QTest::newRow("check, folder address")
            << QStringList{"--check", "file://<tmp>/faulty"} << 1 << findings << "";
        QTest::newRow("check, no findings") << QStringList{"--check", "<tmp>/clean"} << 0 << ""
                                            << "";
        // Only the file named is checked: the finding for a.bmp, which lies in the same folder,
        // must not appear. A sheet, in contrast, covers the whole folder of the file named.
        QTest::newRow("check, a file alone")
            << QStringList{"--check", "<tmp>/faulty/B.bmp"} << 1
            << "B\\.bmp: nothing shown: image 1: all of the colour of the bottom-left pixel\\n"
            << "";
        QTest::newRow("check, a file's address")
            << QStringList{"--check", "file://<tmp>/clean/ok.bmp"} << 0 << ""
            << "";
        QTest::newRow("check, folder missing")
            << QStringList{"--check", "/nonexistent/glyphs"} << 2 << ""
            << "mosaikon: /nonexistent/glyphs: no such file or folder\\n";
        QTest::newRow("check, no folder") << QStringList{"--check"} << 2 << ""
                                          << "mosaikon: .*'--check'.*\\n" + hint;
        QTest::newRow("check, and a path")
            << QStringList{"--check", "<tmp>/clean", "<tmp>/glyphs"} << 2 << ""
            << "mosaikon: --check takes one folder or file.*\\n" + hint;
        // Nothing to check is no clean check, and the sheet of nothing no sheet.
        QTest::newRow("check, no glyph files") << QStringList{"--check", "<tmp>/empty"} << 2 << ""
                                               << "mosaikon: <tmp>/empty: no glyph files\\n";
        QTest::newRow("sheet, no glyph files")
            << QStringList{"--sheet", "<tmp>/out/none.png", "<tmp>/empty"} << 2 << ""
            << "mosaikon: <tmp>/empty: no glyph files\\n";

        // The contact sheet: written without a display, or refused with the reason.
        // It names the files it wrote, one a line: the file, or the pages of a larger sheet.
        QTest::newRow("sheet") << QStringList{"--sheet", "<tmp>/out/sheet.png", "<tmp>/faulty"} << 0
                               << "<tmp>/out/sheet\\.png\\n"
                               << "";
        // The folder holds one glyph more than a page does, so there are two files. The page
        // number goes before the suffix: many.png becomes many-001.png and many-002.png.
        QTest::newRow("sheet, pages")
            << QStringList{"--sheet", "<tmp>/out/many.png", "<tmp>/many"} << 0
            << "<tmp>/out/many-001\\.png\\n<tmp>/out/many-002\\.png\\n"
            << "";
        QTest::newRow("sheet, not a PNG file")
            << QStringList{"--sheet", "<tmp>/out/sheet.jpg", "<tmp>/faulty"} << 2 << ""
            << "mosaikon: <tmp>/out/sheet\\.jpg: --sheet writes PNG only: .*\\n";
        // "-": one PNG on standard output, and nothing else there.
        QTest::newRow("sheet, to standard output")
            << QStringList{"--sheet", "-", "<tmp>/faulty"} << 0 << ".+"
            << "";
        // Standard output can take one picture, and the 276 files need two pages, so the program
        // refuses and prints nothing there.
        QTest::newRow("sheet, more than a page to standard output")
            << QStringList{"--sheet", "-", "<tmp>/many"} << 2 << ""
            << "mosaikon: <tmp>/many: 276 glyph files take more than one page .*\\n";
        QTest::newRow("sheet of a file's folder")
            << QStringList{"--sheet", "<tmp>/out/file.png", "file://<tmp>/faulty/B.bmp"} << 0
            << "<tmp>/out/file\\.png\\n"
            << "";
        QTest::newRow("sheet, folder missing")
            << QStringList{"--sheet", "<tmp>/out/none.png", "/nonexistent/glyphs"} << 2 << ""
            << "mosaikon: /nonexistent/glyphs: no such file or folder\\n";
        // The reason in the brackets comes from the system, so the pattern asks just that there is
        // one.
        QTest::newRow("sheet, file cannot be written")
            << QStringList{"--sheet", "/nonexistent/sheet.png", "<tmp>/clean"} << 2 << ""
            << "mosaikon: /nonexistent/sheet\\.png: cannot be written \\(.+\\)\\n";
        QTest::newRow("sheet, no folder") << QStringList{"--sheet", "<tmp>/out/none.png"} << 2 << ""
                                          << "mosaikon: --sheet takes one folder.*\\n" + hint;
    }

    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        for (QString &a : arguments)
            a = withTmp(a);
        // The path goes into the arguments as it is, but into the patterns escaped, since a dot or
        // a plus sign in it would otherwise be read as part of the expression.
        const QString tmpPattern = QRegularExpression::escape(tmp.path());
        out.replace(QStringLiteral("<tmp>"), tmpPattern);
        err.replace(QStringLiteral("<tmp>"), tmpPattern);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exit, QProcess::NormalExit);
        // Not a plain comparison, so that a wrong status shows what the program wrote to standard
        // error.
        QVERIFY2(run.status == status, qPrintable(run.err));
        // Anchored at both ends, so that a stray line before or after the expected text fails the
        // test; an empty pattern demands empty output. The dot matches line ends too, which lets
        // .* run over several lines.
        const auto whole = [](const QString &pattern) {
            return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::DotMatchesEverythingOption);
        };
        // Standard error holds the program's own lines and nothing of the toolkit's.
        QVERIFY2(whole(out).match(run.out).hasMatch(), qPrintable(run.out));
        QVERIFY2(whole(err).match(run.err).hasMatch(), qPrintable(run.err));
        // A sheet written holds a row for each glyph file, the unreadable one too, on pages
        // no taller than a page; one that is refused is not written.
        const qsizetype sheetAt = arguments.indexOf(QStringLiteral("--sheet"));
        // Asks for both a target and a source after the option. The row with "--sheet" and a
        // target alone has two arguments, 0 + 2 < 2 is false, and nothing more is checked.
        if (sheetAt >= 0 && sheetAt + 2 < arguments.size()) {
            // Hides the pattern of the same name; in this block out is the target given on the
            // command line.
            const QString out = arguments.at(sheetAt + 1);
            QList<QImage> pages;
            if (out == QStringLiteral("-")) {
                // A refused sheet leaves no bytes, which gives a null image, just as a missing
                // file does in the last branch.
                pages << QImage::fromData(run.outBytes, "PNG");
                // A PNG closes with its IEND chunk, and these eight bytes are that chunk's type
                // and checksum. Having them at the very end shows that nothing was printed after
                // the picture.
                if (status == 0)
                    QVERIFY(run.outBytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
            } else if (status == 0) {
                // The names are taken from what the program printed, so a file it lists but did
                // not write turns up as a null image and fails below.
                for (const QString &page : run.out.split(u'\n', Qt::SkipEmptyParts))
                    pages << QImage(page);
            } else {
                // After a refusal the target must not hold a picture, so loading it is expected to
                // fail.
                pages << QImage(out);
            }
            qsizetype rows = 0;
            for (const QImage &page : pages) {
                // A null image has height 0, so for refused sheets the two lines below hold
                // trivially.
                QCOMPARE(page.isNull(), status != 0);
                QVERIFY(page.height() <= ContactSheet::MaxPageHeight);
                // Whole rows are counted, and a remainder smaller than a row is dropped by the
                // division.
                rows += page.height() / ContactSheet::RowHeight;
            }
            // The sheet of a file is the sheet of its folder.
            const QFileInfo named(QUrl::fromUserInput(arguments.last()).toLocalFile());
            const QDir folder(named.isDir() ? named.filePath() : named.path());
            if (status == 0)
                QCOMPARE(rows, folder.entryList({QStringLiteral("*.bmp")}).size());
        }
    }

    // A folder the user may not read is no folder without findings: the check and the sheet
    // say why, with status 2.
    void unreadableFolder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("check") << QStringList{"--check", "<tmp>/locked"}
                               << "mosaikon: <tmp>/locked: cannot be read (Permission denied)\n";
        QTest::newRow("sheet") << QStringList{"--sheet", "<tmp>/out/locked.png", "<tmp>/locked"}
                               << "mosaikon: <tmp>/locked: cannot be read (Permission denied)\n";
        // Here the message names the file that was asked for, and not the folder whose bits are in
        // the way.
        QTest::newRow("check of a file in it")
            << QStringList{"--check", "<tmp>/locked/s.bmp"}
            << "mosaikon: <tmp>/locked/s.bmp: Permission denied\n";
    }

    void unreadableFolder() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        for (QString &a : arguments)
            a = withTmp(a);
        const QString locked = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        // The bitmap has to be written while the folder is still open to its owner. For the second
        // and third row the folder exists already, which mkpath accepts, and the file is written
        // over.
        QVERIFY(BmpWriter::write(locked + QStringLiteral("/s.bmp"),
                                 BmpWriter::filled(16, 16, Qt::red), 24));
        // No bits at all are left, neither for listing the folder nor for entering it.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        // Gives the owner the folder back however the test ends, a failed comparison or a skip
        // included. Without this the next row could not write its bitmap, and the temporary tree
        // could not be removed completely.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        });
        const Run run = runProgram(arguments, RunAs::WithoutOverride);
        if (run.skip)
            QSKIP("root here, and setpriv cannot take the right to read every folder away");
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, withTmp(err));
    }

    // A name with control characters cannot drive the terminal the findings are read in.
    void checkEscapesNames() {
        QTemporaryDir dir;
        // One name with several traps: a sequence that sets the terminal's title, a line end that
        // would make "spoofed: fine" look like a finding of its own, a byte that is not UTF-8, and
        // a backslash.
        const QByteArray name = "\x1b]0;owned\x07\r\nspoofed: fine\xff\\.bmp";
        // Opened by its bytes through the system call, because the byte FF would not come through
        // a QString unchanged.
        const int fd = ::open((QFile::encodeName(dir.path()) + '/' + name).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        // One byte is far too short for a bitmap, so the file gives a finding and its name gets
        // printed.
        QVERIFY(fd >= 0 && ::write(fd, "x", 1) == 1 && ::close(fd) == 0);
        const Run run = runProgram({QStringLiteral("--check"), dir.path()});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString());
        // The output must be this single line: the name's own line end appears as \r\n in letters,
        // and the one real line end is the last character.
        QCOMPARE(run.out.toUtf8(), QByteArray("\\x1b]0;owned\\x07\\r\\nspoofed: fine\\xff\\\\.bmp: "
                                              "not readable: Stream-Lesefehler.\n"));
    }

    // A count reads as the language has it, for one as for more: English for C and for a
    // language without a translation, German for German.
    void checkCountsInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("findings");
        const QString english = "one.bmp: nothing shown: image 1: all of the colour of the "
                                "bottom-left pixel\n"
                                "two.bmp: disabled image identical to the up image: images 1 "
                                "and 2 are the same\n"
                                "two.bmp: nothing shown: images 1, 2: all of the colour of the "
                                "bottom-left pixel\n";
        // This language and French expect the same text, the first because it is the program's
        // own, the second for lack of a translation.
        QTest::newRow("C") << "C" << english;
        QTest::newRow("French") << "fr_FR.UTF-8" << english;
        QTest::newRow("German")
            << "de_DE.UTF-8"
            << "one.bmp: nichts zu sehen: Bild 1: ganz in der Farbe des Pixels unten links\n"
               "two.bmp: deaktiviertes Bild gleich dem normalen Bild: Bilder 1 und 2 sind "
               "gleich\n"
               "two.bmp: nichts zu sehen: Bilder 1, 2: ganz in der Farbe des Pixels unten links\n";
    }
    void checkCountsInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, findings);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One image of 16 x 16 in a single colour: the message speaks of one image.
        QVERIFY(BmpWriter::write(dir.filePath(QStringLiteral("one.bmp")),
                                 BmpWriter::filled(16, 16, Qt::blue), 24));
        // Twice as wide as high, so it counts as two images side by side. Both are plain blue,
        // which gives two findings: the images are the same, and neither shows anything, the
        // latter in the plural form.
        QVERIFY(BmpWriter::write(dir.filePath(QStringLiteral("two.bmp")),
                                 BmpWriter::filled(32, 16, Qt::blue), 24));
        const Run run =
            runProgram({QStringLiteral("--check"), dir.path()}, RunAs::Myself, language);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, findings);
        QCOMPARE(run.status, 1);
    }

    // The window on the folder named: as if it had been chosen in the chooser at start.
    void startFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("chooserOpens");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("folder of glyphs") << "<tmp>/glyphs" << false << QStringList{"a.bmp"};
        // Cancelled: the board shows nothing, and the folder stays the one named.
        QTest::newRow("folder without glyphs") << "<tmp>/empty" << true << QStringList{};
    }

    void startFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, chooserOpens);
        QFETCH(QStringList, files);
        folder = withTmp(folder);
        const QString glyphDir = folder + u'/';
        QVERIFY(QDir().mkpath(QFileInfo(programIniPath()).path()));
        // The stored folder holds a bitmap of its own, s.bmp. If the settings won over the folder
        // named, that file would turn up on the board and the comparison would fail.
        QVERIFY(writeLines(programIniPath(),
                           {QStringLiteral("[Config]"),
                            QStringLiteral("Path=") + path(QStringLiteral("stored/")),
                            QStringLiteral("[History]"), QStringLiteral("History0=/earlier/")}));

        ModalWatcher watcher;
        QString chooserField;
        {
            // The inner block destroys the windows before the settings file is read again, so the
            // last check sees what they leave behind.
            ProgramWindows windows;
            // Prepared before the window is shown, since the chooser may open during the start.
            // With no value it is cancelled.
            answerChooser(watcher, windows.chooser.get(), std::nullopt, &chooserField);
            windows.fm->startOn(folder);
            windows.fm->show();
            QVERIFY(QTest::qWaitForWindowExposed(windows.fm.get()));
            QVERIFY(waitForBoard(*windows.fm));
            QCOMPARE(shownFolder(*windows.fm), (ShownFolder{glyphDir, files, glyphDir, glyphDir}));
            // The folder named has gone to the top of the list, and the one remembered earlier has
            // moved down to index 1.
            QCOMPARE(windows.probe().edtDir()->itemText(1), QStringLiteral("/earlier/"));
            QCOMPARE(watcher.seen().size(), chooserOpens ? 1 : 0);
            if (chooserOpens)
                QCOMPARE(chooserField, glyphDir);
        }
        const TIniFile ini(programIniPath());
        QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("Path"), QString()),
                 glyphDir);
    }

    // The window shown before the file system answered about the path named: the folder
    // field shows the path meanwhile, and the answer, when it comes, makes the board.
    void lateAnswer_data() {
        QTest::addColumn<QString>("folder");  // the answer: a folder
        QTest::addColumn<QString>("file");    // with a file in it
        QTest::addColumn<QString>("refusal"); // or the reason the path is refused
        QTest::addColumn<QString>("typed");   // typed into the folder field before it came
        QTest::addColumn<ShownFolder>("shown");
        QTest::addColumn<QString>("box");
        const QString none;
        // In order: the glyph folder, the files on the board, the text in the folder field, and
        // the first entry of its list. Naming the file a.bmp as well changes none of them, so the
        // first two rows share this value.
        const ShownFolder glyphs{"<tmp>/glyphs/", {"a.bmp"}, "<tmp>/glyphs/", "<tmp>/glyphs/"};
        QTest::newRow("a folder") << "<tmp>/glyphs" << none << none << none << glyphs << none;
        QTest::newRow("a file") << "<tmp>/glyphs"
                                << "a.bmp" << none << none << glyphs << none;
        // A refused path leaves no trace in the list: /earlier/ is still on top, and the stored
        // folder is shown. The box repeats the reason with a full stop added.
        QTest::newRow("refused: the stored folder, and a box")
            << none << none << "<tmp>/gone: no such file or folder" << none
            << ShownFolder{"<tmp>/stored/", {"s.bmp"}, "<tmp>/stored/", "/earlier/"}
            << "<tmp>/gone: no such file or folder.";
        // The answer comes too late to count: the text typed stays in the field, the glyph folder
        // is still the stored one, and the board lists no files.
        QTest::newRow("the user typed meanwhile")
            << "<tmp>/glyphs" << none << none << "/typed"
            << ShownFolder{"<tmp>/stored/", {}, "/typed", "/earlier/"} << none;
    }

    void lateAnswer() {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        QFETCH(QString, typed);
        QFETCH(ShownFolder, shown);
        QFETCH(QString, box);
        QVERIFY(QDir().mkpath(QFileInfo(programIniPath()).path()));
        QVERIFY(writeLines(programIniPath(),
                           {QStringLiteral("[Config]"),
                            QStringLiteral("Path=") + path(QStringLiteral("stored/")),
                            QStringLiteral("[History]"), QStringLiteral("History0=/earlier/")}));
        ModalWatcher watcher;
        ProgramWindows windows;
        TfmMain &fm = *windows.fm;
        const QString named = path(QStringLiteral("named"));
        // Called before the window is shown, so that it does not begin with the stored folder
        // while the answer is outstanding.
        fm.awaitStart(named);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        // Nothing is read meanwhile: the board waits for the answer.
        QCOMPARE(MainWindowProbe(fm).edtDir()->currentText(), named);
        QVERIFY(!MainWindowProbe(fm).isScanning());
        if (!typed.isEmpty())
            MainWindowProbe(fm).edtDir()->setEditText(typed);

        // Put together by hand in place of StartPath::lookAt, which lets the test decide when it
        // arrives and what it says; the path "named" is not created by this test.
        StartPath answer;
        answer.folder = withTmp(folder);
        answer.file = file;
        answer.refusal = withTmp(refusal);
        fm.takeStart(answer);
        QVERIFY(waitForBoard(fm));
        // Changes the test's own copy of the row. The file names hold no "<tmp>" and are left
        // alone.
        for (QString *text : {&shown.glyphDir, &shown.field, &shown.topOfList})
            *text = withTmp(*text);
        QCOMPARE(shownFolder(fm), shown);
        QStringList boxes;
        for (const ModalWatcher::Seen &seen : watcher.seen())
            boxes << seen.text;
        QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{withTmp(box)});
    }

    void startFileIsInView_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("last") << 299;
        QTest::newRow("middle") << 150;
        QTest::newRow("first") << 0;
    }

    void startFileIsInView() {
        QFETCH(int, index);
        QTemporaryDir many;
        // The numbers are padded to three digits, g000 to g299, so that the order by name is the
        // order by number and index 150 is g150.bmp. Unpadded, g10 would come before g2.
        for (int i = 0; i < 300; ++i)
            QVERIFY(BmpWriter::write(
                many.filePath(QStringLiteral("g%1.bmp").arg(i, 3, 10, QChar(u'0'))),
                BmpWriter::filled(16, 16, Qt::cyan), 24));
        QVERIFY(
            writeLines(programIniPath(), {QStringLiteral("[Config]"), QStringLiteral("Width=200"),
                                          QStringLiteral("Height=200")}));
        ProgramWindows windows;
        TfmMain &fm = *windows.fm;
        fm.startOn(many.path(), QStringLiteral("g%1.bmp").arg(index, 3, 10, QChar(u'0')));
        fm.resize(537, 440); // 16 columns, the 19 rows twice as tall as the board
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(waitForBoard(fm));
        QCOMPARE(MainWindowProbe(fm).FileList().size(), 300);

        const QWidget *view = MainWindowProbe(fm).sbxGlyphs()->viewport();
        const ButtonBoard *board = MainWindowProbe(fm).boardWidget();
        // Counted from 0 with 16 columns, index 150 lies in row 9 and index 299 in row 18, the
        // last.
        const QRect cell = board->cellRect(index);
        // cellRect is in the board's own coordinates. Mapping it to the viewport takes the
        // scrolling into account, so the rectangle lies within the viewport exactly when the whole
        // button can be seen.
        const QRect shown(board->mapTo(view, cell.topLeft()), cell.size());
        QVERIFY2(view->rect().contains(shown),
                 qPrintable(QStringLiteral("button at %1, %2").arg(shown.x()).arg(shown.y())));
        // Scrolled no further than it takes.
        if (index == 0)
            QCOMPARE(MainWindowProbe(fm).sbxGlyphs()->verticalScrollBar()->value(), 0);
        if (index == 299)
            QCOMPARE(MainWindowProbe(fm).sbxGlyphs()->verticalScrollBar()->value(),
                     MainWindowProbe(fm).sbxGlyphs()->verticalScrollBar()->maximum());
    }
};

MOSAIKON_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
