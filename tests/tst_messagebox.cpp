/*
 * Checks the message box function from the outside: how it turns line breaks into the form a box
 * shows, what the open box looks like, and how it reacts to a key that was already held down.
 * MessageBox() does not return until its box is closed, so the tests give a ModalWatcher a
 * callback beforehand. The callback runs while the box is open, copies what it finds into local
 * variables and closes the box; the checks follow after the call has returned.
 */
#include "support/ModalWatcher.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestMessageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxText_data();
    void messageBoxText();
    void boxShowsKindTitleTextAndOneOkButton_data();
    void boxShowsKindTitleTextAndOneOkButton();
    void heldKeyDoesNotAnswerTheBox_data();
    void heldKeyDoesNotAnswerTheBox();
};

// The rule behind the rows: a CR, an LF, or a CR directly followed by an LF makes one break. The
// order matters. In "\r\n" the LF belongs to the CR, but in "\n\r" the LF is complete by itself
// and the CR starts a second break.
void TestMessageBox::messageBoxText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("CR between lines")
        << "Mosaikon - Vers. 2.0\rPreview of button glyphs\rKalmuswerk"
        << "Mosaikon - Vers. 2.0\nPreview of button glyphs\nKalmuswerk";
    QTest::newRow("CR LF is one break") << "a\r\nb"
                                        << "a\nb";
    QTest::newRow("LF stays") << "a\nb"
                              << "a\nb";
    QTest::newRow("two CRs, two breaks") << "a\r\rb"
                                         << "a\n\nb";
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a\n\nb";
    QTest::newRow("CR at the end") << "a\r"
                                   << "a\n";
    QTest::newRow("no breaks") << "Bitmap ist ungültig."
                               << "Bitmap ist ungültig.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMessageBox::messageBoxText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The leading colons pick the free function. Without them the name would find this class's own
    // slot, which takes no arguments.
    QCOMPARE(::messageBoxText(text), expected);
}

void TestMessageBox::boxShowsKindTitleTextAndOneOkButton_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("icon");

    QTest::newRow("error") << MessageKind::Error << int(QMessageBox::Critical);
    QTest::newRow("information") << MessageKind::Information << int(QMessageBox::Information);
    QTest::newRow("warning") << MessageKind::Warning << int(QMessageBox::Warning);
}

void TestMessageBox::boxShowsKindTitleTextAndOneOkButton() {
    QFETCH(MessageKind, kind);
    QFETCH(int, icon);

    ModalWatcher watcher;
    QStringList buttonTexts;
    QPoint boxCentre;
    bool modal = false;
    // The starting values of format and modal are the opposite of what is expected, so the checks
    // fail if the callback never fills them in.
    Qt::TextFormat format = Qt::AutoText;
    // Must be set before MessageBox() is called. The properties are copied here because the box
    // may be gone by the time the call returns.
    watcher.setAnswer([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            buttonTexts << b->text();
        boxCentre = box->frameGeometry().center();
        modal = box->isModal();
        format = box->textFormat();
        // A box without buttons is rejected, so that the call still returns and the comparison of
        // the button texts reports the failure instead of the test hanging.
        if (box->buttons().isEmpty())
            box->reject();
        else
            box->buttons().first()->click();
    });

    MessageBox(QStringLiteral("Eins\rZwei"), QStringLiteral("Informationen"), kind);

    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().first().title, u"Informationen");
    QCOMPARE(watcher.seen().first().text, u"Eins\nZwei");
    QCOMPARE(watcher.seen().first().icon, icon);
    QCOMPARE(buttonTexts, QStringList{QStringLiteral("OK")});
    QVERIFY(modal);
    QCOMPARE(format, Qt::PlainText); // a file name such as "<b>.bmp" is shown as it is
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The centre of a rectangle is rounded to whole pixels, so box and screen can differ slightly
    // even when the box is centred. The distance is the sum of both axes.
    QVERIFY2((boxCentre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2, screen at %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

// The repeats of a held key can arrive in two forms: marked as repeats by the event itself, or as
// plain events where the release and the press that follows carry the same time. The box must
// ignore both, for each key that could answer it.
void TestMessageBox::heldKeyDoesNotAnswerTheBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("flagged"); // else each repeat is a release and a press of one time

    for (const bool flagged : {true, false}) {
        const char *how = flagged ? "repeats flagged" : "repeats told by their time";
        QTest::addRow("Enter, %s", how) << int(Qt::Key_Return) << flagged;
        QTest::addRow("Space, %s", how) << int(Qt::Key_Space) << flagged;
        QTest::addRow("Escape, %s", how) << int(Qt::Key_Escape) << flagged;
    }
}

void TestMessageBox::heldKeyDoesNotAnswerTheBox() {
    QFETCH(int, key);
    QFETCH(bool, flagged);

    // The repeats of a key held down since before the box came up, then its release, then
    // a press of its own.
    auto send = [key](QWidget *to, QEvent::Type type, bool repeat, quint64 time) {
        // Qt's constructor takes no time, so the timestamp is set separately; the unflagged rows
        // depend on it. sendEvent() delivers at once, which is why an event on the stack is
        // enough.
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
        e.setTimestamp(time);
        QApplication::sendEvent(to, &e);
    };
    ModalWatcher watcher;
    bool stayedOpen = false;
    bool closedByKey = false;
    watcher.setAnswer([&](QWidget *dialog) {
        // Keys go to the widget with the focus, as they would from a keyboard, or to the box if
        // nothing has it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        quint64 time = 1000;
        // The pairs come at 1000, 1040 and 1080, release first, as the key was already down when
        // the box opened. The final release follows at 1120.
        for (int i = 0; i < 3; ++i, time += 40) {
            send(target, QEvent::KeyRelease, flagged, time);
            send(target, QEvent::KeyPress, flagged, time);
        }
        send(target, QEvent::KeyRelease, false, time);
        stayedOpen = dialog->isVisible();
        // The press at 1620 lies 500 after the last release and is not flagged, so it is a new
        // press in both forms and must close the box.
        send(target, QEvent::KeyPress, false, time + 500);
        send(target, QEvent::KeyRelease, false, time + 600);
        closedByKey = !dialog->isVisible();
        // If the key did not close the box, a click does, so that MessageBox() returns and the
        // checks below can report it.
        if (dialog->isVisible())
            static_cast<QMessageBox *>(dialog)->buttons().first()->click();
    });

    MessageBox(QStringLiteral("In /x kann nicht geschrieben werden."), QStringLiteral("Mosaikon"),
               MessageKind::Error);
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(stayedOpen);
    QVERIFY(closedByKey);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
