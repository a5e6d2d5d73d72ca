// The chooser over a mount that answers late or not at all, served by the slowfs helper:
// the start shows the window before the mount is asked anything, keys are answered
// while a folder is read, and a read that never ends holds nothing up. And the helper itself
// serves other threads' calls on a folder while one file of it is held, as network storage
// does.
#include "dialogs/ShellDirDlg.h"

#include "controls/SpeedButton.h"
#include "shell/ShellListView.h"
#include "shell/ShellTreeView.h"
#include "support/ChooserProbe.h"
#include "support/ModalWatcher.h"
#include "support/SlowMount.h"
#include "support/TempShellRoots.h"
#include "widgets/BitBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Root = ShellNamespace::Root;

constexpr int Watchdog = 30000;

QStringList childNames(const QAbstractItemModel *model, const QModelIndex &parent) {
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    return names;
}

} // namespace

// The backing folder, seen through the mount:
//   a/b/c   the path the chooser starts at
//   a/x     a/b/y   z   folders beside that path
class TestSlowMount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startShowsWindowBeforeListingsArrive();
    void startOnAMountThatNeverAnswers_data();
    void startOnAMountThatNeverAnswers();
    void keysAnsweredWhileAFolderIsRead_data();
    void keysAnsweredWhileAFolderIsRead();
    void closingDoesNotWaitForAHungRead();
    void folderServedWhileOneFileIsHeld_data();
    void folderServedWhileOneFileIsHeld();

private:
    // Mounts the backing folder slowly; why not, where that cannot be done here.
    QString mountSlowly(SlowMount::Options options, const QString &holdOpensOf = QString());
    std::unique_ptr<TShellDirDialog> makeDialog();

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<SlowMount> slow;
    QString mnt;
};

void TestSlowMount::init() {
    tmp = std::make_unique<QTemporaryDir>();
    for (const char *folder : {"back/a/b/c", "back/a/x", "back/a/b/y", "back/z"})
        QVERIFY(QDir().mkpath(tmp->filePath(QLatin1String(folder))));
    mnt = tmp->filePath(QStringLiteral("mnt"));
}

void TestSlowMount::cleanup() {
    slow.reset();
    tmp.reset();
}

QString TestSlowMount::mountSlowly(SlowMount::Options options, const QString &holdOpensOf) {
    QString skip;
    slow = mountSlowFs(tmp->filePath(QStringLiteral("back")), mnt, options, holdOpensOf, Watchdog,
                       skip);
    return skip;
}

std::unique_ptr<TShellDirDialog> TestSlowMount::makeDialog() {
    auto dlg = std::make_unique<TShellDirDialog>();
    auto roots = std::make_unique<TempShellRoots>();
    roots->documents = tmp->path();
    roots->volumeList = {QStringLiteral("/"), mnt};
    ChooserProbe(*dlg).ShellTreeView()->setRoots(std::move(roots));
    return dlg;
}

void TestSlowMount::startShowsWindowBeforeListingsArrive() {
    if (const QString why = mountSlowly({.delayMs = 0, .holdListings = true}); !why.isEmpty())
        QSKIP(qPrintable(why));
    const auto dlg = makeDialog();
    const ChooserProbe probe(*dlg);
    const ShellNamespace *model = probe.ShellTreeView()->shellNamespace();
    const qint64 ui = SlowMount::currentThreadId();

    QString shownPath;
    bool answered = false;
    bool listingsHeld = false;
    bool stillReading = false;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *) {
        // The tree takes the start once a thread of its own has found it to be a folder.
        answered = QTest::qWaitFor([&] { return !probe.startPending(); }, Watchdog);
        listingsHeld = !slow->released();
        shownPath = probe.ShellTreeView()->path();
        const QModelIndex b = probe.ShellTreeView()->currentIndex().parent();
        stillReading = model->isReading(b) && model->isReading(b.parent()) &&
                       model->isReading(b.parent().parent());
        probe.btbCancel()->click();
    });
    QString folder = mnt + QStringLiteral("/a/b/c");
    QVERIFY(!dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(answered);
    QCOMPARE(shownPath, mnt + QStringLiteral("/a/b/c"));
    // The window was there while the folders on the way were still being listed.
    QVERIFY(listingsHeld);
    QVERIFY(stillReading);
    // The user-interface thread asked the mount nothing.
    QCOMPARE(slow->callsOf(ui), QStringList());
}

