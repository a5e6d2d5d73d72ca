#include "shell/ExecLine.h"

#include "errors/Error.h"
#include "shell/RawPath.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString malformed(const DesktopEntry &entry) {
    return QCoreApplication::translate("ExecLine", "Die Befehlszeile von %1 ist fehlerhaft")
        .arg(entry.id);
}

// Splits the line into words: blanks separate them; within double quotes a backslash keeps
// the next of " ` $ \ as it is, within single quotes everything is kept, and outside them a
// backslash keeps the next character.
QStringList words(const DesktopEntry &entry) {
    const QString &line = entry.exec;
    QStringList out;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                out << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    throw Error(malformed(entry));
                if (line[i] == u'"')
                    break;
                if (line[i] == u'\\' && i + 1 < line.size() &&
                    QStringView(u"\"`$\\").contains(line[i + 1]))
                    ++i;
                word += line[i];
            }
        } else if (c == u'\'') {
            const qsizetype end = line.indexOf(u'\'', i + 1);
            if (end < 0)
                throw Error(malformed(entry));
            word += line.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'\\' && i + 1 < line.size()) {
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (inWord)
        out << word;
    return out;
}

} // namespace

ExecLine ExecLine::expand(const DesktopEntry &entry, const QByteArray &rawPath) {
    const QByteArray url = rawFileUrl(rawPath).toEncoded();
    ExecLine line;
    bool namesFile = false;
    const QStringList split = words(entry);
    for (const QString &word : split) {
        // A word that is a field code alone may stand for no word or for two.
        if (word == u"%i") {
            if (!entry.icon.isEmpty())
                line.arguments << "--icon" << entry.icon.toUtf8();
            continue;
        }
        QByteArray expanded;
        bool dropped = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%' || i + 1 == word.size()) {
                expanded += QStringView(word).mid(i, 1).toUtf8();
                continue;
            }
            switch (word[++i].unicode()) {
            case 'f':
            case 'F':
                expanded += rawPath;
                namesFile = true;
                break;
            case 'u':
            case 'U':
                expanded += url;
                namesFile = true;
                break;
            case 'c':
                expanded += entry.name.toUtf8();
                break;
            case 'k':
                expanded += QFile::encodeName(entry.file);
                break;
            case '%':
                expanded += '%';
                break;
            default:
                // The deprecated codes (%d, %D, %n, %N, %v, %m) and unknown ones stand for
                // nothing; a word of nothing else goes.
                dropped = word.size() == 2;
                break;
            }
        }
        if (dropped)
            continue;
        if (line.program.isEmpty())
            line.program = expanded;
        else
            line.arguments << expanded;
    }
    if (line.program.isEmpty())
        throw Error(malformed(entry));
    if (!namesFile)
        line.arguments << rawPath;
    return line;
}
