/*
 * Checks how TIniFile reads, edits and saves an INI file, working on real files in a temporary
 * folder. A table function supplies rows of file content and expected results; the test of the
 * same name writes the content as raw bytes, lets a TIniFile act on it and compares the returned
 * value or the resulting bytes. Edits collect in the object and reach the disk in one save, either
 * through commit(), which reports a refusal as an Error, or when the object is released, which
 * does not. The saving tests therefore look at the moments before, during and after that save, and
 * also at what else lies in the folder.
 */
#include "errors/Error.h"
#include "settings/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/TextFiles.h"
#include "support/TinyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include <sys/file.h>
#include <sys/stat.h>

using IniOperation = std::function<void(TIniFile &)>;
// Makes the function type known to Qt's meta-type system, so that a table row can carry the edits
// to run and QFETCH can hand them back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(IniOperation)

namespace {

// Opened without the Text flag, so CR LF and a byte-order mark come back as stored. A file that
// cannot be opened gives the same empty array as an empty one, so compare against content that is
// not empty.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Which file the name stands for: a rewrite through a temporary file gives a new one.
ino_t inodeOf(const QString &path) {
    // stat() follows symbolic links, so a link gives the inode of its target. A failed call gives
    // 0, and two failures would compare equal; the callers write the file first.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The exact German text of a refused save, with the path spelled as it was given to TIniFile. The
// tests compare the whole message, so a change of wording in the program has to be made here too.
QString writeError(const QString &path) {
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(path);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test: it fills the table for the slot of the same
// name without the ending, which then runs once for each row.
class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reserved name: Qt Test calls it before each test function and again before each row of a
    // table, so no row sees the files of another.
    void init();

    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void unreadableFilesGiveDefaults_data();
    void unreadableFilesGiveDefaults();

    void write_data();
    void write();
    void writesOfOneOperationReachTheFileTogether();
    void objectReadsItsFileOnce();
    void saveThatChangesNothingLeavesTheFile();
    void refusedWriteUndoesTheWholeOperation_data();
    void refusedWriteUndoesTheWholeOperation();
    void releaseDuringAnErrorKeepsTheFile_data();
    void releaseDuringAnErrorKeepsTheFile();
    void staleTemporaryFilesAreRemoved();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void valueTheSyntaxCannotHoldIsRefused_data();
    void valueTheSyntaxCannotHoldIsRefused();
    void refusedWriteRaisesAndKeepsTheFile_data();
    void refusedWriteRaisesAndKeepsTheFile();
    void writeWithoutAFileRaises_data();
    void writeWithoutAFileRaises();
    void symbolicLinkStaysALink();
    void eraseSection_data();
    void eraseSection();

private:
    // Valid only after init(). It gives just the name; the file does not exist until a test writes
    // it or a save creates it.
    QString iniPath() const { return dir->filePath(QStringLiteral("mosaikon.ini")); }

    // Owns the folder on disk: replacing or destroying the object deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> dir;
};

// The new folder is made before the assignment drops the old one. If the check fails here, Qt Test
// does not go on to the test function.
void TestIniFile::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Each row is a file, a question put to it and the answer. The default "def" differs from the
// empty string, so a key that is present but empty can be told from a key that was not found.
void TestIniFile::readString_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the default is "def"

    const QByteArray config = "[Config]\n";
    QTest::newRow("plain") << config + "Path=/tmp/glyphs/\n"
                           << "Config"
                           << "Path"
                           << "/tmp/glyphs/";
    // Trimming works on both sides of the = and only at the ends: the blank and tab around the
    // value go, the blank between "/my" and "glyphs/" stays.
    QTest::newRow("blanks trimmed, inner kept") << config + "Path = \t /my glyphs/ \t\n"
                                                << "Config"
                                                << "Path"
                                                << "/my glyphs/";
    QTest::newRow("blanks around the key") << config + "  Path\t=x\n"
                                           << "Config"
                                           << "Path"
                                           << "x";
    // The first = ends the key and later ones belong to the value: "Path=a=b" is key Path with
    // value "a=b".
    QTest::newRow("value holding =") << config + "Path=a=b\n"
                                     << "Config"
                                     << "Path"
                                     << "a=b";
    QTest::newRow("empty value is empty, not the default") << config + "Path=\n"
                                                           << "Config"
                                                           << "Path"
                                                           << "";
    QTest::newRow("section and key ignore case") << QByteArray("[CONFIG]\npath=x\n") << "config"
                                                 << "PATH"
                                                 << "x";
    QTest::newRow("section header with blanks")
        << QByteArray("  [ Config ]  \nPath=x\n") << "Config"
        << "Path"
        << "x";
    QTest::newRow("CR LF line ends")
        << QByteArray("[Other]\r\nPath=no\r\n[Config]\r\nPath=x\r\n") << "Config"
        << "Path"
        << "x";
    // The three bytes EF BB BF must be dropped before the first line is looked at. Otherwise that
    // line would not begin with [ and the section would be lost.
    QTest::newRow("byte-order mark in front")
        << QByteArray("\xEF\xBB\xBF[Config]\nPath=x\n") << "Config"
        << "Path"
        << "x";
    // Only the very start of the file can hold a byte-order mark. On the second line the same
    // three bytes are an ordinary character, so the key found is U+FEFF followed by Path.
    QTest::newRow("U+FEFF inside the file is part of the key")
        << config + "\xEF\xBB\xBFPath=x\n"
        << "Config" << QString(QChar(0xFEFF) + QStringLiteral("Path")) << "x";
    // The counterpart of the row above: with the same bytes, a question for plain Path finds
    // nothing.
    QTest::newRow("U+FEFF inside the file is no byte-order mark") << config + "\xEF\xBB\xBFPath=x\n"
                                                                  << "Config"
                                                                  << "Path"
                                                                  << "def";
    QTest::newRow("last line without line end") << config + "Path=x"
                                                << "Config"
                                                << "Path"
                                                << "x";
    QTest::newRow("UTF-8 text") << config + "Path=/tmp/Grüße\n"
                                << "Config"
                                << "Path"
                                << "/tmp/Grüße";
    QTest::newRow("2047 characters kept") << config + "Path=" + QByteArray(2047, 'a') + '\n'
                                          << "Config"
                                          << "Path" << QString(2047, u'a');
    // The text has 2047 + 3 = 2050 characters; the last three, "bcd", are dropped and the rest is
    // returned rather than the default.
    QTest::newRow("longer text cut at 2047") << config + "Path=" + QByteArray(2047, 'a') + "bcd\n"
                                             << "Config"
                                             << "Path" << QString(2047, u'a');
    QTest::newRow("key of another section")
        << QByteArray("[Other]\nPath=x\n[Config]\nTop=1\n") << "Config"
        << "Path"
        << "def";
    QTest::newRow("key ends at the next section")
        << QByteArray("[Config]\nTop=1\n[Other]\nPath=x\n") << "Config"
        << "Path"
        << "def";
    // A key above the first header belongs to no section, so asking for it under Config gives the
    // default.
    QTest::newRow("key in front of every section") << QByteArray("Path=x\n[Config]\n") << "Config"
                                                   << "Path"
                                                   << "def";
    QTest::newRow("missing key") << config + "Top=1\n"
                                 << "Config"
                                 << "Path"
                                 << "def";
    QTest::newRow("missing section") << QByteArray("[Other]\nPath=x\n") << "Config"
                                     << "Path"
                                     << "def";
    QTest::newRow("line without = is no key") << config + "Path\n"
                                              << "Config"
                                              << "Path"
                                              << "def";
    QTest::newRow("key is matched whole") << config + "Paths=x\n"
                                          << "Config"
                                          << "Path"
                                          << "def";
    QTest::newRow("comment lines are skipped") << config + "; Path=no\n# note\nPath=x\n"
                                               << "Config"
                                               << "Path"
                                               << "x";
    // One pair of matching quotes around the trimmed value goes, as the profile functions
    // read it.
    QTest::newRow("double quotes") << config + "Path=\"/x/\"\n"
                                   << "Config"
                                   << "Path"
                                   << "/x/";
    QTest::newRow("single quotes") << config + "Path='/x/'\n"
                                   << "Config"
                                   << "Path"
                                   << "/x/";
    // The order matters: outer blanks are trimmed first, which brings the quotes to the ends, then
    // the pair goes. What was inside is not trimmed again, so " /x/ " keeps its two blanks.
    QTest::newRow("quotes after trimming, blanks inside kept") << config + "Path = \" /x/ \" \n"
                                                               << "Config"
                                                               << "Path"
                                                               << " /x/ ";
    // Two quotes stand at each end and one at each end goes, which leaves "/x/" with its inner
    // pair.
    QTest::newRow("only one pair") << config + "Path=\"\"/x/\"\"\n"
                                   << "Config"
                                   << "Path"
                                   << "\"/x/\"";
    // Only the first and the last character count as the pair; the quote between a and b is plain
    // text.
    QTest::newRow("quotes inside stay") << config + "Path=\"a\"b\"\n"
                                        << "Config"
                                        << "Path"
                                        << "a\"b";
    QTest::newRow("empty quotes: empty, not the default") << config + "Path=\"\"\n"
                                                          << "Config"
                                                          << "Path"
                                                          << "";
    QTest::newRow("quotes that do not match stay") << config + "Path=\"/x/'\n"
                                                   << "Config"
                                                   << "Path"
                                                   << "\"/x/'";
    // A lone quote is the first and the last character at once. A pair needs at least two
    // characters, so it stays.
    QTest::newRow("one quote alone stays") << config + "Path=\"\n"
                                           << "Config"
                                           << "Path"
                                           << "\"";
    QTest::newRow("quote at one end only stays") << config + "Path=/x/\"\n"
                                                 << "Config"
                                                 << "Path"
                                                 << "/x/\"";
    // The line holds 2047 + 2 = 2049 characters after the =. The pair has to go before the cut at
    // 2047; cutting first would lose the closing quote and leave the opening one in the value.
    QTest::newRow("2047 characters inside quotes kept")
        << config + "Path=\"" + QByteArray(2047, 'a') + "\"\n"
        << "Config"
        << "Path" << QString(2047, u'a');
}

// The content goes to disk as raw bytes, since line ends, byte-order marks and a missing final
// line end are what many rows are about.
void TestIniFile::readString() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QVERIFY(writeBytes(iniPath(), content));
    QCOMPARE(TIniFile(iniPath()).readString(section, key, QStringLiteral("def")), expected);
}

