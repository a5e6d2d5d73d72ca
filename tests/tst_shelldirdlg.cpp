#include "dialogs/ShellDirDlg.h"

#include "controls/SpeedButton.h"
#include "errors/Error.h"
#include "settings/IniFile.h"
#include "shell/ShellListView.h"
#include "shell/ShellTreeView.h"
#include "shell/SpecialFolders.h"
#include "support/ChooserProbe.h"
#include "support/FakeOpener.h"
#include "support/LnkWriter.h"
#include "support/ModalWatcher.h"
#include "support/PopupMenu.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempShellRoots.h"
#include "support/TextFiles.h"
#include "support/WaitForChildren.h"
#include "widgets/BitBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Root = ShellNamespace::Root;

// The chooser over a temporary folder tree:
//   <tmp>/vol/a/b/c           a volume of the computer
//   <tmp>/net/share/place     a network mount with a network place (target.lnk)
//   <tmp>/net/share/dir
class TestShellDirDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shouldHaveDefaultValues();
    void layout_data();
    void layout();
    void tabOrder();
    void executeChoosesRootAndStart_data();
    void executeChoosesRootAndStart();
    void okReturnsFieldTextUnchanged_data();
    void okReturnsFieldTextUnchanged();
    void cancelChangesNothing();
    void typedCaseIsKept_data();
    void typedCaseIsKept();
    void executeStopsWhenTheTreeCannotTakeTheStart();
    void rememberedFolders();
    void directoriesSectionWrittenAndReadBack();
    void refusedWriteAtDestructionIsReported();
    void folderTheFileCannotHoldIsLeftOut();
    void fileListSwitch();
    void fileListShowsNoFolderAfterGoingDownAndUp();
    void refusedRenameClosesTheEditor_data();
    void refusedRenameClosesTheEditor();
    void changeFillsFieldAndOk_data();
    void changeFillsFieldAndOk();
    void networkPlaceGivesLinkTarget_data();
    void networkPlaceGivesLinkTarget();
    void changeIgnoredWhileNotActive();
    void rootButtons_data();
    void rootButtons();
    void up_data();
    void up();
    void upNewAndMenusByKey_data();
    void upNewAndMenusByKey();
    void upWithRelativeTextRaises();
    void newFolder_data();
    void newFolder();
    void newFolderRefused_data();
    void newFolderRefused();
    void f5RefreshesSelectedFolder_data();
    void f5RefreshesSelectedFolder();
    void watcherShowsChangesWithoutF5();
    void rightClickSelectsFolderUnderMouse();
    void menuKeyActsOnSelectedFolder();
    void failedOpenIsReported_data();
    void failedOpenIsReported();
    void emptyListShowsPlainField();

private:
    QString expand(QString s) const;
    void showActive();
    ChooserProbe probe() const { return ChooserProbe(*dlg); }

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TShellDirDialog> dlg;
    QString vol, net, docs;
};

void TestShellDirDialog::init() {
    tmp = std::make_unique<QTemporaryDir>();
    vol = tmp->filePath(QStringLiteral("vol"));
    net = tmp->filePath(QStringLiteral("net/share"));
    docs = GetSpecialFolderPath(Csidl::Personal);
    QVERIFY(QDir().mkpath(vol + QStringLiteral("/a/b/c")));
    QVERIFY(QDir().mkpath(net + QStringLiteral("/place")));
    QVERIFY(QDir().mkpath(net + QStringLiteral("/dir")));
    QVERIFY(writeBytes(
        net + QStringLiteral("/place/target.lnk"),
        LnkWriter::networkLink(QStringLiteral(R"(\\FILSRV01\ISO)"), QStringLiteral("HOME.PDF"))));

    dlg = std::make_unique<TShellDirDialog>();
    auto roots = std::make_unique<TempShellRoots>();
    roots->documents = docs;
    roots->desktop = tmp->filePath(QStringLiteral("desk"));
    roots->volumeList = {QStringLiteral("/"), vol};
    roots->networkList = {net};
    probe().ShellTreeView()->setRoots(std::move(roots));
}

void TestShellDirDialog::cleanup() {
    dlg.reset();
    tmp.reset();
}

QString TestShellDirDialog::expand(QString s) const {
    return s.replace(QStringLiteral("<vol>"), vol)
        .replace(QStringLiteral("<net>"), net)
        .replace(QStringLiteral("<docs>"), docs)
        .replace(QStringLiteral("<tmp>"), tmp->path());
}

void TestShellDirDialog::showActive() {
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QTRY_VERIFY(probe().dialogActive());
}

