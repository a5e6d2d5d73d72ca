#include "app/MosaikonMain.h"
#include "common/TagWords.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/MainWindowProbe.h"
#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The memory this process holds in RAM now, in KiB.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// The client width that gives the board the given width: the board sits 5 pixels in.
constexpr int BoardInset = 10;
constexpr int ClientHeight = 440;

// Scans GlyphDir as the window does and waits for the listing: 1 when the folder holds
// bitmaps, 0 when not, -1 when the listing never came.
int scanned(TfmMain &fm) {
    int found = -1;
    MainWindowProbe(fm).ScanFolder(MainWindowProbe(fm).GlyphDir(),
                                   [&found](bool inFolder) { found = inFolder ? 1 : 0; });
    return QTest::qWaitFor([&found] { return found >= 0; }, 30000) ? found : -1;
}

bool writeGlyph(const QString &path, int w = 16, int h = 16) {
    return BmpWriter::write(path, BmpWriter::filled(w, h, Qt::cyan), 24);
}

// A main window on a folder of its own.
struct Window {
    // Answers every box: the chooser that opens when a folder holds no bitmaps is cancelled.
    ModalWatcher dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TfmMain> fm;

    // Every window starts from the same stored size, whatever an earlier run left behind,
    // and one that no test asks for: a window given exactly its stored size would be fitted
    // to the real frame once shown, and the board would not have the width asked for.
    Window() {
        QDir().mkpath(QFileInfo(programIniPath()).path());
        QVERIFY(writeLines(programIniPath(), {u"[Config]"_qs, u"Width=200"_qs, u"Height=200"_qs}));
        fm = std::make_unique<TfmMain>();
    }

    MainWindowProbe probe() const { return MainWindowProbe(*fm); }
    QString folder() const { return dir.path() + u'/'; }

    void addGlyphs(int count) {
        for (int i = 0; i < count; ++i)
            QVERIFY(writeGlyph(dir.filePath(QStringLiteral("g%1.bmp").arg(i, 3, 10, QChar(u'0')))));
    }

    // Shows the window on the folder at a board width; showing scans and builds the board.
    void show(int boardWidth = 527) {
        probe().setGlyphDir(folder());
        fm->resize(boardWidth + BoardInset, ClientHeight);
        fm->show();
        QVERIFY(QTest::qWaitForWindowExposed(fm.get()));
        QVERIFY(waitForBoard(*fm));
        QCOMPARE(MainWindowProbe(*fm).sbxGlyphs()->width(), boardWidth);
    }

    QList<GraphicSpeedButton *> buttons() const {
        const ButtonBoard *board = MainWindowProbe(*fm).boardWidget();
        if (!board)
            return {};
        const std::vector<GraphicSpeedButton *> placed = board->placed();
        return QList<GraphicSpeedButton *>(placed.begin(), placed.end());
    }

    GraphicSpeedButton *button(int n) const {
        const int k = n % probe().ColCount();
        const int j = n / probe().ColCount();
        return probe().ButtonGrid()[k][j];
    }

    // The index of the one board button that is down, -1 for none, -2 for several.
    int downIndex() const {
        int found = -1;
        const QList<GraphicSpeedButton *> all = buttons();
        for (int n = 0; n < all.size(); ++n)
            if (button(n)->isLatched())
                found = found == -1 ? n : -2;
        return found;
    }

    // A left click on board button n, where a person would click it.
    void click(int n) const {
        QTest::mouseClick(MainWindowProbe(*fm).boardWidget(), Qt::LeftButton, {},
                          button(n)->geometry().center());
    }
};

} // namespace

class TestBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }

    void geometry_data() {
        QTest::addColumn<int>("boardWidth");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("designed width, 16 files") << 527 << 16 << 16 << 1;
        QTest::newRow("designed width, 17 files") << 527 << 17 << 16 << 2;
        QTest::newRow("one column") << 81 << 3 << 1 << 3;
        QTest::newRow("two columns") << 82 << 3 << 2 << 2;
        QTest::newRow("too narrow for a column") << 50 << 3 << 0 << 0;
        QTest::newRow("no width at all") << 0 << 3 << 0 << 0;
        // A window one pixel wide leaves the board less than nothing.
        QTest::newRow("narrower than the board's margins") << -9 << 3 << 0 << 0;
    }
    void geometry() {
        QFETCH(int, boardWidth);
        QFETCH(int, files);
        QFETCH(int, cols);
        QFETCH(int, rows);
        Window w;
        w.addGlyphs(files);
        w.show(boardWidth);

        QCOMPARE(w.probe().ColCount(), cols);
        QCOMPARE(w.probe().RowCount(), rows);
        QCOMPARE(w.probe().ButtonGrid().size(), cols);
        const int shown = cols > 0 ? files : 0;
        QCOMPARE(w.buttons().size(), shown);
        for (int n = 0; n < shown; ++n) {
            const int k = n % cols;
            const int j = n / cols;
            GraphicSpeedButton *b = w.probe().ButtonGrid()[k][j];
            QVERIFY(b);
            QCOMPARE(b->geometry(), QRect(k * 31 + 5, j * 31 + 5, 26, 26));
            QCOMPARE(b->tag(), JoinWords(quint16(k), quint16(j)));
            QCOMPARE(b->toolTip(), w.probe().FileList()[n] + QStringLiteral(" (1)"));
            QVERIFY(b->allowAllUp());
        }
        // Cells past the last file stay empty.
        for (int n = shown; n < cols * rows; ++n)
            QVERIFY(!w.button(n));
    }

    void emptyFileListGivesOneEmptyRowOrNone_data() {
        QTest::addColumn<int>("boardWidth");
        QTest::addColumn<int>("rows");
        QTest::newRow("several columns") << 527 << 1;
        QTest::newRow("one column") << 60 << 0;
    }
    void emptyFileListGivesOneEmptyRowOrNone() {
        QFETCH(int, boardWidth);
        QFETCH(int, rows);
        Window w;
        w.show();
        // Nothing found at start: only a change of size builds the board.
        w.fm->resize(boardWidth + BoardInset, ClientHeight);
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(w.probe().FileList().isEmpty());
        QCOMPARE(w.probe().RowCount(), rows);
        QVERIFY(w.buttons().isEmpty());
    }

    void numberOfImagesAndHint_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("images");
        QTest::newRow("16 x 16") << QSize(16, 16) << 1;
        QTest::newRow("32 x 16") << QSize(32, 16) << 2;
        QTest::newRow("64 x 16") << QSize(64, 16) << 4;
        QTest::newRow("96 x 16") << QSize(96, 16) << 4;
        QTest::newRow("8 x 16") << QSize(8, 16) << 1;
        QTest::newRow("4096 x 16") << QSize(4096, 16) << 1;
        QTest::newRow("0 x 0, an empty file") << QSize(0, 0) << 1;
    }
    void numberOfImagesAndHint() {
        QFETCH(QSize, size);
        QFETCH(int, images);
        Window w;
        const QString path = w.dir.filePath(QStringLiteral("arrow.bmp"));
        if (size.isEmpty())
            QVERIFY(writeBytes(path, {}));
        else
            QVERIFY(writeGlyph(path, size.width(), size.height()));
        w.show();
        QCOMPARE(w.buttons().size(), 1);
        QCOMPARE(w.button(0)->numGlyphs(), images);
        QCOMPARE(w.button(0)->toolTip(), QStringLiteral("arrow.bmp (%1)").arg(images));
    }

    // Every entry whose name ends in ".bmp" is listed, folders too, sorted without regard
    // to case.
    void scanListsAndSorts() {
        Window w;
        for (const char *name : {"b.bmp", "A.bmp", "c.BMP", ".hidden.bmp", "C2.bmp"})
            QVERIFY(writeGlyph(w.dir.filePath(QString::fromLatin1(name))));
        for (const char *name : {"x.png", "bmp", "y.bmp.txt"})
            QVERIFY(writeBytes(w.dir.filePath(QString::fromLatin1(name)), "x"));
        QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("old.bmp")));
        w.probe().setGlyphDir(w.folder());
        QCOMPARE(scanned(*w.fm), 1);
        QCOMPARE(w.probe().FileList(),
                 QStringList({".hidden.bmp", "A.bmp", "b.bmp", "c.BMP", "C2.bmp", "old.bmp"}));
    }

    // A name that is not UTF-8 neither stops the others' build nor shows a box.
    void nameThatIsNotUtf8DoesNotStopTheBoard() {
        Window w;
        w.addGlyphs(2);
        // 'caf\xe9.bmp' in Latin-1 bytes sorts in front of the others.
        struct RawFile {
            QByteArray path;
            ~RawFile() { ::unlink(path.constData()); }
        } raw{QFile::encodeName(w.dir.path()) + "/caf\xe9.bmp"};
        const QByteArray bytes = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 24);
        const int fd = ::open(raw.path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);

        ModalWatcher &watcher = w.dialogs;
        watcher.clear();
        w.show();
        QVERIFY(watcher.seen().isEmpty());
        QVERIFY(w.probe().FileList().contains(QStringLiteral("g000.bmp")));
        QVERIFY(w.probe().FileList().contains(QStringLiteral("g001.bmp")));
        QCOMPARE(w.buttons().size(), w.probe().FileList().size());
    }

    void scanFindingNothingKeepsTheList_data() {
        QTest::addColumn<QString>("sub");
        QTest::newRow("folder without bitmaps") << "empty/";
        QTest::newRow("missing folder") << "missing/";
    }
    void scanFindingNothingKeepsTheList() {
        QFETCH(QString, sub);
        Window w;
        QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("empty")));
        w.probe().setFileList(QStringList{QStringLiteral("kept.bmp")});
        w.probe().setGlyphDir(w.folder() + sub);
        QCOMPARE(scanned(*w.fm), 0);
        QCOMPARE(w.probe().FileList(), QStringList{QStringLiteral("kept.bmp")});
    }

    // 'dir' without its delimiter looks for 'dir*.bmp' beside it, and the build then fails
    // on 'dir' followed by the name.
    void folderWithoutDelimiterMatchesItsParent() {
        Window w;
        QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("icons")));
        QVERIFY(writeGlyph(w.dir.filePath(QStringLiteral("icons/inside.bmp"))));
        QVERIFY(writeGlyph(w.dir.filePath(QStringLiteral("icons1.bmp"))));
        QVERIFY(writeGlyph(w.dir.filePath(QStringLiteral("other.bmp"))));
        w.probe().setGlyphDir(w.dir.filePath(QStringLiteral("icons")));
        QCOMPARE(scanned(*w.fm), 1);
        QCOMPARE(w.probe().FileList(), QStringList{QStringLiteral("icons1.bmp")});
    }

    void refreshRescansAndKeepsTheBoardWhenNothingIsLeft() {
        Window w;
        w.addGlyphs(2);
        w.show();
        const QList<GraphicSpeedButton *> before = w.buttons();
        QCOMPARE(before.size(), 2);

        QVERIFY(writeGlyph(w.dir.filePath(QStringLiteral("new.bmp"))));
        QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.buttons().size(), 3);
        QCOMPARE(w.button(2)->toolTip(), QStringLiteral("new.bmp (1)"));

        const QList<GraphicSpeedButton *> full = w.buttons();
        for (const QString &name : QDir(w.dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::remove(w.dir.filePath(name)));
        QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.buttons(), full);
        QCOMPARE(w.probe().FileList().size(), 3);
    }

    // Every change of size rebuilds from the last scan and shows the board from its top.
    void resizeRebuildsFromTheTop() {
        Window w;
        w.addGlyphs(200);
        w.show();
        QScrollBar *bar = w.probe().sbxGlyphs()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(w.probe().sbxGlyphs()->contents()->y() < 0);

        QPointer<ButtonBoard> old(w.probe().boardWidget());
        w.fm->resize(w.fm->width(), w.fm->height() - 1); // height alone
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(old.isNull());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.probe().sbxGlyphs()->contents()->y(), 0);

        w.fm->resize(300 + BoardInset, ClientHeight);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.probe().ColCount(), 9);
        QCOMPARE(w.probe().RowCount(), 23);
        QCOMPARE(w.buttons().size(), 200);
    }

    void tenThousandFiles() {
        Window w;
        w.addGlyphs(10000);
        w.show();
        QCOMPARE(w.probe().ColCount(), 16);
        QCOMPARE(w.probe().RowCount(), 625);
        QCOMPARE(w.buttons().size(), 10000);
        GraphicSpeedButton *last = w.button(9999);
        QCOMPARE(last->geometry(), QRect(15 * 31 + 5, 624 * 31 + 5, 26, 26));
        QCOMPARE(last->tag(), JoinWords(15, 624));
        QCOMPARE(last->toolTip(), w.probe().FileList().last() + QStringLiteral(" (1)"));
        // The board scrolls down to its last row.
        QScrollBar *bar = w.probe().sbxGlyphs()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(w.probe()
                    .boardWidget()
                    ->mapTo(w.probe().sbxGlyphs()->viewport(),
                            last->geometry().topLeft() + QPoint(0, 26))
                    .y() <= w.probe().sbxGlyphs()->viewport()->height());
    }

    // Files of a kilobyte that claim 8000 x 4000 pixels: a button keeps no more of a strip
    // than it shows, however large the strip claims to be, through paint, Disable and Group.
    void hugeClaimsCostLittleMemory() {
        Window w;
        QByteArray claim = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 24).left(54);
        qToLittleEndian<quint32>(8000, claim.data() + 18);
        qToLittleEndian<quint32>(4000, claim.data() + 22);
        claim += QByteArray(1000, '\x40');
        for (int i = 0; i < 20; ++i)
            QVERIFY(writeBytes(w.dir.filePath(QStringLiteral("h%1.bmp").arg(i)), claim));
        const qint64 before = residentKiB();
        w.show();
        QVERIFY(waitForBoard(*w.fm));
        // Each look painted at once.
        w.fm->repaint();
        QTest::mouseClick(w.probe().btnDisable(), Qt::LeftButton);
        w.fm->repaint();
        QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        w.fm->repaint();
        QCOMPARE(w.buttons().size(), 20);
        QCOMPARE(w.button(0)->toolTip(), QStringLiteral("h0.bmp (2)"));
        QVERIFY2(residentKiB() - before < 100 * 1024, "more than 100 MB for 20 buttons");
    }

    // What the screen shows (the window's backing store): every button in view carries its
    // glyph after the first build, after scrolling and after a rebuild, and its disabled look
    // while the board is disabled, although the board is built and disabled out of sight and
    // its buttons are painted along with it.
    void buttonsInViewAreOnTheScreen() {
        Window w;
        QImage glyph = BmpWriter::filled(16, 16, Qt::cyan);
        for (int y = 5; y < 11; ++y)
            for (int x = 5; x < 11; ++x)
                glyph.setPixel(x, y, qRgb(255, 0, 0));
        for (int i = 0; i < 200; ++i)
            QVERIFY(BmpWriter::write(
                w.dir.filePath(QStringLiteral("g%1.bmp").arg(i, 3, 10, QChar(u'0'))), glyph));
        w.show();
        TfmMain &fm = *w.fm;
        const MainWindowProbe p = w.probe();
        QWidget *view = MainWindowProbe(fm).sbxGlyphs()->viewport();
        // Empty once the screen shows it; checked until it does.
        const auto checkScreen = [&](const char *when, bool enabled = true) {
            const QImage shot = fm.screen()->grabWindow(fm.winId()).toImage();
            int seen = 0;
            for (GraphicSpeedButton *b : w.buttons()) {
                const QPoint centre = MainWindowProbe(fm).boardWidget()->mapTo(
                    view, b->geometry().topLeft() + QPoint(13, 13));
                if (!view->rect().contains(centre))
                    continue;
                ++seen;
                const QPoint at = view->mapTo(&fm, centre);
                // Disabled, a strip of one image shows only its black pixels, embossed.
                if ((shot.pixelColor(at) == QColor(Qt::red)) != enabled)
                    return QString::fromLatin1("%1: %2 shows %3")
                        .arg(QLatin1String(when), b->toolTip(), shot.pixelColor(at).name());
            }
            return seen > 100 ? QString()
                              : QStringLiteral("%1: only %2 buttons in view")
                                    .arg(QLatin1String(when))
                                    .arg(seen);
        };
        QTRY_COMPARE(checkScreen("shown"), QString());
        QScrollBar *bar = MainWindowProbe(fm).sbxGlyphs()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(checkScreen("scrolled to the end"), QString());
        const int scrolled = bar->value();
        QTest::mouseClick(p.btnDisable(), Qt::LeftButton);
        QTRY_COMPARE(checkScreen("disabled", false), QString());
        QTest::mouseClick(p.btnDisable(), Qt::LeftButton);
        QTRY_COMPARE(checkScreen("enabled again"), QString());
        QCOMPARE(bar->value(), scrolled);
        fm.resize(fm.width(), fm.height() - 1);
        QVERIFY(waitForBoard(fm));
        QTRY_COMPARE(checkScreen("rebuilt"), QString());
    }

    // Steps: "group" and "disable" click the toggles, "click N" clicks board button N,
    // "narrow" rebuilds the board at one column, "wide" at 15 columns.
    void modeSequences_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("down");        // board button down after each step
        QTest::addColumn<QList<int>>("selectedTag"); // SelectedTag after each step
        QTest::addColumn<QStringList>("groupHint");

        const QString on = QStringLiteral("Set GroupIndex of Buttons = 0");
        const QString off = QStringLiteral("Set GroupIndex of Buttons = 1");
        QTest::newRow("latch, move, release, leave")
            << QStringList{"group", "click 2", "click 2", "click 1", "group"}
            << QList<int>{0, 2, -1, 1, -1} << QList<int>{0, 0x20000, 0x20000, 0x10000, -1}
            << QStringList{on, on, on, on, off};
        QTest::newRow("clicks outside group mode latch nothing")
            << QStringList{"click 1", "group", "group", "click 2"} << QList<int>{-1, 0, -1, -1}
            << QList<int>{-1, 0, -1, -1} << QStringList{off, on, off, off};
        // After a rebuild the remembered cell lies outside the one-column board.
        QTest::newRow("rebuild in group mode, then the toggle")
            << QStringList{"group", "click 2", "narrow", "group", "group"}
            << QList<int>{0, 2, -1, -1, 0} << QList<int>{0, 0x20000, 0x20000, -1, 0}
            << QStringList{on, on, on, off, on};
        // The remembered cell exists again but holds a fresh button that is up.
        QTest::newRow("rebuild in group mode, cell still there")
            << QStringList{"group", "click 1", "wide", "click 2", "group"}
            << QList<int>{0, 1, -1, -1, -1} << QList<int>{0, 0x10000, 0x10000, 0x20000, -1}
            << QStringList{on, on, on, on, off};
        QTest::newRow("latched button disabled and enabled again")
            << QStringList{"group", "click 1", "disable", "click 2", "disable"}
            << QList<int>{0, 1, 1, 1, 1} << QList<int>{0, 0x10000, 0x10000, 0x10000, 0x10000}
            << QStringList{on, on, on, on, on};
    }
    void modeSequences() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, down);
        QFETCH(QList<int>, selectedTag);
        QFETCH(QStringList, groupHint);
        Window w;
        w.addGlyphs(3);
        w.show();
        TfmMain &fm = *w.fm;
        const MainWindowProbe p = w.probe();

        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps[i];
            if (step == u"group") {
                QTest::mouseClick(p.btnGroup(), Qt::LeftButton);
            } else if (step == u"disable") {
                QTest::mouseClick(p.btnDisable(), Qt::LeftButton);
            } else if (step == u"narrow" || step == u"wide") {
                fm.resize((step == u"narrow" ? 60 : 500) + BoardInset, ClientHeight);
                QVERIFY(waitForBoard(fm));
                // A rebuilt board is in neither mode, whatever the toggles show.
                for (GraphicSpeedButton *b : w.buttons()) {
                    QCOMPARE(b->groupIndex(), 0);
                    QVERIFY(b->isEnabled());
                }
            } else {
                w.click(step.section(u' ', 1).toInt());
            }
            const QByteArray where = step.toUtf8();
            QVERIFY2(w.downIndex() == down[i], where.constData());
            QVERIFY2(p.SelectedTag() == selectedTag[i], where.constData());
            QCOMPARE(p.btnGroup()->toolTip(), groupHint[i]);
        }
    }

    // A disabled board shows every button disabled and copies nothing.
    void disabledBoardIgnoresClicks() {
        Window w;
        w.addGlyphs(3);
        w.show();
        const MainWindowProbe p = w.probe();
        QTest::mouseClick(p.btnDisable(), Qt::LeftButton);
        QCOMPARE(p.btnDisable()->toolTip(), QStringLiteral("Enable glyphs"));
        for (GraphicSpeedButton *b : w.buttons())
            QVERIFY(!b->isEnabled());
        w.click(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        QTest::mouseClick(p.btnDisable(), Qt::LeftButton);
        QCOMPARE(p.btnDisable()->toolTip(), QStringLiteral("Disable glyphs"));
        w.click(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.folder() + QStringLiteral("g001.bmp"));
    }

    // Assistive technology finds each glyph as a button of the board, named by its hint;
    // pressing it is a click: its path is copied.
    void pressedByAssistiveTechnology() {
        Window w;
        w.addGlyphs(3);
        w.show();
        QAccessibleInterface *board =
            QAccessible::queryAccessibleInterface(w.probe().boardWidget());
        QVERIFY(board);
        QCOMPARE(board->childCount(), 3);
        QAccessibleInterface *glyph = board->child(1);
        QCOMPARE(glyph->role(), QAccessible::Button);
        QCOMPARE(glyph->text(QAccessible::Name), QStringLiteral("g001.bmp (1)"));
        glyph->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(QGuiApplication::clipboard()->text(), w.folder() + QStringLiteral("g001.bmp"));
    }

    void groupModeWithoutFilesLatchesNothing() {
        Window w;
        w.show();
        QTest::mouseClick(w.probe().btnGroup(), Qt::LeftButton);
        QCOMPARE(w.probe().SelectedTag(), -1);
    }

    void clipboardGetsFolderAndName_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "save.bmp";
        QTest::newRow("brackets in the name") << "copy (1).bmp";
        QTest::newRow("several brackets") << "a (b) (c).bmp";
        QTest::newRow("blank inside") << "my glyph.bmp";
        // Only the blank in front of the bracket belongs to the hint, not to the name.
        QTest::newRow("leading blank") << " spaced.bmp";
        QTest::newRow("leading control character") << "\tindented.bmp";
        QTest::newRow("line break inside") << "two\nlines.bmp";
        QTest::newRow("255 bytes") << QString(251, u'x') + QStringLiteral(".bmp");
        QTest::newRow("markup") << "<b>bold<br>&amp;.bmp";
    }
    void clipboardGetsFolderAndName() {
        QFETCH(QString, file);
        Window w;
        QVERIFY(writeGlyph(w.dir.filePath(file), 32, 16));
        w.show();
        w.click(0);
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), w.folder() + file);
    }

    void clipboardNameFromHint_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("name");
        QTest::newRow("without bracket, taken whole") << "plain.bmp"
                                                      << "plain.bmp";
        QTest::newRow("trailing blanks and control characters trimmed") << "x.bmp \t\n(2)"
                                                                        << "x.bmp";
        QTest::newRow("empty hint") << ""
                                    << "";
    }
    void clipboardNameFromHint() {
        QFETCH(QString, hint);
        QFETCH(QString, name);
        TfmMain fm;
        MainWindowProbe(fm).setBoardFolder(QStringLiteral("/res/"));
        GraphicSpeedButton b;
        b.setToolTip(hint);
        MainWindowProbe(fm).SpeedButtonClick(&b);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/res/") + name);
    }

    // A bitmap that fails stops the build there: the buttons before it stay, its own stays
    // blank, and the error box shows the loader's text.
    void loadErrorStopsTheBuild_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: a folder
        QTest::addColumn<QString>("message");
        QTest::newRow("not a bitmap")
            << QByteArray("not a bitmap at all") << "Bitmap ist ungültig.";
        QTest::newRow("shorter than a file header") << QByteArray("BM12") << "Stream-Lesefehler.";
        QTest::newRow("folder named like a bitmap")
            << QByteArray() << "Datei %1 kann nicht geöffnet werden. Is a directory.";
    }
    void loadErrorStopsTheBuild() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Window w;
        w.addGlyphs(1);
        w.show();
        QVERIFY(writeGlyph(w.dir.filePath(QStringLiteral("g002.bmp"))));
        const QString bad = w.dir.filePath(QStringLiteral("g001.bmp"));
        if (bytes.isEmpty())
            QVERIFY(QDir().mkpath(bad));
        else
            QVERIFY(writeBytes(bad, bytes));

        ModalWatcher &watcher = w.dialogs;
        watcher.clear();
        QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(watcher.seen().size(), 1);
        const ModalWatcher::Seen box = watcher.seen().first();
        QCOMPARE(box.title, QStringLiteral("Mosaikon"));
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QCOMPARE(box.text, message.contains(u"%1") ? message.arg(bad) : message);

        QCOMPARE(w.buttons().size(), 2);
        GraphicSpeedButton *blank = w.button(1);
        QVERIFY(!blank->hasGlyph());
        QCOMPARE(blank->toolTip(), QString());
        QCOMPARE(blank->tag(), 0);
        QVERIFY(!w.button(2));
        // Its click copies the folder alone.
        w.click(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.folder());
    }

    // A live resize over a bad bitmap shows one error box at a time: size changes while it
    // is open raise none, and when it closes the board is built once more at the size of
    // that moment when that size holds other columns, which shows the box again if the file
    // is still bad.
    void liveResizeShowsOneErrorBoxAtATime_data() {
        QTest::addColumn<bool>("refresh"); // the first box comes from "Refresh view"
        QTest::addColumn<bool>("mendWhileOpen");
        QTest::addColumn<int>("finalWidth"); // the board's width when the box closes
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("buttons");
        QTest::newRow("file still bad") << false << false << 300 << 2 << 11;
        QTest::newRow("file mended while the box is open") << false << true << 300 << 1 << 20;
        QTest::newRow("box of Refresh view") << true << false << 300 << 2 << 11;
        // 500 and 490 pixels both hold 15 columns: the board stands as it is.
        QTest::newRow("same columns at the end") << false << false << 490 << 1 << 11;
    }
    void liveResizeShowsOneErrorBoxAtATime() {
        QFETCH(bool, refresh);
        QFETCH(bool, mendWhileOpen);
        QFETCH(int, finalWidth);
        QFETCH(int, boxes);
        QFETCH(int, buttons);
        Window w;
        w.addGlyphs(20);
        w.show();
        const QString bad = w.dir.filePath(QStringLiteral("g010.bmp"));
        QVERIFY(writeBytes(bad, "not a bitmap at all"));

        ModalWatcher &watcher = w.dialogs;
        watcher.clear();
        watcher.setAnswer([&](QWidget *box) {
            auto *dialog = static_cast<QDialog *>(box);
            if (watcher.seen().size() > 1) {
                dialog->reject();
                return;
            }
            // The drag goes on while the first box is open; the watcher keeps watching.
            QTimer::singleShot(0, dialog, [&, dialog] {
                for (int width = 490; width >= finalWidth; width -= 10)
                    w.fm->resize(width + BoardInset, ClientHeight);
                if (mendWhileOpen)
                    writeGlyph(bad);
                dialog->reject();
            });
        });
        if (refresh)
            QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        else
            w.fm->resize(500 + BoardInset, ClientHeight);
        QTRY_COMPARE(watcher.seen().size(), boxes);
        QTRY_COMPARE(w.probe().ColCount(), (finalWidth - 5 - 15) / 31);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.buttons().size(), buttons);
        for (const ModalWatcher::Seen &box : watcher.seen())
            QCOMPARE(box.text, QStringLiteral("Bitmap ist ungültig."));
        // Nothing more is due once the last box has closed: what the last build posted
        // starts no other one.
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(watcher.seen().size(), boxes);
    }
};

MOSAIKON_TEST_MAIN(TestBoard)
#include "tst_board.moc"
