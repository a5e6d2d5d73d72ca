// The history combo box: what leaving it adds, typing completion, the drop-down's closing,
// and the section it reads when bound and writes when destroyed.
#include "controls/HListBox.h"
#include "controls/SpeedButton.h"
#include "support/ModalWatcher.h"
#include "support/ReadOnlyFolder.h"
#include "support/TextFiles.h"
#include "widgets/BitBtn.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The fixtures below write the header out as [History]; a change here has to be made there too.
const QString Section = QStringLiteral("History");

// How the focus leaves the box.
enum class Leave {
    TabKey,
    BacktabKey,
    BitmapButtonClick,
    SpeedButtonClick,
    SetFocus,
    OtherWindow,
    DropDownOpened
};

// A shown window with the box and two controls beside it.
struct Window {
    // Declared first, because the controls are created with it as their parent. It also destroys
    // them, so the plain pointers below are not deleted by hand.
    QWidget widget;
    THistoryCombo *combo = new THistoryCombo(&widget);
    TBitBtn *bitButton = new TBitBtn(&widget);
    TSpeedButton *speedButton = new TSpeedButton(&widget);

    Window() {
        combo->setGeometry(10, 10, 200, 22);
        bitButton->setGeometry(10, 40, 26, 26);
        speedButton->setGeometry(40, 40, 26, 26);
        widget.resize(240, 80);
    }

    // Returns a bool instead of checking by itself, so that the test method can wrap it in QVERIFY
    // and stop there.
    bool showFocused() {
        widget.show();
        widget.activateWindow();
        // Only an active window has a focus widget; without the wait the checks on the focus would
        // depend on the window system's speed.
        if (!QTest::qWaitForWindowActive(&widget))
            return false;
        combo->setFocus();
        // The box itself is expected here, not its line edit, since an editable QComboBox is the
        // focus proxy of its line edit.
        return QApplication::focusWidget() == combo;
    }
};

// Sends the keys one by one, so that completion can act between them. "/ho\b" becomes three typed
// characters and then a press of the Backspace key.
void typeKeys(QWidget *target, const QString &keys) {
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(c));
    }
}