void TestShellDirDialog::shouldHaveDefaultValues() {
    QVERIFY(probe().IniName().isEmpty());
    QVERIFY(probe().IniSection().isEmpty());
    QVERIFY(probe().btbOK()->isEnabled());
    QVERIFY(!probe().cbxFiles()->isChecked());
    QVERIFY(probe().ShellListView()->isHidden());
    QVERIFY(probe().cbxSelectedDir()->isEditable());
    QCOMPARE(probe().cbxSelectedDir()->count(), 0);
    QVERIFY(!probe().btbOK()->autoDefault() && !probe().btbOK()->isDefault());
    QVERIFY(!probe().btbCancel()->autoDefault() && !probe().btbCancel()->isDefault());
    QVERIFY(probe().panRoot()->autoFillBackground());
    QCOMPARE(dlg->font().pixelSize(), 11);
    QCOMPARE(dlg->size(), QSize(645, 321));
    QCOMPARE(probe().Label1()->text(), QStringLiteral("Verzeichnis:"));
    QCOMPARE(probe().cbxFiles()->text(), QStringLiteral("Dateien anzeigen"));
    QCOMPARE(probe().btbOK()->text(), QStringLiteral("OK"));
    QCOMPARE(probe().btbCancel()->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(probe().spbUp()->toolTip(), QStringLiteral("Gehe einen Ordner nach oben"));
    QCOMPARE(probe().spbNew()->toolTip(), QStringLiteral("Erzeuge neuen Ordner"));
    // The captions with their access letters.
    QCOMPARE(probe().spbDesktop()->text(), QStringLiteral("&Desktop"));
    QCOMPARE(probe().spbMyFiles()->text(), QStringLiteral("&Eigene Dateien"));
    QCOMPARE(probe().spbComputer()->text(), QStringLiteral("&Arbeitsplatz"));
    QCOMPARE(probe().spbNetwork()->text(), QStringLiteral("&Netzwerk"));
    for (TSpeedButton *b : {probe().spbDesktop(), probe().spbMyFiles(), probe().spbComputer(),
                            probe().spbNetwork(), probe().spbUp(), probe().spbNew()})
        QVERIFY(b->flat());
    // The root buttons carry pictures of one size, whatever sizes their icons come in.
    for (TSpeedButton *b :
         {probe().spbDesktop(), probe().spbMyFiles(), probe().spbComputer(), probe().spbNetwork()})
        QCOMPARE(b->glyphSize(), QSize(32, 32));
    QCOMPARE(probe().ShellTreeView()->root(), Root::Desktop);
    QCOMPARE(probe().ShellTreeView()->indentation(), 19);
    QCOMPARE(probe().ShellTreeView()->objectTypes(),
             ShellNamespace::ObjectTypes(ShellNamespace::Folders));
}

void TestShellDirDialog::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("panRoot") << "panRoot" << QRect(5, 5, 88, 228);
    QTest::newRow("spbDesktop") << "spbDesktop" << QRect(2, 2, 84, 56);
    QTest::newRow("spbMyFiles") << "spbMyFiles" << QRect(2, 58, 84, 56);
    QTest::newRow("spbComputer") << "spbComputer" << QRect(2, 114, 84, 56);
    QTest::newRow("spbNetwork") << "spbNetwork" << QRect(2, 170, 84, 56);
    QTest::newRow("ShellTreeView") << "ShellTreeView" << QRect(100, 5, 303, 228);
    QTest::newRow("cbxFiles") << "cbxFiles" << QRect(190, 238, 116, 17);
    QTest::newRow("spbUp") << "spbUp" << QRect(355, 235, 21, 21);
    QTest::newRow("spbNew") << "spbNew" << QRect(380, 235, 21, 21);
    QTest::newRow("btbOK") << "btbOK" << QRect(220, 290, 71, 26);
    QTest::newRow("btbCancel") << "btbCancel" << QRect(300, 290, 101, 26);
    QTest::newRow("ShellListView") << "ShellListView" << QRect(405, 5, 236, 311);
}

void TestShellDirDialog::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    probe().cbxFiles()->setChecked(true);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    auto *w = dlg->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
    QCOMPARE(probe().Label1()->pos(), QPoint(5, 243));
    QCOMPARE(probe().cbxSelectedDir()->pos(), QPoint(5, 260));
    QCOMPARE(probe().cbxSelectedDir()->width(), 396);
}

void TestShellDirDialog::tabOrder() {
    const QList<QWidget *> order{
        probe().btbOK(),   probe().btbCancel(), probe().ShellTreeView(), probe().cbxSelectedDir(),
        probe().panRoot(), probe().cbxFiles(),  probe().ShellListView()};
    QList<QWidget *> seen;
    QWidget *w = probe().btbOK();
    do {
        if (order.contains(w) && !seen.contains(w))
            seen << w;
        w = w->nextInFocusChain();
    } while (w != probe().btbOK());
    QCOMPARE(seen, order);
}

void TestShellDirDialog::executeChoosesRootAndStart_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<Root>("root");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("field");
    QTest::newRow("existing folder") << "<vol>/a/b/" << Root::MyComputer << "<vol>/a/b"
                                     << "<vol>/a/b/";
    QTest::newRow("on a network mount") << "<net>/dir" << Root::Network << "<net>/dir"
                                        << "<net>/dir";
    QTest::newRow("empty") << "" << Root::Personal << "<docs>"
                           << "<docs>";
    QTest::newRow("missing") << "<vol>/missing" << Root::Personal << "<docs>"
                             << "<docs>";
    QTest::newRow("relative") << "vol" << Root::Personal << "<docs>"
                              << "<docs>";
}

void TestShellDirDialog::executeChoosesRootAndStart() {
    QFETCH(QString, folder);
    QFETCH(Root, root);
    QFETCH(QString, selected);
    QFETCH(QString, field);
    QDir::setCurrent(tmp->path());
    folder = expand(folder);
    Root shownRoot = Root::Path; // a root no row expects
    QString shownPath, shownField, caption;
    bool expanded = false;
    bool answered = false;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *d) {
        // Whether the start is a folder is asked off the user-interface thread.
        answered = QTest::qWaitFor([&] { return !probe().startPending(); });
        caption = d->windowTitle();
        shownRoot = probe().ShellTreeView()->root();
        shownPath = probe().ShellTreeView()->path();
        shownField = probe().cbxSelectedDir()->currentText();
        const QModelIndex current = probe().ShellTreeView()->currentIndex();
        expanded =
            !current.parent().isValid() || probe().ShellTreeView()->isExpanded(current.parent());
        probe().btbCancel()->click();
    });
    const QString before = folder;
    QVERIFY(!dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QVERIFY(answered);
    QCOMPARE(folder, before);
    QCOMPARE(caption, QStringLiteral("Select Directory"));
    QCOMPARE(shownRoot, root);
    QCOMPARE(shownPath, expand(selected));
    QCOMPARE(shownField, expand(field));
    QVERIFY(expanded);
}

void TestShellDirDialog::okReturnsFieldTextUnchanged_data() {
    QTest::addColumn<QString>("typed"); // empty: confirm at once
    QTest::addColumn<QString>("result");
    QTest::newRow("as passed in") << ""
                                  << "<vol>/a/";
    QTest::newRow("typed text") << "  anything, not a folder "
                                << "  anything, not a folder ";
}

