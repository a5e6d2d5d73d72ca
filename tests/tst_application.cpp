#include "errors/Error.h"
#include "errors/ReportText.h"
#include "support/ModalWatcher.h"
#include "support/TestMain.h"
#include "widgets/Application.h"
#include "widgets/Guarded.h"
#include "widgets/SettingsWriter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <stdexcept>

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace {

// A row whose error unwinds through Qt's frames to the application object's last net, on
// purpose. Those frames have no exception tables, so what they own is never freed, also what
// was made for the button before the click (its accessibility record); the leak checker is
// told that this is known, for what such a row allocates alone.
class KnownLeaks {
public:
    explicit KnownLeaks(bool known)
        : known(known) {
#if defined(__SANITIZE_ADDRESS__)
        if (known)
            __lsan_disable();
#endif
    }
    ~KnownLeaks() {
#if defined(__SANITIZE_ADDRESS__)
        if (known)
            __lsan_enable();
#endif
    }
    KnownLeaks(const KnownLeaks &) = delete;
    KnownLeaks &operator=(const KnownLeaks &) = delete;

private:
    [[maybe_unused]] bool known;
};

} // namespace

// Runs under the program's own TApplication (MOSAIKON_TEST_MAIN), because the error report under
// test lives in its notify().
class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportText_data();
    void reportText();
    void errorFromAClickIsReportedAndTheProgramGoesOn_data();
    void errorFromAClickIsReportedAndTheProgramGoesOn();
    void errorOutsideAnEventIsReported();
    void settingsWrittenNowAsTheWindowsGo_data();
    void settingsWrittenNowAsTheWindowsGo();
};

void TestApplication::reportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter gains a dot") << "Bitmap ist ungültig"
                                        << "Bitmap ist ungültig.";
    QTest::newRow("umlaut gains a dot") << "Datei ungültig, Größe zu groß: ü"
                                        << "Datei ungültig, Größe zu groß: ü.";
    QTest::newRow("digit gains a dot") << "Fehler 5"
                                       << "Fehler 5.";
    QTest::newRow("slash sorts after the dot") << "In /tmp/"
                                               << "In /tmp/.";
    QTest::newRow("dot stays") << "Fertig."
                               << "Fertig.";
    QTest::newRow("double quote stays") << "Datei \"a.bmp\""
                                        << "Datei \"a.bmp\"";
    QTest::newRow("closing parenthesis stays") << "Fehler (5)"
                                               << "Fehler (5)";
    QTest::newRow("exclamation mark stays") << "konnte nicht erstellt werden!"
                                            << "konnte nicht erstellt werden!";
    QTest::newRow("comma and hyphen stay") << "a, b -"
                                           << "a, b -";
    QTest::newRow("blank stays") << "Text "
                                 << "Text ";
    QTest::newRow("CR stays") << "Zeile\r"
                              << "Zeile\r";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestApplication::reportText() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(::reportText(message), expected);
}

void TestApplication::errorFromAClickIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("shown");
    // Caught at the slot's own boundary, or only by the application object's last net.
    QTest::addColumn<bool>("atTheSlot");

    const Thrower error = [] { throw Error(QStringLiteral("Bitmap ist ungültig")); };
    const Thrower quoted = [] { throw Error(QStringLiteral("Pfad \"/x\"")); };
    const Thrower standard = [] { throw std::runtime_error("Division durch Null"); };
    const Thrower unknown = [] { throw 42; };
    for (const bool atTheSlot : {true, false}) {
        const char *where = atTheSlot ? "at the slot" : "by notify";
        QTest::addRow("Error gains its dot, %s", where)
            << error << "Bitmap ist ungültig." << atTheSlot;
        QTest::addRow("Error ending in a quote, %s", where) << quoted << "Pfad \"/x\"" << atTheSlot;
        QTest::addRow("standard exception, %s", where)
            << standard << "Division durch Null." << atTheSlot;
        QTest::addRow("not a std::exception, %s", where)
            << unknown << "Unbekannter Fehler." << atTheSlot;
    }
}

