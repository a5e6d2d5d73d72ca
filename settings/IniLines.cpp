#include "settings/IniLines.h"

#include <QStringDecoder>

#include <cstring>

namespace {

// An editor may have saved the file with a byte-order mark; it is no part of the text.
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The blanks that QString::trimmed() takes off, as far as they are ASCII.
bool isAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// UTF-8 as it stands: a byte-order mark at the start of a line is a character of the line;
// only the file's first line may begin with a real one.
QString decoded(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// A line's text, without its line end (and, on the file's first line, without a mark).
QString textOf(QByteArrayView line, bool firstLine = false) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    QString text = decoded(line);
    if (firstLine && line.startsWith(ByteOrderMark))
        text.remove(0, 1);
    return text;
}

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

// The name of the section line begins, if it is a header. Only a line whose first
// character after its blanks is "[" (or one that is not ASCII) is decoded to see.
std::optional<QString> headerName(QByteArrayView line, bool firstLine) {
    qsizetype i = firstLine && line.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (i < line.size() && isAsciiBlank(line[i]))
        ++i;
    if (i == line.size() || (line[i] != '[' && uchar(line[i]) < 0x80))
        return std::nullopt;
    return sectionName(textOf(line, firstLine));
}

bool isBlank(QByteArrayView line) {
    for (const char c : line) {
        if (uchar(c) >= 0x80)
            return textOf(line).trimmed().isEmpty();
        if (!isAsciiBlank(c))
            return false;
    }
    return true;
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The end of the line that begins at from, behind its line end.
qsizetype lineEndAt(const QByteArray &bytes, qsizetype from) {
    const void *lf = std::memchr(bytes.constData() + from, '\n', size_t(bytes.size() - from));
    return lf ? static_cast<const char *>(lf) - bytes.constData() + 1 : bytes.size();
}

} // namespace

IniLines::IniLines(const QByteArray &bytes)
    : read(bytes) {
    // Sections point into the bytes read; they are copied once changed.
    const auto slice = [this](qsizetype begin, qsizetype end) {
        return QByteArray::fromRawData(read.constData() + begin, end - begin);
    };
    qsizetype sectionBegin = 0;
    std::optional<QString> name;
    for (qsizetype from = 0; from < read.size();) {
        const qsizetype end = lineEndAt(read, from);
        if (auto header = headerName(QByteArrayView(read).sliced(from, end - from), from == 0)) {
            if (from > sectionBegin)
                sections.append({slice(sectionBegin, from), name});
            sectionBegin = from;
            name = std::move(header);
        }
        // Lines written end as the file's first line does; a file from Windows stays CR LF.
        if (from == 0 && QByteArrayView(read).first(end).endsWith("\r\n"))
            lineEnd = QByteArrayLiteral("\r\n");
        from = end;
    }
    if (read.size() > sectionBegin)
        sections.append({slice(sectionBegin, read.size()), name});
}

QByteArray IniLines::bytes() const {
    qsizetype size = 0;
    for (const Section &s : sections)
        size += s.bytes.size();
    QByteArray out;
    out.reserve(size);
    for (const Section &s : sections)
        out += s.bytes;
    return out;
}

qsizetype IniLines::findSection(const QString &section) const {
    for (qsizetype i = 0; i < sections.size(); ++i)
        if (sections[i].name && sameName(*sections[i].name, section))
            return i;
    return -1;
}

IniLines::Span IniLines::findKey(const QByteArray &bytes, const QString &key) {
    // The first line is the section's header.
    for (qsizetype from = lineEndAt(bytes, 0); from < bytes.size();) {
        const qsizetype end = lineEndAt(bytes, from);
        const QByteArrayView line = QByteArrayView(bytes).sliced(from, end - from);
        if (line.contains('=')) {
            const QString text = textOf(line);
            if (sameName(text.left(text.indexOf(u'=')).trimmed(), key))
                return {from, end};
        }
        from = end;
    }
    return {};
}

std::optional<QString> IniLines::value(const QString &section, const QString &key) const {
    const qsizetype s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const QByteArray &bytes = sections[s].bytes;
    const Span k = findKey(bytes, key);
    if (k.begin < 0)
        return std::nullopt;
    const QString text = textOf(QByteArrayView(bytes).sliced(k.begin, k.end - k.begin));
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniLines::insertLine(QByteArray &bytes, qsizetype at, const QByteArray &line) const {
    // The line in front of a new one ends where the new one begins.
    if (at == bytes.size() && !bytes.isEmpty() && !bytes.endsWith('\n')) {
        bytes += lineEnd;
        at = bytes.size();
    }
    bytes.insert(at, line);
}

void IniLines::setValue(const QString &section, const QString &key, const QString &value) {
    const QByteArray entry = (key + u'=' + value).toUtf8() + lineEnd;
    const qsizetype s = findSection(section);
    if (s < 0) {
        if (!sections.isEmpty() && !sections.last().bytes.endsWith('\n'))
            sections.last().bytes += lineEnd;
        sections.append({(u'[' + section + u']').toUtf8() + lineEnd + entry, section});
        return;
    }
    QByteArray &bytes = sections[s].bytes;
    if (const Span k = findKey(bytes, key); k.begin >= 0) {
        bytes.replace(k.begin, k.end - k.begin, entry);
        return;
    }
    // Behind the last line that is not blank, the header at least.
    qsizetype at = lineEndAt(bytes, 0);
    for (qsizetype from = at; from < bytes.size();) {
        const qsizetype end = lineEndAt(bytes, from);
        if (!isBlank(QByteArrayView(bytes).sliced(from, end - from)))
            at = end;
        from = end;
    }
    insertLine(bytes, at, entry);
}

bool IniLines::removeKey(const QString &section, const QString &key) {
    const qsizetype s = findSection(section);
    if (s < 0)
        return false;
    // A key the file holds twice must not come back with its second line's value.
    QByteArray &bytes = sections[s].bytes;
    bool removed = false;
    for (Span k = findKey(bytes, key); k.begin >= 0; k = findKey(bytes, key)) {
        bytes.remove(k.begin, k.end - k.begin);
        removed = true;
    }
    return removed;
}

bool IniLines::eraseSection(const QString &section) {
    return sections.removeIf(
               [&section](const Section &s) { return s.name && sameName(*s.name, section); }) > 0;
}