// The values pass through readString's rules for blanks and quotes as well, then through the
// number syntax. Text that is not wholly a number in range gives the default; nothing is clamped,
// wrapped or read up to the first bad character.
void TestIniFile::readInteger_data() {
    QTest::addColumn<QString>("value");   // "<missing>": no such key
    QTest::addColumn<qint32>("expected"); // the default is -7

    // No row expects -7 from a valid number, so a result of -7 can only be the default.
    constexpr qint32 def = -7;
    constexpr qint32 min = std::numeric_limits<qint32>::min();
    constexpr qint32 max = std::numeric_limits<qint32>::max();

    QTest::newRow("decimal") << "474" << 474;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("plus") << "+12" << 12;
    QTest::newRow("minus") << "-12" << -12;
    QTest::newRow("trimmed") << " \t 545  " << 545;
    QTest::newRow("largest") << "2147483647" << max;
    QTest::newRow("smallest") << "-2147483648" << min;
    // 2147483648 is 2^31, one more than a qint32 holds. The answer is the default, not the largest
    // value and not a wrapped negative one.
    QTest::newRow("one above the range") << "2147483648" << def;
    QTest::newRow("one below the range") << "-2147483649" << def;
    QTest::newRow("far out of range") << "99999999999999999999" << def;
    // 1F is 1 * 16 + 15 = 31. The prefixes $, x and 0x are equal in meaning, and the case of
    // prefix and digits does not matter.
    QTest::newRow("hex $") << "$1F" << 31;
    QTest::newRow("hex x") << "x1f" << 31;
    QTest::newRow("hex X") << "X1F" << 31;
    QTest::newRow("hex 0x") << "0x1F" << 31;
    QTest::newRow("hex 0X") << "0Xa" << 10;
    // The sign stands in front of the prefix and applies to the finished number: hex 10 is 16, so
    // the result is -16. A sign behind the prefix, as in "$-1" below, is refused.
    QTest::newRow("hex with minus") << "-$10" << -16;
    QTest::newRow("hex with plus") << "+0x10" << 16;
    // Hex digits fill the 32 bits directly instead of being checked against the signed range as
    // decimals are. With all bits set the two's complement value is -1; 80000000 sets only the
    // sign bit and gives the smallest number.
    QTest::newRow("eight digits: the 32-bit pattern") << "$FFFFFFFF" << -1;
    QTest::newRow("top bit alone") << "$80000000" << min;
    QTest::newRow("largest positive in hex") << "0x7fffffff" << max;
    // Nine digits need more than 32 bits. The number is refused whole, not cut to its last eight
    // digits.
    QTest::newRow("nine hex digits") << "$123456789" << def;
    QTest::newRow("hex junk") << "$1G" << def;
    QTest::newRow("prefix without digits") << "0x" << def;
    QTest::newRow("$ alone") << "$" << def;
    QTest::newRow("sign after prefix") << "$-1" << def;
    QTest::newRow("sign alone") << "-" << def;
    QTest::newRow("two signs") << "--1" << def;
    QTest::newRow("blank after sign") << "- 1" << def;
    QTest::newRow("trailing junk") << "12abc" << def;
    QTest::newRow("words") << "abc" << def;
    QTest::newRow("decimal point") << "1.5" << def;
    QTest::newRow("inner blank") << "1 2" << def;
    // Without a prefix the text is decimal, where F is no digit.
    QTest::newRow("hex digits without prefix") << "1F" << def;
    QTest::newRow("empty") << "" << def;
    QTest::newRow("missing key") << "<missing>" << def;
    QTest::newRow("in double quotes") << "\"50\"" << 50;
    QTest::newRow("hex in single quotes") << "'$1F'" << 31;
    // Removing the pair leaves " -3 ", whose blanks readString would keep. The number reading has
    // to skip them itself.
    QTest::newRow("blanks inside quotes") << "\" -3 \"" << -3;
    QTest::newRow("empty quotes") << "\"\"" << def;
    // The quotes do not match, so both stay in the value and make it no number.
    QTest::newRow("quotes that do not match") << "\"50'" << def;
}

