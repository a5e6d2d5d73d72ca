#include "platform/IniFile.h"

#include "platform/Error.h"

#include <QFile>
#include <QSaveFile>

#include <limits>
#include <optional>

namespace {

// The name inside "[...]" when line is a section header.
std::optional<QString> sectionName(const QString &line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line that is not a section header.
std::optional<QString> keyName(const QString &line) {
    if (sectionName(line))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [begin, end) of the first section called section; begin is the header's index.
struct SectionRange {
    qsizetype begin = -1;
    qsizetype end = -1;
};

SectionRange findSection(const QStringList &lines, const QString &section, qsizetype from = 0) {
    SectionRange r;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name)
            continue;
        if (r.begin >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(*name, section))
            r.begin = i;
    }
    if (r.begin >= 0)
        r.end = lines.size();
    return r;
}

qsizetype findKey(const QStringList &lines, const SectionRange &r, const QString &key) {
    for (qsizetype i = r.begin + 1; i < r.end; ++i) {
        const auto k = keyName(lines[i]);
        if (k && sameName(*k, key))
            return i;
    }
    return -1;
}

bool holdsLineBreak(const QString &s) {
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
    : name(fileName) {}

QString TIniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const QStringList lines = readLines();
    const SectionRange r = findSection(lines, section);
    if (r.begin < 0)
        return def;
    const qsizetype i = findKey(lines, r, key);
    if (i < 0)
        return def;
    const QString &line = lines[i];
    return line.mid(line.indexOf(u'=') + 1).trimmed().left(MaxValueLength);
}

qint32 TIniFile::readInteger(const QString &section, const QString &key, qint32 def) const {
    return parseInteger(readString(section, key, QString()), def);
}

bool TIniFile::readBool(const QString &section, const QString &key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

qint32 TIniFile::parseInteger(const QString &text, qint32 def) {
    const QString s = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }

    bool hex = false;
    if (s.mid(pos, 2).compare(u"0x", Qt::CaseInsensitive) == 0) {
        hex = true;
        pos += 2;
    } else if (pos < s.size() && (s[pos] == u'$' || s[pos] == u'x' || s[pos] == u'X')) {
        hex = true;
        pos += 1;
    }

    const qsizetype digits = s.size() - pos;
    if (digits <= 0)
        return def;

    if (hex) {
        if (digits > 8)
            return def;
        quint32 pattern = 0;
        for (qsizetype i = pos; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0)
                return def;
            pattern = (pattern << 4) | quint32(d);
        }
        // The digits give a 32-bit pattern; a sign in front negates it modulo 2^32.
        return qint32(negative ? 0u - pattern : pattern);
    }

    qint64 value = 0;
    for (qsizetype i = pos; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return def;
        value = value * 10 + (s[i].unicode() - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return def;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return def;
    return qint32(value);
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || holdsLineBreak(s) || s.contains(u']') || k.isEmpty() || holdsLineBreak(k) ||
        k.contains(u'=') || k.startsWith(u'[') || holdsLineBreak(value))
        throw Error(QStringLiteral("Der Wert von [%1] %2 kann nicht in %3 gespeichert werden")
                        .arg(section, key, name));

    QStringList lines = readLines();
    const QString entry = k + u'=' + value;
    const SectionRange r = findSection(lines, s);
    if (r.begin < 0) {
        lines << u'[' + s + u']' << entry;
    } else if (const qsizetype i = findKey(lines, r, k); i >= 0) {
        lines[i] = entry;
    } else {
        // A new key goes behind the section's last non-blank line.
        qsizetype at = r.end;
        while (at > r.begin + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    writeLines(lines);
}

void TIniFile::writeInteger(const QString &section, const QString &key, qint32 value) {
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::eraseSection(const QString &section) {
    QStringList lines = readLines();
    bool erased = false;
    for (SectionRange r = findSection(lines, section.trimmed()); r.begin >= 0;
         r = findSection(lines, section.trimmed(), r.begin)) {
        lines.remove(r.begin, r.end - r.begin);
        erased = true;
    }
    if (erased)
        writeLines(lines);
}

QStringList TIniFile::readLines() const {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // An editor may have saved the file with a byte-order mark; it is no part of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

void TIniFile::writeLines(const QStringList &lines) const {
    // A file that exists but cannot be read must not be replaced by what little we know.
    if (QFile::exists(name)) {
        QFile probe(name);
        if (!probe.open(QIODevice::ReadOnly))
            raiseWriteError();
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        raiseWriteError();
    QByteArray data;
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    // A write cut short (a full disk, a size limit) can still leave the buffer's later
    // flush looking fine to commit(), so the flush is checked on its own.
    if (file.write(data) != data.size() || !file.flush() || !file.commit())
        raiseWriteError();
}

void TIniFile::raiseWriteError() const {
    throw Error(QStringLiteral("In %1 kann nicht geschrieben werden").arg(name));
}