void TestShellDirDialog::okReturnsFieldTextUnchanged() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QString folder = expand(QStringLiteral("<vol>/a/"));
    ModalWatcher watcher;
    // OK is enabled once the tree has selected the folder, which it may not have yet.
    watcher.setAnswer(
        [&](QWidget *) {
            if (!typed.isEmpty())
                probe().cbxSelectedDir()->setEditText(typed);
            probe().btbOK()->click();
        },
        ModalWatcher::Answering::UntilGone);
    QVERIFY(dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(folder, expand(result));
    QCOMPARE(probe().cbxSelectedDir()->count(), 1);
    QCOMPARE(probe().cbxSelectedDir()->itemText(0), expand(result));
}

void TestShellDirDialog::cancelChangesNothing() {
    probe().AddToHistory(QStringLiteral("/kept"));
    QString folder = vol;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *d) {
        probe().cbxSelectedDir()->setEditText(QStringLiteral("/typed"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(!dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(folder, vol);
    QCOMPARE(probe().cbxSelectedDir()->count(), 1);
}

void TestShellDirDialog::typedCaseIsKept_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("leave"); // a key that leaves the field, or 0: a click on OK
    QTest::addColumn<QString>("typed");

    QTest::newRow("Tab, then OK") << "/srv/icons/a" << int(Qt::Key_Tab) << "/srv/icons/a";
    QTest::newRow("Enter, then OK") << "/srv/icons/a" << int(Qt::Key_Return) << "/srv/icons/a";
    QTest::newRow("OK clicked") << "/srv/icons/a" << 0 << "/srv/icons/a";
    QTest::newRow("completed: the typed part keeps its case")
        << "/SRV/ic" << int(Qt::Key_Tab) << "/SRV/icons/a";
}

void TestShellDirDialog::typedCaseIsKept() {
    QFETCH(QString, keys);
    QFETCH(int, leave);
    QFETCH(QString, typed);

    probe().AddToHistory(QStringLiteral("/srv/Icons/a"));
    QString folder = vol;
    QString left;
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *) {
        QComboBox *field = probe().cbxSelectedDir();
        field->setFocus();
        field->setEditText(QString());
        QTest::keyClicks(field, keys);
        if (leave != 0)
            QTest::keyClick(field, Qt::Key(leave));
        else
            QTest::mouseClick(probe().btbOK(), Qt::LeftButton);
        left = field->currentText();
        if (dlg->isVisible())
            probe().btbOK()->click();
    });
    QVERIFY(dlg->Execute(QStringLiteral("Select Directory"), false, folder));
    QCOMPARE(left, typed);
    QCOMPARE(folder, typed);
    // Known in another case: nothing more is remembered.
    QCOMPARE(probe().cbxSelectedDir()->count(), 1);
    QCOMPARE(probe().cbxSelectedDir()->itemText(0), QStringLiteral("/srv/Icons/a"));
}

void TestShellDirDialog::executeStopsWhenTheTreeCannotTakeTheStart() {
    // Neither a documents folder nor a home folder: the start is empty.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(tmp->filePath(QStringLiteral("gone"))));
    QString folder = QStringLiteral("/missing/folder");
    // The chooser shows while it asks about the start, and closes itself once it knows.
    ModalWatcher watcher;
    watcher.setAnswer([](QWidget *) {});
    QString raised;
    try {
        dlg->Execute(QStringLiteral("Select Directory"), false, folder);
    } catch (const Error &e) {
        raised = e.message();
    }
    qputenv("HOME", home);
    QCOMPARE(raised, QStringLiteral("Fehler beim Festlegen des Pfades: \"\""));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(folder, QStringLiteral("/missing/folder"));
}

void TestShellDirDialog::rememberedFolders() {
    probe().cbxSelectedDir()->setEditText(QStringLiteral("/field"));
    probe().AddToHistory(QStringLiteral("/Data/Icons"));
    probe().AddToHistory(QStringLiteral("/data/ICONS"));
    QCOMPARE(probe().cbxSelectedDir()->count(), 1);
    for (int k = 1; k < 15; ++k)
        probe().AddToHistory(QStringLiteral("/f%1").arg(k));
    QCOMPARE(probe().cbxSelectedDir()->count(), 15);
    // The sixteenth drops the oldest; the newest is never lost.
    probe().AddToHistory(QStringLiteral("/newest"));
    QCOMPARE(probe().cbxSelectedDir()->count(), 15);
    QCOMPARE(probe().cbxSelectedDir()->itemText(0), QStringLiteral("/f1"));
    QCOMPARE(probe().cbxSelectedDir()->itemText(14), QStringLiteral("/newest"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), QStringLiteral("/field"));
}

void TestShellDirDialog::directoriesSectionWrittenAndReadBack() {
    const QString ini = tmp->filePath(QStringLiteral("mosaikon.ini"));
    QStringList lines{QStringLiteral("[Config]"),      QStringLiteral("Path=/x/"),
                      QStringLiteral("[Directories]"), QStringLiteral("Fileview=1"),
                      QStringLiteral("History0=/one"), QStringLiteral("History1=")};
    for (int k = 2; k < 17; ++k)
        lines << QStringLiteral("History%1=/h%1").arg(k);
    QVERIFY(writeLines(ini, lines));

    probe().cbxSelectedDir()->setEditText(QStringLiteral("/field"));
    dlg->LoadHistory(ini, QStringLiteral("Directories"));
    QCOMPARE(probe().IniName(), ini);
    QCOMPARE(probe().IniSection(), QStringLiteral("Directories"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), QStringLiteral("/field"));
    // Keys 0 to 14 are read, empty ones left out.
    QCOMPARE(probe().cbxSelectedDir()->count(), 14);
    QCOMPARE(probe().cbxSelectedDir()->itemText(0), QStringLiteral("/one"));
    QCOMPARE(probe().cbxSelectedDir()->itemText(13), QStringLiteral("/h14"));
    QVERIFY(probe().cbxFiles()->isChecked());
    QCOMPARE(dlg->width(), 646);
    probe().AddToHistory(QStringLiteral("/two"));
    probe().cbxFiles()->setChecked(false);
    dlg.reset();

    const TIniFile file(ini);
    QCOMPARE(file.readString(QStringLiteral("Config"), QStringLiteral("Path"), {}),
             QStringLiteral("/x/"));
    QCOMPARE(file.readString(QStringLiteral("Directories"), QStringLiteral("History0"), {}),
             QStringLiteral("/one"));
    QCOMPARE(file.readString(QStringLiteral("Directories"), QStringLiteral("History14"), {}),
             QStringLiteral("/two"));
    QCOMPARE(file.readString(QStringLiteral("Directories"), QStringLiteral("History15"), {}),
             QString());
    QCOMPARE(file.readString(QStringLiteral("Directories"), QStringLiteral("Fileview"), {}),
             QStringLiteral("0"));

    TShellDirDialog again;
    again.LoadHistory(ini, QStringLiteral("Directories"));
    QCOMPARE(ChooserProbe(again).cbxSelectedDir()->count(), 15);
    QCOMPARE(ChooserProbe(again).cbxSelectedDir()->itemText(14), QStringLiteral("/two"));
    QVERIFY(!ChooserProbe(again).cbxFiles()->isChecked());
}