// The -7 passed here must equal def in the table.
void TestIniFile::readInteger() {
    QFETCH(QString, value);
    QFETCH(qint32, expected);

    QStringList lines{QStringLiteral("[Config]")};
    // For the marker only the section header is written, so the section exists and just the key is
    // missing.
    if (value != u"<missing>")
        lines << QStringLiteral("Width=") + value;
    QVERIFY(writeLines(iniPath(), lines));
    QCOMPARE(TIniFile(iniPath()).readInteger(QStringLiteral("Config"), QStringLiteral("Width"), -7),
             expected);
}

// A bool is stored as a number: zero is false and any other number is true. In the rows holding a
// number, the default is the opposite of the expected result, so a value that fell back to the
// default would show.
void TestIniFile::readBool_data() {
    QTest::addColumn<QString>("value"); // "<missing>": no such key
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("any other number") << "2" << false << true;
    QTest::newRow("negative") << "-1" << false << true;
    // The value goes by the integer syntax, hex included. With a default of true, false can only
    // come from the parsed zero.
    QTest::newRow("hex zero") << "$0" << true << false;
    // The word "true" is not understood as a value. This row alone would pass if it were; the next
    // one, with a default of false, tells the two cases apart.
    QTest::newRow("words are no number: default true") << "true" << true << true;
    QTest::newRow("words are no number: default false") << "true" << false << false;
    QTest::newRow("empty, default true") << "" << true << true;
    QTest::newRow("missing, default false") << "<missing>" << false << false;
    QTest::newRow("missing, default true") << "<missing>" << true << true;
}

void TestIniFile::readBool() {
    QFETCH(QString, value);
    QFETCH(bool, def);
    QFETCH(bool, expected);

    QStringList lines{QStringLiteral("[Directories]")};
    if (value != u"<missing>")
        lines << QStringLiteral("Fileview=") + value;
    QVERIFY(writeLines(iniPath(), lines));
    QCOMPARE(TIniFile(iniPath()).readBool(QStringLiteral("Directories"), QStringLiteral("Fileview"),
                                          def),
             expected);
}