void TestApplication::errorFromAClickIsReportedAndTheProgramGoesOn() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, shown);
    QFETCH(bool, atTheSlot);

    const KnownLeaks throughQtFrames(!atTheSlot);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    int clicks = 0;
    const auto handler = [&] {
        ++clicks;
        thrower();
    };
    if (atTheSlot)
        connect(button, &QPushButton::clicked, &window, [&] { guarded(handler); });
    else
        connect(button, &QPushButton::clicked, &window, handler);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ModalWatcher watcher;
    QStringList buttonTexts;
    watcher.setAnswer([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        buttonTexts.clear();
        for (QAbstractButton *b : box->buttons())
            buttonTexts << b->text();
        if (box->buttons().isEmpty())
            box->reject();
        else
            box->buttons().first()->click();
    });

    for (int round = 1; round <= 2; ++round) {
        if (atTheSlot)
            button->click(); // no event: nothing but the slot's boundary stands in between
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, round);
        QCOMPARE(watcher.seen().size(), round);
        const ModalWatcher::Seen &box = watcher.seen().last();
        QCOMPARE(box.title, u"Mosaikon");
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QCOMPARE(box.text, shown);
        QCOMPARE(buttonTexts, QStringList{QStringLiteral("OK")});
    }
    QVERIFY(!QApplication::activeModalWidget());
}

void TestApplication::errorOutsideAnEventIsReported() {
    ModalWatcher watcher;
    try {
        throw Error(QStringLiteral("In /x/mosaikon.ini kann nicht geschrieben werden"));
    } catch (...) {
        TApplication::reportCurrentException();
    }
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().first().title, u"Mosaikon");
    QCOMPARE(watcher.seen().first().icon, int(QMessageBox::Critical));
    QCOMPARE(watcher.seen().first().text, u"In /x/mosaikon.ini kann nicht geschrieben werden.");
}

// What the session manager's commit and a lost display run: every owner's write, the last
// made first as the windows go at the end of a run, one refused write stopping none of the
// others, and a box for it only where the caller allows one, asked at the first refusal.
void TestApplication::settingsWrittenNowAsTheWindowsGo_data() {
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<bool>("boxesAllowed");
    QTest::addColumn<int>("boxes");
    QTest::newRow("none refused") << QList<int>{} << true << 0;
    QTest::newRow("the first refused, boxes") << QList<int>{3} << true << 1;
    QTest::newRow("two refused, boxes") << QList<int>{3, 1} << true << 2;
    QTest::newRow("two refused, no boxes") << QList<int>{2, 1} << false << 0;
}

void TestApplication::settingsWrittenNowAsTheWindowsGo() {
    QFETCH(QList<int>, refused);
    QFETCH(bool, boxesAllowed);
    QFETCH(int, boxes);

    auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    ModalWatcher watcher;
    QList<int> written;
    const auto writer = [&](int n) {
        return [&, n] {
            written << n;
            if (refused.contains(n))
                throw Error(QStringLiteral("In /x/%1.ini kann nicht geschrieben werden").arg(n));
        };
    };
    const SettingsWriter first(writer(1));
    const SettingsWriter second(writer(2));
    {
        // One gone before the writes is not written.
        const SettingsWriter gone(writer(4));
    }
    const SettingsWriter third(writer(3));
    int asked = 0;
    app->writeSettingsNow([&] {
        ++asked;
        return boxesAllowed;
    });
    QCOMPARE(written, (QList<int>{3, 2, 1}));
    QCOMPARE(asked, refused.isEmpty() ? 0 : 1);
    QCOMPARE(watcher.seen().size(), boxes);
    if (boxes > 0)
        QCOMPARE(
            watcher.seen().first().text,
            QStringLiteral("In /x/%1.ini kann nicht geschrieben werden.").arg(refused.first()));
}

MOSAIKON_TEST_MAIN(TestApplication)
#include "tst_application.moc"
