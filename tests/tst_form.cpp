// Where a stored window rectangle lands on the screens: moved, and shrunk where it is larger
// than the screen, so that the whole window can be reached.
#include "widgets/Form.h"

#include <QTest>

class TestForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fittedRect_data() {
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");

        // A small screen with a panel of 24 pixels at its top.
        const QList<QRect> small{QRect(0, 24, 640, 456)};
        QTest::newRow("fits: used as stored")
            << small << QRect(10, 30, 545, 440) << QRect(10, 30, 545, 440);
        QTest::newRow("fills the area exactly")
            << small << QRect(0, 24, 640, 456) << QRect(0, 24, 640, 456);
        QTest::newRow("over the right edge")
            << small << QRect(300, 30, 400, 300) << QRect(240, 30, 400, 300);
        QTest::newRow("over the bottom edge")
            << small << QRect(20, 300, 400, 300) << QRect(20, 180, 400, 300);
        QTest::newRow("under the panel")
            << small << QRect(20, 0, 400, 300) << QRect(20, 24, 400, 300);
        QTest::newRow("over the left and top edges")
            << small << QRect(-50, -50, 400, 300) << QRect(0, 24, 400, 300);
        QTest::newRow("taller than the area")
            << small << QRect(100, 200, 400, 600) << QRect(100, 24, 400, 456);
        QTest::newRow("wider than the area")
            << small << QRect(-30, 100, 700, 300) << QRect(0, 100, 640, 300);
        QTest::newRow("larger than the area")
            << small << QRect(239, 152, 1090, 948) << QRect(0, 24, 640, 456);
        QTest::newRow("larger and off every screen")
            << small << QRect(-20000, 15000, 1090, 948) << QRect(0, 24, 640, 456);
        QTest::newRow("off every screen: centred")
            << small << QRect(-20000, 15000, 400, 300) << QRect(120, 102, 400, 300);

        // Two screens side by side; the primary one is listed first.
        const QList<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
        QTest::newRow("on the second screen")
            << two << QRect(1100, 100, 500, 400) << QRect(1100, 100, 500, 400);
        QTest::newRow("mostly on the second screen")
            << two << QRect(900, 100, 500, 400) << QRect(1024, 100, 500, 400);
        QTest::newRow("mostly on the first screen")
            << two << QRect(700, 300, 500, 400) << QRect(524, 300, 500, 400);
        QTest::newRow("below the second screen")
            << two << QRect(1200, 500, 500, 400) << QRect(1200, 200, 500, 400);
        QTest::newRow("too large for the second screen it is on")
            << two << QRect(1100, 50, 900, 700) << QRect(1024, 0, 800, 600);
    }

    void fittedRect() {
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, stored);
        QFETCH(QRect, fitted);
        QCOMPARE(TForm::fittedRect(stored, areas), fitted);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