// Files that are absent, damaged or no INI file at all. Reading must neither raise nor hang, and
// it must find none of the three keys asked for.
void TestIniFile::unreadableFilesGiveDefaults_data() {
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all

    QByteArray random(4096, '\0');
    // A fixed seed gives the same 4096 bytes in every run, so a failure can be repeated.
    QRandomGenerator gen(20261222);
    for (char &c : random)
        c = char(gen.bounded(256));

    QTest::newRow("missing file") << QByteArray("<none>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("NULs") << QByteArray(1000, '\0');
    // The length is passed because the constructor would otherwise stop at the NUL. The text has
    // 16 bytes: 10 for the header line with its NUL, 6 for "Top=5\n". The name with the NUL must
    // not count as Config.
    QTest::newRow("NUL inside the section name") << QByteArray("[Con\0fig]\nTop=5\n", 16);
    // A header without ] opens no section, so the keys under it do not belong to Config.
    QTest::newRow("unclosed section") << QByteArray("[Config\nTop=5\nPath=x\n");
    QTest::newRow("empty section name, lone =") << QByteArray("[]\n=\n==\n[\n]\n");
    QTest::newRow("CR alone as line end") << QByteArray("[Other]\rTop=5\rPath=x\r");
    QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe[\xc3]\n\xe2\x82\n");
    // 1 << 20 is 1048576 bytes without a line end or a closing bracket, so the parser has to get
    // through the whole file as one line.
    QTest::newRow("one very long line") << QByteArray(1 << 20, '[');
}

void TestIniFile::unreadableFilesGiveDefaults() {
    QFETCH(QByteArray, content);
    if (content != "<none>")
        QVERIFY(writeBytes(iniPath(), content));

    // One object answers all three questions. The defaults differ from what some rows hold: Top=5
    // in a damaged section must give 152, not 5.
    const TIniFile ini(iniPath());
    const QString config = QStringLiteral("Config");
    QCOMPARE(ini.readString(config, QStringLiteral("Path"), QStringLiteral("def")), u"def");
    QCOMPARE(ini.readInteger(config, QStringLiteral("Top"), 152), 152);
    QCOMPARE(ini.readBool(config, QStringLiteral("Fileview"), true), true);
}

// Each row gives the bytes before, the edits and the exact bytes after. Comparing whole files
// shows that lines the edits did not name are kept as they were.
void TestIniFile::write_data() {
    QTest::addColumn<QByteArray>("before"); // "<none>": no file at all
    QTest::addColumn<IniOperation>("operation");
    QTest::addColumn<QByteArray>("after");

    const QString config = QStringLiteral("Config");
    // Holds a comment, a line that is no key, and a blank line between two sections: the things an
    // editor that rebuilt the file from its parsed keys would lose.
    const QByteArray mixed = "; settings\n"
                             "[Config]\n"
                             "Path=/old/\n"
                             "a line without equals\n"
                             "Top=10\n"
                             "\n"
                             "[History]\n"
                             "History0=/a/\n";

    // The closures copy config by value. The table function has returned by the time write() runs
    // them, so a reference to its local variable would dangle.
    QTest::newRow("new file") << QByteArray("<none>") << IniOperation([=](TIniFile &i) {
        i.writeString(config, "Path", "/g/");
    }) << QByteArray("[Config]\nPath=/g/\n");
    // The copy of mixed is needed because replace() changes the array it is called on, and mixed
    // serves the later rows too.
    QTest::newRow("key replaced in place, the rest kept")
        << mixed << IniOperation([=](TIniFile &i) { i.writeString(config, "Path", "/new/"); })
        << QByteArray(mixed).replace("Path=/old/", "Path=/new/");
    // The line takes the spelling of the writer, so Top=10 becomes top=20, while the header stays
    // [Config] and no second section appears.
    QTest::newRow("key matched regardless of case")
        << mixed << IniOperation([](TIniFile &i) { i.writeInteger("CONFIG", "top", 20); })
        << QByteArray(mixed).replace("Top=10", "top=20");
    // The new line goes behind the last line with text, so the blank line still separates the
    // section from [History].
    QTest::newRow("new key at the end of its section, before blank lines")
        << mixed << IniOperation([=](TIniFile &i) { i.writeInteger(config, "Left", -5); })
        << QByteArray(mixed).replace("Top=10\n", "Top=10\nLeft=-5\n");
    QTest::newRow("new key in the last section")
        << mixed << IniOperation([](TIniFile &i) { i.writeString("History", "History1", "/b/"); })
        << mixed + "History1=/b/\n";
    // A section that does not exist is added behind the last line with no blank line in between.
    // True is written as 1.
    QTest::newRow("new section at the end")
        << mixed << IniOperation([](TIniFile &i) { i.writeBool("Directories", "Fileview", true); })
        << mixed + "[Directories]\nFileview=1\n";
    QTest::newRow("false written as 0")
        << QByteArray("[Directories]\nFileview=1\n")
        << IniOperation([](TIniFile &i) { i.writeBool("Directories", "Fileview", false); })
        << QByteArray("[Directories]\nFileview=0\n");
    // Top is replaced, Left goes in before the blank line, and erasing History also takes
    // "last=line", which has no line end. The section then comes back at the end of the file, and
    // the lines added end in CR LF like the rest.
    QTest::newRow("CR LF file stays CR LF")
        << QByteArray("; Windows\r\n[Config]\r\nPath=x\r\nTop=1\r\n\r\n[History]\r\n"
                      "History0=/a/\r\nlast=line")
        << IniOperation([=](TIniFile &i) {
               i.writeInteger(config, "Top", 2);
               i.writeInteger(config, "Left", 3);
               i.eraseSection("History");
               i.writeString("History", "History0", "/b/");
               i.writeBool("Directories", "Fileview", true);
           })
        << QByteArray("; Windows\r\n[Config]\r\nPath=x\r\nTop=2\r\nLeft=3\r\n\r\n"
                      "[History]\r\nHistory0=/b/\r\n[Directories]\r\nFileview=1\r\n");
    // The last line has to be closed before another can follow, and with CR LF as used above it;
    // otherwise the result would be "Top=1Width=545".
    QTest::newRow("CR LF without a final line end")
        << QByteArray("[Config]\r\nTop=1")
        << IniOperation([=](TIniFile &i) { i.writeInteger(config, "Width", 545); })
        << QByteArray("[Config]\r\nTop=1\r\nWidth=545\r\n");
    // QByteArrayLiteral takes the length from the literal, so the NUL in the middle does not end
    // the data. The lines hold bytes that are not valid UTF-8 and a CR that ends no line.
    const QByteArray foreign =
        QByteArrayLiteral("[Other]\nName=M\xfcller\n\xff\xfe\x00\x01\x80 \r\x1b[0m\n"
                          "[Config]\nPath=\xe9t\xe9\nTop=1\n");
    // Only the edited line may change. Decoding the file to text and encoding it again would
    // replace the invalid bytes. The new value is written as UTF-8, even among Latin-1 lines. The
    // literal is split in front of its last e because \x9fe would be read as one hex escape.
    QTest::newRow("Latin-1 and binary lines kept byte for byte")
        << foreign << IniOperation([=](TIniFile &i) { i.writeString(config, "Top", "Grüße"); })
        << QByteArray(foreign).replace("Top=1", "Top=Gr\xc3\xbc\xc3\x9f"
                                                "e");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[Config]\nTop=1\n")
        << IniOperation([=](TIniFile &i) { i.writeInteger(config, "Top", 2); })
        << QByteArray("\xEF\xBB\xBF[Config]\nTop=2\n");
    // History is the last section of mixed, so after erasing it the new one lands in the same
    // place. The keys appear in the order of writing, History10 behind History9, not sorted.
    QTest::newRow("erase, then every key again") << mixed << IniOperation([=](TIniFile &i) {
        i.eraseSection("History");
        for (int k = 0; k < 16; ++k)
            i.writeString("History", "History" + QString::number(k), "/" + QString::number(k));
    }) << QByteArray(mixed).replace("History0=/a/\n", "") + [] {
        // Builds the expected lines from /0 to /15 on top of mixed without its old History0 line,
        // which leaves the [History] header at the end.
        QByteArray keys;
        for (int k = 0; k < 16; ++k)
            keys += "History" + QByteArray::number(k) + "=/" + QByteArray::number(k) + "\n";
        return keys;
    }();
    QTest::newRow("key deleted, the rest kept")
        << mixed << IniOperation([=](TIniFile &i) { i.deleteKey("config", "PATH"); })
        << QByteArray(mixed).replace("Path=/old/\n", "");
    // Both lines named History1 go. If only the first were removed, the second would come to light
    // as the value of the key.
    QTest::newRow("a key held twice is deleted whole")
        << QByteArray("[History]\nHistory1=/a/\nHistory2=/b/\nHistory1=/c/\n")
        << IniOperation([](TIniFile &i) { i.deleteKey("History", "History1"); })
        << QByteArray("[History]\nHistory2=/b/\n");
    QTest::newRow("deleting a missing key leaves the file")
        << mixed << IniOperation([](TIniFile &i) { i.deleteKey("Config", "Width"); }) << mixed;
    // The value is trimmed to '/x/' first. Reading strips one pair of quotes, so those would be
    // lost; a pair of double quotes is put around them for the reader to take off instead.
    QTest::newRow("a value in quotes gets a pair more")
        << QByteArray("[Config]\nPath=/old/\n")
        << IniOperation([=](TIniFile &i) { i.writeString(config, "Path", " '/x/' "); })
        << QByteArray("[Config]\nPath=\"'/x/'\"\n");
    // A double quote in front and a single one behind are no pair. Reading leaves them alone, so
    // writing adds nothing.
    QTest::newRow("quotes that do not pair are written as they are")
        << QByteArray("[Config]\nPath=/old/\n")
        << IniOperation([=](TIniFile &i) { i.writeString(config, "Path", "\"/x/'"); })
        << QByteArray("[Config]\nPath=\"/x/'\n");
    QTest::newRow("file without final line end")
        << QByteArray("[Config]\nTop=1")
        << IniOperation([=](TIniFile &i) { i.writeInteger(config, "Width", 545); })
        << QByteArray("[Config]\nTop=1\nWidth=545\n");
}

// commit() is called rather than leaving the save to the release, because an Error raised there
// makes the test fail instead of going unnoticed.
void TestIniFile::write() {
    QFETCH(QByteArray, before);
    QFETCH(IniOperation, operation);
    QFETCH(QByteArray, after);

    if (before != "<none>")
        QVERIFY(writeBytes(iniPath(), before));
    TIniFile ini(iniPath());
    operation(ini);
    ini.commit();
    QCOMPARE(fileBytes(iniPath()), after);
    // Hidden files are listed too, so a temporary file left behind by the save would show up.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("mosaikon.ini")});
}

void TestIniFile::writesOfOneOperationReachTheFileTogether() {
    const QByteArray before = "[Config]\nTop=1\n[Directories]\nHistory0=/old/\nFileview=1\n"
                              "[Unknown]\nx=y\n";
    QVERIFY(writeBytes(iniPath(), before));
    // Remembered to show below that the edits alone do not touch the file: neither its bytes nor
    // its identity change before the release.
    const auto inode = inodeOf(iniPath());
    {
        // The end of this block releases the object, and that alone starts the save; commit() is
        // left out on purpose.
        TIniFile ini(iniPath());
        ini.eraseSection(QStringLiteral("Directories"));
        for (int k = 0; k < 16; ++k)
            ini.writeString(QStringLiteral("Directories"), QStringLiteral("History%1").arg(k),
                            QStringLiteral("/d%1/").arg(k));
        ini.writeBool(QStringLiteral("Directories"), QStringLiteral("Fileview"), false);

        // The object reads what it wrote; the file, and whoever else reads it, still has
        // the old section.
        QCOMPARE(ini.readString(QStringLiteral("Directories"), QStringLiteral("History15"), {}),
                 u"/d15/");
        QCOMPARE(fileBytes(iniPath()), before);
        QCOMPARE(inodeOf(iniPath()), inode);
        // A second object on the same path stands for another reader. It still finds the old
        // History0, although the first object has already erased it.
        QCOMPARE(TIniFile(iniPath()).readString(QStringLiteral("Directories"),
                                                QStringLiteral("History0"), {}),
                 u"/old/");
    }
    // Released: the whole section at once.
    const TIniFile after(iniPath());
    QCOMPARE(after.readString(QStringLiteral("Directories"), QStringLiteral("History0"), {}),
             u"/d0/");
    QCOMPARE(after.readString(QStringLiteral("Directories"), QStringLiteral("History15"), {}),
             u"/d15/");
    QCOMPARE(after.readBool(QStringLiteral("Directories"), QStringLiteral("Fileview"), true),
             false);
    // A section the operation did not name comes through the save, although the one in front of it
    // was erased and built anew.
    QCOMPARE(after.readString(QStringLiteral("Unknown"), QStringLiteral("x"), {}), u"y");
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("mosaikon.ini")});
}

