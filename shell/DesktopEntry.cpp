/*
 * Turns the text of a desktop entry file into a DesktopEntry and decides whether that entry may be
 * started on given desktops. Reading goes line by line through the first [Desktop Entry] group,
 * splits each key from its locale suffix and undoes the escapes of string values. The language
 * list must be ordered with the most wanted first, as languagesOf() makes it, because a name's
 * position there decides which translation wins. Reading keeps hidden and unsuitable entries too;
 * startable() is what rejects them.
 */
#include "shell/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A value of type string as the file holds it, its escapes undone: \s, \n, \t, \r, \\.
QString unescaped(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Stepping onto the escaped character consumes it, so two backslashes followed by s give
        // one backslash and an s, not a backslash and a space.
        switch (value[++i].unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case '\\':
            out += u'\\';
            break;
        default: // not an escape of the string level: kept for the command line's quoting
            out += u'\\';
            out += value[i];
        }
    }
    return out;
}

// A list value: strings separated by ";", where "\;" is a semicolon within one.
QStringList listOf(QStringView value) {
    QStringList out;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Semicolons have to be settled while the list is cut, before unescaped() sees the items:
        // a\;b;c gives "a;b" and "c".
        if (value[i] == u'\\' && i + 1 < value.size() && value[i + 1] == u';') {
            item += u';';
            ++i;
        } else if (value[i] == u';') {
            out << unescaped(item);
            item.clear();
        } else {
            item += value[i];
        }
    }
    // The last item counts even without a closing semicolon; empty items are then dropped, so
    // "a;;b" gives two.
    if (!item.isEmpty())
        out << unescaped(item);
    out.removeAll(QString());
    return out;
}

bool isTrue(QStringView value) {
    return value == u"true";
}

} // namespace

QStringList DesktopEntry::languagesOf(const QString &locale) {
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding plays no part.
    QString name = locale;
    QString modifier;
    // The modifier, kept with its @, is taken off first because it stands behind the encoding and
    // would be lost when the name is cut at the dot.
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    // These locales ask for no translation. With no languages, read() accepts only the unlocalised
    // name. C.UTF-8 ends here too, its encoding being gone already.
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return {};
    const QString lang = name.section(u'_', 0, 0);
    QStringList out;
    // From most to least specific: de_DE.UTF-8@euro gives de_DE@euro, de_DE, de@euro, de. Without
    // a country the name equals the language, and the two checks below keep it from being listed
    // twice.
    if (!modifier.isEmpty())
        out << name + modifier;
    if (name != lang)
        out << name;
    if (!modifier.isEmpty() && name != lang)
        out << lang + modifier;
    out << lang;
    return out;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString &file, const QString &id,
                                               const QStringList &languages) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.file = file;
    bool inGroup = false;
    bool seenGroup = false;
    // The best localised name so far: its place in languages, languages.size() for the
    // unlocalised one.
    qsizetype nameRank = -1;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A header after the group ends the reading, so keys of later groups, such as those of
            // additional actions, cannot overwrite the entry's own.
            if (inGroup)
                break; // the entry's group is done
            inGroup = line == u"[Desktop Entry]";
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString key = line.left(eq).trimmed();
        // A view into this line's text, valid only until the next line is read; what the entry
        // keeps is copied out of it.
        const QStringView value = QStringView(line).mid(eq + 1).trimmed();
        QString locale;
        // Splits Name[de] into the key Name and the locale de. A bracket at the very start is not
        // taken as a suffix, as no key would remain.
        if (const qsizetype open = key.indexOf(u'['); open > 0 && key.endsWith(u']')) {
            locale = key.mid(open + 1, key.size() - open - 2);
            key.truncate(open);
        }
        if (key == u"Name") {
            // With languages de_DE, de, a plain Name ranks 2 and Name[de] ranks 1 and replaces it
            // in whichever order they come; Name[fr] ranks -1 and is ignored. Of two equal ranks
            // the first stays.
            const qsizetype rank = locale.isEmpty() ? languages.size() : languages.indexOf(locale);
            if (rank >= 0 && (nameRank < 0 || rank < nameRank)) {
                entry.name = unescaped(value);
                nameRank = rank;
            }
            continue;
        }
        // Translations matter for the name alone; without this, a localised Icon would overwrite
        // the plain one.
        if (!locale.isEmpty())
            continue;
        if (key == u"Type")
            entry.application = value == u"Application";
        else if (key == u"Exec")
            entry.exec = unescaped(value);
        else if (key == u"TryExec")
            entry.tryExec = unescaped(value);
        else if (key == u"Path")
            entry.workingDir = unescaped(value);
        else if (key == u"Icon")
            entry.icon = unescaped(value);
        else if (key == u"MimeType")
            entry.mimeTypes = listOf(value);
        else if (key == u"OnlyShowIn")
            entry.onlyShowIn = listOf(value);
        else if (key == u"NotShowIn")
            entry.notShowIn = listOf(value);
        else if (key == u"Hidden")
            entry.hidden = isTrue(value);
        else if (key == u"Terminal")
            entry.terminal = isTrue(value);
    }
    if (!seenGroup)
        return std::nullopt;
    // Only the last suffix goes: org.example.Viewer.desktop is shown as org.example.Viewer.
    if (entry.name.isEmpty())
        entry.name = QFileInfo(id).completeBaseName();
    return entry;
}

bool DesktopEntry::startable(const QStringList &desktops) const {
    // The checks on the entry's own fields come first, so that the disk is searched only for an
    // entry that passes them.
    if (!application || hidden || terminal || exec.trimmed().isEmpty())
        return false;
    // Without any desktop name this is false, so an entry with OnlyShowIn is then refused and
    // NotShowIn excludes nothing.
    const auto onAny = [&desktops](const QStringList &names) {
        for (const QString &d : desktops)
            if (names.contains(d, Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (!onlyShowIn.isEmpty() && !onAny(onlyShowIn))
        return false;
    if (onAny(notShowIn))
        return false;
    if (tryExec.isEmpty())
        return true;
    // A TryExec with a slash is tested as a path; a bare name is searched for in PATH.
    if (tryExec.contains(u'/'))
        return QFileInfo(tryExec).isExecutable();
    return !QStandardPaths::findExecutable(tryExec).isEmpty();
}
