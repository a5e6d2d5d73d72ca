#include "platform/IniLines.h"

#include <QStringDecoder>

namespace {

// An editor may have saved the file with a byte-order mark; it is no part of the text.
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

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

// UTF-8 as it stands: a byte-order mark at the start of a line is a character of the line;
// only the file's first line may begin with a real one, and the constructor takes that off.
QString decoded(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniLines::IniLines(const QByteArray &bytes) {
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        lines.append(makeLine(bytes.mid(from, end - from)));
        from = end;
    }
    // Lines written end as the file's first line does; a file written on Windows stays CR LF.
    if (!lines.isEmpty() && lines.first().bytes.endsWith("\r\n"))
        lineEnd = QByteArrayLiteral("\r\n");
    if (!lines.isEmpty() && lines.first().bytes.startsWith(ByteOrderMark) &&
        lines.first().text.startsWith(QChar(0xFEFF)))
        lines.first().text.remove(0, 1);
}

IniLines::Line IniLines::makeLine(const QByteArray &bytes) {
    QByteArrayView body(bytes);
    if (body.endsWith('\n'))
        body.chop(1);
    if (body.endsWith('\r'))
        body.chop(1);
    return {bytes, decoded(body)};
}

QByteArray IniLines::bytes() const {
    QByteArray out;
    for (const Line &line : lines)
        out += line.bytes;
    return out;
}

IniLines::Range IniLines::findSection(const QString &section, qsizetype from) const {
    Range r;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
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

qsizetype IniLines::findKey(const Range &r, const QString &key) const {
    for (qsizetype i = r.begin + 1; i < r.end; ++i) {
        const auto k = keyName(lines[i].text);
        if (k && sameName(*k, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniLines::value(const QString &section, const QString &key) const {
    const Range r = findSection(section);
    if (r.begin < 0)
        return std::nullopt;
    const qsizetype i = findKey(r, key);
    if (i < 0)
        return std::nullopt;
    const QString &text = lines[i].text;
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniLines::insert(qsizetype at, const QByteArray &bytes) {
    // The line in front of a new one ends where the new one begins.
    if (at > 0 && !lines[at - 1].bytes.endsWith('\n'))
        lines[at - 1].bytes += lineEnd;
    lines.insert(at, makeLine(bytes));
}

void IniLines::setValue(const QString &section, const QString &key, const QString &value) {
    const QByteArray entry = (key + u'=' + value).toUtf8() + lineEnd;
    const Range r = findSection(section);
    if (r.begin < 0) {
        insert(lines.size(), (u'[' + section + u']').toUtf8() + lineEnd);
        insert(lines.size(), entry);
    } else if (const qsizetype i = findKey(r, key); i >= 0) {
        lines[i] = makeLine(entry);
    } else {
        qsizetype at = r.end;
        while (at > r.begin + 1 && lines[at - 1].text.trimmed().isEmpty())
            --at;
        insert(at, entry);
    }
}

bool IniLines::eraseSection(const QString &section) {
    bool erased = false;
    for (Range r = findSection(section); r.begin >= 0; r = findSection(section, r.begin)) {
        lines.remove(r.begin, r.end - r.begin);
        erased = true;
    }
    return erased;
}
