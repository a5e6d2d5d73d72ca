// The command line: what it asks for, what the program answers without a window, and the
// folder the window starts on.
#include "app/CommandLine.h"
#include "app/MosaikonMain.h"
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
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using Action = StartRequest::Action;
Q_DECLARE_METATYPE(StartRequest::Action)

class TestCommandLine : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp;
    QString path(const QString &relative) const { return tmp.filePath(relative); }
    QString withTmp(QString text) const {
        return text.replace(QStringLiteral("<tmp>"), tmp.path());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        for (const char *folder : {"glyphs", "with space", "-odd", "empty", "stored"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        for (const char *file : {"glyphs/a.bmp", "with space/b.bmp", "stored/s.bmp"})
            QVERIFY(BmpWriter::write(path(QLatin1String(file)), BmpWriter::filled(16, 16, Qt::red),
                                     24));
        QVERIFY(writeLines(path(QStringLiteral("glyphs/notes.txt")), {QStringLiteral("x")}));
        // For the check: a folder with findings, one without.
        for (const char *folder : {"faulty", "clean", "out"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        QVERIFY(writeLines(path(QStringLiteral("faulty/a.bmp")),
                           {QStringLiteral("BM, and nothing else a bitmap holds")}));
        QVERIFY(BmpWriter::write(path(QStringLiteral("faulty/B.bmp")),
                                 BmpWriter::filled(16, 16, Qt::blue), 24));
        QImage glyph = BmpWriter::filled(16, 16, Qt::white);
        glyph.setPixel(8, 8, qRgb(0, 0, 0));
        QVERIFY(BmpWriter::write(path(QStringLiteral("clean/ok.bmp")), glyph, 24));
        // For the sheet: one glyph more than a page holds.
        QVERIFY(QDir().mkpath(path(QStringLiteral("many"))));
        for (int i = 0; i <= ContactSheet::PageRows; ++i)
            QVERIFY(BmpWriter::write(path(QStringLiteral("many/g%1.bmp").arg(i)), glyph, 24));
    }

    void read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toolkitOptionsTaken");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("text"); // what the text holds
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        const QString none;
        QTest::newRow("nothing") << QStringList{} << false << Action::Start << none << none << none;
        QTest::newRow("folder") << QStringList{"<tmp>/glyphs"} << false << Action::Start << none
                                << "<tmp>/glyphs" << none;
        QTest::newRow("folder with delimiter") << QStringList{"<tmp>/glyphs/"} << false
                                               << Action::Start << none << "<tmp>/glyphs" << none;
        QTest::newRow("dot segments") << QStringList{"<tmp>/empty/../glyphs/."} << false
                                      << Action::Start << none << "<tmp>/glyphs" << none;
        QTest::newRow("relative folder")
            << QStringList{"glyphs"} << false << Action::Start << none << "<tmp>/glyphs" << none;
        QTest::newRow("file") << QStringList{"<tmp>/glyphs/a.bmp"} << false << Action::Start << none
                              << "<tmp>/glyphs"
                              << "a.bmp";
        QTest::newRow("any file") << QStringList{"<tmp>/glyphs/notes.txt"} << false << Action::Start
                                  << none << "<tmp>/glyphs"
                                  << "notes.txt";
        QTest::newRow("file address") << QStringList{"file://<tmp>/with%20space/b.bmp"} << false
                                      << Action::Start << none << "<tmp>/with space"
                                      << "b.bmp";
        QTest::newRow("address of localhost")
            << QStringList{"file://localhost<tmp>/glyphs"} << false << Action::Start << none
            << "<tmp>/glyphs" << none;
        QTest::newRow("folder named like an option")
            << QStringList{"--", "<tmp>/-odd"} << false << Action::Start << none << "<tmp>/-odd"
            << none;

        QTest::newRow("help") << QStringList{"--help"} << false << Action::Print
                              << "[FOLDER | FILE]" << none << none;
        QTest::newRow("short help")
            << QStringList{"-h"} << false << Action::Print << "--version" << none << none;
        QTest::newRow("version") << QStringList{"--version"} << false << Action::Print
                                 << "mosaikon " MOSAIKON_VERSION "\n"
                                 << none << none;

        QTest::newRow("missing path") << QStringList{"<tmp>/nowhere"} << false << Action::Refuse
                                      << "mosaikon: <tmp>/nowhere: no such file or folder\n"
                                      << none << none;
        QTest::newRow("empty path") << QStringList{""} << false << Action::Refuse
                                    << "no such file or folder" << none << none;
        QTest::newRow("address of another computer")
            << QStringList{"file://server/share/a.bmp"} << false << Action::Refuse
            << "mosaikon: file://server/share/a.bmp: not a file of this computer\n"
            << none << none;
        QTest::newRow("two paths") << QStringList{"<tmp>/glyphs", "<tmp>/empty"} << false
                                   << Action::Refuse << "<tmp>/empty" << none << none;
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "<tmp>/glyphs"} << true << Action::Refuse
            << "mosaikon: Unknown option 'bogus'." << none << none;
        // Before the toolkit has taken its own options, an unknown one may be one of them.
        QTest::newRow("unknown option, toolkit's not yet taken")
            << QStringList{"-style", "fusion", "<tmp>/glyphs"} << false << Action::AskToolkit
            << none << none << none;
    }

    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toolkitOptionsTaken);
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        for (QString &a : arguments)
            a = withTmp(a);
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        const StartRequest r = StartRequest::read(
            QStringList{QStringLiteral("mosaikon")} + arguments, toolkitOptionsTaken);
        QDir::setCurrent(working);

        QCOMPARE(r.action, action);
        QVERIFY2(r.text.contains(withTmp(text)), qPrintable(r.text));
        if (action == Action::Refuse)
            QCOMPARE(r.text.count(u'\n'), 1);
        QCOMPARE(r.folder, withTmp(folder));
        QCOMPARE(r.file, file);
    }

    // The real program, with no display to reach: what it prints, and its exit status.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern for all of standard output
        QTest::addColumn<QString>("err"); // and for all of standard error
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << "Usage: \\S*mosaikon \\[options\\] \\[FOLDER \\| FILE\\]\\n.*"
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << "mosaikon " MOSAIKON_VERSION "\\n"
                                 << "";
        QTest::newRow("missing path") << QStringList{"/nonexistent/glyphs"} << 2 << ""
                                      << "mosaikon: /nonexistent/glyphs: no such file or folder\\n";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                        << "mosaikon: Unknown option 'frobnicate'\\.\\n";
        // The toolkit's own options are its own: the program reads what is left.
        QTest::newRow("toolkit's option, then a missing path")
            << QStringList{"-platform", "offscreen", "/nonexistent"} << 2 << ""
            << "mosaikon: /nonexistent: no such file or folder\\n";
        QTest::newRow("toolkit's option, then an unknown one")
            << QStringList{"-platform", "offscreen", "-x"} << 2 << ""
            << "mosaikon: Unknown option 'x'\\.\\n";

        // The check of a folder: a line for each finding, in board order, on standard output.
        const QString findings = "a\\.bmp: not readable: Bitmap ist ungültig\\.\\n"
                                 "B\\.bmp: nothing shown: image 1: all of the colour of the "
                                 "bottom-left pixel\\n";
        QTest::newRow("check, findings")
            << QStringList{"--check", "<tmp>/faulty"} << 1 << findings << "";
        QTest::newRow("check, toolkit's option first")
            << QStringList{"-platform", "offscreen", "--check", "<tmp>/faulty/"} << 1 << findings
            << "";
        QTest::newRow("check, no findings") << QStringList{"--check", "<tmp>/clean"} << 0 << ""
                                            << "";
        QTest::newRow("check, no glyph files") << QStringList{"--check", "<tmp>/empty"} << 0 << ""
                                               << "";
        QTest::newRow("check, folder missing")
            << QStringList{"--check", "/nonexistent/glyphs"} << 2 << ""
            << "mosaikon: /nonexistent/glyphs: no such folder\\n";
        QTest::newRow("check, a file") << QStringList{"--check", "<tmp>/clean/ok.bmp"} << 2 << ""
                                       << "mosaikon: <tmp>/clean/ok\\.bmp: no such folder\\n";
        QTest::newRow("check, no folder") << QStringList{"--check"} << 2 << ""
                                          << "mosaikon: .*'--check'.*\\n";
        // The contact sheet: written without a display, or refused with the reason.
        // It names the files it wrote, one a line: the file, or the pages of a larger sheet.
        QTest::newRow("sheet") << QStringList{"--sheet", "<tmp>/out/sheet.png", "<tmp>/faulty"} << 0
                               << "<tmp>/out/sheet\\.png\\n"
                               << "";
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
        QTest::newRow("sheet, more than a page to standard output")
            << QStringList{"--sheet", "-", "<tmp>/many"} << 2 << ""
            << "mosaikon: <tmp>/many: 276 glyph files take more than one page .*\\n";
        QTest::newRow("sheet, folder missing")
            << QStringList{"--sheet", "<tmp>/out/none.png", "/nonexistent/glyphs"} << 2 << ""
            << "mosaikon: /nonexistent/glyphs: no such folder\\n";
        QTest::newRow("sheet, no glyph files")
            << QStringList{"--sheet", "<tmp>/out/none.png", "<tmp>/empty"} << 2 << ""
            << "mosaikon: <tmp>/empty: no glyph files\\n";
        QTest::newRow("sheet, file cannot be written")
            << QStringList{"--sheet", "/nonexistent/sheet.png", "<tmp>/clean"} << 2 << ""
            << "mosaikon: /nonexistent/sheet\\.png: cannot be written \\(.+\\)\\n";
        QTest::newRow("sheet, no folder") << QStringList{"--sheet", "<tmp>/out/none.png"} << 2 << ""
                                          << "mosaikon: --sheet takes one folder.*\\n";
        QTest::newRow("check, and a path")
            << QStringList{"--check", "<tmp>/clean", "<tmp>/glyphs"} << 2 << ""
            << "mosaikon: --check takes one folder.*\\n";
    }

    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        for (QString &a : arguments)
            a = withTmp(a);
        const QString tmpPattern = QRegularExpression::escape(tmp.path());
        out.replace(QStringLiteral("<tmp>"), tmpPattern);
        err.replace(QStringLiteral("<tmp>"), tmpPattern);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(display));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MOSAIKON_PROGRAM), arguments);
        QVERIFY(p.waitForFinished(60000));
        const QByteArray outBytes = p.readAllStandardOutput();
        const QString stdOut = QString::fromLocal8Bit(outBytes);
        const QString stdErr = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == status, qPrintable(stdErr));
        const auto whole = [](const QString &pattern) {
            return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::DotMatchesEverythingOption);
        };
        QVERIFY2(whole(out).match(stdOut).hasMatch(), qPrintable(stdOut));
        QVERIFY2(whole(err).match(stdErr).hasMatch(), qPrintable(stdErr));
        // A sheet written holds a row for each glyph file, the unreadable one too, on pages
        // no taller than a page; one that is refused is not written.
        const qsizetype sheetAt = arguments.indexOf(QStringLiteral("--sheet"));
        if (sheetAt >= 0) {
            const QString out = arguments.at(sheetAt + 1);
            QList<QImage> pages;
            if (out == QStringLiteral("-")) {
                pages << QImage::fromData(outBytes, "PNG");
                if (status == 0)
                    QVERIFY(outBytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
            } else if (status == 0) {
                for (const QString &page : stdOut.split(u'\n', Qt::SkipEmptyParts))
                    pages << QImage(page);
            } else {
                pages << QImage(out);
            }
            qsizetype rows = 0;
            for (const QImage &page : pages) {
                QCOMPARE(page.isNull(), status != 0);
                QVERIFY(page.height() <= ContactSheet::MaxPageHeight);
                rows += page.height() / ContactSheet::RowHeight;
            }
            if (status == 0)
                QCOMPARE(rows, QDir(arguments.last()).entryList({QStringLiteral("*.bmp")}).size());
        }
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
        QVERIFY(writeLines(programIniPath(),
                           {QStringLiteral("[Config]"),
                            QStringLiteral("Path=") + path(QStringLiteral("stored/")),
                            QStringLiteral("[History]"), QStringLiteral("History0=/earlier/")}));

        ModalWatcher watcher;
        QString chooserField;
        {
            ProgramWindows windows;
            answerChooser(watcher, windows.chooser.get(), std::nullopt, &chooserField);
            windows.fm->startOn(folder);
            windows.fm->show();
            QVERIFY(QTest::qWaitForWindowExposed(windows.fm.get()));
            QVERIFY(waitForBoard(*windows.fm));
            QCOMPARE(shownFolder(*windows.fm), (ShownFolder{glyphDir, files, glyphDir, glyphDir}));
            QCOMPARE(windows.fm->folderField()->itemText(1), QStringLiteral("/earlier/"));
            QCOMPARE(watcher.seen().size(), chooserOpens ? 1 : 0);
            if (chooserOpens)
                QCOMPARE(chooserField, glyphDir);
        }
        const TIniFile ini(programIniPath());
        QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("Path"), QString()),
                 glyphDir);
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
        QCOMPARE(fm.fileList().size(), 300);

        const QWidget *view = fm.scrollBox()->viewport();
        const ButtonBoard *board = fm.boardWidget();
        const QRect cell = board->cellRect(index);
        const QRect shown(board->mapTo(view, cell.topLeft()), cell.size());
        QVERIFY2(view->rect().contains(shown),
                 qPrintable(QStringLiteral("button at %1, %2").arg(shown.x()).arg(shown.y())));
        // Scrolled no further than it takes.
        if (index == 0)
            QCOMPARE(fm.scrollBox()->verticalScrollBar()->value(), 0);
        if (index == 299)
            QCOMPARE(fm.scrollBox()->verticalScrollBar()->value(),
                     fm.scrollBox()->verticalScrollBar()->maximum());
    }
};

MOSAIKON_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
