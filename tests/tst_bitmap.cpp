#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "support/BmpWriter.h"
#include "support/Corpora.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestBitmap : public QObject {
    Q_OBJECT

private:
    QTemporaryDir tmp;

    QString errorOf(const QString &path) {
        try {
            LoadBitmap(path);
        } catch (const Error &e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

    // Empty when the file is read into a bitmap with pixels or refused with one of the
    // texts for a bad file; what went wrong otherwise.
    static QString faultOf(const QString &path) {
        try {
            const TBitmap bmp = LoadBitmap(path);
            if (!bmp.image.isNull() && bmp.width() <= 0)
                return QStringLiteral("read as a bitmap without width");
        } catch (const Error &e) {
            if (e.message() != QStringLiteral("Bitmap ist ungültig") &&
                e.message() != QStringLiteral("Stream-Lesefehler"))
                return e.message();
        }
        return {};
    }

private Q_SLOTS:
    void readsEveryDepthWithItsPixels_data() {
        QTest::addColumn<int>("depth");
        for (int d : {1, 4, 8, 24, 32})
            QTest::addRow("%d bit", d) << d;
    }
    void readsEveryDepthWithItsPixels() {
        QFETCH(int, depth);
        // Odd width, so rows need padding; two colours fit every depth.
        const QImage want = BmpWriter::strip(3, 7, 5, [](int i, int x, int y) {
            return (i + x + y) % 2 ? QColor(Qt::black) : QColor(Qt::white);
        });
        const QString path = tmp.filePath(QStringLiteral("d%1.bmp").arg(depth));
        QVERIFY(BmpWriter::write(path, want, depth));

        const TBitmap bmp = LoadBitmap(path);
        QCOMPARE(bmp.bitDepth, depth);
        QCOMPARE(bmp.image.size(), want.size());
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                QCOMPARE(QColor(bmp.image.pixel(x, y)), QColor(want.pixel(x, y)));
    }

    void transparentColourIsBottomLeftOrWhiteForOneBit() {
        QImage img = BmpWriter::filled(4, 4, Qt::white);
        img.setPixel(0, 3, qRgb(0, 0, 0));
        const QString one = tmp.filePath(QStringLiteral("t1.bmp"));
        const QString four = tmp.filePath(QStringLiteral("t4.bmp"));
        QVERIFY(BmpWriter::write(one, img, 1));
        QVERIFY(BmpWriter::write(four, img, 4));
        QCOMPARE(LoadBitmap(one).transparentColor(), QColor(Qt::white));
        QCOMPARE(LoadBitmap(four).transparentColor(), QColor(Qt::black));
    }

    void emptyFileIsAnEmptyBitmap() {
        const QString path = tmp.filePath(QStringLiteral("empty.bmp"));
        QVERIFY(writeBytes(path, {}));
        const TBitmap bmp = LoadBitmap(path);
        QVERIFY(bmp.isEmpty());
        QCOMPARE(bmp.width(), 0);
        QCOMPARE(bmp.height(), 0);
    }

    void refusesWithTheExactText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray bmp = BmpWriter::encode(BmpWriter::filled(4, 4, Qt::red), 24);
        QTest::newRow("one byte") << QByteArray("B") << "Stream-Lesefehler";
        QTest::newRow("13 bytes of a bitmap") << bmp.left(13) << "Stream-Lesefehler";
        QTest::newRow("only the file header") << bmp.left(14) << "Bitmap ist ungültig";
        QTest::newRow("info header cut short") << bmp.left(30) << "Bitmap ist ungültig";
        QTest::newRow("text") << QByteArray("this is no bitmap at all\n") << "Bitmap ist ungültig";
        QByteArray png = bmp;
        png[0] = 'P';
        QTest::newRow("wrong magic") << png << "Bitmap ist ungültig";
    }
    void refusesWithTheExactText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = tmp.filePath(QStringLiteral("bad.bmp"));
        QVERIFY(writeBytes(path, bytes));
        QCOMPARE(errorOf(path), message);
    }

    void cannotOpenNamesPathAndReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.bmp"
                                 << "No such file or directory";
        QTest::newRow("folder") << "old.bmp"
                                << "Is a directory";
    }
    void cannotOpenNamesPathAndReason() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("old.bmp")));
        const QString path = tmp.filePath(name);
        QCOMPARE(errorOf(path),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason));
    }

    void corpusGoodFilesAllRead() {
        SKIP_WITHOUT_CORPUS(QStringLiteral("bmp/g"));
        const QDir dir(corpusPath(QStringLiteral("bmp/g")));
        const QStringList names = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QVERIFY(names.size() > 20);
        for (const QString &n : names) {
            TBitmap bmp;
            try {
                bmp = LoadBitmap(dir.filePath(n));
            } catch (const Error &e) {
                QFAIL(qPrintable(n + QStringLiteral(": ") + e.message()));
            }
            QVERIFY2(!bmp.isEmpty(), qPrintable(n));
            QVERIFY2(QList<int>({1, 4, 8, 16, 24, 32}).contains(bmp.bitDepth), qPrintable(n));
        }
    }

    // Damaged files are read or refused with our error, never anything else.
    void damagedFilesReadOrRefusedCleanly_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray rgb = BmpWriter::encode(BmpWriter::filled(4, 4, Qt::red), 24);
        const QByteArray indexed = BmpWriter::encode(
            BmpWriter::strip(2, 3, 3, [](int i, int, int) { return i ? Qt::blue : Qt::red; }), 8);
        auto patched = [](QByteArray bytes, int at, quint32 value, int size = 4) {
            for (int i = 0; i < size; ++i)
                bytes[at + i] = char((value >> (8 * i)) & 0xFF);
            return bytes;
        };
        // Offsets in the file header (14 bytes) and the info header behind it.
        constexpr int PixelOffset = 10, Width = 18, Height = 22, BitCount = 28, Compression = 30,
                      ColoursUsed = 46;
        QTest::newRow("pixels cut short") << rgb.left(rgb.size() - 10);
        QTest::newRow("no pixels at all") << rgb.left(54);
        QTest::newRow("pixels beyond the end") << patched(rgb, PixelOffset, 0x7FFFFFF0);
        QTest::newRow("zero width") << patched(rgb, Width, 0);
        QTest::newRow("top-down rows") << patched(rgb, Height, quint32(-4));
        QTest::newRow("unknown bit count") << patched(rgb, BitCount, 7, 2);
        QTest::newRow("unknown compression") << patched(rgb, Compression, 9);
        QTest::newRow("run-length flag on plain pixels") << patched(indexed, Compression, 1);
        QTest::newRow("more colours than a table holds") << patched(indexed, ColoursUsed, 100000);
        QTest::newRow("palette indices beyond the table") << patched(indexed, ColoursUsed, 1);
    }
    void damagedFilesReadOrRefusedCleanly() {
        QFETCH(QByteArray, bytes);
        const QString path = tmp.filePath(QStringLiteral("damaged.bmp"));
        QVERIFY(writeBytes(path, bytes));
        const QString fault = faultOf(path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Bad and questionable files are read or refused with our error, never anything else.
    void corpusOtherFilesReadOrRefusedCleanly_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("bad") << "b";
        QTest::newRow("questionable") << "q";
    }
    void corpusOtherFilesReadOrRefusedCleanly() {
        QFETCH(QString, folder);
        SKIP_WITHOUT_CORPUS(QStringLiteral("bmp/") + folder);
        const QDir dir(corpusPath(QStringLiteral("bmp/") + folder));
        const QStringList names = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &n : names) {
            const QString fault = faultOf(dir.filePath(n));
            QVERIFY2(fault.isEmpty(), qPrintable(n + QStringLiteral(": ") + fault));
        }
    }
};

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
