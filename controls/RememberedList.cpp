/*
 * Keeps a bounded list of texts and moves it to and from numbered keys of a settings section. The
 * constructor's modes decide which end is newest, whether a known text moves or is refused, and
 * how texts are matched; add and dropOldest follow them, while read and write keep the list's
 * order as it stands. The caller of write commits the settings file and reports the text returned.
 */
#include "controls/RememberedList.h"

#include "common/HistoryKey.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

// The entry as a box can show it on one line, whatever font it uses: a control character
// as its escape ("\n", "\r", "\t", else "\x" and two hex digits).
QString shownOnOneLine(const QString &entry) {
    QString shown;
    shown.reserve(entry.size());
    for (const QChar c : entry) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            shown += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

RememberedList::RememberedList(qsizetype maxCount, Newest newest, Known known, Matching matching)
    : bound(maxCount)
    , newest(newest)
    , known(known)
    , matching(matching) {
    // Serves Matching::Locale only; the other comparison in indexOf asks for case-insensitivity
    // itself.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void RememberedList::setMaxCount(qsizetype n) {
    bound = n;
    while (list.size() > bound)
        dropOldest();
}

qsizetype RememberedList::indexOf(const QString &s) const {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const bool same = matching == Matching::Locale
                              ? collator.compare(list.at(i), s) == 0
                              : list.at(i).compare(s, Qt::CaseInsensitive) == 0;
        if (same)
            return i;
    }
    return -1;
}

void RememberedList::dropOldest() {
    if (newest == Newest::First)
        list.removeLast();
    else
        list.removeFirst();
}

bool RememberedList::add(const QString &s) {
    // The first entry that matches, counting from entry 0; a further one stays.
    if (const qsizetype i = indexOf(s); i >= 0) {
        if (known == Known::Kept)
            return false;
        // Taking the old entry out first means a renewed text pushes nothing out of a full list:
        // with a bound of 3 and the newest first, adding B to a, b, c gives B, a, c, while adding
        // d gives d, a, b.
        list.removeAt(i);
    }
    if (newest == Newest::First)
        list.prepend(s);
    else
        list.append(s);
    while (list.size() > bound)
        dropOldest();
    return true;
}

void RememberedList::replaceAll(const QString &from, const QString &to) {
    for (QString &entry : list)
        if (entry == from)
            entry = to;
}

void RememberedList::read(const TIniFile &ini, const QString &section) {
    list.clear();
    for (qsizetype k = 0; k < bound; ++k) {
        const QString value = ini.readString(section, historyKey(k), QString());
        if (!value.isEmpty())
            list.append(value);
    }
}

QString RememberedList::write(TIniFile &ini, const QString &section) const {
    QStringList leftOut;
    qsizetype key = 0;
    for (const QString &entry : list) {
        if (const QString why = TIniFile::whyValueNotHeld(entry); !why.isEmpty()) {
            leftOut << QCoreApplication::translate(
                           "TIniFile", "Der Eintrag \"%1\" in [%2] kann nicht in %3 gespeichert "
                                       "werden: %4")
                           .arg(shownOnOneLine(entry), section, ini.fileName(), why);
            continue;
        }
        ini.writeString(section, historyKey(key++), entry);
    }
    // By now key trails the count by one for each entry left out. Of three entries with the middle
    // one refused, the others go to History0 and History1, and History2, which may hold a text
    // from an earlier save, is deleted.
    while (key < list.size())
        ini.deleteKey(section, historyKey(key++));
    return leftOut.join(QStringLiteral(".\r"));
}