void TestShellDirDialog::refusedWriteAtDestructionIsReported() {
    const QString dir = tmp->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(dir));
    const QString ini = dir + QStringLiteral("/mosaikon.ini");
    QVERIFY(writeLines(ini, {QStringLiteral("[Directories]"), QStringLiteral("History0=/one")}));
    dlg->LoadHistory(ini, QStringLiteral("Directories"));
    probe().AddToHistory(QStringLiteral("/two"));
    ModalWatcher watcher;
    {
        ReadOnlyFolder guard(dir);
        if (!guard.engaged())
            QSKIP("the folder cannot be made read-only here");
        dlg.reset(); // the dialog's destruction still finishes
    }
    // The confirmed folders are lost: the user is told so.
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).text,
             QStringLiteral("In %1 kann nicht geschrieben werden.").arg(ini));
    QCOMPARE(readLines(ini), (QStringList{"[Directories]", "History0=/one"}));
}

void TestShellDirDialog::folderTheFileCannotHoldIsLeftOut() {
    const QString ini = tmp->filePath(QStringLiteral("mosaikon.ini"));
    QVERIFY(writeLines(ini, {QStringLiteral("[Directories]"), QStringLiteral("History0=/one"),
                             QStringLiteral("History1=/two")}));
    dlg->LoadHistory(ini, QStringLiteral("Directories"));
    probe().AddToHistory(QStringLiteral("/two\nlines"));
    probe().AddToHistory(QStringLiteral("/three"));
    ModalWatcher watcher;
    dlg.reset();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).text,
             QStringLiteral("Der Eintrag \"/two\\nlines\" in [Directories] kann nicht in %1 "
                            "gespeichert werden: er enthält einen Zeilenumbruch.")
                 .arg(ini));
    QCOMPARE(readLines(ini), (QStringList{"[Directories]", "History0=/one", "History1=/two",
                                          "History2=/three", "Fileview=0"}));
}

