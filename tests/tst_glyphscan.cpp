// The listing of a folder's glyph files: the names that begin with what the folder text
// ends in and end in ".bmp", both without regard to case, sorted by the user's locale.
#include "glyphs/GlyphScan.h"
#include "support/TestMain.h"

#include <QCollator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

bool touch(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

class TestGlyphScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesStartAndEnd_data() {
        QTest::addColumn<QString>("start"); // what the folder text ends in
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("start and end without regard to case")
            << "Ic" << QStringList{"icon.BMP", "ICON2.bmp", "other.bmp", "ic.bmp.txt"}
            << QStringList{"icon.BMP", "ICON2.bmp"};
        QTest::newRow("start and end do not overlap")
            << "a.b" << QStringList{"a.bmp", "a.b.bmp", "a.bbmp"} << QStringList{"a.b.bmp"};
        QTest::newRow("nothing but the end")
            << "" << QStringList{".bmp", "bmp", "x.bmpx"} << QStringList{".bmp"};
        QTest::newRow("letters beyond ASCII")
            << QString::fromUtf8("Äp") << QStringList{QString::fromUtf8("äpfel.bmp"), "apfel.bmp"}
            << QStringList{QString::fromUtf8("äpfel.bmp")};
        // The Kelvin sign folds to the letter k, as the long s does to s.
        QTest::newRow("letters that fold to ASCII")
            << "ks" << QStringList{QString::fromUtf8("\u212A\u017Fy.bmp"), "kx.bmp"}
            << QStringList{QString::fromUtf8("\u212A\u017Fy.bmp")};
        QTest::newRow("characters of the start taken as they are")
            << "a*" << QStringList{"a*.bmp", "ab.bmp"} << QStringList{"a*.bmp"};
    }
    void matchesStartAndEnd() {
        QFETCH(QString, start);
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        const QTemporaryDir dir;
        for (const QString &name : files)
            QVERIFY2(touch(dir.filePath(name)), qPrintable(name));
        QCOMPARE(scanGlyphFiles(dir.path() + u'/' + start).files.names(), listed);
    }

    // A long list is sorted in parts on several threads and merged: the result is the whole
    // list in the locale's order, names alike but for case included.
    void sortsALongListWhole() {
        const QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < 6000; ++i) {
            // Out of order, some capitals, and pairs that differ in case alone.
            const QString name = QStringLiteral("%1%2.bmp")
                                     .arg(i % 3 == 0 ? u'G' : u'g')
                                     .arg((i * 7919) % 6000, 4, 10, QChar(u'0'));
            files << name;
            if (i % 100 == 0)
                files << name.toUpper();
        }
        for (const QString &name : std::as_const(files))
            QVERIFY(touch(dir.filePath(name)));
        const GlyphFiles found = scanGlyphFiles(dir.path() + u'/').files;
        QCOMPARE(found.size(), files.size());
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        for (qsizetype n = 1; n < found.size(); ++n)
            QVERIFY2(collator.compare(found.name(n - 1), found.name(n)) <= 0,
                     qPrintable(found.name(n - 1) + u' ' + found.name(n)));
        // Each name beside the bytes that open its file.
        for (qsizetype n = 0; n < found.size(); ++n)
            QCOMPARE(QFile::decodeName(found.rawName(n)), found.name(n));
        QStringList sortedFiles = files;
        QStringList sortedFound = found.names();
        std::sort(sortedFiles.begin(), sortedFiles.end());
        std::sort(sortedFound.begin(), sortedFound.end());
        QCOMPARE(sortedFound, sortedFiles);
    }
};

MOSAIKON_TEST_MAIN(TestGlyphScan)
#include "tst_glyphscan.moc"
