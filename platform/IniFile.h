#pragma once

#include <QString>
#include <QStringList>

// A settings file in INI syntax, made for one operation and dropped at its end.
//
// Every read parses the file as it is on disk; every write and every erase rewrites the
// whole file through a temporary file beside it that is renamed over it, so the file is
// never left half written. Section and key names match without regard to letter case;
// lines that are not understood are kept as they are.
class TIniFile {
public:
    // Longest text a read gives; the rest of a longer value is cut off.
    static constexpr int MaxValueLength = 2047;

    explicit TIniFile(const QString &fileName);

    const QString &fileName() const noexcept { return name; }

    QString readString(const QString &section, const QString &key, const QString &def) const;
    qint32 readInteger(const QString &section, const QString &key, qint32 def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    // Each raises Error("In <file> kann nicht geschrieben werden") when the file system
    // refuses the write, and Error for a name or value that the syntax cannot hold;
    // the file is unchanged then.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseSection(const QString &section);

    // The reading rule for integers, on its own: decimal with an optional sign, or
    // hexadecimal after "$", "x", "X", "0x" or "0X" (up to eight digits, taken as a
    // 32-bit pattern); anything else gives def.
    static qint32 parseInteger(const QString &text, qint32 def);

private:
    QStringList readLines() const;
    void writeLines(const QStringList &lines) const;
    [[noreturn]] void raiseWriteError() const;

    QString name;
};
