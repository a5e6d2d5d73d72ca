// Glyph files whose reads fail part way, served by the slowfs helper as a failing disk (EIO
// from a given byte on) or as a server that dies in the middle of a read: the board stops at
// the file with its one box and a blank button, the check names the file with the system's
// reason, and the sheet draws it blank, as any file that cannot be read.
#include "app/MosaikonMain.h"
#include "controls/GraphicSpeedButton.h"
#include "glyphs/ContactSheet.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/BoardWindow.h"
#include "support/SlowMount.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int Watchdog = 60000;

// What a failing read says: the open error's text, the system's reason one of reasons.
QRegularExpression openErrorOf(const QString &path, const QStringList &reasons) {
    QStringList escaped;
    for (const QString &r : reasons)
        escaped << QRegularExpression::escape(r);
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral("Datei %1 kann nicht geöffnet werden. (%2)")
            .arg(QRegularExpression::escape(path), escaped.join(u'|'))));
}

// The real program's answer to arguments, with no display; during() runs once it has started.
struct Answer {
    int status = -1;
    QString out;
    QString err;
};

Answer runProgram(const QStringList &arguments, const std::function<void()> &during) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(display));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MOSAIKON_PROGRAM), arguments);
    if (!p.waitForStarted(Watchdog))
        return {};
    during();
    if (!p.waitForFinished(Watchdog) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

// The backing folder: 1.bmp and 3.bmp glyphs without a finding, the faulty one between them
// (the same glyph), and 9.bmp, which is no bitmap at all.
class TestReadFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void boardStopsAtTheFile_data() { faults(); }
    void boardStopsAtTheFile();
    void checkNamesTheFile_data() { faults(); }
    void checkNamesTheFile();
    void sheetDrawsTheFileBlank_data() { faults(); }
    void sheetDrawsTheFileBlank();

private:
    void faults();
    // Mounts the backing folder with faulty reads; false, with the reason in skip, where it
    // cannot be mounted here.
    bool mount();
    // What makes the faulty file's read fail once the reading has begun: nothing for a disk
    // that fails, the server's death once it holds the read for one that hangs.
    void failTheRead();
    QString faulty() const { return mnt + u'/' + faultyName; }
    // The reasons the system may give for the faulty read.
    QStringList reasons() const;

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<SlowMount> slow;
    QString mnt;
    QString faultyName;
    QString skip;
};

void TestReadFaults::faults() {
    QTest::addColumn<QString>("name");
    QTest::newRow("EIO at byte 0") << "2.eio0.bmp";
    QTest::newRow("EIO at byte 60") << "2.eio60.bmp";
    QTest::newRow("EIO at byte 200") << "2.eio200.bmp";
    QTest::newRow("server killed during a read at byte 200") << "2.hang200.bmp";
}

void TestReadFaults::init() {
    tmp = std::make_unique<QTemporaryDir>();
    const QString back = tmp->filePath(QStringLiteral("back"));
    QVERIFY(QDir().mkpath(back));
    mnt = tmp->filePath(QStringLiteral("mnt"));
    QFETCH(QString, name);
    faultyName = name;
    // A red square on a white ground.
    const QImage square = BmpWriter::strip(1, 16, 16, [](int, int x, int y) {
        return x > 3 && x < 12 && y > 3 && y < 12 ? QColor(Qt::red) : QColor(Qt::white);
    });
    for (const QString &glyph : {QStringLiteral("1.bmp"), name, QStringLiteral("3.bmp")})
        QVERIFY(BmpWriter::write(back + u'/' + glyph, square, 24));
    QVERIFY(writeBytes(back + QStringLiteral("/9.bmp"), "this is no bitmap at all\n"));
}

void TestReadFaults::cleanup() {
    slow.reset();
    tmp.reset();
}

bool TestReadFaults::mount() {
    SlowMount::Options options;
    options.faultyReads = true;
    slow =
        mountSlowFs(tmp->filePath(QStringLiteral("back")), mnt, options, QString(), Watchdog, skip);
    return slow != nullptr;
}

