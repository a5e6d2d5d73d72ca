// A glyph's context menu and the board's own: what they offer, and what each of a glyph's
// actions puts on the clipboard or opens, in either mode, without touching the group mode's
// latch or the remembered button.
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "controls/SpeedButton.h"
#include "dialogs/GlyphLoupe.h"
#include "glyphs/GlyphReads.h"
#include "support/BmpWriter.h"
#include "support/BoardWindow.h"
#include "support/FakeOpener.h"
#include "support/GatedLoader.h"
#include "support/PopupMenu.h"
#include "support/ProgramWindows.h"
#include "support/StandInApplications.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/ScrollBox.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The index of the one board button that is latched, -1 for none, -2 for several.
int latchedIndex(const BoardWindow &w) {
    int found = -1;
    for (int n = 0; n < w.buttons().size(); ++n)
        if (w.button(n)->isLatched())
            found = found == -1 ? n : -2;
    return found;
}

} // namespace

class TestGlyphMenu : public QObject {
    Q_OBJECT

private:
    // Stands in for the desktop's opener of files and folders, and for its applications for
    // BMP files: two, and this program's own entry, which is never offered.
    std::unique_ptr<FakeOpener> opener;
    std::unique_ptr<StandInApplications> apps;

    // Steps into a mode by its toggle: "group" latches the first glyph, "disabled" disables
    // the board.
    static void enterMode(BoardWindow &w, const QString &mode) {
        if (mode == u"group")
            QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        else if (mode == u"disabled")
            QTest::mouseClick(w.probe().btnDisable(), Qt::LeftButton);
    }

    // A board of three glyphs in a mode.
    static void showInMode(BoardWindow &w, const QString &mode) {
        w.addGlyphs(3);
        w.show();
        enterMode(w, mode);
    }

    // One row for each mode.
    static void modeRows() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("plain") << "";
        QTest::newRow("group") << "group";
        QTest::newRow("disabled") << "disabled";
    }

