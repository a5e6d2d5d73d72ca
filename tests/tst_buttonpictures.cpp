// The pictures of the main window's own buttons, built into the program.
#include "app/ButtonPictures.h"

#include <QImage>
#include <QTest>

using Picture = QImage (*)();
// Makes this function pointer type known to the meta-type system, so that a data column can hold
// it and QFETCH can take it out again.
Q_DECLARE_METATYPE(Picture)

class TestButtonPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureIsBuiltIn_data() {
        QTest::addColumn<Picture>("picture");
        QTest::newRow("group") << &ButtonPictures::group;
        QTest::newRow("disable") << &ButtonPictures::disable;
        QTest::newRow("update") << &ButtonPictures::update;
        QTest::newRow("info") << &ButtonPictures::info;
        QTest::newRow("quit") << &ButtonPictures::quit;
        QTest::newRow("dir-up") << &ButtonPictures::dirUp;
        QTest::newRow("dir") << &ButtonPictures::dir;
    }

    // Each is 16 x 16 on its key colour, fuchsia, and shows something on it.
    void everyPictureIsBuiltIn() {
        QFETCH(Picture, picture);
        const QImage image = picture();
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        const QRgb key = qRgb(255, 0, 255);
        // The bottom-left pixel has to be bare background, whatever the picture shows elsewhere.
        QCOMPARE(image.pixel(0, 15), key);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != key;
        // With 256 pixels in all, 17 to 239 of them must differ from the key: a blank picture
        // gives 0 and fails here, one that fills the square gives 256 and fails below.
        QVERIFY(drawn > 16);
        QVERIFY(drawn < 16 * 16 - 16);
    }
};

QTEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
