#include "settings/IniFile.h"

#include "errors/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The bytes of a file, or nothing when it exists but cannot be read as a regular file.
// Non-blocking, so that a named pipe in its place cannot stall the program.
std::optional<QByteArray> readFileBytes(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    QByteArray bytes;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok)
        bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return ok ? std::optional(bytes) : std::nullopt;
}

bool holdsLineBreak(const QString &s) {
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

// Why the syntax cannot hold the entry; empty when it can.
QString whyNotHeld(const QString &section, const QString &key, const QString &value) {
    if (section.isEmpty() || holdsLineBreak(section) || section.contains(u']') || key.isEmpty() ||
        holdsLineBreak(key) || key.contains(u'=') || key.startsWith(u'['))
        return QCoreApplication::translate("TIniFile", "der Name ist ungültig");
    return TIniFile::whyValueNotHeld(value);
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// A value in one pair of matching quotes, as other tools and the profile functions write
// it, reads as the text inside them, blanks and all.
QString unquoted(const QString &trimmed) {
    if (trimmed.size() >= 2 && isQuote(trimmed.front()) && trimmed.back() == trimmed.front())
        return trimmed.sliced(1, trimmed.size() - 2);
    return trimmed;
}

// A value that reading would take its quotes from goes into one pair more, so that it
// reads back as it reads now; every other value is written as it is.
QString asWritten(const QString &value) {
    const QString trimmed = value.trimmed();
    if (unquoted(trimmed).size() == trimmed.size())
        return value;
    return u'"' + trimmed + u'"';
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
    : name(fileName)
    , exceptionsAtStart(std::uncaught_exceptions())
    , staged(fileName) {}

TIniFile::~TIniFile() {
    if (refused || std::uncaught_exceptions() != exceptionsAtStart)
        return;
    try {
        putInPlace();
    } catch (...) {
        // Out of memory for the new content: the file stays as it was.
    }
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const std::optional<QString> value = lines().value(section, key);
    return value ? unquoted(*value).left(MaxValueLength) : def;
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

QString TIniFile::whyValueNotHeld(const QString &value) {
    if (value.contains(QChar(0)))
        return QCoreApplication::translate("TIniFile", "er enthält ein Nullzeichen");
    if (holdsLineBreak(value))
        return QCoreApplication::translate("TIniFile", "er enthält einen Zeilenumbruch");
    return {};
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value) {
    IniLines &lines = linesToChange();
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (const QString why = whyNotHeld(s, k, value); !why.isEmpty()) {
        refusedValues << QCoreApplication::translate(
                             "TIniFile",
                             "Der Wert von [%1] %2 kann nicht in %3 gespeichert werden: %4")
                             .arg(section, key, name, why);
        return;
    }
    lines.setValue(s, k, asWritten(value));
    changed = true;
}

void TIniFile::writeInteger(const QString &section, const QString &key, qint32 value) {
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::deleteKey(const QString &section, const QString &key) {
    if (linesToChange().removeKey(section.trimmed(), key.trimmed()))
        changed = true;
}

void TIniFile::eraseSection(const QString &section) {
    if (linesToChange().eraseSection(section.trimmed()))
        changed = true;
}

void TIniFile::commit() {
    if (!putInPlace())
        raiseWriteError();
    if (!refusedValues.isEmpty())
        throw Error(std::exchange(refusedValues, {}).join(QStringLiteral(".\r")));
}

const IniLines &TIniFile::lines() const {
    if (!parsed) {
        const std::optional<QByteArray> bytes = readFileBytes(name);
        readable = bytes.has_value();
        parsed.emplace(bytes.value_or(QByteArray()));
    }
    return *parsed;
}

IniLines &TIniFile::linesToChange() {
    lines();
    // A file that exists but cannot be read must not be replaced by what little we know.
    if (!readable)
        raiseWriteError();
    return *parsed;
}

bool TIniFile::putInPlace() {
    if (!changed)
        return true;
    changed = false;
    // A section erased and written again as it was (a history that did not change) leaves
    // the file alone.
    const QByteArray content = lines().bytes();
    if (content == lines().bytesRead())
        return true;
    return staged.stage(content) && staged.commit();
}

void TIniFile::raiseWriteError() {
    refused = true;
    throw Error(
        QCoreApplication::translate("TIniFile", "In %1 kann nicht geschrieben werden").arg(name));
}