void TestReadFaults::failTheRead() {
    if (!faultyName.contains(u"hang"))
        return;
    QTRY_VERIFY_WITH_TIMEOUT(slow->calls().contains(QStringLiteral("held /") + faultyName),
                             Watchdog);
    slow->killServer();
}

QStringList TestReadFaults::reasons() const {
    if (!faultyName.contains(u"hang"))
        return {QStringLiteral("Input/output error")};
    // The read under way is aborted with the connection; any later call finds none.
    return {QStringLiteral("Software caused connection abort"),
            QStringLiteral("Transport endpoint is not connected")};
}

void TestReadFaults::boardStopsAtTheFile() {
    if (!mount())
        QSKIP(qPrintable(skip));
    BoardWindow w;
    w.probe().setGlyphDir(mnt + u'/');
    w.fm->resize(537, 440);
    w.fm->show();
    failTheRead();
    QVERIFY(waitForBoard(*w.fm, Watchdog));

    QCOMPARE(w.dialogs.seen().size(), 1);
    const QString box = w.dialogs.seen().first().text;
    QVERIFY2(box.endsWith(u'.'), qPrintable(box));
    QVERIFY2(openErrorOf(faulty(), reasons()).match(box.chopped(1)).hasMatch(), qPrintable(box));
    QCOMPARE(w.buttons().size(), 2);
    QVERIFY(w.button(0)->hasGlyph());
    QVERIFY(!w.button(1)->hasGlyph());
    QCOMPARE(w.button(1)->toolTip(), QString());
}

void TestReadFaults::checkNamesTheFile() {
    if (!mount())
        QSKIP(qPrintable(skip));
    const Answer a = runProgram({QStringLiteral("--check"), mnt}, [this] { failTheRead(); });
    QVERIFY2(a.status == 1, qPrintable(a.err));
    const QStringList lines = a.out.split(u'\n', Qt::SkipEmptyParts);
    const QString prefix = faultyName + QStringLiteral(": not readable: ");
    const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                   [&](const QString &l) { return l.startsWith(prefix); });
    QVERIFY2(line != lines.cend(), qPrintable(a.out));
    const QString detail = line->mid(prefix.size());
    QVERIFY2(detail.endsWith(u'.') &&
                 openErrorOf(faulty(), reasons()).match(detail.chopped(1)).hasMatch(),
             qPrintable(detail));
    // On a disk that fails at one file, the others are judged as ever.
    if (!faultyName.contains(u"hang"))
        QCOMPARE(lines,
                 QStringList({*line, QStringLiteral("9.bmp: not readable: Bitmap ist ungültig.")}));
}

void TestReadFaults::sheetDrawsTheFileBlank() {
    if (!mount())
        QSKIP(qPrintable(skip));
    const QString out = tmp->filePath(QStringLiteral("sheet.png"));
    const Answer a = runProgram({QStringLiteral("--sheet"), out, mnt}, [this] { failTheRead(); });
    QVERIFY2(a.status == 0, qPrintable(a.err));
    const QImage sheet(out);
    QCOMPARE(sheet.height(), 4 * ContactSheet::RowHeight);
    // The faulty file's row shows the looks of 9.bmp's, which is no bitmap: blank buttons,
    // never a picture of what was read before the fault.
    for (const int scale : {1, 2}) {
        for (int look = 0; look < 4; ++look)
            QCOMPARE(sheet.copy(ContactSheet::lookRect(1, look, scale)),
                     sheet.copy(ContactSheet::lookRect(3, look, scale)));
        QVERIFY(sheet.copy(ContactSheet::lookRect(1, 0, scale)) !=
                sheet.copy(ContactSheet::lookRect(0, 0, scale)));
    }
}

MOSAIKON_TEST_MAIN(TestReadFaults)
#include "tst_readfaults.moc"
