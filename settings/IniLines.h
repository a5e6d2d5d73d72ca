#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The lines of a settings file in INI syntax, each kept as the bytes it was read with
// (its line end included), so that a rewrite gives back every line it did not change
// exactly as it was, whatever its encoding. Lines are understood as UTF-8; a line the
// program writes is UTF-8 and ends as the file's first line does (CR LF or LF; LF for a
// file without a line end).
//
// The file is read once and cut into its sections; only the lines of a section that is
// asked for are decoded, and a section keeps pointing into the bytes read until it is
// changed, so that a large file of other programs' sections costs little more than its
// size and each lookup costs what its section holds.
class IniLines {
public:
    IniLines() = default;
    explicit IniLines(const QByteArray &bytes);

    QByteArray bytes() const;
    // The bytes the lines were read from.
    const QByteArray &bytesRead() const noexcept { return read; }

    // The value of key in section, trimmed; empty when there is none.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Sets key in section to value: in place of the key's line where there is one, else
    // behind the section's last non-blank line, else in a new section at the end. The
    // caller makes sure that section, key and value fit the syntax.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the key's lines from section; false when there is none.
    bool removeKey(const QString &section, const QString &key);
    // Removes every section of that name with its lines; false when there is none.
    bool eraseSection(const QString &section);

private:
    struct Section {
        // The header line and the lines up to the next header, as read, with their line
        // ends; only the file's last line may have none.
        QByteArray bytes;
        // The name in the header; none for the lines in front of the first header.
        std::optional<QString> name;
    };
    // Where a key's line is in a section's bytes.
    struct Span {
        qsizetype begin = -1;
        qsizetype end = -1;
    };

    qsizetype findSection(const QString &section) const;
    static Span findKey(const QByteArray &bytes, const QString &key);
    void insertLine(QByteArray &bytes, qsizetype at, const QByteArray &line) const;

    // What the sections point into while they are unchanged.
    QByteArray read;
    QList<Section> sections;
    QByteArray lineEnd = QByteArrayLiteral("\n");
};
