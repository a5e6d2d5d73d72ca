// Writes the seed inputs of the fuzz targets with the fixture writers of the tests:
//   fuzz_seeds <fuzz folder>
// The seeds are kept in the repository; run this again after changing a writer.
#include "support/BmpWriter.h"
#include "support/LnkWriter.h"
#include "support/TextFiles.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <tuple>

namespace {

bool writeBitmapSeeds(const QDir &dir) {
    // Strips of four 16 x 16 images at every depth the writer knows, with a transparent
    // colour of their own where the depth has room for a third colour.
    auto strip = [](bool corner) {
        return BmpWriter::strip(4, 16, 16, [corner](int i, int x, int y) {
            if (corner && x == 0 && y == 15)
                return QColor(Qt::darkYellow);
            return (x + y + i) % 3 ? QColor(Qt::white) : QColor(Qt::black);
        });
    };
    bool ok = true;
    for (int depth : {1, 4, 8, 24, 32})
        ok &= BmpWriter::write(dir.filePath(QStringLiteral("strip4-%1bit.bmp").arg(depth)),
                               strip(depth > 1), depth);
    ok &= BmpWriter::write(dir.filePath(QStringLiteral("single-24bit.bmp")),
                           BmpWriter::filled(16, 16, Qt::red), 24);
    ok &= BmpWriter::write(dir.filePath(QStringLiteral("odd-7x5-8bit.bmp")),
                           BmpWriter::filled(7, 5, Qt::blue), 8);
    ok &= writeBytes(dir.filePath(QStringLiteral("empty.bmp")), {});
    // Run-length codes, whole and cut short in the middle of the rows.
    for (int depth : {4, 8}) {
        const QByteArray codes = BmpWriter::encode(strip(true), depth, {false, 40, 0, 0, true});
        ok &= writeBytes(dir.filePath(QStringLiteral("strip4-%1bit-rle.bmp").arg(depth)), codes);
        ok &= writeBytes(dir.filePath(QStringLiteral("strip4-%1bit-rle-cut.bmp").arg(depth)),
                         codes.left(codes.size() * 2 / 3 + 1));
    }
    // Layouts left to Qt's reader: the old header, those of other sizes read as it, bit fields.
    for (const auto &[infoSize, depth, bitFields] : {std::tuple{12, 32, false},
                                                     {56, 32, false},
                                                     {112, 32, false},
                                                     {40, 16, true},
                                                     {64, 32, true},
                                                     {124, 32, false}})
        ok &= writeBytes(dir.filePath(QStringLiteral("other-%1byte-%2bit%3.bmp")
                                          .arg(infoSize)
                                          .arg(depth)
                                          .arg(bitFields ? QStringLiteral("-fields") : QString())),
                         BmpWriter::otherLayout(infoSize, depth, bitFields));
    return ok;
}

bool writeLinkSeeds(const QDir &dir) {
    return writeBytes(dir.filePath(QStringLiteral("network.lnk")),
                      LnkWriter::networkLink(QStringLiteral(R"(\\FILSRV01\ISO)"),
                                             QStringLiteral("HOME.PDF"))) &&
           writeBytes(dir.filePath(QStringLiteral("local.lnk")),
                      LnkWriter::localLink(QStringLiteral(R"(C:\WINDOWS\system.ini)"))) &&
           writeBytes(dir.filePath(QStringLiteral("share-only.lnk")),
                      LnkWriter::encode({QString(), QStringLiteral(R"(\\srv\glyphs)"), QString(),
                                         QStringLiteral("icons")}));
}

bool writeSettingsSeeds(const QDir &dir) {
    const QByteArray sections = "[Config]\nPath=/home/user/glyphs/\nLeft=239\nTop=152\n"
                                "Height=474\nWidth=545\n[History]\nHistory0=/a/\nHistory1=?\n"
                                "[Directories]\nHistory0=/b/\nFileview=1\n[Unknown]\nx=y\n";
    return writeBytes(dir.filePath(QStringLiteral("three-sections.ini")), sections) &&
           writeBytes(dir.filePath(QStringLiteral("crlf-bom.ini")),
                      "\xEF\xBB\xBF; comment\r\n[Config]\r\nTop=$1F\r\nWidth=0x221\r\n") &&
           writeBytes(dir.filePath(QStringLiteral("latin1.ini")),
                      "[Other]\nName=M\xfcller\n[Config]\nPath=/tmp\nlast line without end") &&
           writeBytes(dir.filePath(QStringLiteral("empty.ini")), {}) &&
           // A key that begins with U+FEFF on a line other than the first: the write to it
           // must read back.
           writeBytes(dir.filePath(QStringLiteral("feff-key.ini")), "[Config]\n \xEF\xBB\xBFk=1\n");
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <fuzz folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char *target : {"bitmap", "inifile", "shelllink"})
        root.mkpath(QStringLiteral("%1/seeds").arg(QLatin1String(target)));
    const bool ok = writeBitmapSeeds(QDir(root.filePath(QStringLiteral("bitmap/seeds")))) &&
                    writeLinkSeeds(QDir(root.filePath(QStringLiteral("shelllink/seeds")))) &&
                    writeSettingsSeeds(QDir(root.filePath(QStringLiteral("inifile/seeds"))));
    if (!ok)
        std::fprintf(stderr, "fuzz_seeds: cannot write the seeds\n");
    return ok ? 0 : 1;
}
