// The chooser over a mount that answers late or not at all, served by the slowfs helper:
// the start shows the window once the folders on its path are reached, keys are answered
// while a folder is read, and a read that never ends holds nothing up.
#include "dialogs/ShellDirDlg.h"

#include "platform/BitBtn.h"
#include "platform/ShellListView.h"
#include "platform/ShellTreeView.h"
#include "support/ModalWatcher.h"
#include "support/SlowMount.h"
#include "support/TempShellRoots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// How long a key may take to be answered at all; a chooser that waits for a listing takes
// until the watchdog lets the listings go.
constexpr int AnswerBound = 5000;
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
    void keysAnsweredWhileAFolderIsRead_data();
    void keysAnsweredWhileAFolderIsRead();
    void closingDoesNotWaitForAHungRead();

private:
    // Mounts the backing folder slowly; why not, where that cannot be done here.
    QString mountSlowly(SlowMount::Options options);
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

QString TestSlowMount::mountSlowly(SlowMount::Options options) {
#ifndef MOSAIKON_SLOWFS
    Q_UNUSED(options);
    return QStringLiteral("the slow file system helper was not built (libfuse3-dev is missing)");
#else
    slow = std::make_unique<SlowMount>(QStringLiteral(MOSAIKON_SLOWFS),
                                       tmp->filePath(QStringLiteral("back")), mnt, options);
    if (!slow->mounted())
        return slow->skipReason();
    slow->releaseAfter(Watchdog);
    return {};
#endif
}

std::unique_ptr<TShellDirDialog> TestSlowMount::makeDialog() {
    auto dlg = std::make_unique<TShellDirDialog>();
    auto roots = std::make_unique<TempShellRoots>();
    roots->documents = tmp->path();
    roots->volumeList = {QStringLiteral("/"), mnt};
    dlg->ShellTreeView->setRoots(std::move(roots));
    return dlg;
}

void TestSlowMount::startShowsWindowBeforeListingsArrive() {
    if (const QString why = mountSlowly({.delayMs = 0, .holdListings = true}); !why.isEmpty())
        QSKIP(qPrintable(why));
    const auto dlg = makeDialog();
    const ShellNamespace *model = dlg->ShellTreeView->shellNamespace();
    const qint64 ui = SlowMount::currentThreadId();

    QString shownPath;
    bool listingsHeld = false;
    bool stillReading = false;
    QStringList uiCalls;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *) {
        listingsHeld = !slow->released();
        shownPath = dlg->ShellTreeView->path();
        const QModelIndex b = dlg->ShellTreeView->currentIndex().parent();
        stillReading = model->isReading(b) && model->isReading(b.parent()) &&
                       model->isReading(b.parent().parent());
        uiCalls = slow->callsOf(ui);
        dlg->btbCancel->click();
    });
    QString folder = mnt + QStringLiteral("/a/b/c");
    QVERIFY(!dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(shownPath, mnt + QStringLiteral("/a/b/c"));
    // The window was there while the folders on the way were still being listed.
    QVERIFY(listingsHeld);
    QVERIFY(stillReading);
    // The user-interface thread looked up the folders of the path, each once, and nothing else.
    QCOMPARE(uiCalls.count(QStringLiteral("getattr /a")), 1);
    QCOMPARE(uiCalls.count(QStringLiteral("getattr /a/b")), 1);
    QVERIFY(uiCalls.count(QStringLiteral("getattr /a/b/c")) <= 2);
    const QStringList onThePath{QStringLiteral("getattr /"), QStringLiteral("getattr /a"),
                                QStringLiteral("getattr /a/b"), QStringLiteral("getattr /a/b/c")};
    for (const QString &call : std::as_const(uiCalls))
        QVERIFY2(onThePath.contains(call), qPrintable(call));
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
    const ShellNamespace *model = dlg->ShellTreeView->shellNamespace();
    const qint64 ui = SlowMount::currentThreadId();
    dlg->ShellTreeView->setRoot(QStringLiteral("rfMyComputer"));
    dlg->cbxFiles->setChecked(true); // the file list reads the selected folder too
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QTRY_VERIFY(dlg->dialogActive());
    dlg->ShellTreeView->setPath(mnt);
    const QPersistentModelIndex shown = dlg->ShellTreeView->currentIndex();
    QCOMPARE(dlg->ShellListView->folder(), mnt);

    QElapsedTimer answered;
    answered.start();
    QTest::keyClick(dlg->ShellTreeView, Qt::Key_Plus); // open the folder
    QTest::keyClicks(dlg->cbxSelectedDir, QStringLiteral("/x"));
    QVERIFY2(answered.elapsed() < AnswerBound, qPrintable(QString::number(answered.elapsed())));
    QVERIFY(dlg->ShellTreeView->isExpanded(shown));
    QCOMPARE(dlg->cbxSelectedDir->currentText(), mnt + QStringLiteral("/x"));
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
    dlg->ShellTreeView->setRoot(QStringLiteral("rfMyComputer"));
    dlg->cbxFiles->setChecked(true);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->ShellTreeView->setPath(mnt + QStringLiteral("/a"));
    const ShellNamespace *model = dlg->ShellTreeView->shellNamespace();
    QVERIFY(model->isReading(dlg->ShellTreeView->currentIndex().parent()));

    // The threads reading the folder and its files hang on; the dialog goes all the same.
    QElapsedTimer closing;
    closing.start();
    dlg.reset();
    QVERIFY2(closing.elapsed() < AnswerBound, qPrintable(QString::number(closing.elapsed())));
    QVERIFY(!slow->released());
}

QTEST_MAIN(TestSlowMount)
#include "tst_slowmount.moc"
