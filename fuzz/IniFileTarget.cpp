#include "fuzz/FuzzTargets.h"
#include "fuzz/ScratchFile.h"

#include "errors/Error.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringList>

namespace {

using Lines = QList<QByteArray>;

// The file's lines as stored, each with its line end; only the last may have none.
Lines storedLines(const QByteArray &bytes) {
    Lines lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(from, end - from);
        from = end;
    }
    return lines;
}

// A line's text; only the file's first line can begin with a byte-order mark, anywhere
// else U+FEFF is a character like any other.
QString textOf(QByteArray line, bool firstLine) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(line);
    if (firstLine && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The section and key names the file holds, after the program's own.
struct Names {
    QStringList sections{QStringLiteral("Config"), QStringLiteral("History"),
                         QStringLiteral("Directories")};
    QStringList keys{QStringLiteral("Path"), QStringLiteral("History0"),
                     QStringLiteral("Fileview")};
};

Names namesIn(const Lines &lines) {
    constexpr qsizetype Most = 40;
    Names names;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = textOf(lines[i], i == 0).trimmed();
        if (t.startsWith(u'[') && t.contains(u']')) {
            if (names.sections.size() < Most)
                names.sections << t.mid(1, t.indexOf(u']') - 1).trimmed();
        } else if (t.contains(u'=') && names.keys.size() < Most) {
            names.keys << t.left(t.indexOf(u'=')).trimmed();
        }
    }
    return names;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool breaksALine(const QString &s) {
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

// What the syntax cannot hold: the write must be refused.
bool mustBeRefused(const QString &section, const QString &key, const QString &value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return s.isEmpty() || breaksALine(s) || s.contains(u']') || k.isEmpty() || breaksALine(k) ||
           k.contains(u'=') || k.startsWith(u'[') || breaksALine(value);
}

// The line end of the lines written: the first line's, or LF.
QByteArray lineEndOf(const Lines &lines) {
    return !lines.isEmpty() && lines.first().endsWith("\r\n") ? QByteArrayLiteral("\r\n")
                                                              : QByteArrayLiteral("\n");
}

// after holds the lines of before and the written lines, nothing else: the written entry
// in place of a line, or inserted, or at the end behind a new section header. The line in
// front of an inserted one may have gained the line end it lacked.
bool onlyTheWrittenLinesChanged(const Lines &before, const Lines &after, const QByteArray &entry,
                                const QByteArray &header) {
    const QByteArray lineEnd = lineEndOf(before);
    auto sameLines = [&lineEnd](const Lines &was, const Lines &now) {
        if (was.size() != now.size())
            return false;
        for (qsizetype j = 0; j < was.size(); ++j)
            if (now[j] != was[j] && !(!was[j].endsWith('\n') && now[j] == was[j] + lineEnd))
                return false;
        return true;
    };
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != entry)
            continue;
        Lines rest = after;
        rest.removeAt(i);
        if (after.size() == before.size()) {
            Lines was = before;
            was.removeAt(i);
            if (sameLines(was, rest))
                return true;
        } else if (after.size() == before.size() + 1 && sameLines(before, rest)) {
            return true;
        } else if (after.size() == before.size() + 2 && i == after.size() - 1 &&
                   after[i - 1] == header) {
            rest.removeLast();
            if (sameLines(before, rest))
                return true;
        }
    }
    return false;
}

} // namespace

QString FuzzTargets::iniFile(QByteArrayView input) {
    const ScratchFile file(QStringLiteral("mosaikon.ini"), input);
    if (!file.isValid())
        return QStringLiteral("cannot write the input to a file");
    const QByteArray before = input.toByteArray();
    const Lines lines = storedLines(before);
    const Names names = namesIn(lines);

    try {
        const TIniFile ini(file.path());
        for (const QString &section : names.sections)
            for (const QString &key : names.keys) {
                ini.readString(section, key, QString());
                ini.readInteger(section, key, -1);
                ini.readBool(section, key, false);
            }
    } catch (...) {
        return QStringLiteral("a read raised an error");
    }

    // The write: section and key chosen by the first byte, the value the last line.
    const uchar choice = before.isEmpty() ? 0 : uchar(before[0]);
    const QString section = names.sections[choice % names.sections.size()];
    const QString key = names.keys[(choice / 8) % names.keys.size()];
    const QString value = lines.isEmpty() ? QString() : textOf(lines.last(), lines.size() == 1);
    const bool refuse = mustBeRefused(section, key, value);
    try {
        TIniFile ini(file.path());
        ini.writeString(section, key, value);
        ini.commit();
    } catch (const Error &e) {
        if (!refuse)
            return QStringLiteral("a write the syntax can hold was refused: ") + e.message();
        if (fileBytes(file.path()) != before)
            return QStringLiteral("a refused write changed the file");
        return {};
    } catch (...) {
        return QStringLiteral("a write failed with an error of another kind");
    }
    if (refuse)
        return QStringLiteral("a write the syntax cannot hold was taken");

    const QString s = section.trimmed();
    const QString k = key.trimmed();
    const QString read = TIniFile(file.path()).readString(s, k, QStringLiteral("<none>"));
    if (read != value.trimmed().left(TIniFile::MaxValueLength))
        return QStringLiteral("[%1] %2 reads back as \"%3\", not as written").arg(s, k, read);
    // A value in quotes is written in one pair more, so that it keeps them.
    const QString trimmed = value.trimmed();
    const bool quoted = trimmed.size() >= 2 &&
                        (trimmed.front() == u'"' || trimmed.front() == u'\'') &&
                        trimmed.back() == trimmed.front();
    const QString written = quoted ? u'"' + trimmed + u'"' : value;
    const QByteArray entry = (k + u'=' + written).toUtf8() + lineEndOf(lines);
    const QByteArray header = (u'[' + s + u']').toUtf8() + lineEndOf(lines);
    if (!onlyTheWrittenLinesChanged(lines, storedLines(fileBytes(file.path())), entry, header))
        return QStringLiteral("lines that were not written changed");
    if (QDir(file.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
        QStringList{QStringLiteral("mosaikon.ini")})
        return QStringLiteral("a temporary file was left beside the settings file");
    return {};
}
