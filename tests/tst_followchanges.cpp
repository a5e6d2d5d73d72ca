// "Follow changes": the board refreshed once the current folder has been quiet after a
// change, without the error box, and not at all while it is off.
#include "app/FolderFollow.h"
#include "app/MosaikonMain.h"
#include "controls/ButtonBoard.h"
#include "glyphs/GlyphReads.h"
#include "shell/QuietFolderWatcher.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/GatedLoader.h"
#include "support/PopupMenu.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {

bool writeGlyph(const QString &path) {
    return BmpWriter::write(path, BmpWriter::filled(16, 16, Qt::cyan), 24);
}

FolderFollow *followOf(const BoardWindow &w) {
    return w.fm->findChild<FolderFollow *>();
}

// The window shown on its folder with n glyphs, following it (or not) from the start; when
// following, returns once the folder's watch is in place.
void showFollowing(BoardWindow &w, int n, bool follow) {
    w.addGlyphs(n);
    QSignalSpy watching(followOf(w), &FolderFollow::followingFolder);
    w.show();
    QCOMPARE(followOf(w)->followedFolder(), follow ? w.folder() : QString());
    if (follow)
        QTRY_VERIFY(!watching.isEmpty());
}

// Waits until nothing more can come of the changes so far: none is left unread or on its
// way, no quiet while runs, and no listing or build is under way. False when that takes
// longer than timeoutMs.
bool nothingDue(const BoardWindow &w, int timeoutMs = 10000) {
    const auto *follower = followOf(w)->findChild<QuietFolderWatcher *>();
    if (!follower || !QTest::qWaitFor(
                         [&] {
                             return follower->isQuiet() && !w.probe().isScanning() &&
                                    !w.probe().isBuilding();
                         },
                         timeoutMs))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

// Another program saving: save(i) for each i below count, one every pace, from the event
// loop. Gives how many builds had been shown by the last save, or -1 when a save failed or
// the saves took too long.
qsizetype saveAtAPace(int count, std::chrono::milliseconds pace,
                      const std::function<bool(int)> &save, const QSignalSpy &builds) {
    QTimer timer;
    timer.setInterval(pace);
    int saved = 0;
    bool failed = false;
    qsizetype buildsByThen = -1;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        failed = failed || !save(saved);
        if (++saved == count) {
            timer.stop();
            buildsByThen = builds.size();
        }
    });
    timer.start();
    const bool done = QTest::qWaitFor([&] { return saved == count; }, count * pace.count() + 60000);
    return done && !failed ? buildsByThen : -1;
}

} // namespace

class TestFollowChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Writes spread over more than the quiet while, each within it of the one before, give
    // one refresh after the last.
    void burstOfWritesGivesOneRefresh() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 2, true);
        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        const auto save = [&](int i) {
            return writeGlyph(w.file(QStringLiteral("new%1.bmp").arg(i)));
        };
        QCOMPARE(saveAtAPace(8, std::chrono::milliseconds(60), save, builds), 0);
        QTRY_COMPARE(w.buttons().size(), 10);
        QVERIFY(nothingDue(w));
        QCOMPARE(builds.size(), 1);
        QVERIFY(w.dialogs.seen().isEmpty());
    }

    // A program that saves again and again, never quiet for the quiet while: the board is
    // built anew while it goes on, not only once it stops, and shows the last save then.
    void steadySavingIsFollowedWhileItGoesOn() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 2, true);
        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        const QString path = w.file(QStringLiteral("saved.bmp"));
        const auto save = [&](int i) {
            return BmpWriter::write(path, BmpWriter::filled(16, 16, i % 2 ? Qt::red : Qt::blue),
                                    24);
        };
        // A save every 150 ms for 6 s.
        QVERIFY(saveAtAPace(40, std::chrono::milliseconds(150), save, builds) >= 2);
        QVERIFY(nothingDue(w));
        QCOMPARE(w.buttons().size(), 3);
        QVERIFY(w.button(2)->hasGlyph());
        QCOMPARE(w.dialogs.seen().size(), 0);
    }

    // A change that comes due while the board is being built waits until that build is
    // complete: on slow storage under steady saving, each build would end the one before.
    void changeWaitsForTheBuildUnderWay() {
        BoardWindow w({"[Board]", "Follow=1"});
        GatedLoader gates;
        w.probe().boardBuild()->reads()->setLoader(gates.loader());
        showFollowing(w, 2, true);
        const QString held = QStringLiteral("g001.bmp");
        gates.hold(held);
        w.probe().btnUpdateClick();
        QTRY_COMPARE(gates.started(held), 2);

        auto *follower = followOf(w)->findChild<QuietFolderWatcher *>();
        QVERIFY(follower);
        QSignalSpy due(follower, &QuietFolderWatcher::due);
        QVERIFY(writeGlyph(w.file(QStringLiteral("new.bmp"))));
        QVERIFY(due.wait());
        QVERIFY(!w.probe().isScanning());
        QVERIFY(w.probe().isBuilding());
        QCOMPARE(gates.started(held), 2);

        gates.letGo(held);
        QTRY_COMPARE(w.buttons().size(), 3);
        QCOMPARE(w.button(2)->toolTip(), QStringLiteral("new.bmp (1)"));
    }

    void nothingWhenOff_data() {
        QTest::addColumn<bool>("fromTheMenu"); // on at start, switched off in the board's menu
        QTest::newRow("never on") << false;
        QTest::newRow("switched off") << true;
    }
    void nothingWhenOff() {
        QFETCH(bool, fromTheMenu);
        BoardWindow w(fromTheMenu ? QStringList{"[Board]", "Follow=1"} : QStringList{});
        showFollowing(w, 2, fromTheMenu);
        if (fromTheMenu) {
            PopupMenu menu(QStringLiteral("Follow changes"));
            QVERIFY(menu.openOn(w.probe().sbxGlyphs()->contents(), QPoint(300, 200)));
            QVERIFY(menu.items().contains(u"Follow changes [x]"_qs));
            QVERIFY(!followOf(w)->following());
            QCOMPARE(followOf(w)->followedFolder(), QString());
        }
        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        QVERIFY(writeGlyph(w.file(QStringLiteral("new.bmp"))));
        QVERIFY(nothingDue(w));
        QCOMPARE(builds.size(), 0);
        QCOMPARE(w.buttons().size(), 2);
    }

    // Switched on in the board's menu, a glyph saved into the folder appears.
    void switchedOnInTheMenu() {
        BoardWindow w;
        showFollowing(w, 2, false);
        QSignalSpy watching(followOf(w), &FolderFollow::followingFolder);
        QVERIFY(PopupMenu(QStringLiteral("Follow changes"))
                    .openOn(w.probe().sbxGlyphs()->contents(), QPoint(300, 200)));
        QVERIFY(followOf(w)->following());
        QTRY_VERIFY(!watching.isEmpty());
        QVERIFY(writeGlyph(w.file(QStringLiteral("new.bmp"))));
        QTRY_COMPARE(w.buttons().size(), 3);
        QCOMPARE(w.button(2)->toolTip(), QStringLiteral("new.bmp (1)"));
    }

    // A file caught half written shows its blank button and no box; a build the user asks
    // for shows the box again; once written whole it shows its glyph.
    void halfWrittenFileShowsNoBox() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 2, true);
        const QString path = w.file(QStringLiteral("h.bmp"));
        const QByteArray whole = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 24);
        w.dialogs.clear();

        QVERIFY(writeBytes(path, whole.left(40)));
        QTRY_COMPARE(w.buttons().size(), 3);
        // The build that placed it may not be the last one the write starts.
        QVERIFY(waitForBoard(*w.fm));
        QTRY_VERIFY(w.button(2));
        QVERIFY(!w.button(2)->hasGlyph());
        QCOMPARE(w.button(2)->toolTip(), QString());
        QVERIFY(w.dialogs.seen().isEmpty());

        QTest::mouseClick(w.probe().btnUpdate(), Qt::LeftButton);
        QVERIFY(waitForBoard(*w.fm));
        QCOMPARE(w.dialogs.seen().size(), 1);
        QCOMPARE(w.dialogs.seen().first().text, QStringLiteral("Bitmap ist ungültig."));

        QVERIFY(writeBytes(path, whole));
        // The board being built has no button there until it is placed.
        QTRY_VERIFY(w.button(2) && w.button(2)->hasGlyph());
        QCOMPARE(w.button(2)->toolTip(), QStringLiteral("h.bmp (1)"));
        QCOMPARE(w.dialogs.seen().size(), 1);
    }

    // As "Refresh view": a folder that has lost all its bitmaps keeps the old board.
    void folderLosingItsBitmapsKeepsTheBoard() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 2, true);
        const QList<GraphicSpeedButton *> before = w.buttons();
        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        for (const QString &name : QDir(w.dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::remove(w.file(name)));
        QVERIFY(nothingDue(w));
        QCOMPARE(builds.size(), 0);
        QCOMPARE(w.buttons(), before);
    }

    // A checkout or an export that makes the folder anew ends no following, nor does the
    // folder renamed away and back: while it is missing the board stays as it is, and once
    // it is back its glyphs are shown.
    void followsTheFolderMadeAgain_data() {
        QTest::addColumn<QString>("gone"); // below the window's folder
        QTest::addColumn<QString>("how");  // "removed", "renamed" away, or renamed "and back"
        QTest::addColumn<bool>("atOnce");  // back at once, before the board could follow
        for (const bool atOnce : {false, true}) {
            const char *when = atOnce ? "back at once" : "back later";
            QTest::addRow("removed, %s", when) << "parent/glyphs"
                                               << "removed" << atOnce;
            QTest::addRow("renamed away, %s", when) << "parent/glyphs"
                                                    << "renamed" << atOnce;
            QTest::addRow("renamed away and back, %s", when) << "parent/glyphs"
                                                             << "and back" << atOnce;
            QTest::addRow("the folder above it removed, %s", when) << "parent"
                                                                   << "removed" << atOnce;
        }
    }
    void followsTheFolderMadeAgain() {
        QFETCH(QString, gone);
        QFETCH(QString, how);
        QFETCH(bool, atOnce);
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 1, true);
        const QString followed = w.folder() + QStringLiteral("parent/glyphs/");
        QVERIFY(QDir().mkpath(followed));
        for (const char *name : {"a.bmp", "b.bmp"})
            QVERIFY(writeGlyph(followed + QLatin1String(name)));
        QSignalSpy watching(followOf(w), &FolderFollow::followingFolder);
        bool found = false;
        w.probe().takeChosenFolder(followed, [&](bool inFolder) {
            found = inFolder;
            if (inFolder)
                w.probe().BuildBoard();
        });
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(found);
        QTRY_VERIFY(!watching.isEmpty());
        const QList<GraphicSpeedButton *> before = w.buttons();
        QCOMPARE(before.size(), 2);

        auto *follower = followOf(w)->findChild<QuietFolderWatcher *>();
        QVERIFY(follower);
        QSignalSpy due(follower, &QuietFolderWatcher::due);
        const QString path = w.folder() + gone;
        const QString away = path + QStringLiteral(".old");
        QVERIFY(how == u"removed" ? QDir(path).removeRecursively() : QDir().rename(path, away));
        if (!atOnce) {
            QVERIFY(due.wait());
            QCOMPARE(w.buttons(), before);
        }

        // Back with three glyphs: made anew, or the old folder with one more.
        if (how == u"and back") {
            QVERIFY(writeGlyph(away + QStringLiteral("/c.bmp")));
            QVERIFY(QDir().rename(away, path));
        } else {
            QVERIFY(QDir().mkpath(followed));
            for (const char *name : {"c.bmp", "d.bmp", "e.bmp"})
                QVERIFY(writeGlyph(followed + QLatin1String(name)));
        }
        QTRY_COMPARE(w.buttons().size(), 3);
        QCOMPARE(w.button(0)->toolTip(),
                 how == u"and back" ? QStringLiteral("a.bmp (1)") : QStringLiteral("c.bmp (1)"));
        QVERIFY(w.dialogs.seen().isEmpty());

        // And it goes on from there.
        QVERIFY(writeGlyph(followed + QStringLiteral("f.bmp")));
        QTRY_COMPARE(w.buttons().size(), 4);
    }

    // The folder followed is the one shown: after a change of folder, its changes count and
    // those of the one before do not.
    void followsTheFolderShown() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 1, true);
        QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("other")));
        const QString other = w.folder() + QStringLiteral("other/");
        QVERIFY(writeGlyph(other + QStringLiteral("a.bmp")));
        QSignalSpy watching(followOf(w), &FolderFollow::followingFolder);
        bool found = false;
        w.probe().takeChosenFolder(other, [&](bool inFolder) {
            found = inFolder;
            if (inFolder)
                w.probe().BuildBoard();
        });
        QVERIFY(waitForBoard(*w.fm));
        QVERIFY(found);
        QCOMPARE(followOf(w)->followedFolder(), other);
        QTRY_VERIFY(!watching.isEmpty());

        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        QVERIFY(writeGlyph(w.file(QStringLiteral("old.bmp"))));
        QVERIFY(nothingDue(w));
        QCOMPARE(builds.size(), 0);
        QVERIFY(writeGlyph(other + QStringLiteral("b.bmp")));
        QTRY_COMPARE(w.buttons().size(), 2);
    }

    // No refresh under an open box (the chooser, say, whose handler goes on once it closes):
    // it comes after the box has closed.
    void waitsWhileADialogIsOpen() {
        BoardWindow w({"[Board]", "Follow=1"});
        showFollowing(w, 1, true);
        QSignalSpy builds(w.probe().sbxGlyphs(), &TScrollBox::newContentsShown);
        qsizetype buildsWhileOpen = -1;
        // The box closes once the refresh has come due under it (and been put off).
        auto *follower = followOf(w)->findChild<QuietFolderWatcher *>();
        QVERIFY(follower);
        w.dialogs.setAnswer([&](QWidget *box) {
            QVERIFY(writeGlyph(w.file(QStringLiteral("new.bmp"))));
            connect(
                follower, &QuietFolderWatcher::due, box,
                [&, box] {
                    buildsWhileOpen = builds.size();
                    static_cast<QDialog *>(box)->reject();
                },
                Qt::QueuedConnection);
        });
        QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("open"),
                        QMessageBox::Ok, w.fm.get());
        box.exec();
        QCOMPARE(buildsWhileOpen, 0);
        QTRY_COMPARE(w.buttons().size(), 2);
    }
};

MOSAIKON_TEST_MAIN(TestFollowChanges)
#include "tst_followchanges.moc"