void TestSlowMount::startOnAMountThatNeverAnswers_data() {
    QTest::addColumn<bool>("userMoves");
    QTest::newRow("the start is taken once the mount answers") << false;
    QTest::newRow("the user went to the documents folder meanwhile") << true;
}

void TestSlowMount::startOnAMountThatNeverAnswers() {
    QFETCH(bool, userMoves);
    if (const QString why = mountSlowly({.holdAll = true}); !why.isEmpty())
        QSKIP(qPrintable(why));
    const auto dlg = makeDialog();
    const ChooserProbe probe(*dlg);
    const qint64 ui = SlowMount::currentThreadId();
    const QString start = mnt + QStringLiteral("/a/b/c");

    Root rootWhileHeld = Root::Path; // a root the test does not expect
    QString fieldWhileHeld, pathAfter, fieldAfter;
    bool pendingWhileHeld = false;
    bool answered = false;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *) {
        // Shown at once, the field on the start, the tree at the root that would hold it.
        fieldWhileHeld = probe.cbxSelectedDir()->currentText();
        rootWhileHeld = probe.ShellTreeView()->root();
        pendingWhileHeld = probe.startPending() && !slow->released();
        if (userMoves)
            probe.spbMyFiles()->click();
        slow->release();
        answered = QTest::qWaitFor([&] { return !probe.startPending(); }, Watchdog);
        pathAfter = probe.ShellTreeView()->path();
        fieldAfter = probe.cbxSelectedDir()->currentText();
        probe.btbCancel()->click();
    });
    QString folder = start;
    QVERIFY(!dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(fieldWhileHeld, start);
    QCOMPARE(rootWhileHeld, Root::MyComputer);
    QVERIFY(pendingWhileHeld);
    QVERIFY(answered);
    // A late answer never takes the tree from where the user went.
    QCOMPARE(pathAfter, userMoves ? tmp->path() : start);
    QCOMPARE(fieldAfter, userMoves ? tmp->path() : start);
    QCOMPARE(slow->callsOf(ui), QStringList());
}

void TestSlowMount::keysAnsweredWhileAFolderIsRead_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("held");
    QTest::newRow("listing held until released") << 0 << true;
    QTest::newRow("every call takes two seconds") << 2000 << false;
}