void TestShellDirDialog::fileListSwitch() {
    QVERIFY(QFile(vol + QStringLiteral("/a/zz.bmp")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(vol + QStringLiteral("/a/.hidden.bmp")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(vol + QStringLiteral("/a/Mid.txt")).open(QIODevice::WriteOnly));
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    QCOMPARE(probe().ShellListView()->folder(), vol + QStringLiteral("/a"));

    probe().cbxFiles()->click();
    QVERIFY(probe().ShellListView()->isVisibleTo(dlg.get()));
    QCOMPARE(dlg->width(), 646);
    const QAbstractItemModel *files = probe().ShellListView()->model();
    const QModelIndex root = probe().ShellListView()->rootIndex();
    QTRY_COMPARE(files->rowCount(root), 3);
    QStringList names;
    for (int row = 0; row < 3; ++row)
        names << files->index(row, 0, root).data().toString();
    QCOMPARE(names, (QStringList{".hidden.bmp", "Mid.txt", "zz.bmp"}));
    QCOMPARE(files->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(files->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Größe"));

    // Backspace shows the parent folder in the list; the tree keeps its folder.
    QTest::keyClick(probe().ShellListView(), Qt::Key_Backspace);
    QCOMPARE(probe().ShellListView()->folder(), vol);
    QCOMPARE(probe().ShellTreeView()->path(), vol + QStringLiteral("/a"));

    probe().cbxFiles()->click();
    QVERIFY(probe().ShellListView()->isHidden());
    QCOMPARE(dlg->width(), 408);
}

void TestShellDirDialog::fileListShowsNoFolderAfterGoingDownAndUp() {
    QVERIFY(QFile(vol + QStringLiteral("/a/top.txt")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(vol + QStringLiteral("/a/b/inner.txt")).open(QIODevice::WriteOnly));
    probe().cbxFiles()->setChecked(true);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    const QAbstractItemModel *files = probe().ShellListView()->model();
    const auto names = [files] {
        QStringList shown;
        for (int row = 0; row < files->rowCount(); ++row)
            shown << files->index(row, 0).data().toString();
        return shown;
    };
    for (const char *folder : {"/a", "/a/b", "/a"})
        probe().ShellTreeView()->setPath(vol + QLatin1String(folder));
    QTRY_COMPARE(names(), QStringList{QStringLiteral("top.txt")});
    // Once more the other way round, after each listing has arrived.
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
    QTRY_COMPARE(names(), QStringList{QStringLiteral("inner.txt")});
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    QTRY_COMPARE(names(), QStringList{QStringLiteral("top.txt")});
}

void TestShellDirDialog::refusedRenameClosesTheEditor_data() {
    QTest::addColumn<QString>("view"); // the folder tree or the file list
    QTest::addColumn<QString>("taken");
    QTest::newRow("folder tree") << "ShellTreeView"
                                 << "taken";
    QTest::newRow("file list") << "ShellListView"
                               << "taken.txt";
}

void TestShellDirDialog::refusedRenameClosesTheEditor() {
    QFETCH(QString, view);
    QFETCH(QString, taken);
    QVERIFY(QDir().mkdir(vol + QStringLiteral("/a/b/taken")));
    QVERIFY(QFile(vol + QStringLiteral("/a/b/taken.txt")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(vol + QStringLiteral("/a/b/mine.txt")).open(QIODevice::WriteOnly));
    probe().cbxFiles()->setChecked(true);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    showActive();
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    auto *itemView = dlg->findChild<QAbstractItemView *>(view);
    QVERIFY(itemView);
    QModelIndex item = probe().ShellTreeView()->currentIndex();
    if (itemView == probe().ShellListView()) {
        probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
        const QAbstractItemModel *files = itemView->model();
        QTRY_COMPARE(files->rowCount(), 2);
        item = files->index(0, 0);
    }
    const QString name = item.data().toString();
    itemView->setFocus();
    itemView->setCurrentIndex(item);
    itemView->edit(item);
    const auto editors = itemView->viewport()->findChildren<QLineEdit *>();
    QCOMPARE(editors.size(), 1);
    QPointer<QLineEdit> editor = editors[0];
    editor->setText(taken);

    ModalWatcher watcher;
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).text,
             QStringLiteral("Umbenennen nach %1 ist fehlgeschlagen.").arg(taken));
    // The editor is gone, the item shows its real name, and nothing was renamed.
    QTRY_VERIFY(!editor || !editor->isVisible());
    QCOMPARE(item.data().toString(), name);
    QVERIFY(QFileInfo::exists(itemView == probe().ShellListView()
                                  ? vol + QStringLiteral("/a/b/") + name
                                  : vol + QStringLiteral("/a/b/c")));
    QCOMPARE(watcher.seen().size(), 1);
}

void TestShellDirDialog::changeFillsFieldAndOk_data() {
    QTest::addColumn<Root>("root");
    QTest::addColumn<QString>("path"); // empty: the root node
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::newRow("folder") << Root::MyComputer << "<vol>/a/b"
                            << "<vol>/a/b" << true;
    QTest::newRow("volume") << Root::MyComputer << "<vol>"
                            << "<vol>" << true;
    QTest::newRow("computer") << Root::MyComputer << ""
                              << "Arbeitsplatz" << false;
    QTest::newRow("network node") << Root::Network << ""
                                  << "Netzwerk" << false;
    QTest::newRow("desktop") << Root::Desktop << ""
                             << "Desktop" << false;
    QTest::newRow("network folder") << Root::Network << "<net>/dir"
                                    << "<net>/dir" << true;
    // Outside the root nothing is selected: OK off, the field as the root node left it.
    QTest::newRow("outside the root") << Root::Network << "<vol>/a"
                                      << "Netzwerk" << false;
}

void TestShellDirDialog::changeFillsFieldAndOk() {
    QFETCH(Root, root);
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(bool, ok);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    showActive();
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), vol + QStringLiteral("/a/b"));
    probe().ShellTreeView()->setRoot(root);
    if (!path.isEmpty())
        probe().ShellTreeView()->setPath(expand(path));
    else
        probe().ShellTreeView()->setCurrentIndex(
            probe().ShellTreeView()->shellNamespace()->rootIndex());
    QCOMPARE(probe().cbxSelectedDir()->currentText(), expand(field));
    QCOMPARE(probe().btbOK()->isEnabled(), ok);
}

void TestShellDirDialog::networkPlaceGivesLinkTarget_data() {
    QTest::addColumn<QByteArray>("link"); // "shortcut", "symlink", "folder", or the bytes
    QTest::addColumn<QString>("field");
    QTest::newRow("shortcut") << QByteArray("shortcut") << R"(\\FILSRV01\ISO\HOME.PDF)";
    QTest::newRow("symbolic link") << QByteArray("symlink") << "<net>/dir";
    QTest::newRow("unreadable") << QByteArray("not a shortcut") << "";
    QTest::newRow("a folder of that name") << QByteArray("folder") << "<net>/place";
}

void TestShellDirDialog::networkPlaceGivesLinkTarget() {
    QFETCH(QByteArray, link);
    QFETCH(QString, field);
    const QString file = net + QStringLiteral("/place/target.lnk");
    if (link != "shortcut") {
        QVERIFY(QFile::remove(file));
        if (link == "symlink")
            QVERIFY(QFile::link(net + QStringLiteral("/dir"), file));
        else if (link == "folder")
            QVERIFY(QDir().mkdir(file));
        else
            QVERIFY(writeBytes(file, link));
    }
    probe().ShellTreeView()->setRoot(Root::Network);
    showActive();
    probe().ShellTreeView()->setPath(net + QStringLiteral("/place"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), expand(field));
    QVERIFY(probe().btbOK()->isEnabled());

    // Under another root the folder is taken as it is.
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(net + QStringLiteral("/place"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), net + QStringLiteral("/place"));
}

void TestShellDirDialog::changeIgnoredWhileNotActive() {
    probe().cbxSelectedDir()->setEditText(QStringLiteral("/before"));
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    QVERIFY(probe().btbOK()->isEnabled());
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), QStringLiteral("/before"));
    QVERIFY(probe().btbOK()->isEnabled());

    // OK keeps the state a run left until the next selection of a run.
    showActive();
    probe().ShellTreeView()->setCurrentIndex(
        probe().ShellTreeView()->shellNamespace()->rootIndex());
    QVERIFY(!probe().btbOK()->isEnabled());
    dlg->hide();
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    QVERIFY(!probe().btbOK()->isEnabled());
    QCOMPARE(probe().cbxSelectedDir()->currentText(), QStringLiteral("Arbeitsplatz"));
}

