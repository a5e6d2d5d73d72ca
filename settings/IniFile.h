#pragma once

#include "settings/IniLines.h"
#include "settings/StagedFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// A settings file in INI syntax, made for one operation and released at its end.
//
// The file is read and parsed once, at the object's first read or write; reads give what
// it held then, with this object's own writes. The writes of one object reach the file
// together, staged in one temporary file beside it and renamed over it when the operation
// ends (commit(), or the release), so the file is never left half written and a section is
// either as it was or as the operation meant it to be. Section and key names match without
// regard to letter case; every line that is not written is kept byte for byte.
class TIniFile {
public:
    // Longest text a read gives; the rest of a longer value is cut off.
    static constexpr int MaxValueLength = 2047;

    explicit TIniFile(const QString &fileName);
    // Puts in place what the writes left, unless the file system refused one of them or an
    // error is cutting the operation short: then the file stays as it was, so that a save
    // stopped half way (a section erased, its keys not yet written) loses nothing. A
    // refusal here goes unsaid; call commit() to hear of it.
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &fileName() const noexcept { return name; }

    // A value is read trimmed, and without one pair of matching quotes ("..." or '...')
    // around it.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    qint32 readInteger(const QString &section, const QString &key, qint32 def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    // A value is written as it is, save one in quotes, which gets a pair more so that it
    // reads back whole. A file that exists but cannot be read raises Error("In <file> kann
    // nicht geschrieben werden") here, and nothing of the operation is written. A name or
    // value that the syntax cannot hold (a line break or NUL in it) is refused alone: that
    // key keeps what the file holds, the other writes go on, and commit() tells which key
    // and why.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    void writeBool(const QString &section, const QString &key, bool value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Ends the operation: the file takes what the writes left, in one rename. Raises the
    // write error when that is refused (nothing is written then), else an Error naming
    // each value that was refused.
    void commit();

    // The reading rule for integers, on its own: decimal with an optional sign, or
    // hexadecimal after "$", "x", "X", "0x" or "0X" (up to eight digits, taken as a
    // 32-bit pattern); anything else gives def.
    static qint32 parseInteger(const QString &text, qint32 def);
    // Why the syntax cannot hold value (a line break or NUL in it); empty when it can.
    static QString whyValueNotHeld(const QString &value);

private:
    const IniLines &lines() const;
    IniLines &linesToChange();
    bool putInPlace();
    // Raises the write error; what this operation staged is not put in place.
    [[noreturn]] void raiseWriteError();

    QString name;
    int exceptionsAtStart;
    bool refused = false;
    bool changed = false;
    // The file as parsed at the first read or write. A file that exists but cannot be read
    // as a regular file gives no lines and is not readable.
    mutable std::optional<IniLines> parsed;
    mutable bool readable = true;
    QStringList refusedValues;
    StagedFile staged;
};
