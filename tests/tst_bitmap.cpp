#include "errors/Error.h"
#include "graphics/Bitmap.h"
#include "graphics/BmpDecoder.h"
#include "support/BmpWriter.h"
#include "support/Corpora.h"
#include "support/TextFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage readByQtInto(QByteArray bytes, QImage image) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read(&image) ? image : QImage();
}

// What Qt's reader makes of a file's bytes, as the loader handed them to it before it
// decoded the common files itself: decoded into an image of its size and format whose bits
// are all zero (RGB32 opaque black), so that the pixels it leaves out are zero.
QImage readByQt(const QByteArray &bytes) {
    const QImage first = readByQtInto(bytes, QImage());
    if (first.isNull())
        return first;
    QImage blank(first.size(), first.format());
    blank.fill(first.format() == QImage::Format_RGB32 ? 0xFF000000u : 0u);
    return readByQtInto(bytes, blank);
}

// Pixels as drawing sees them: a colour table entry the file lacks reads as opaque black.
QImage drawn(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Bytes read by this process so far, from the kernel's count.
qint64 bytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

void put32(QByteArray &bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// The colours of the hand-made run-length files; entry 0, which stands for the pixels a
// file does not give, stands out from the rest.
const QList<QRgb> RunColours = {qRgb(0, 160, 0), qRgb(200, 0, 0), qRgb(0, 0, 200),
                                qRgb(255, 255, 255)};

// A picture given as rows of colour-table indices from the top down, as "2222/1100".
QImage picture(const QString &rows, const QList<QRgb> &table) {
    const QStringList lines = rows.split(u'/');
    QImage image(int(lines.first().size()), int(lines.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, table.value(lines[y][x].digitValue()));
    return image;
}

// image with all but its bottom `kept` rows in one colour.
QImage bottomRowsOnly(QImage image, int kept, QRgb colour) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height() - kept; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour);
    return image;
}

// Leaves a pattern where a decode that follows takes its memory from: free blocks of the
// heap of a picture's size, and the stack below the caller's frame. Memory a decoder shows
// without writing it then shows the pattern, and reads after different patterns differ.
// pixels: the picture's number of pixels, whose memory takes an eighth to four times as
// many bytes.
Q_NEVER_INLINE void scribble(uchar pattern, qsizetype pixels) {
    std::vector<std::unique_ptr<uchar[]>> blocks;
    for (const qsizetype bytes : {pixels / 8, pixels / 2, pixels, 3 * pixels, 4 * pixels})
        for (int i = 0; i < 8; ++i) {
            blocks.push_back(std::make_unique<uchar[]>(size_t(bytes)));
            std::memset(blocks.back().get(), pattern, size_t(bytes));
        }
    volatile uchar stack[64 * 1024];
    for (volatile uchar &b : stack)
        b = pattern;
}

// What loading a file shows: the picture as drawn, or the text of the box.
struct Shown {
    QImage picture;
    QString error;
    bool operator==(const Shown &) const = default;
};

Shown shownBy(const QString &path, const LoadOptions &options = {}) {
    try {
        return {LoadBitmap(path, options).image.convertToFormat(QImage::Format_ARGB32), {}};
    } catch (const Error &e) {
        return {{}, e.message()};
    }
}

// How a read of the file goes wrong from byte `from` on.
enum class ReadFault { Error, End, Interrupted };

// Reads the file as pread() does up to byte from; from there on, every read fails with err,
// finds the end of the file (it got shorter), or is interrupted once before it succeeds.
FileReader faultyFrom(qint64 from, ReadFault fault, int err) {
    auto interrupted = std::make_shared<bool>(false);
    return [=](int fd, void *buffer, std::size_t n, off_t at) -> ssize_t {
        if (at < from)
            return ::pread(fd, buffer, std::min<std::size_t>(n, std::size_t(from - at)), at);
        switch (fault) {
        case ReadFault::Error:
            errno = err;
            return -1;
        case ReadFault::End:
            return 0;
        case ReadFault::Interrupted:
            if (!std::exchange(*interrupted, true)) {
                errno = EINTR;
                return -1;
            }
            break;
        }
        return ::pread(fd, buffer, n, at);
    };
}

} // namespace