void TestShellDirDialog::rootButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key"); // Alt with it, from the tree; 0: a click
    QTest::addColumn<Root>("root");
    QTest::addColumn<QString>("field");
    QTest::newRow("Desktop") << "spbDesktop" << 0 << Root::Desktop << "Desktop";
    QTest::newRow("Eigene Dateien") << "spbMyFiles" << 0 << Root::Personal << "<docs>";
    QTest::newRow("Arbeitsplatz") << "spbComputer" << 0 << Root::MyComputer << "Arbeitsplatz";
    QTest::newRow("Netzwerk") << "spbNetwork" << 0 << Root::Network << "Netzwerk";
    QTest::newRow("Alt+D") << "spbDesktop" << int(Qt::Key_D) << Root::Desktop << "Desktop";
    QTest::newRow("Alt+E") << "spbMyFiles" << int(Qt::Key_E) << Root::Personal << "<docs>";
    QTest::newRow("Alt+A") << "spbComputer" << int(Qt::Key_A) << Root::MyComputer << "Arbeitsplatz";
    QTest::newRow("Alt+N") << "spbNetwork" << int(Qt::Key_N) << Root::Network << "Netzwerk";
}

void TestShellDirDialog::rootButtons() {
    QFETCH(QString, button);
    QFETCH(Root, root);
    QFETCH(QString, field);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    if (root == Root::MyComputer)
        probe().ShellTreeView()->setRoot(Root::Network);
    showActive();
    QFETCH(int, key);
    auto *b = dlg->findChild<TSpeedButton *>(button);
    QVERIFY(b);
    if (key == 0) {
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        QCOMPARE(QApplication::focusWidget(), probe().ShellTreeView());
        QTest::keyClick(probe().ShellTreeView(), Qt::Key(key), Qt::AltModifier);
    }
    QTRY_COMPARE(probe().ShellTreeView()->root(), root);
    QCOMPARE(probe().ShellTreeView()->currentIndex(),
             probe().ShellTreeView()->shellNamespace()->rootIndex());
    QCOMPARE(probe().cbxSelectedDir()->currentText(), expand(field));
}

void TestShellDirDialog::up_data() {
    QTest::addColumn<Root>("root");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Root>("rootAfter");
    QTest::addColumn<QString>("selected");
    QTest::newRow("one level") << Root::MyComputer << "<vol>/a/b" << Root::MyComputer << "<vol>/a";
    QTest::newRow("trailing delimiter: the same folder")
        << Root::MyComputer << "<vol>/a/b/" << Root::MyComputer << "<vol>/a/b";
    QTest::newRow("top level to the root volume")
        << Root::Network << "/<first>" << Root::MyComputer << "/";
    QTest::newRow("the root volume again") << Root::Network << "/" << Root::MyComputer << "/";
    QTest::newRow("network share") << Root::Network << "<net>/dir" << Root::Network << "<net>";
    QTest::newRow("no delimiter") << Root::MyComputer << "Arbeitsplatz" << Root::MyComputer
                                  << "<vol>/a/b";
    QTest::newRow("outside the root") << Root::Network << "<vol>/a/b" << Root::Network << "";
}

void TestShellDirDialog::up() {
    QFETCH(Root, root);
    QFETCH(QString, field);
    QFETCH(Root, rootAfter);
    QFETCH(QString, selected);
    const QString first = tmp->path().section(u'/', 1, 1);
    field = expand(field).replace(QStringLiteral("<first>"), first);

    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
    probe().ShellTreeView()->setRoot(root);
    if (root == Root::Network)
        probe().ShellTreeView()->setPath(net);
    showActive();
    if (root == Root::MyComputer)
        probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
    probe().cbxSelectedDir()->setFocus();
    probe().cbxSelectedDir()->setEditText(field);
    probe().spbUp()->click();
    QCOMPARE(probe().ShellTreeView()->root(), rootAfter);
    QCOMPARE(probe().ShellTreeView()->path(), expand(selected));
    QVERIFY(probe().ShellTreeView()->hasFocus());
}

// Up and New folder by the desktop's keys, from the tree and from the folder field; the
// menu keys open the menu of the tree's selected folder and of the list's current file,
// wherever the mouse is.
void TestShellDirDialog::upNewAndMenusByKey_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Alt+Up in the tree")
        << "tree" << int(Qt::Key_Up) << int(Qt::AltModifier) << "<vol>/a/b";
    QTest::newRow("Alt+Up in the folder field")
        << "field" << int(Qt::Key_Up) << int(Qt::AltModifier) << "<vol>/a/b";
    QTest::newRow("Ctrl+Shift+N") << "tree" << int(Qt::Key_N)
                                  << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << "Neues Unterverzeichnis:";
    QTest::newRow("Shift+F10 in the tree")
        << "tree" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "c";
    QTest::newRow("Shift+F10 in the list")
        << "list" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "zz.bmp";
    QTest::newRow("Menu in the list") << "list" << int(Qt::Key_Menu) << 0 << "zz.bmp";
}

void TestShellDirDialog::upNewAndMenusByKey() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    QVERIFY(QFile(vol + QStringLiteral("/a/b/c/zz.bmp")).open(QIODevice::WriteOnly));
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    if (from == u"list")
        probe().cbxFiles()->click();
    probe().cbxSelectedDir()->setEditText(vol + QStringLiteral("/a/b/c"));
    showActive();
    QWidget *target = probe().ShellTreeView();
    if (from == u"field") {
        target = probe().cbxSelectedDir();
    } else if (from == u"list") {
        target = probe().ShellListView();
        const QAbstractItemModel *files = probe().ShellListView()->model();
        const QModelIndex root = probe().ShellListView()->rootIndex();
        QTRY_COMPARE(files->rowCount(root), 1);
        probe().ShellListView()->setCurrentIndex(files->index(0, 0, root));
    }
    target->setFocus();
    // The mouse rests elsewhere: on the tree's root.
    QTest::mouseMove(probe().ShellTreeView()->viewport(),
                     probe()
                         .ShellTreeView()
                         ->visualRect(probe().ShellTreeView()->model()->index(0, 0))
                         .center());
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (key == Qt::Key_F10 || key == Qt::Key_Menu) {
        // "Umbenennen" opens the editor on the item the menu is for.
        QVERIFY(PopupMenu(QStringLiteral("Umbenennen")).openByKey(target, key, mods));
        auto *view = qobject_cast<QAbstractItemView *>(target);
        const auto editors = view->viewport()->findChildren<QLineEdit *>();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors[0]->text(), effect);
    } else if (key == Qt::Key_N) {
        ModalWatcher watcher;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        QTRY_COMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().text, effect);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        QTRY_COMPARE(probe().ShellTreeView()->path(), expand(effect));
        QCOMPARE(QApplication::focusWidget(), probe().ShellTreeView());
    }
}