private Q_SLOTS:
    void initTestCase() {
        // The program's own entry, as an installed program's is known.
        QGuiApplication::setDesktopFileName(QStringLiteral("de.kalmuswerk.Mosaikon"));
    }
    void init() {
        QGuiApplication::clipboard()->clear();
        opener = std::make_unique<FakeOpener>();
        apps = std::make_unique<StandInApplications>();
        const QStringList bmp{QStringLiteral("image/bmp")};
        apps->add(QStringLiteral("viewer"), QStringLiteral("Viewer"), bmp);
        apps->add(QStringLiteral("painter"), QStringLiteral("Painter"), bmp);
        apps->add(QStringLiteral("de.kalmuswerk.Mosaikon"), QStringLiteral("Mosaikon"), bmp);
    }
    void cleanup() {
        opener.reset();
        apps.reset();
    }

    void menuItems_data() {
        QTest::addColumn<QString>("where"); // "glyph", "blank" (a file that failed), "board"
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("items");
        const QStringList glyph{"Copy path",
                                "Copy file name",
                                "Copy as file",
                                "-",
                                "Open containing folder",
                                "Open in image editor",
                                "Open with/Painter",
                                "Open with/Viewer",
                                "-",
                                "Show in loupe"};
        QTest::newRow("glyph") << "glyph"
                               << "" << glyph;
        QTest::newRow("disabled glyph") << "glyph"
                                        << "disabled" << glyph;
        QTest::newRow("latched glyph") << "glyph"
                                       << "group" << glyph;
        QTest::newRow("blank button of a file that failed")
            << "blank"
            << "" << QStringList{"Open containing folder"};
        QTest::newRow("around the buttons") << "board"
                                            << ""
                                            << QStringList{"Background/Window colour [x]",
                                                           "Background/Light",
                                                           "Background/Dark",
                                                           "Background/Checkerboard",
                                                           "Follow changes",
                                                           "-",
                                                           "Check glyphs …",
                                                           "Export sheet …"};
    }
    void menuItems() {
        QFETCH(QString, where);
        QFETCH(QString, mode);
        QFETCH(QStringList, items);
        BoardWindow w;
        w.addGlyphs(3);
        if (where == u"blank")
            QVERIFY(writeBytes(w.file(QStringLiteral("g001.bmp")), "not a bitmap at all"));
        w.show();
        // A file that fails ends the build at its blank button.
        QCOMPARE(w.buttons().size(), where == u"blank" ? 2 : 3);
        enterMode(w, mode);

        PopupMenu menu;
        if (where == u"board")
            QVERIFY(menu.openOn(w.probe().sbxGlyphs()->contents(), QPoint(300, 200)));
        else
            QVERIFY(menu.openOn(w.board(), w.at(where == u"blank" ? 1 : 0)));
        QCOMPARE(menu.items(), items);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Each action of a glyph's menu, on the second of three glyphs.
    void actions_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("mode");
        // The clipboard's formats afterwards, sorted; none when it is left alone.
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("text");   // %1: the glyph folder
        QTest::addColumn<QString>("opened"); // by the desktop's opener
        QTest::addColumn<QString>("edited"); // by the default for BMP files (Painter)

        const QStringList text{"text/plain"};
        const QStringList file{"text/plain", "text/uri-list", "x-special/gnome-copied-files"};
        for (const char *mode : {"", "group", "disabled"}) {
            const QString m = QString::fromLatin1(mode);
            const QString in = m.isEmpty() ? QString() : QStringLiteral(", ") + m;
            QTest::addRow("Copy path%s", qPrintable(in)) << "Copy path" << m << text << "%1g001.bmp"
                                                         << ""
                                                         << "";
            QTest::addRow("Copy file name%s", qPrintable(in))
                << "Copy file name" << m << text << "g001.bmp"
                << ""
                << "";
            QTest::addRow("Copy as file%s", qPrintable(in))
                << "Copy as file" << m << file << "%1g001.bmp"
                << ""
                << "";
            QTest::addRow("Open containing folder%s", qPrintable(in))
                << "Open containing folder" << m << QStringList() << ""
                << "%1"
                << "";
            QTest::addRow("Open in image editor%s", qPrintable(in))
                << "Open in image editor" << m << QStringList() << ""
                << ""
                << "%1g001.bmp";
        }
    }
    void actions() {
        QFETCH(QString, choice);
        QFETCH(QString, mode);
        QFETCH(QStringList, formats);
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QFETCH(QString, edited);
        BoardWindow w;
        showInMode(w, mode);
        const int latched = latchedIndex(w);
        const qint32 selected = w.probe().SelectedTag();
        const QString folder = w.folder();

        PopupMenu menu(choice);
        QVERIFY(menu.openOn(w.board(), w.at(1)));

        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QStringList have = data ? data->formats() : QStringList();
        have.sort();
        QCOMPARE(have, formats);
        if (!formats.isEmpty())
            QCOMPARE(data->text(), text.arg(folder));
        const QByteArray url = QUrl::fromLocalFile(folder + QStringLiteral("g001.bmp")).toEncoded();
        if (formats.contains(u"text/uri-list")) {
            QCOMPARE(data->data(QStringLiteral("text/uri-list")), url + "\r\n");
            QCOMPARE(data->data(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + url);
        }
        if (opened.isEmpty())
            QCOMPARE(opener->opened(), QStringList());
        else
            QTRY_COMPARE(
                opener->opened(),
                QStringList{opened.arg(w.dir.path() + u'/').chopped(opened == u"%1" ? 1 : 0)});
        if (edited.isEmpty())
            QCOMPARE(apps->started(QStringLiteral("painter")), QList<QByteArray>());
        else
            QTRY_COMPARE(apps->started(QStringLiteral("painter")),
                         QList<QByteArray>{QFile::encodeName(edited.arg(folder))});

        // Neither latched, released nor remembered.
        QCOMPARE(latchedIndex(w), latched);
        QCOMPARE(w.probe().SelectedTag(), selected);
        QVERIFY(!w.button(1)->isDown());
    }

    void showInLoupe_data() { modeRows(); }
    void showInLoupe() {
        QFETCH(QString, mode);
        BoardWindow w;
        showInMode(w, mode);
        PopupMenu menu(QStringLiteral("Show in loupe"));
        QVERIFY(menu.openOn(w.board(), w.at(2)));
        auto *loupe = w.fm->findChild<TGlyphLoupe *>();
        QVERIFY(loupe);
        // Shown once its file has been read.
        QTRY_VERIFY(loupe->isVisible());
        QCOMPARE(loupe->file(), w.folder() + QStringLiteral("g002.bmp"));
        QCOMPARE(loupe->windowTitle(), QStringLiteral("g002.bmp (16 × 16, 1 image)"));

        // The one window shows the next glyph asked for.
        QVERIFY(PopupMenu(QStringLiteral("Show in loupe")).openOn(w.board(), w.at(0)));
        QCOMPARE(w.fm->findChildren<TGlyphLoupe *>().size(), 1);
        QTRY_COMPARE(loupe->file(), w.folder() + QStringLiteral("g000.bmp"));
    }

    // A file spoilt since the board was built is reported when it is asked for.
    void showInLoupeReportsAFileThatCannotBeRead() {
        BoardWindow w;
        w.addGlyphs(2);
        w.show();
        QVERIFY(writeBytes(w.file(QStringLiteral("g001.bmp")), "not a bitmap at all"));
        w.dialogs.clear();
        QVERIFY(PopupMenu(QStringLiteral("Show in loupe")).openOn(w.board(), w.at(1)));
        QTRY_COMPARE(w.dialogs.seen().size(), 1);
        QCOMPARE(w.dialogs.seen().first().text, QStringLiteral("Bitmap ist ungültig."));
        const auto *loupe = w.fm->findChild<TGlyphLoupe *>();
        QVERIFY(!loupe || !loupe->isVisible());
    }

    // The blank button's one item opens the folder of the file that failed.
    void blankButtonOpensItsFolder() {
        BoardWindow w;
        w.addGlyphs(1);
        QVERIFY(writeBytes(w.file(QStringLiteral("bad.bmp")), "BM12"));
        w.show();
        QVERIFY(PopupMenu(QStringLiteral("Open containing folder")).openOn(w.board(), w.at(0)));
        QTRY_COMPARE(opener->opened(), QStringList{w.dir.path()});
    }

    // While the next board is read, the one on show stays the board of the files it was built
    // from: a file that sorts first moves every other one a cell on in the new list, but the
    // old buttons' hints and menus still name their own files. The new board's name the new.
    void boardOnShowKeepsItsFiles() {
        BoardWindow w;
        w.addGlyphs(2);
        w.show();
        GatedLoader gates;
        w.probe().boardBuild()->reads()->setLoader(gates.loader());
        gates.hold(QStringLiteral("a.bmp"));
        QVERIFY(BmpWriter::write(w.file(QStringLiteral("a.bmp")),
                                 BmpWriter::filled(16, 16, Qt::red), 24));
        ButtonBoard *shown = w.board();
        // As a followed change is built: the old board stays in view until the new one is
        // complete.
        w.probe().ScanFolder(w.probe().GlyphDir(), [&w](bool found) {
            if (found)
                w.probe().BuildBoard(BoardBuild::Errors::Quiet);
        });
        QTRY_COMPARE(gates.started(QStringLiteral("a.bmp")), 1);
        QCOMPARE(w.probe().FileList().first(), u"a.bmp");
        QCOMPARE(shown->parentWidget(), w.probe().sbxGlyphs()->contents());

        QCOMPARE(shown->button(0)->toolTip(), u"g000.bmp (1)");
        QVERIFY(PopupMenu(QStringLiteral("Copy file name"))
                    .openOn(shown, shown->button(0)->geometry().center()));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"g000.bmp");
        QVERIFY(PopupMenu(QStringLiteral("Show in loupe"))
                    .openOn(shown, shown->button(1)->geometry().center()));
        const auto *loupe = w.fm->findChild<TGlyphLoupe *>();
        QVERIFY(loupe);
        QTRY_VERIFY(loupe->isVisible());
        QCOMPARE(loupe->file(), w.file(QStringLiteral("g001.bmp")));

        gates.letAllGo();
        QTRY_COMPARE(w.board()->parentWidget(), w.probe().sbxGlyphs()->contents());
        QTRY_COMPARE(w.buttons().size(), 3);
        QCOMPARE(w.button(0)->toolTip(), u"a.bmp (1)");
        QVERIFY(PopupMenu(QStringLiteral("Copy file name")).openOn(w.board(), w.at(0)));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"a.bmp");
    }

    // An image editor that cannot be started says why, in the box of every other failure.
    void failedOpenIsReported_data() {
        QTest::addColumn<QString>("exec"); // the one application's Exec line; none: none
        QTest::addColumn<QString>("reason");
        QTest::newRow("no application for BMP files")
            << ""
            << "Für den Dateityp image/bmp ist kein Programm eingerichtet.";
        QTest::newRow("its program missing")
            << "/no/such/editor %f"
            << "Das Programm /no/such/editor wurde nicht gefunden.";
        QTest::newRow("its command line broken")
            << "editor \"%f"
            << "Die Befehlszeile von editor.desktop ist fehlerhaft.";
    }
    void failedOpenIsReported() {
        QFETCH(QString, exec);
        QFETCH(QString, reason);
        apps.reset(); // the one made by init() puts its environment back first
        apps = std::make_unique<StandInApplications>();
        if (!exec.isEmpty())
            apps->addEntry(QStringLiteral("editor"),
                           "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + exec.toUtf8() +
                               "\nMimeType=image/bmp;\n");
        BoardWindow w;
        w.addGlyphs(2);
        w.show();
        w.dialogs.clear();
        QVERIFY(PopupMenu(QStringLiteral("Open in image editor")).openOn(w.board(), w.at(1)));
        QTRY_COMPARE(w.dialogs.seen().size(), 1);
        QCOMPARE(w.dialogs.seen().first().title, u"Mosaikon");
        QCOMPARE(w.dialogs.seen().first().text,
                 w.file(QStringLiteral("g001.bmp")) +
                     QStringLiteral(" kann nicht geöffnet werden. ") + reason);
        QCOMPARE(opener->opened(), QStringList());
    }

    // "Open with" starts the application chosen, which a plain "Open in image editor" then
    // starts too, in this session and the next: it is kept in [Board] and shown checked.
    void openWithIsRemembered() {
        const QString viewer = QStringLiteral("viewer");
        {
            BoardWindow w;
            w.addGlyphs(2);
            w.show();
            QVERIFY(PopupMenu(QStringLiteral("Open with/Viewer")).openOn(w.board(), w.at(0)));
            QTRY_COMPARE(apps->started(viewer),
                         QList<QByteArray>{QFile::encodeName(w.file("g000.bmp"))});
            PopupMenu plain(QStringLiteral("Open in image editor"));
            QVERIFY(plain.openOn(w.board(), w.at(1)));
            QVERIFY(plain.items().contains(u"Open with/Viewer [x]"));
            QTRY_COMPARE(apps->started(viewer).size(), 2);
            QCOMPARE(apps->started(viewer).last(), QFile::encodeName(w.file("g001.bmp")));
        }
        const QStringList stored = readLines(programIniPath());
        QVERIFY(stored.contains(u"[Board]"));
        QVERIFY(stored.contains(u"Editor=viewer.desktop"));
        BoardWindow w({QStringLiteral("[Board]"), QStringLiteral("Editor=viewer.desktop")});
        w.addGlyphs(1);
        w.show();
        QVERIFY(PopupMenu(QStringLiteral("Open in image editor")).openOn(w.board(), w.at(0)));
        QTRY_COMPARE(apps->started(viewer).size(), 3);
        QCOMPARE(apps->started(QStringLiteral("painter")), QList<QByteArray>());
    }

    // A name as the file system holds it, whatever its bytes: listed with U+FFFD for the
    // bytes that are not UTF-8, and read, copied, opened and shown in the loupe by its own
    // bytes. A click copies text, which is the name as shown.
    void namesAsTheFileSystemHoldsThem_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("shown");
        // Latin-1 bytes, as another system writes them: 0xE9 begins no UTF-8 sequence here.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.bmp") << u"caf\uFFFD.bmp"_qs;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.bmp") << u"caf\u00E9.bmp"_qs;
        QTest::newRow("ASCII") << QByteArray("cafe.bmp") << u"cafe.bmp"_qs;
    }
    void namesAsTheFileSystemHoldsThem() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, shown);
        BoardWindow w;
        const QByteArray rawPath = QFile::encodeName(w.folder()) + raw;
        const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            QSKIP(qPrintable(u"The file system refuses the name: "_qs +
                             QString::fromLocal8Bit(std::strerror(errno))));
        const QByteArray bytes = BmpWriter::encode(BmpWriter::filled(32, 16, Qt::red), 24);
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fd);
        QVERIFY(written);
        w.addGlyphs(1); // g000.bmp, after it
        w.show();

        QCOMPARE(w.dialogs.seen().size(), 0);
        QCOMPARE(w.probe().FileList(), (QStringList{shown, u"g000.bmp"_qs}));
        QCOMPARE(w.buttons().size(), 2);
        QVERIFY(w.button(0)->hasGlyph());
        QCOMPARE(w.button(0)->toolTip(), shown + u" (2)"_qs);

        QTest::mouseClick(w.board(), Qt::LeftButton, {}, w.at(0));
        QCOMPARE(QGuiApplication::clipboard()->text(), w.folder() + shown);

        QVERIFY(PopupMenu(u"Copy as file"_qs).openOn(w.board(), w.at(0)));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QByteArray url = "file://" + rawPath.toPercentEncoding("/");
        QCOMPARE(data->data(u"text/uri-list"_qs), url + "\r\n");
        QCOMPARE(data->data(u"x-special/gnome-copied-files"_qs), "copy\n" + url);
        QCOMPARE(data->urls().value(0).toEncoded(), url);

        QVERIFY(PopupMenu(u"Open in image editor"_qs).openOn(w.board(), w.at(0)));
        // The editor gets the name's own bytes.
        QTRY_COMPARE(apps->started(u"painter"_qs), QList<QByteArray>{rawPath});

        QVERIFY(PopupMenu(u"Show in loupe"_qs).openOn(w.board(), w.at(0)));
        const auto *loupe = w.fm->findChild<TGlyphLoupe *>();
        QVERIFY(loupe);
        QTRY_VERIFY(loupe->isVisible());
        QCOMPARE(loupe->file(), w.folder() + shown);
        QCOMPARE(loupe->windowTitle(), shown + u" (32 × 16, 2 images)"_qs);
    }

    // The right mouse button itself neither latches, releases nor copies.
    void rightButtonNeitherLatchesNorCopies_data() { modeRows(); }
    void rightButtonNeitherLatchesNorCopies() {
        QFETCH(QString, mode);
        BoardWindow w;
        showInMode(w, mode);
        const int latched = latchedIndex(w);
        const qint32 selected = w.probe().SelectedTag();
        for (int n : {0, 2}) {
            QTest::mouseClick(w.board(), Qt::RightButton, {}, w.at(n));
            QCOMPARE(latchedIndex(w), latched);
            QCOMPARE(w.probe().SelectedTag(), selected);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        }
    }

    // Closing the menu without a choice does nothing.
    void menuClosedWithoutAChoice() {
        BoardWindow w;
        w.addGlyphs(2);
        w.show();
        QVERIFY(PopupMenu().openOn(w.board(), w.at(1)));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(opener->opened(), QStringList());
        QVERIFY(!w.fm->findChild<TGlyphLoupe *>());
    }
};

MOSAIKON_TEST_MAIN(TestGlyphMenu)
#include "tst_glyphmenu.moc"