Q_DECLARE_METATYPE(ReadFault)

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
            // What is read is shown: pixels, with the depth the file stores them at.
            const TBitmap bmp = LoadBitmap(path);
            if (bmp.isEmpty())
                return QStringLiteral("read as a bitmap without pixels");
            if (!QList<int>({1, 4, 8, 16, 24, 32}).contains(bmp.bitDepth))
                return QStringLiteral("read at %1 bits a pixel").arg(bmp.bitDepth);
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

    // A file's bytes held in memory (a picture built into the program) read as the file does:
    // the same pixels and depth, decoded by the loader or by Qt's reader, or the same error.
    void bytesInMemoryReadAsTheirFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QImage four = BmpWriter::filled(16, 16, QColor(255, 0, 255));
        four.setPixel(3, 4, qRgb(0, 0, 128));
        const QByteArray plain = BmpWriter::encode(four, 4);
        QTest::newRow("4 bits") << plain;
        QTest::newRow("8 bits, run-length")
            << BmpWriter::encode(four, 8, BmpWriter::Layout{.runLength = true});
        QTest::newRow("left to Qt's reader") << BmpWriter::otherLayout(40, 16, true);
        QTest::newRow("cut short in its pixels") << plain.left(plain.size() - 20);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than a file header") << plain.left(13);
        QTest::newRow("no bitmap") << QByteArray("this is no bitmap at all\n");
    }
    void bytesInMemoryReadAsTheirFile() {
        QFETCH(QByteArray, bytes);
        const QString path = tmp.filePath(QStringLiteral("held.bmp"));
        QVERIFY(writeBytes(path, bytes));
        const auto read = [](const auto &load) -> std::pair<Shown, int> {
            try {
                const TBitmap bmp = load();
                return {{bmp.image.convertToFormat(QImage::Format_ARGB32), {}}, bmp.bitDepth};
            } catch (const Error &e) {
                return {{{}, e.message()}, 0};
            }
        };
        const auto fromFile = read([&] { return LoadBitmap(path); });
        const auto held = read([&] { return loadBitmapHeld(bytes); });
        QCOMPARE(held.first.error, fromFile.first.error);
        QCOMPARE(held.second, fromFile.second);
        QVERIFY(held.first.picture == fromFile.first.picture);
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
        QTest::newRow("symbolic link to itself") << "loop.bmp"
                                                 << "Too many levels of symbolic links";
    }
    void cannotOpenNamesPathAndReason() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("old.bmp")));
        QFile::link(QStringLiteral("loop.bmp"), tmp.filePath(QStringLiteral("loop.bmp")));
        const QString path = tmp.filePath(name);
        QCOMPARE(errorOf(path),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason));
    }

    // A read that fails is the error of a file that cannot be opened, with the system's
    // reason, wherever in the file it fails and whoever decodes it: never a picture, nor the
    // texts of a file that is short or no bitmap. A file that ends early keeps those rules,
    // and an interrupted read is taken up again.
    void readFaultsAreErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<ReadFault>("fault");
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("shown"); // the message; "picture" for a picture
        const QByteArray glyph = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 24);
        // Larger than what the loader reads first, so that rows are read on their own.
        const QImage large = BmpWriter::strip(
            1, 100, 100, [](int, int x, int y) { return QColor(qRgb(x, y, x ^ y)); });
        const QByteArray rows = BmpWriter::encode(large, 24);
        // Changing colours, whose codes take more than is read first.
        const QImage changing = BmpWriter::strip(1, 200, 100, [](int, int x, int y) {
            return QColor::fromHsv((x * 7 + y * 3) % 180 * 2, 255, 200);
        });
        const QByteArray runs = BmpWriter::encode(changing, 8, {false, 40, 0, 0, true});
        // Left to Qt's reader, which reads through a device of the loader's.
        const QByteArray forQt = BmpWriter::encode(large, 32, {false, 124});
        const QString picture = QStringLiteral("picture");
        const QString open = QStringLiteral("open");
        for (const int err : {EIO, ENOTCONN}) {
            const char *name = err == EIO ? "EIO" : "ENOTCONN";
            for (const qint64 from : {0, 60, 200})
                QTest::addRow("%s at byte %lld of a glyph", name, qlonglong(from))
                    << glyph << from << ReadFault::Error << err << open;
            QTest::addRow("%s in the rows", name)
                << rows << qint64(rows.size() - 1000) << ReadFault::Error << err << open;
            QTest::addRow("%s in run-length codes", name)
                << runs << qint64(runs.size() - 100) << ReadFault::Error << err << open;
            QTest::addRow("%s in what Qt's reader reads", name)
                << forQt << qint64(forQt.size() - 1000) << ReadFault::Error << err << open;
        }
        QTest::newRow("the file ends at byte 10")
            << glyph << qint64(10) << ReadFault::End << 0 << "Stream-Lesefehler";
        QTest::newRow("the file ends at byte 30")
            << glyph << qint64(30) << ReadFault::End << 0 << "Bitmap ist ungültig";
        QTest::newRow("the file ends in its rows")
            << rows << qint64(rows.size() - 1000) << ReadFault::End << 0 << picture;
        QTest::newRow("interrupted at byte 0")
            << glyph << qint64(0) << ReadFault::Interrupted << 0 << picture;
        QTest::newRow("interrupted in what Qt's reader reads")
            << forQt << qint64(forQt.size() - 1000) << ReadFault::Interrupted << 0 << picture;
    }
    void readFaultsAreErrors() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, from);
        QFETCH(ReadFault, fault);
        QFETCH(int, err);
        QFETCH(QString, shown);
        const QString path = tmp.filePath(QStringLiteral("faulty.bmp"));
        QVERIFY(bytes.size() > from);
        QVERIFY(writeBytes(path, bytes));
        LoadOptions faulty;
        faulty.reader = faultyFrom(from, fault, err);
        const Shown got = shownBy(path, faulty);
        if (shown == u"open") {
            QString reason = QString::fromLocal8Bit(std::strerror(err));
            reason.chop(reason.endsWith(u'.') ? 1 : 0);
            QCOMPARE(got.error,
                     QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason));
        } else if (shown == u"picture") {
            QCOMPARE(got.error, QString());
            QVERIFY(!got.picture.isNull());
            if (fault == ReadFault::Interrupted)
                QCOMPARE(got, shownBy(path));
        } else {
            QCOMPARE(got.error, shown);
        }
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

    // Entries that are no regular file are refused at once: nothing waits for a writer to
    // a pipe, and nothing reads a device's endless bytes.
    void entriesThatAreNoFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to an endless device") << "device";
    }
    void entriesThatAreNoFilesAreRefused() {
        QFETCH(QString, kind);
        const QString path = tmp.filePath(kind + QStringLiteral(".bmp"));
        QFile::remove(path);
        if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        QCOMPARE(errorOf(path), QStringLiteral("Bitmap ist ungültig"));
    }

    // Files that claim more than they hold, or far more than can be shown, are refused with
    // the loader's text or read, never anything else, and read no further than the headers
    // say the pixels need: a sparse file of gigabytes is not read through.
    void hostileFilesAreReadNoFurtherThanNeeded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("fileSize"); // made sparse up to this size; 0: the bytes alone
        QTest::addColumn<QString>("message"); // empty: read
        const QString invalid = QStringLiteral("Bitmap ist ungültig");
        const QByteArray glyph = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 24);
        const auto with = [&glyph](std::initializer_list<std::pair<int, quint32>> fields) {
            QByteArray bytes = glyph;
            for (const auto &[at, value] : fields)
                put32(bytes, at, value);
            return bytes;
        };
        constexpr int Offset = 10, InfoSize = 14, Width = 18, Height = 22, Compression = 30,
                      Colours = 46;
        constexpr qint64 GiB = qint64(1) << 30;
        QTest::newRow("60000 x 60000")
            << with({{Width, 60000}, {Height, 60000}}) << qint64(0) << invalid;
        QTest::newRow("width -2^31") << with({{Width, 0x80000000u}}) << qint64(0) << invalid;
        QTest::newRow("height -2^31") << with({{Height, 0x80000000u}}) << qint64(0) << invalid;
        QTest::newRow("height 2^31 - 1") << with({{Height, 0x7FFFFFFFu}}) << qint64(0) << invalid;
        QTest::newRow("zero width") << with({{Width, 0}}) << qint64(0) << invalid;
        QTest::newRow("zero height") << with({{Height, 0}}) << qint64(0) << invalid;
        QTest::newRow("zero header size") << with({{InfoSize, 0}}) << qint64(0) << invalid;
        QTest::newRow("header size 2^32 - 1")
            << with({{InfoSize, 0xFFFFFFFFu}}) << 4 * GiB << invalid;
        QByteArray palette = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 8);
        put32(palette, Colours, 0xFFFFFFFFu);
        QTest::newRow("2^32 - 1 colours") << palette << qint64(0) << invalid;
        // Qt's reader takes a negative offset, or one past the end, as none.
        QTest::newRow("offset 2^32 - 16")
            << with({{Offset, 0xFFFFFFF0u}}) << qint64(0) << QString();
        QTest::newRow("offset 2^31 - 16, far into a sparse file")
            << with({{Offset, 0x7FFFFFF0u}}) << 4 * GiB << QString();
        // Run-length codes that only move on, claiming a size past the decoder's limit.
        QByteArray bomb = BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 8);
        put32(bomb, Width, 20000);
        put32(bomb, Height, 20000);
        put32(bomb, Compression, 1);
        bomb.truncate(14 + 40 + 256 * 4);
        for (int i = 0; i < 1000; ++i)
            bomb += QByteArray::fromHex("00020000");
        QTest::newRow("run-length bomb") << bomb << 4 * GiB << invalid;
        // Codes for all but the top row, then zeros: Qt's reader, which reads codes as long as
        // the file goes, stops at the end of the rows.
        const QByteArray runs =
            BmpWriter::encode(BmpWriter::filled(16, 16, Qt::red), 8, {false, 40, 0, 0, true});
        QTest::newRow("run-length codes, then 64 GiB of nothing")
            << runs.left(runs.size() - 6) << 64 * GiB << QString();
        QTest::newRow("4 GiB of nothing after BM") << QByteArray("BM") << 4 * GiB << invalid;
        QTest::newRow("a glyph, then 64 GiB of nothing") << glyph << 64 * GiB << QString();
    }
    void hostileFilesAreReadNoFurtherThanNeeded() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, fileSize);
        QFETCH(QString, message);
        const QString path = tmp.filePath(QStringLiteral("hostile.bmp"));
        QVERIFY(writeBytes(path, bytes));
        if (fileSize > 0)
            QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(fileSize)), 0);
        const qint64 before = bytesReadSoFar();
        QCOMPARE(errorOf(path), message.isEmpty() ? QStringLiteral("<no error>") : message);
        if (before >= 0)
            QVERIFY2(bytesReadSoFar() - before < (1 << 20), "read past what the pixels need");
        QVERIFY(QFile::remove(path));
    }

    // The common files, which the loader decodes itself, give what Qt's reader gives, pixel
    // for pixel, whatever their size, row order, colour table and pixel offset; the others
    // are left to Qt's reader.
    void decodesAsQtReads_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<int>("infoSize");
        QTest::addColumn<int>("colours"); // entries in the table; 0: as many as the depth allows
        QTest::addColumn<int>("gap");
        QTest::addColumn<qint64>("offset"); // the pixel offset the file states; -1: the true one
        QTest::addColumn<bool>("runLength");
        QTest::addColumn<bool>("decodedHere");
        const qint64 asIs = -1;
        for (int d : {1, 4, 8, 24, 32}) {
            QTest::addRow("%d bit", d) << d << false << 40 << 0 << 0 << asIs << false << true;
            QTest::addRow("%d bit, top-down", d)
                << d << true << 40 << 0 << 0 << asIs << false << true;
        }
        for (int d : {4, 8})
            QTest::addRow("%d bit, run-length encoded", d)
                << d << false << 40 << 0 << 0 << asIs << true << true;
        // Qt's reader decodes such rows bottom-up, then turns the image upside down.
        QTest::newRow("8 bit, run-length encoded top-down")
            << 8 << true << 40 << 0 << 0 << asIs << true << false;
        QTest::newRow("4 bit, V4 header") << 4 << false << 108 << 0 << 0 << asIs << false << true;
        QTest::newRow("8 bit, V5 header, top-down")
            << 8 << true << 124 << 0 << 0 << asIs << false << true;
        QTest::newRow("24 bit, V5 header") << 24 << false << 124 << 0 << 0 << asIs << false << true;
        QTest::newRow("32 bit, V5 header, which may hold alpha")
            << 32 << false << 124 << 0 << 0 << asIs << false << false;
        QTest::newRow("8 bit, fewer table entries than colours used")
            << 8 << false << 40 << 3 << 0 << asIs << false << true;
        QTest::newRow("1 bit, a table of one colour")
            << 1 << false << 40 << 1 << 0 << asIs << false << false;
        QTest::newRow("4 bit, unused bytes before the pixels")
            << 4 << false << 40 << 0 << 10 << asIs << false << true;
        // Qt's reader never seeks back, nor past the end: the pixels follow the table then.
        QTest::newRow("24 bit, offset inside the header")
            << 24 << false << 40 << 0 << 0 << qint64(20) << false << true;
        QTest::newRow("8 bit, offset past the end")
            << 8 << false << 40 << 0 << 0 << qint64(1 << 20) << false << true;
        QTest::newRow("24 bit, negative offset")
            << 24 << false << 40 << 0 << 0 << qint64(0xFFFFFFF0) << false << true;
    }
    void decodesAsQtReads() {
        QFETCH(int, depth);
        QFETCH(bool, topDown);
        QFETCH(int, infoSize);
        QFETCH(int, colours);
        QFETCH(int, gap);
        QFETCH(qint64, offset);
        QFETCH(bool, runLength);
        QFETCH(bool, decodedHere);
        const int kinds = depth <= 8 ? qMin(1 << depth, 40) : 0;
        const auto colour = [kinds](int, int x, int y) {
            if (kinds == 0)
                return QColor(qRgb(x * 37, y * 91, (x ^ y) * 13));
            // Runs of one colour, of two alternating ones and stretches of changing ones,
            // for run-length codes.
            const int n = (x % 12 < 4 ? y : x % 12 < 8 ? y + x % 2 : x * 7 + y * 3) % kinds;
            return QColor::fromHsv(n * 9, 255, 100 + n);
        };
        // Odd widths need padded rows; one pixel and two rows are the smallest cases; files of
        // more than 16 KiB are read in several parts.
        for (const QSize size :
             {QSize(1, 1), QSize(5, 3), QSize(16, 16), QSize(33, 2), QSize(100, 50)}) {
            const QImage image = BmpWriter::strip(1, size.width(), size.height(), colour);
            QByteArray bytes =
                BmpWriter::encode(image, depth, {topDown, infoSize, colours, gap, runLength});
            QVERIFY(!bytes.isEmpty());
            if (offset >= 0)
                put32(bytes, 10, quint32(offset));
            const QString path = tmp.filePath(QStringLiteral("common.bmp"));
            QVERIFY(writeBytes(path, bytes));
            const QByteArray where =
                QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
            QVERIFY2(decodeCommonBmp(bytes).isNull() != decodedHere, where.constData());
            const QImage qt = readByQt(bytes);
            QVERIFY2(!qt.isNull(), where.constData());
            QCOMPARE(drawn(LoadBitmap(path).image), drawn(qt));
        }
    }

    // Run-length codes give the pixels Qt's reader gives them, a run past a row's end
    // included; pixels they leave out (a line ended early, a jump, the bitmap ended early, the
    // file's end) are colour-table entry 0. The decoder takes only codes that give every
    // pixel and hands the others on.
    void runLengthCodesGiveQtsPixels_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("codes"); // in hex; a picture of 4 x 2
        QTest::addColumn<QString>("pixels");   // indices from the top row down
        QTest::addColumn<bool>("decodedHere");
        QTest::newRow("runs") << 8 << QByteArray("0401 0000 0402 0001") << "2222/1111" << true;
        QTest::newRow("absolute pixels")
            << 8 << QByteArray("0004 01020301 0000 0403 0001") << "3333/1231" << true;
        QTest::newRow("a run past the row's end goes on in the row below")
            << 8 << QByteArray("0401 0000 0602 0000") << "2222/2211" << true;
        QTest::newRow("4 bit, alternating runs and absolute pixels")
            << 4 << QByteArray("0412 0000 0004 3102 0001") << "3102/1212" << true;
        QTest::newRow("a line ended early")
            << 8 << QByteArray("0201 0000 0402 0001") << "2222/1100" << false;
        QTest::newRow("4 bit, a line ended early")
            << 4 << QByteArray("0312 0000 0433 0001") << "3333/1210" << false;
        QTest::newRow("a jump") << 8 << QByteArray("0101 00020201 0102 0001") << "0002/1000"
                                << false;
        QTest::newRow("the bitmap ended early")
            << 8 << QByteArray("0401 0001") << "0000/1111" << false;
        QTest::newRow("the file ends after a line")
            << 8 << QByteArray("0401 0000") << "0000/1111" << false;
        QTest::newRow("the file ends after a run's length")
            << 8 << QByteArray("0401 0000 04") << "0000/1111" << false;
        QTest::newRow("the file ends in absolute pixels")
            << 8 << QByteArray("0401 0000 0004 0203") << "2300/1111" << false;
        QTest::newRow("4 bit, the file ends after a run's length")
            << 4 << QByteArray("0412 0000 04") << "0000/1212" << false;
        QTest::newRow("4 bit, the file ends in an odd number of absolute pixels")
            << 4 << QByteArray("0412 0000 0003 12") << "1200/1212" << false;
        // Runs clipped to nothing once the row below is full take bytes, and Qt's reader reads
        // on: the absolute pixels lie past what two bytes a pixel would need.
        const QByteArray idle =
            "0401 " + QByteArray("0101 ").repeated(519) + "0000 0004 01020302 0001";
        QTest::newRow("codes that write nothing, then a row") << 8 << idle << "1232/1111" << false;
    }
    void runLengthCodesGiveQtsPixels() {
        QFETCH(int, depth);
        QFETCH(QByteArray, codes);
        QFETCH(QString, pixels);
        QFETCH(bool, decodedHere);
        const QByteArray bytes =
            BmpWriter::runLengthFile(depth, 4, 2, RunColours, QByteArray::fromHex(codes));
        QCOMPARE(decodeCommonBmp(bytes).isNull(), !decodedHere);
        const QString path = tmp.filePath(QStringLiteral("codes.bmp"));
        QVERIFY(writeBytes(path, bytes));
        const Shown shown = shownBy(path);
        QCOMPARE(shown.error, QString());
        QCOMPARE(shown.picture, picture(pixels, RunColours));
    }

    // A file cut short shows the same each time it is read: the box, where it holds less
    // than its headers and colour table, or one picture, in which what the file lacks is
    // colour-table entry 0 (black without a table).
    void cutShortFilesShowOnePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("corpusFile"); // read instead of bytes when given
        QTest::addColumn<QImage>("want");        // null: any picture, the same each time
        QTest::addColumn<bool>("refused");
        const QImage glyph = BmpWriter::strip(1, 16, 16, [](int, int x, int y) {
            // Runs, alternating pairs and stretches of changing colours.
            const int n = (x % 12 < 4 ? y : x % 12 < 8 ? y + x % 2 : x * 7 + y * 3) % 16;
            return QColor::fromHsv(n * 20, 255, 120 + n);
        });
        const QRgb entry0 = glyph.pixel(0, 15); // the table lists the bottom row's first
        for (const int depth : {4, 8}) {
            const BmpWriter::Layout runLength{false, 40, 0, 0, true};
            const QByteArray whole = BmpWriter::encode(glyph, depth, runLength);
            const qsizetype codesAt = 14 + 40 + (qsizetype(1) << depth) * 4;
            for (const qsizetype cut : {1, 2, 3, 4, 5, 6, 7, 40, 101})
                QTest::addRow("%d bit run-length, %lld bytes of codes", depth, qlonglong(cut))
                    << whole.left(codesAt + cut) << QString() << QImage() << false;
            const QByteArray fiveRows =
                BmpWriter::encode(glyph.copy(0, 11, 16, 5), depth, runLength);
            QTest::addRow("%d bit run-length, five rows of codes", depth)
                << whole.left(fiveRows.size()) << QString() << bottomRowsOnly(glyph, 5, entry0)
                << false;
        }
        // Black first in the table: Qt's reader turns such a file's bits and table over.
        const QImage twoColours = BmpWriter::strip(1, 16, 16, [](int, int x, int y) {
            return (x * y) % 3 ? QColor(Qt::white) : QColor(Qt::black);
        });
        for (const int depth : {1, 4, 8, 24, 32}) {
            const QImage image = depth == 1 ? twoColours : glyph;
            const QByteArray whole = BmpWriter::encode(image, depth);
            const QByteArray fiveRows = BmpWriter::encode(image.copy(0, 11, 16, 5), depth);
            const QRgb missing = depth >= 24 ? qRgb(0, 0, 0) : image.pixel(0, 15);
            const QImage five = bottomRowsOnly(image, 5, missing);
            QTest::addRow("%d bit, five rows", depth)
                << whole.left(fiveRows.size()) << QString() << five << false;
            // Of the sixth row from the bottom, the pixels the file holds whole are shown: 3 bytes
            // hold the whole row at 1 bit and 6 pixels at 4; 9 bytes hold 9 pixels at 8 bits, 3
            // at 24 and 2 at 32.
            const int bytes = depth <= 4 ? 3 : 9;
            QImage cutRow = five;
            for (int x = 0; x < std::min(16, bytes * 8 / depth); ++x)
                cutRow.setPixel(x, 10, image.pixel(x, 10));
            QTest::addRow("%d bit, cut inside a row", depth)
                << whole.left(fiveRows.size() + bytes) << QString() << cutRow << false;
        }
        const QByteArray indexed = BmpWriter::encode(glyph, 8);
        QTest::newRow("colour table cut short")
            << indexed.left(14 + 40 + 100) << QString() << QImage() << true;
        QTest::newRow("colour table, no pixels")
            << indexed.left(14 + 40 + 1024) << QString() << QImage() << true;
        for (const char *name :
             {"q/pal8rlecut.bmp", "q/pal4rlecut.bmp", "b/badrle.bmp", "b/shortfile.bmp"})
            QTest::newRow(name) << QByteArray() << QString::fromLatin1(name) << QImage() << false;
    }
    void cutShortFilesShowOnePicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, corpusFile);
        QFETCH(QImage, want);
        QFETCH(bool, refused);
        QString path = tmp.filePath(QStringLiteral("cut.bmp"));
        if (!corpusFile.isEmpty()) {
            path = corpusPath(QStringLiteral("bmp/") + corpusFile);
            if (!QFileInfo::exists(path))
                QSKIP(qPrintable(QStringLiteral("needs the test corpus file %1").arg(path)));
        } else {
            QVERIFY(writeBytes(path, bytes));
        }
        const Shown first = shownBy(path);
        const qsizetype pixels =
            first.picture.isNull() ? 1024 : first.picture.width() * first.picture.height();
        for (const uchar pattern : {0x5A, 0xFF}) {
            scribble(pattern, pixels);
            QVERIFY2(shownBy(path) == first, "another picture at another read");
        }
        QCOMPARE(first.error.isEmpty(), !refused);
        if (refused)
            QCOMPARE(first.error, QStringLiteral("Bitmap ist ungültig"));
        if (!want.isNull())
            QCOMPARE(first.picture, want);
    }

    // The layouts left to Qt's reader show the same each time they are read, whatever the
    // memory held before: a picture only of what the file holds (and of fill), or the box.
    // Qt's reader takes the colour masks of a 32-bit file from the header when it is 108 bytes
    // or more, also from one it read as the old header, which holds none: such a file is no
    // bitmap. (make sanitize runs these under memcheck too.)
    void fallbackLayoutsShowOnePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        for (const int infoSize : {12, 40, 56, 64, 112, 124})
            for (const int bits : {16, 24, 32})
                for (const bool bitFields : {false, true})
                    for (const int pixels : {-1, 30}) {
                        const bool windows =
                            infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124;
                        const QByteArray bytes =
                            BmpWriter::otherLayout(infoSize, bits, bitFields, pixels);
                        if ((bitFields && (bits == 24 || !windows)) ||
                            !decodeCommonBmp(bytes).isNull())
                            continue;
                        QTest::addRow("%d-byte header, %d bit%s, %s", infoSize, bits,
                                      bitFields ? ", bit fields" : "",
                                      pixels < 0 ? "whole" : "cut short")
                            << bytes << (!windows && infoSize >= 108 && bits == 32);
                    }
    }
    void fallbackLayoutsShowOnePicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        const QString path = tmp.filePath(QStringLiteral("fallback.bmp"));
        QVERIFY(writeBytes(path, bytes));
        const Shown first = shownBy(path);
        for (const uchar pattern : {0x5A, 0xFF, 0x00}) {
            scribble(pattern, 20);
            QVERIFY2(shownBy(path) == first, "another picture at another read");
        }
        if (refused)
            QCOMPARE(first.error, QStringLiteral("Bitmap ist ungültig"));
    }

    // Every file of the corpora is read or refused as Qt's reader reads or refuses it, and
    // those the loader decodes itself have Qt's pixels.
    void corpusAsQtReads_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("good") << "g";
        QTest::newRow("questionable") << "q";
        QTest::newRow("bad") << "b";
    }
    void corpusAsQtReads() {
        QFETCH(QString, folder);
        const QDir dir(QStringLiteral(MOSAIKON_CORPORA "/bmp/") + folder);
        if (!dir.exists())
            QSKIP(qPrintable(QStringLiteral("no corpus in ") + dir.path()));
        int decodedHere = 0;
        for (const QString &n : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            QFile file(dir.filePath(n));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QImage qt = readByQt(bytes);
            TBitmap bmp;
            QString error;
            try {
                bmp = LoadBitmap(file.fileName());
            } catch (const Error &e) {
                error = e.message();
            }
            const QByteArray what = (n + QStringLiteral(": ") + error).toUtf8();
            QVERIFY2(error.isEmpty() == !qt.isNull(), what.constData());
            if (!error.isEmpty()) {
                QVERIFY2(error == QStringLiteral("Bitmap ist ungültig") ||
                             error == QStringLiteral("Stream-Lesefehler"),
                         what.constData());
            } else if (!decodeCommonBmp(bytes).isNull()) {
                ++decodedHere;
                QVERIFY2(drawn(bmp.image) == drawn(qt), what.constData());
            }
        }
        if (folder == u"g")
            QVERIFY(decodedHere >= 10);
    }
};

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