void TestShellDirDialog::upWithRelativeTextRaises() {
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol);
    probe().cbxSelectedDir()->setEditText(QStringLiteral("abc/def"));
    try {
        probe().spbUpClick();
        QFAIL("no error raised");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Fehler beim Festlegen des Pfades: \"abc\""));
    }
    QCOMPARE(probe().ShellTreeView()->path(), vol);
}

void TestShellDirDialog::newFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");
    QTest::newRow("nested") << "x/y/z"
                            << "<vol>/a/x/y/z";
    QTest::newRow("empty name: the folder itself") << ""
                                                   << "<vol>/a";
    QTest::newRow("existing") << "b"
                              << "<vol>/a/b";
}

void TestShellDirDialog::newFolder() {
    QFETCH(QString, name);
    QFETCH(QString, selected);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    showActive();
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        QVERIFY(input);
        QCOMPARE(input->findChild<QLineEdit *>()->maxLength(), 255);
        QVERIFY(input->textValue().isEmpty());
        input->setTextValue(name);
        input->accept();
    });
    probe().spbNew()->click();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, vol + QStringLiteral("/a"));
    QCOMPARE(watcher.seen().at(0).text, QStringLiteral("Neues Unterverzeichnis:"));
    QVERIFY(QFileInfo(expand(selected)).isDir());
    QCOMPARE(probe().ShellTreeView()->path(), expand(selected));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), expand(selected));
    // The window is active again only when the window system says so; its focus is the tree.
    QCOMPARE(dlg->focusWidget(), probe().ShellTreeView());
}

void TestShellDirDialog::newFolderRefused_data() {
    QTest::addColumn<QString>("selected"); // "computer": the computer node
    QTest::addColumn<QString>("shown");
    QTest::newRow("read-only parent") << "<vol>/a"
                                      << "<vol>/a/neu";
    QTest::newRow("virtual folder") << "computer"
                                    << "Arbeitsplatz/neu";
    QTest::newRow("nothing selected") << ""
                                      << "neu";
}

void TestShellDirDialog::newFolderRefused() {
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    QDir::setCurrent(tmp->path());
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    std::unique_ptr<ReadOnlyFolder> guard;
    if (selected == QLatin1String("computer")) {
        probe().ShellTreeView()->setCurrentIndex(
            probe().ShellTreeView()->shellNamespace()->rootIndex());
    } else if (selected.isEmpty()) {
        probe().ShellTreeView()->setRoot(Root::Network);
        probe().ShellTreeView()->setPath(vol);
    } else {
        guard = std::make_unique<ReadOnlyFolder>(vol + QStringLiteral("/a"));
        if (!guard->engaged())
            QSKIP("the folder cannot be made read-only here");
    }
    const QString pathBefore = probe().ShellTreeView()->path();
    ModalWatcher watcher;
    watcher.setAnswer([&](QWidget *d) {
        if (auto *input = qobject_cast<QInputDialog *>(d)) {
            input->setTextValue(QStringLiteral("neu"));
            input->accept();
        } else {
            d->close();
        }
    });
    probe().spbNewClick();
    QCOMPARE(watcher.seen().size(), 2);
    const ModalWatcher::Seen &box = watcher.seen().at(1);
    QCOMPARE(box.title, QStringLiteral("Fehler"));
    QCOMPARE(box.text, expand(QStringLiteral("Verzeichnis: %1\nkonnte nicht erstellt werden!"))
                           .arg(expand(shown)));
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(probe().ShellTreeView()->path(), pathBefore);
    // Nothing was made anywhere, the working folder included.
    QVERIFY(!QFileInfo::exists(vol + QStringLiteral("/a/neu")));
    QVERIFY(!QFileInfo::exists(tmp->filePath(QStringLiteral("Arbeitsplatz"))));
    QVERIFY(!QFileInfo::exists(tmp->filePath(QStringLiteral("neu"))));
}

void TestShellDirDialog::f5RefreshesSelectedFolder_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("F5") << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+F5") << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+F5") << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+F5") << int(Qt::AltModifier) << false;
}