void TestSlowMount::keysAnsweredWhileAFolderIsRead() {
    QFETCH(int, delay);
    QFETCH(bool, held);
    if (const QString why = mountSlowly({.delayMs = delay, .holdListings = held}); !why.isEmpty())
        QSKIP(qPrintable(why));
    const auto dlg = makeDialog();
    const ChooserProbe probe(*dlg);
    const ShellNamespace *model = probe.ShellTreeView()->shellNamespace();
    const qint64 ui = SlowMount::currentThreadId();
    probe.ShellTreeView()->setRoot(Root::MyComputer);
    probe.cbxFiles()->setChecked(true); // the file list reads the selected folder too
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QTRY_VERIFY(probe.dialogActive());
    probe.ShellTreeView()->setPath(mnt);
    const QPersistentModelIndex shown = probe.ShellTreeView()->currentIndex();
    QCOMPARE(probe.ShellListView()->folder(), mnt);

    // The keys are answered without a call to the mount from the user-interface thread: a
    // chooser that waited for the folder would hang on the held listing, or call it itself.
    const qsizetype uiCallsBefore = slow->callsOf(ui).size();
    QTest::keyClick(probe.ShellTreeView(), Qt::Key_Plus); // open the folder
    QTest::keyClicks(probe.cbxSelectedDir(), QStringLiteral("/x"));
    QCOMPARE(slow->callsOf(ui).size(), uiCallsBefore);
    QVERIFY(probe.ShellTreeView()->isExpanded(shown));
    QCOMPARE(probe.cbxSelectedDir()->currentText(), mnt + QStringLiteral("/x"));
    QVERIFY(!held || !slow->released());

    // The folder says it is being read, and fills in when its listing arrives.
    QTRY_COMPARE(childNames(model, shown), QStringList{ShellNamespace::readingName()});
    if (held)
        slow->release();
    QTRY_COMPARE_WITH_TIMEOUT(childNames(model, shown).mid(0, 2), (QStringList{"a", "z"}), 20000);
    // No listing was ever asked for on the user-interface thread.
    const QStringList uiCalls = slow->callsOf(ui);
    for (const QString &call : uiCalls)
        QVERIFY2(!call.startsWith(QLatin1String("opendir")) &&
                     !call.startsWith(QLatin1String("readdir")),
                 qPrintable(call));
}

void TestSlowMount::closingDoesNotWaitForAHungRead() {
    if (const QString why = mountSlowly({.delayMs = 0, .holdListings = true}); !why.isEmpty())
        QSKIP(qPrintable(why));
    auto dlg = makeDialog();
    const ChooserProbe probe(*dlg);
    probe.ShellTreeView()->setRoot(Root::MyComputer);
    probe.cbxFiles()->setChecked(true);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    probe.ShellTreeView()->setPath(mnt + QStringLiteral("/a"));
    const ShellNamespace *model = probe.ShellTreeView()->shellNamespace();
    QVERIFY(model->isReading(probe.ShellTreeView()->currentIndex().parent()));

    // The threads reading the folder and its files hang on; the dialog goes all the same.
    dlg.reset();
    QVERIFY(!slow->released());
}

void TestSlowMount::folderServedWhileOneFileIsHeld_data() {
    QTest::addColumn<bool>("listing");
    QTest::newRow("another name looked up for the first time") << false;
    QTest::newRow("the folder listed") << true;
}

void TestSlowMount::folderServedWhileOneFileIsHeld() {
    QFETCH(bool, listing);
    for (const char *name : {"held.bmp", "other.bmp"}) {
        QFile file(tmp->filePath(QStringLiteral("back/a/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (const QString why = mountSlowly({.delayMs = 0, .holdListings = false}, u"held.bmp"_qs);
        !why.isEmpty())
        QSKIP(qPrintable(why));
    const QByteArray folder = QFile::encodeName(mnt + QStringLiteral("/a/"));

    // One thread opens the held file and waits in its look-up.
    std::atomic<qint64> opener{0};
    std::thread opening([&] {
        opener = SlowMount::currentThreadId();
        const int fd = ::open((folder + "held.bmp").constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    });
    const auto letGo = qScopeGuard([&] {
        slow->release();
        opening.join();
    });
    QTRY_VERIFY(opener != 0 &&
                slow->callsOf(opener).contains(QStringLiteral("getattr /a/held.bmp")));

    // This thread's call on the same folder is answered meanwhile.
    QStringList found;
    if (listing) {
        if (DIR *dir = ::opendir(folder.constData())) {
            while (const dirent *entry = ::readdir(dir))
                found << QFile::decodeName(entry->d_name);
            ::closedir(dir);
        }
    } else {
        struct stat st {};
        if (::stat((folder + "other.bmp").constData(), &st) == 0)
            found << QStringLiteral("other.bmp");
    }
    QVERIFY(!slow->released());
    QVERIFY(found.contains(QStringLiteral("other.bmp")));
}

QTEST_MAIN(TestSlowMount)
#include "tst_slowmount.moc"