void TestIniFile::objectReadsItsFileOnce() {
    QVERIFY(writeBytes(iniPath(), "[Config]\nTop=1\n"));
    // The object stays alive across the foreign write below. It must answer from what it already
    // parsed, so Top stays 1 and Left, unknown to it, gives the default 0.
    const TIniFile ini(iniPath());
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Top"), 0), 1);
    // Parsed once: what another program writes meanwhile is the next object's.
    QVERIFY(writeBytes(iniPath(), "[Config]\nTop=2\nLeft=3\n"));
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Top"), 0), 1);
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Left"), 0), 0);
    QCOMPARE(TIniFile(iniPath()).readInteger(QStringLiteral("Config"), QStringLiteral("Left"), 0),
             3);
}

void TestIniFile::saveThatChangesNothingLeavesTheFile() {
    // Erased and written again as it was; the last section, so it does not move either.
    const QByteArray before = "[Other]\nx=y\n[History]\nHistory0=/a/\n";
    QVERIFY(writeBytes(iniPath(), before));
    // The bytes would be the same after a needless rewrite too. Only an unchanged inode shows that
    // no new file was put in place.
    const auto inode = inodeOf(iniPath());
    TIniFile ini(iniPath());
    ini.eraseSection(QStringLiteral("History"));
    ini.writeString(QStringLiteral("History"), QStringLiteral("History0"), QStringLiteral("/a/"));
    ini.commit();
    QCOMPARE(inodeOf(iniPath()), inode);
    QCOMPARE(fileBytes(iniPath()), before);
}

