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
class IniLines {
public:
    IniLines() = default;
    explicit IniLines(const QByteArray &bytes);

    QByteArray bytes() const;

    // The value of key in section, trimmed; empty when there is none.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Sets key in section to value: in place of the key's line where there is one, else
    // behind the section's last non-blank line, else in a new section at the end. The
    // caller makes sure that section, key and value fit the syntax.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes every section of that name with its lines; false when there is none.
    bool eraseSection(const QString &section);

private:
    struct Line {
        QByteArray bytes; // as read, with its line end; the last line may have none
        QString text;     // decoded, without the line end (and without a byte-order mark)
    };
    struct Range {
        qsizetype begin = -1; // the header's index
        qsizetype end = -1;
    };

    static Line makeLine(const QByteArray &bytes);
    Range findSection(const QString &section, qsizetype from = 0) const;
    qsizetype findKey(const Range &range, const QString &key) const;
    void insert(qsizetype at, const QByteArray &bytes);

    QList<Line> lines;
    QByteArray lineEnd = QByteArrayLiteral("\n");
};