void TestShellDirDialog::f5RefreshesSelectedFolder() {
    QFETCH(int, modifiers);
    QFETCH(bool, refreshed);
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b"));
    showActive();
    // Read but collapsed, so that no watcher sees the change: only F5 can.
    const QModelIndex b = probe().ShellTreeView()->currentIndex();
    ShellNamespace *model = probe().ShellTreeView()->shellNamespace();
    probe().ShellTreeView()->expand(b);
    probe().ShellTreeView()->collapse(b);
    QVERIFY(waitForChildren(*model, b));
    QCOMPARE(model->rowCount(b), 1);
    QVERIFY(QDir().mkdir(vol + QStringLiteral("/a/b/new")));
    // The form sees the key first, whichever control has the focus.
    QTest::keyClick(probe().cbxSelectedDir(), Qt::Key_F5, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(model->isReading(b), refreshed);
    QVERIFY(waitForChildren(*model, b));
    QCOMPARE(model->rowCount(b), refreshed ? 2 : 1);
    // Every press counts, not only the first one a control receives.
    QVERIFY(QDir().mkdir(vol + QStringLiteral("/a/b/newer")));
    QTest::keyClick(probe().cbxSelectedDir(), Qt::Key_F5, Qt::KeyboardModifiers(modifiers));
    QVERIFY(waitForChildren(*model, b));
    QCOMPARE(model->rowCount(b), refreshed ? 3 : 1);
}

void TestShellDirDialog::watcherShowsChangesWithoutF5() {
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    showActive();
    ShellNamespace *model = probe().ShellTreeView()->shellNamespace();
    const QPersistentModelIndex a =
        model->index(0, 0, probe().ShellTreeView()->currentIndex().parent().parent().parent());
    QVERIFY(probe().ShellTreeView()->isExpanded(a));
    QVERIFY(waitForChildren(*model, a));
    QCOMPARE(model->rowCount(a), 1);
    QVERIFY(QDir().mkdir(vol + QStringLiteral("/a/other")));
    QTRY_COMPARE(model->rowCount(a), 2);

    // The selected folder goes away behind the tree's back: its node goes with it.
    QVERIFY(QDir(vol + QStringLiteral("/a/b")).removeRecursively());
    QTRY_COMPARE(model->rowCount(a), 1);
    QCOMPARE(model->index(0, 0, a).data().toString(), QStringLiteral("other"));
    QVERIFY(!probe().ShellTreeView()->path().startsWith(vol + QStringLiteral("/a/b")));
}

void TestShellDirDialog::rightClickSelectsFolderUnderMouse() {
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    showActive();
    const QModelIndex b = probe().ShellTreeView()->currentIndex().parent();
    const QRect r = probe().ShellTreeView()->visualRect(b);
    QVERIFY(r.isValid());
    QTest::mouseClick(probe().ShellTreeView()->viewport(), Qt::RightButton, Qt::NoModifier,
                      r.center());
    QCOMPARE(probe().ShellTreeView()->path(), vol + QStringLiteral("/a/b"));
    QCOMPARE(probe().cbxSelectedDir()->currentText(), vol + QStringLiteral("/a/b"));
}

void TestShellDirDialog::menuKeyActsOnSelectedFolder() {
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a/b/c"));
    showActive();
    const QModelIndex c = probe().ShellTreeView()->currentIndex();
    const QModelIndex b = c.parent();
    // The mouse rests on another folder; the menu key opens the menu for the selected one.
    // Answered from the menu's own event loop, which runs once the menu is open.
    QTimer::singleShot(0, this, [] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Down); // open in the file manager
            QTest::keyClick(menu, Qt::Key_Down); // rename
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    const QPoint overB = probe().ShellTreeView()->visualRect(b).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, overB,
                              probe().ShellTreeView()->viewport()->mapToGlobal(overB));
    QApplication::sendEvent(probe().ShellTreeView()->viewport(), &menuKey);
    const auto editors = probe().ShellTreeView()->viewport()->findChildren<QLineEdit *>();
    QCOMPARE(editors.size(), 1);
    QVERIFY(probe().ShellTreeView()->visualRect(c).intersects(editors[0]->geometry()));
    QCOMPARE(editors[0]->text(), QStringLiteral("c"));
}

// A file opened from the list, or a folder from the tree's menu, that the desktop cannot
// open shows the error box with the reason.
void TestShellDirDialog::failedOpenIsReported_data() {
    QTest::addColumn<bool>("fromTheList");            // else the tree's "Im Dateimanager öffnen"
    QTest::addColumn<std::optional<int>>("exitCode"); // the opener's; none: no opener
    QTest::addColumn<QString>("shown");
    QTest::newRow("file list, no program for the type")
        << true << std::optional(3)
        << "<vol>/a/zz.bmp kann nicht geöffnet werden. Für den Dateityp image/bmp ist kein "
           "Programm eingerichtet.";
    QTest::newRow("file list, no opener")
        << true << std::optional<int>()
        << "<vol>/a/zz.bmp kann nicht geöffnet werden. Das Programm xdg-open wurde nicht "
           "gefunden.";
    QTest::newRow("tree, no program for folders")
        << false << std::optional(3)
        << "<vol>/a kann nicht geöffnet werden. Für den Dateityp inode/directory ist kein "
           "Programm eingerichtet.";
}

void TestShellDirDialog::failedOpenIsReported() {
    QFETCH(bool, fromTheList);
    QFETCH(std::optional<int>, exitCode);
    QFETCH(QString, shown);
    QVERIFY(QFile(vol + QStringLiteral("/a/zz.bmp")).open(QIODevice::WriteOnly));
    probe().ShellTreeView()->setRoot(Root::MyComputer);
    probe().ShellTreeView()->setPath(vol + QStringLiteral("/a"));
    probe().cbxFiles()->click();
    showActive();
    ModalWatcher watcher;
    const FakeOpener opener(exitCode);
    if (fromTheList) {
        const QAbstractItemModel *files = probe().ShellListView()->model();
        const QModelIndex root = probe().ShellListView()->rootIndex();
        QTRY_COMPARE(files->rowCount(root), 1);
        probe().ShellListView()->setCurrentIndex(files->index(0, 0, root));
        QTest::keyClick(probe().ShellListView(), Qt::Key_Return);
    } else {
        const QRect r =
            probe().ShellTreeView()->visualRect(probe().ShellTreeView()->currentIndex());
        QVERIFY(PopupMenu(QStringLiteral("Im Dateimanager öffnen"))
                    .openOn(probe().ShellTreeView()->viewport(), r.center()));
    }
    QTRY_COMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().first().icon, int(QMessageBox::Critical));
    QCOMPARE(watcher.seen().first().text, expand(shown));
}

void TestShellDirDialog::emptyListShowsPlainField() {
    const auto arrowWidth = [this] {
        QStyleOptionComboBox opt;
        opt.initFrom(probe().cbxSelectedDir());
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        return probe()
            .cbxSelectedDir()
            ->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow,
                             probe().cbxSelectedDir())
            .width();
    };
    probe().cbxSelectedDir()->clear();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QCOMPARE(arrowWidth(), 0);
    dlg->hide();
    probe().AddToHistory(QStringLiteral("/remembered"));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QVERIFY(arrowWidth() > 0);

    // The drop-down part looks as in a chooser that remembered a folder from the start.
    const auto arrowPicture = [](QComboBox *box) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const QRect arrow =
            box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
        return box->grab(arrow).toImage();
    };
    TShellDirDialog filled;
    ChooserProbe(filled).AddToHistory(QStringLiteral("/remembered"));
    filled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filled));
    QCOMPARE(arrowPicture(probe().cbxSelectedDir()),
             arrowPicture(ChooserProbe(filled).cbxSelectedDir()));
}

QTEST_MAIN(TestShellDirDialog)
#include "tst_shelldirdlg.moc"