// Two ways for a save to run out of room, and two ways to start it. The release has no caller to
// tell, so in the last row the refusal must pass without an error leaving the destructor and still
// keep the file.
void TestIniFile::refusedWriteUndoesTheWholeOperation_data() {
    QTest::addColumn<bool>("fullDisk"); // else a file size limit
    QTest::addColumn<bool>("commit");   // else released without a word

    QTest::newRow("file size limit, commit") << false << true;
    QTest::newRow("full file system, commit") << true << true;
    QTest::newRow("full file system, released") << true << false;
}

void TestIniFile::refusedWriteUndoesTheWholeOperation() {
    QFETCH(bool, fullDisk);
    QFETCH(bool, commit);

    // A folder of its own, because the small file system is mounted over it and the rest of the
    // test folder should stay outside.
    const QString folder = dir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/mosaikon.ini");
    // Declared outside the block below so that both outlive the TIniFile: its save on release must
    // meet the same lack of room.
    std::unique_ptr<TinyFileSystem> disk;
    std::unique_ptr<FileSizeLimit> limit;
    if (fullDisk) {
        // Mounted before the file is written. A mount hides what the folder held before, so the
        // other order would leave the test without its file.
        disk = std::make_unique<TinyFileSystem>(folder, 16);
        if (!disk->engaged())
            QSKIP("cannot mount a small file system here");
    }
    const QByteArray before = "[Unknown]\nName=M\xfcller\n[History]\nHistory0=/kept/\n";
    QVERIFY(writeBytes(path, before));
    if (!fullDisk) {
        // Set only after the starting content is on disk, so the limit meets nothing but the save
        // under test.
        limit = std::make_unique<FileSizeLimit>(6000);
        if (!limit->engaged())
            QSKIP("file size limit not available");
    }

    // A save as the history list makes one: the section erased, then values of 1000 bytes,
    // more than the file system takes. Nothing of it reaches the file, so the erase does
    // not lose what the section held.
    const QString value(1000, u'v');
    {
        // In the row without commit(), the closing brace of this block starts the save.
        TIniFile ini(path);
        ini.eraseSection(QStringLiteral("History"));
        // 100 values of 1000 characters make more than 100000 bytes.
        for (int k = 0; k < 100; ++k)
            ini.writeString(QStringLiteral("History"), QStringLiteral("History%1").arg(k), value);
        if (commit) {
            try {
                ini.commit();
                // Reached only if commit() returned normally, which would mean a failed save had
                // passed for a good one.
                QFAIL("the refused save raised no error");
            } catch (const Error &e) {
                QCOMPARE(e.message(), writeError(path));
            }
        }
    }
    // The limit is lifted before the checks. The small file system stays mounted until the
    // function ends, since the file to be compared lies on it.
    limit.reset();
    QCOMPARE(fileBytes(path), before);
    // The unfinished temporary file must be gone as well; on a full disk it would go on taking up
    // the room.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("mosaikon.ini")});
}

// The two rows differ in when the object is made. In the first, no exception is under way at its
// making but one is at its release, counts of 0 and 1, and the edits are dropped. In the second,
// the count is 1 both times and the edits are saved. Asking only whether some exception is under
// way would get the second row wrong.
void TestIniFile::releaseDuringAnErrorKeepsTheFile_data() {
    QTest::addColumn<bool>("madeWhileUnwinding");
    QTest::addColumn<bool>("committed");

    // An error raised in the middle of an operation (a section erased, its keys not yet
    // written) must not put the half of it in place.
    QTest::newRow("an error unwinds past the object") << false << false;
    // Made by a destructor while another error unwinds: that error is not its own.
    QTest::newRow("made and released while an error unwinds") << true << true;
}

void TestIniFile::releaseDuringAnErrorKeepsTheFile() {
    QFETCH(bool, madeWhileUnwinding);
    QFETCH(bool, committed);

    const QByteArray before = "[History]\nHistory0=/a/\nHistory1=/b/\n";
    QVERIFY(writeBytes(iniPath(), before));
    // A complete operation that leaves the save to the release. It runs inside a destructor below,
    // so the object's whole life falls into the unwinding.
    const auto save = [this] {
        TIniFile ini(iniPath());
        ini.eraseSection(QStringLiteral("History"));
        ini.writeString(QStringLiteral("History"), QStringLiteral("History0"),
                        QStringLiteral("/c/"));
    };
    // Runs its function when it is destroyed. During unwinding, an exception leaving that
    // destructor would end the program, so whatever it runs must keep its errors to itself.
    struct AtUnwind {
        std::function<void()> run;
        ~AtUnwind() { run(); }
    };
    try {
        if (madeWhileUnwinding) {
            // The throw in the next line leaves this scope, which destroys the guard and so runs
            // save while the exception is on its way to the handler.
            const AtUnwind saving{save};
            throw std::runtime_error("cut short");
        }
        TIniFile ini(iniPath());
        ini.eraseSection(QStringLiteral("History"));
        // Thrown after the erase and before any key is written. Saving at this point would leave
        // an empty history in the file.
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error &) {
    }
    // When saved, only History0 is left: History1 went with the erased section and was not written
    // again.
    QCOMPARE(fileBytes(iniPath()), committed ? QByteArray("[History]\nHistory0=/c/\n") : before);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("mosaikon.ini")});
}