// Reads what the drop-down shows. The tests compare it with History().strings() where the box and
// its list have to agree.
QStringList itemsOf(const QComboBox &box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

// Runs the box as the user meets it, in a shown window with real key and mouse events, and also
// without a window where only its list and its section matter. The ini files lie in one temporary
// folder.
class TestHistoryCombo : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so its contents pass from one test to the next; init()
    // clears away test.ini only.
    QTemporaryDir dir;

    QString iniPath() const { return dir.filePath(QStringLiteral("test.ini")); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no row meets the test.ini
    // of another.
    void init() { QFile::remove(iniPath()); }

    void shouldHaveDefaultValues() {
        const THistoryCombo box;
        QVERIFY(box.AutoUpdate());
        QCOMPARE(box.MaxItems(), 15);
        QCOMPARE(box.IniFileName(), QString());
        QCOMPARE(box.IniSection(), QString());
        QVERIFY(!box.EraseSection());
        QVERIFY(box.isEditable());
        // With NoInsert, QComboBox does not add the text by itself when Enter is pressed.
        QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.History().count(), 0);
    }

    // Rows differ in how the box is left and whether that counts as leaving. Two ways of moving on
    // by mouse differ in one point: a bitmap button takes the focus, a speed button does not.
    void leavingAddsText_data() {
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("autoUpdate");
        QTest::addColumn<QStringList>("items");

        // Newest first: the text just left stands above the older entry.
        const QStringList added{u"/typed/"_qs, u"/old/"_qs};
        const QStringList unchanged{u"/old/"_qs};
        QTest::newRow("Tab") << Leave::TabKey << u"/typed/"_qs << true << added;
        QTest::newRow("Shift+Tab") << Leave::BacktabKey << u"/typed/"_qs << true << added;
        QTest::newRow("click on a bitmap button")
            << Leave::BitmapButtonClick << u"/typed/"_qs << true << added;
        QTest::newRow("focus set by the program")
            << Leave::SetFocus << u"/typed/"_qs << true << added;
        QTest::newRow("click on a speed button")
            << Leave::SpeedButtonClick << u"/typed/"_qs << true << unchanged;
        // The box does lose the focus here, but to another window, and that adds nothing.
        QTest::newRow("another window activated")
            << Leave::OtherWindow << u"/typed/"_qs << true << unchanged;
        QTest::newRow("own drop-down opened")
            << Leave::DropDownOpened << u"/typed/"_qs << true << unchanged;
        QTest::newRow("empty text") << Leave::TabKey << QString() << true << unchanged;
        QTest::newRow("AutoUpdate off") << Leave::TabKey << u"/typed/"_qs << false << unchanged;
        // Equal but for letter case, the new spelling replaces the old one, and the list still has
        // one entry.
        QTest::newRow("known text in another case moves up")
            << Leave::TabKey << u"/OLD/"_qs << true << QStringList{u"/OLD/"_qs};
    }

    void leavingAddsText() {
        QFETCH(Leave, leave);
        QFETCH(QString, typed);
        QFETCH(bool, autoUpdate);
        QFETCH(QStringList, items);

        Window w;
        w.combo->setAutoUpdate(autoUpdate);
        w.combo->AddEntry(u"/old/"_qs);
        QVERIFY(w.showFocused());
        // Typing has to start in an empty box, or the keys would join what stands there.
        w.combo->setEditText(QString());
        QTest::keyClicks(w.combo, typed);
        // Completion is at work here too: "/" brings up "/old/", and the "t" replaces the
        // completed rest. This makes sure that the text to be added is the one typed.
        QCOMPARE(w.combo->currentText(), typed);

        // Stands outside the switch so that the other window still exists when the results are
        // compared.
        QWidget other;
        switch (leave) {
        case Leave::TabKey:
            QTest::keyClick(w.combo, Qt::Key_Tab);
            break;
        case Leave::BacktabKey:
            // Sent together with Shift, as a keyboard sends it.
            QTest::keyClick(w.combo, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Leave::BitmapButtonClick:
            QTest::mouseClick(w.bitButton, Qt::LeftButton);
            // Proves that the click moved the focus; otherwise the row would not test leaving at
            // all.
            QCOMPARE(QApplication::focusWidget(), w.bitButton);
            break;
        case Leave::SpeedButtonClick:
            QTest::mouseClick(w.speedButton, Qt::LeftButton);
            // The opposite of the bitmap button: the focus has to stay, which is why nothing is
            // added.
            QCOMPARE(QApplication::focusWidget(), w.combo);
            break;
        case Leave::SetFocus:
            w.bitButton->setFocus();
            break;
        case Leave::OtherWindow:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!w.combo->hasFocus());
            break;
        case Leave::DropDownOpened:
            w.combo->showPopup();
            // The list may take a moment to appear, so this polls instead of checking once.
            QTRY_VERIFY(w.combo->view()->isVisible());
            break;
        }
        // The drop-down and the history behind it have to change together, and refilling the items
        // must leave the text in the box alone.
        QCOMPARE(itemsOf(*w.combo), items);
        QCOMPARE(w.combo->History().strings(), items);
        QCOMPARE(w.combo->currentText(), typed);
    }

    // Each row types keys into a box that holds items and gives the resulting text, the selected
    // part of it and the current index, where -1 means no item.
    void completion_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("keys"); // "\b" is Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");

        // Two folders share the beginning "/home/bi" when case is ignored, so the rows can show
        // which one is picked and when the choice changes.
        const QStringList folders{u"/home/Bilder/"_qs, u"/home/bin/"_qs, u"/usr/"_qs};
        QTest::newRow("completes and selects the item")
            << folders << u"/h"_qs << u"/home/Bilder/"_qs << u"ome/Bilder/"_qs << 0;
        // Only the missing rest is taken from the item: "/HOME/BI" stays as typed and "lder/" is
        // added.
        QTest::newRow("letter case ignored, typed part kept")
            << folders << u"/HOME/BI"_qs << u"/HOME/BIlder/"_qs << u"lder/"_qs << 0;
        // Up to "/home/bi" the first item still fits; the "n" rules it out, and the second one
        // needs only its last "/".
        QTest::newRow("next letter narrows to a later item")
            << folders << u"/home/bin"_qs << u"/home/bin/"_qs << u"/"_qs << 1;
        QTest::newRow("whole item typed")
            << folders << u"/usr/"_qs << u"/usr/"_qs << QString() << 2;
        // "/usr/" made item 2 current, and the "x" does not undo that. The current index therefore
        // does not prove that the text equals the item.
        QTest::newRow("a letter that begins no item is typed, item stays")
            << folders << u"/usr/x"_qs << u"/usr/x"_qs << QString() << 2;
        QTest::newRow("no item begins so")
            << folders << u"opt/"_qs << u"opt/"_qs << QString() << -1;
        // "/ho" has grown to "/home/Bilder/" with the rest selected. Backspace takes only that
        // rest away, and the text must not be completed again at once, or it could never be
        // shortened.
        QTest::newRow("Backspace removes the completion and the item")
            << folders << u"/ho\b"_qs << u"/ho"_qs << QString() << -1;
        // With nothing selected the last character goes, and "/usr" is not completed back to
        // "/usr/".
        QTest::newRow("Backspace without a selection")
            << folders << u"/usr/\b"_qs << u"/usr"_qs << QString() << -1;
        QTest::newRow("typing on after Backspace completes again")
            << folders << u"/ho\bme/bi"_qs << u"/home/bilder/"_qs << u"lder/"_qs << 0;
        // Among items that fit equally well the first wins, which is the one added last.
        QTest::newRow("first of two equal beginnings")
            << QStringList{u"/b/two"_qs, u"/B/one"_qs} << u"/b/"_qs << u"/b/two"_qs << u"two"_qs
            << 0;
    }

    void completion() {
        QFETCH(QStringList, items);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, index);

        Window w;
        // AddEntry puts each entry on top, so they are added from last to first to end up in the
        // order of the row.
        for (auto it = items.crbegin(); it != items.crend(); ++it)
            w.combo->AddEntry(*it);
        QCOMPARE(itemsOf(*w.combo), items);
        QVERIFY(w.showFocused());

        typeKeys(w.combo, keys);
        QCOMPARE(w.combo->currentText(), text);
        QCOMPARE(w.combo->lineEdit()->selectedText(), selected);
        QCOMPARE(w.combo->currentIndex(), index);

        // The next letter replaces the completed rest.
        if (!selected.isEmpty()) {
            // No item has a "#" in it, so nothing is completed. In the first row 13 characters
            // less the 11 selected leave "/h", and the box shows "/h#".
            QTest::keyClicks(w.combo, u"#"_qs);
            QCOMPARE(w.combo->currentText(), text.left(text.size() - selected.size()) + u'#');
        }
    }

    // Keys can also reach the line edit directly, past the box's own key handling; completion and
    // Backspace have to work the same way there.
    void completionOfKeysSentToTheLineEdit() {
        Window w;
        w.combo->AddEntry(u"/home/Bilder/"_qs);
        w.combo->AddEntry(u"/usr/"_qs);
        QVERIFY(w.showFocused());
        typeKeys(w.combo->lineEdit(), u"/HO"_qs);
        QCOMPARE(w.combo->currentText(), u"/HOme/Bilder/"_qs);
        // "/usr/" was added last and has index 0, so the completed entry is the second.
        QCOMPARE(w.combo->currentIndex(), 1);
        typeKeys(w.combo->lineEdit(), u"\b"_qs);
        QCOMPARE(w.combo->currentText(), u"/HO"_qs);
        QCOMPARE(w.combo->currentIndex(), -1);
    }

    // From 1 to 100 is taken; 0 and 200 lie outside and leave the default of 15 as it was.
    void maxItems_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("maxItems");

        QTest::newRow("200 ignored") << 200 << 15;
        QTest::newRow("0 ignored") << 0 << 15;
        QTest::newRow("100 taken") << 100 << 100;
        QTest::newRow("3 taken") << 3 << 3;
    }

    void maxItems() {
        QFETCH(int, set);
        QFETCH(int, maxItems);

        THistoryCombo box;
        // Goes through the property by its name, the way a form sets it, not through the setter.
        box.setProperty("MaxItems", set);
        QCOMPARE(box.MaxItems(), maxItems);
        // 120 entries exceed even the largest bound, so the oldest are dropped in each row. With a
        // bound of 3, the entries 119, 118 and 117 are left.
        for (int i = 0; i < 120; ++i)
            box.AddEntry(QString::number(i));
        QCOMPARE(box.count(), maxItems);
        QCOMPARE(box.itemText(0), u"119"_qs);
    }

    void updateItemsKeepsTheText() {
        THistoryCombo box;
        box.AddEntry(u"/a/"_qs);
        box.AddEntry(u"/b/"_qs);
        // "/b/" went on top, so index 1 is the older entry.
        box.setCurrentIndex(1);
        QCOMPARE(box.currentText(), u"/a/"_qs);
        box.setEditText(u"/typed"_qs);

        // Adding an entry refills the items. What the user typed must survive that, and since it
        // is none of the items, no index may be current.
        box.AddEntry(u"/c/"_qs);
        QCOMPARE(box.currentText(), u"/typed"_qs);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(itemsOf(box), (QStringList{u"/c/"_qs, u"/b/"_qs, u"/a/"_qs}));

        // An empty box has to stay empty too: QComboBox makes the first item current by itself
        // when items are put into an empty list.
        box.setEditText(QString());
        box.UpdateItems();
        QCOMPARE(box.currentText(), QString());
    }

    void closeUp() {
        Window w;
        w.combo->AddEntry(u"/two/"_qs);
        w.combo->AddEntry(u"/one/"_qs);
        QVERIFY(w.showFocused());
        w.combo->setEditText(u"/typed"_qs);

        // Neither an index nor the -1 for no item, so it shows that the handler has not run yet.
        int indexAtCloseUp = -2;
        QSignalSpy spy(w.combo, &THistoryCombo::closeUp);
        connect(w.combo, &THistoryCombo::closeUp, &w.widget,
                [&] { indexAtCloseUp = w.combo->currentIndex(); });

        // Closing a list that is not open is no news.
        w.combo->hidePopup();
        // Gives a signal that comes late the chance to arrive before it is counted.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);

        // Chosen with the mouse: the choice is current when the news comes.
        w.combo->showPopup();
        QTRY_VERIFY(w.combo->view()->isVisible());
        QAbstractItemView *view = w.combo->view();
        // Row 1 is "/two/", because "/one/" was added after it. visualRect gives its place in the
        // coordinates of the viewport, so the click has to go there and not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(w.combo->model()->index(1, 0)).center());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(indexAtCloseUp, 1);
        QCOMPARE(w.combo->currentText(), u"/two/"_qs);

        // Closed with Escape: no choice.
        w.combo->showPopup();
        QTRY_VERIFY(w.combo->view()->isVisible());
        QTest::keyClick(w.combo->view(), Qt::Key_Escape);
        // The spy keeps counting from the choice above, so the second closing brings it to 2. The
        // index is still the one chosen then.
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(indexAtCloseUp, 1);
    }

    // The file on disk is the same in each row; what varies is whether the box is told the file
    // name, the section or both.
    void binding_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("loaded");

        const QStringList stored{u"/s0/"_qs, u"/s1/"_qs};
        QTest::newRow("bound") << u"test.ini"_qs << Section << stored;
        QTest::newRow("no section") << u"test.ini"_qs << QString() << QStringList{};
        QTest::newRow("no file") << QString() << Section << QStringList{};
    }

    // SetIniFile and the property route read only when both texts are given.
    void binding() {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QStringList, loaded);
        const QString path = file.isEmpty() ? QString() : dir.filePath(file);
        QVERIFY(writeLines(iniPath(), {u"[History]"_qs, u"History0=/s0/"_qs, u"History1=/s1/"_qs}));

        THistoryCombo byCall;
        // Set before binding, to show that loading fills the items but does not touch the text.
        byCall.setEditText(u"/shown"_qs);
        byCall.SetIniFile(path, section);
        QCOMPARE(itemsOf(byCall), loaded);
        QCOMPARE(byCall.currentText(), u"/shown"_qs);

        THistoryCombo byProperties;
        byProperties.setProperty("IniFileName", path);
        byProperties.setProperty("IniSection", section);
        // Setting the properties reads nothing yet, even with both given; the section is read when
        // Loaded() is called.
        QCOMPARE(byProperties.count(), 0);
        byProperties.Loaded();
        QCOMPARE(itemsOf(byProperties), loaded);
    }

    void destroyWrites_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("erase");
        QTest::addColumn<QStringList>("after");

        const QStringList before{u"[History]"_qs, u"History0=/s0/"_qs, u"History1=/s1/"_qs,
                                 u"History2=/s2/"_qs};
        // With room for two entries, "/s0/" and "/s1/" are read, and "/new/" pushes "/s1/" out.
        // Two keys are written, so History2 keeps its old line.
        QTest::newRow("keeps later keys") << Section << false
                                          << QStringList{u"[History]"_qs, u"History0=/new/"_qs,
                                                         u"History1=/s0/"_qs, u"History2=/s2/"_qs};
        // Here the section is emptied before writing, so History2 goes as well.
        QTest::newRow("EraseSection")
            << Section << true
            << QStringList{u"[History]"_qs, u"History0=/new/"_qs, u"History1=/s0/"_qs};
        QTest::newRow("unbound writes nothing") << QString() << false << before;
    }

    void destroyWrites() {
        QFETCH(QString, section);
        QFETCH(bool, erase);
        QFETCH(QStringList, after);

        QVERIFY(writeLines(iniPath(), {u"[History]"_qs, u"History0=/s0/"_qs, u"History1=/s1/"_qs,
                                       u"History2=/s2/"_qs}));
        {
            // The inner block matters: the box writes in its destructor, so the file may be read
            // only after the block has ended.
            THistoryCombo box;
            box.setEraseSection(erase);
            // Set before the binding, because the bound decides how many keys are read.
            box.setMaxItems(2);
            box.SetIniFile(iniPath(), Section);
            // Changes nothing where the row names the same section. An empty one unbinds the box
            // after it has loaded, so it has entries but no place to write them.
            box.setIniSection(section);
            box.AddEntry(u"/new/"_qs);
        }
        QCOMPARE(readLines(iniPath()), after);
    }

    void unboundBoxCreatesNoFile() {
        {
            THistoryCombo box;
            // A file name without a section leaves the box unbound, and its destruction must not
            // create the file.
            box.setIniFileName(iniPath());
            box.AddEntry(u"/a/"_qs);
        }
        QVERIFY(!QFile::exists(iniPath()));
    }

    // An error in the destructor cannot be passed on to a caller, so it has to be shown as a
    // message. The rows cover a file that cannot be written at all and a single entry that cannot
    // be stored.
    void refusedSaveOnDestructionIsReported_data() {
        QTest::addColumn<bool>("lockFolder"); // else an entry the file cannot hold
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");

        const QString folder = dir.filePath(u"locked"_qs);
        const QString path = folder + u"/test.ini"_qs;
        // The box holds the entry with the line break in this row too, but the refused file is the
        // one thing reported, and its old contents stay.
        QTest::newRow("folder refuses writes")
            << true << QStringList{u"[History]"_qs, u"History0=/s0/"_qs, u"History1=/s1/"_qs}
            << u"In %1 kann nicht geschrieben werden."_qs.arg(path);
        // Only the entry with a line break is left out; the entries after it move up.
        QTest::newRow("entry with a line break")
            << false
            << QStringList{u"[History]"_qs, u"History0=/new/"_qs, u"History1=/s0/"_qs,
                           u"History2=/s1/"_qs}
            << u"Der Eintrag \"/a\\nb/\" in [History] kann nicht in %1 gespeichert werden: "
               "er enthält einen Zeilenumbruch."_qs.arg(path);
    }

    void refusedSaveOnDestructionIsReported() {
        QFETCH(bool, lockFolder);
        QFETCH(QStringList, after);
        QFETCH(QString, message);

        const QString folder = dir.filePath(u"locked"_qs);
        // Succeeds as well when the folder is left from the row before.
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + u"/test.ini"_qs;
        QVERIFY(writeLines(path, {u"[History]"_qs, u"History0=/s0/"_qs, u"History1=/s1/"_qs}));

        // Has to exist before the box is destroyed, to catch the message that appears then. Being
        // declared first, it also outlives the box when the test is skipped.
        ModalWatcher watcher;
        // On the heap, so that the test decides when the box is destroyed.
        auto box = std::make_unique<THistoryCombo>();
        box->SetIniFile(path, Section);
        box->AddEntry(u"/a\nb/"_qs);
        box->AddEntry(u"/new/"_qs);
        // Locked only now, after the file was written and loaded, so that nothing but the save is
        // refused.
        std::unique_ptr<ReadOnlyFolder> locked;
        if (lockFolder) {
            locked = std::make_unique<ReadOnlyFolder>(folder);
            // Permissions may not bind the user who runs the test, root for one; then the row
            // proves nothing and is skipped.
            if (!locked->engaged())
                QSKIP("cannot make a folder refuse writes here");
        }
        box.reset(); // would end the test if the error escaped
        // Makes the folder writable again for the following row and for the removal of the
        // temporary folder.
        locked.reset();
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().text, message);
        QCOMPARE(readLines(path), after);
    }
};

// Widgets, focus and the drop-down need a full QApplication.
QTEST_MAIN(TestHistoryCombo)
#include "tst_historycombo.moc"