void TestIniFile::staleTemporaryFilesAreRemoved() {
    // A temporary file is named after the settings file, then .new~ and six letters or digits. The
    // names to be kept differ from that by one thing each: another ending, seven characters, a
    // hyphen, or another settings file in front.
    const QString stale = iniPath() + QStringLiteral(".new~Ab12Cd");
    const QString live = iniPath() + QStringLiteral(".new~Live01");
    // Names that are not ours: another pattern, another settings file, a folder.
    const QStringList others{iniPath() + QStringLiteral(".backup"),
                             iniPath() + QStringLiteral(".new~Ab12Cd3"),
                             iniPath() + QStringLiteral(".new~Ab-2Cd"),
                             dir->filePath(QStringLiteral("other.ini.new~Ab12Cd"))};
    for (const QString &name : QStringList{stale, live} + others)
        QVERIFY(writeBytes(name, "[Config]\n"));
    // Fold3r fits the pattern in full; only its being a folder keeps it from removal.
    QVERIFY(QDir().mkdir(iniPath() + QStringLiteral(".new~Fold3r")));

    // Another program still writing holds the lock on its file.
    QFile busy(live);
    QVERIFY(busy.open(QIODevice::ReadOnly));
    // An flock lock belongs to the opened file, not to the process, so it also holds against a
    // second open from this same program. LOCK_NB makes a lock that cannot be had fail at once
    // instead of waiting. The lock lasts while busy stays open, which is to the end of the
    // function.
    QCOMPARE(::flock(busy.handle(), LOCK_EX | LOCK_NB), 0);

    // The clean-up comes with a save. The temporary object is released at the end of this
    // statement, so the folder can be looked at right after it.
    TIniFile(iniPath()).writeInteger(QStringLiteral("Config"), QStringLiteral("Top"), 1);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(live));
    for (const QString &name : others)
        QVERIFY2(QFile::exists(name), qPrintable(name));
    QVERIFY(QFileInfo(iniPath() + QStringLiteral(".new~Fold3r")).isDir());
}

// Values whose text could be mistaken for syntax, or changed by trimming, unquoting or cutting on
// the way back. Each must return exactly as it was given.
void TestIniFile::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("holding = and ;") << "a=b;c";
    // The line in the file is "Path=[Config]". It does not begin with a bracket, so it opens no
    // section.
    QTest::newRow("looking like a section") << "[Config]";
    QTest::newRow("non-ASCII") << "/home/jürgen/Glyphen €/";
    QTest::newRow("colon and backslash") << "C:\\icons\\";
    QTest::newRow("2047 characters") << QString(2047, u'x');
    // Stored with a second pair as ""/x/"", of which reading takes one pair off again.
    QTest::newRow("in double quotes") << "\"/x/\"";
    QTest::newRow("in single quotes") << "'x'";
    QTest::newRow("two double quotes") << "\"\"";
    QTest::newRow("in quotes twice") << "\"\"x\"\"";
    QTest::newRow("quote at one end") << "\"x";
    // 2045 + 2 quotes = 2047 characters, the longest value. With the pair added for storing, the
    // line holds 2049, so the limit has to count what is left after unquoting.
    QTest::newRow("2047 characters in quotes") << '"' + QString(2045, u'x') + '"';
}

void TestIniFile::writtenValuesReadBack() {
    QFETCH(QString, value);

    // Two objects, one after the other: the second has to parse the line the first one wrote and
    // save it again unchanged. A value that broke the syntax would damage its neighbour here.
    TIniFile(iniPath()).writeString(QStringLiteral("Config"), QStringLiteral("Path"), value);
    TIniFile(iniPath()).writeString(QStringLiteral("Config"), QStringLiteral("Top"), value);
    const TIniFile ini(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("Path"), QStringLiteral("d")),
             value);
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("Top"), QStringLiteral("d")),
             value);
}

// Text that would change the structure of the file if written as it is. The last column is the
// reason as it appears at the end of the error message.
void TestIniFile::valueTheSyntaxCannotHoldIsRefused_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("why");

    const QString lineBreak = QStringLiteral("er enthält einen Zeilenumbruch");
    const QString badName = QStringLiteral("der Name ist ungültig");
    // Written raw, this would become two lines, "Path=/a" and "Top=1", and so set a second key.
    QTest::newRow("LF in value") << "Config"
                                 << "Path"
                                 << "/a\nTop=1" << lineBreak;
    QTest::newRow("CR in value") << "Config"
                                 << "Path"
                                 << "/a\r" << lineBreak;
    QTest::newRow("CR LF in value") << "Config"
                                    << "Path"
                                    << "a\r\nb" << lineBreak;
    // Put together from parts because a plain literal would end at the NUL when converted to a
    // QString.
    QTest::newRow("NUL in value") << "Config"
                                  << "Path"
                                  << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                  << QStringLiteral("er enthält ein Nullzeichen");
    QTest::newRow("LF in key") << "Config"
                               << "Pa\nth"
                               << "x" << badName;
    // The line would be "Path=x=y", which reads as key Path with value "x=y", since the first =
    // ends the key.
    QTest::newRow("= in key") << "Config"
                              << "Path=x"
                              << "y" << badName;
    QTest::newRow("empty key") << "Config"
                               << ""
                               << "x" << badName;
    QTest::newRow("] in section") << "Con]fig"
                                  << "Path"
                                  << "x" << badName;
    QTest::newRow("empty section") << ""
                                   << "Path"
                                   << "x" << badName;
}

void TestIniFile::valueTheSyntaxCannotHoldIsRefused() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, why);

    // Refused alone: that key keeps what the file holds, the other writes of the operation
    // reach the file, and the error names the key and the reason.
    const QByteArray before = "[Config]\nPath=/old/\nTop=1\n[History]\nHistory0=/a/\n";
    QVERIFY(writeBytes(iniPath(), before));
    TIniFile ini(iniPath());
    // A good edit stands on each side of the refused one, so the test covers edits made before it
    // as well as after it.
    ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Top"), 2);
    ini.writeString(section, key, value);
    ini.writeString(QStringLiteral("History"), QStringLiteral("History0"), QStringLiteral("/b/"));
    try {
        // Both happen here: the good edits are saved, and then the refused one is reported.
        // writeString() itself stands outside the try block and must not raise.
        ini.commit();
        QFAIL("the refused value raised no error");
    } catch (const Error &e) {
        // One arg() call fills all four places at once, so a % sign inside a name or path would
        // not be taken for another place.
        QCOMPARE(e.message(),
                 QStringLiteral("Der Wert von [%1] %2 kann nicht in %3 gespeichert werden: %4")
                     .arg(section, key, iniPath(), why));
    }
    // Top and History0 have their new values and Path the old one. In the rows with a line break
    // there must be no extra line either.
    QCOMPARE(fileBytes(iniPath()),
             QByteArray("[Config]\nPath=/old/\nTop=2\n[History]\nHistory0=/b/\n"));
}

void TestIniFile::refusedWriteRaisesAndKeepsTheFile_data() {
    QTest::addColumn<bool>("erase"); // eraseSection instead of writeString

    QTest::newRow("write") << false;
    QTest::newRow("erase") << true;
}

void TestIniFile::refusedWriteRaisesAndKeepsTheFile() {
    QFETCH(bool, erase);

    const QByteArray before = "[Config]\nPath=/old/\nTop=10\n";
    QVERIFY(writeBytes(iniPath(), before));
    // Placed after the file is written, since the folder then takes no more writes. It is declared
    // before ini and so destroyed after it: the release of ini also meets a folder that refuses.
    const ReadOnlyFolder guard(dir->path());
    if (!guard.engaged())
        QSKIP("this file system lets every write through");

    TIniFile ini(iniPath());
    try {
        if (erase)
            ini.eraseSection(QStringLiteral("Config"));
        else
            ini.writeString(QStringLiteral("Config"), QStringLiteral("Path"),
                            QStringLiteral("/n/"));
        ini.commit();
        QFAIL("the refused write raised no error");
    } catch (const Error &e) {
        // Erasing and writing give the same message, as both fail at the same place, the save.
        QCOMPARE(e.message(), writeError(iniPath()));
    }
    QCOMPARE(fileBytes(iniPath()), before);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("mosaikon.ini")});
}

// Three paths where no settings file can be put: its folder is missing, or the name belongs to
// something that is not a regular file. The save must neither create the folder nor replace what
// is there.
void TestIniFile::writeWithoutAFileRaises_data() {
    QTest::addColumn<QString>("name"); // below the test folder

    QTest::newRow("folder missing") << "missing/mosaikon.ini";
    QTest::newRow("name is a folder") << "folder";
    QTest::newRow("name is a named pipe") << "pipe";
}

void TestIniFile::writeWithoutAFileRaises() {
    QFETCH(QString, name);
    // Folder and pipe are made for each row, even where the row does not use them, so that the
    // listing at the end is the same for all.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    // Nobody writes into the pipe: opening it to read would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(dir->filePath(QStringLiteral("pipe"))).constData(), 0600),
             0);
    const QString path = dir->filePath(name);

    // Reading is forgiving where writing is not: the default comes back, and in the pipe row it
    // must come back at once.
    QCOMPARE(TIniFile(path).readInteger(QStringLiteral("Config"), QStringLiteral("Top"), 7), 7);
    TIniFile ini(path);
    try {
        ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Top"), 1);
        ini.commit();
        QFAIL("the impossible write raised no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(), writeError(path));
    }
    // Moving a finished temporary file over the name must not have replaced the folder, and the
    // next check shows that nothing was put inside it.
    QVERIFY(QFileInfo(dir->filePath(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(dir->filePath(QStringLiteral("folder")))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    // Without QDir::System the pipe would not be listed. The list also shows that the folder
    // "missing" was not created and no temporary file was left. The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("folder"), QStringLiteral("pipe")}));
}

void TestIniFile::symbolicLinkStaysALink() {
    // Settings kept elsewhere and linked in: the file it points to takes the writes.
    const QString real = dir->filePath(QStringLiteral("kept/mosaikon.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(real).path()));
    QVERIFY(writeBytes(real, "[Config]\nTop=1\n"));
    // The link has the name the program uses and points to the file in kept.
    QVERIFY(QFile::link(real, iniPath()));

    // Renaming a temporary file over the link's own name would replace the link with a regular
    // file and leave the linked file at Top=1. The save has to follow the link first.
    TIniFile(iniPath()).writeInteger(QStringLiteral("Config"), QStringLiteral("Top"), 2);
    QVERIFY(QFileInfo(iniPath()).isSymLink());
    QCOMPARE(fileBytes(real), QByteArray("[Config]\nTop=2\n"));
}

void TestIniFile::eraseSection_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("after");

    const QByteArray three = "; top\n[Config]\nTop=1\n\n[History]\nHistory0=/a/\nHistory1=/b/\n"
                             "[Directories]\nFileview=1\n";
    // The blank line in front of [History] belongs to the section above and stays.
    QTest::newRow("middle section with its keys")
        << three << "History"
        << QByteArray("; top\n[Config]\nTop=1\n\n[Directories]\nFileview=1\n");
    QTest::newRow("last section, ignoring case")
        << three << "directories"
        << QByteArray("; top\n[Config]\nTop=1\n\n[History]\nHistory0=/a/\nHistory1=/b/\n");
    // Both blocks go, although another section lies between them and their spelling differs. If
    // one were left, its History0 would turn up again on the next read.
    QTest::newRow("every section of that name")
        << QByteArray("[History]\nHistory0=/a/\n[Config]\nTop=1\n[history]\nHistory0=/b/\n")
        << "History" << QByteArray("[Config]\nTop=1\n");
    // The CR LF line ends have to survive as well.
    QTest::newRow("missing section leaves the file alone")
        << QByteArray("[Config]\r\nTop=1\r\n") << "History" << QByteArray("[Config]\r\nTop=1\r\n");
}

void TestIniFile::eraseSection() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QByteArray, after);

    QVERIFY(writeBytes(iniPath(), before));
    // There is no commit(): the temporary object is released at the end of the statement, and that
    // saves the file before the next line reads it.
    TIniFile(iniPath()).eraseSection(section);
    QCOMPARE(fileBytes(iniPath()), after);
}

// Supplies main(), which runs the slots of the class. The .moc file included below is needed
// because the Q_OBJECT class is declared in a .cpp file; it holds the meta-object through which
// the slots are found.
QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
