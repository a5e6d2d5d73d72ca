#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

class TIniFile;

// A most-recently-used list of texts with an upper bound: a text added becomes the newest
// entry, and the oldest entries go when there are more than the bound. Kept in a section of
// the settings file, entry k under the key "History<k>", in the list's own order. Texts are
// compared without regard to letter case.
class RememberedList {
public:
    // Where the newest entry stands: entry 0, or the last one.
    enum class Newest { First, Last };
    // What adding a text the list holds already does: the entry leaves its place and the
    // text, in the case just given, becomes the newest; or the list stays as it is.
    enum class Known { Renewed, Kept };
    // How two texts are told to be the same, letter case ignored either way: in the user's
    // locale (accents count, a composed letter equals its decomposed form), or character by
    // character.
    enum class Matching { Locale, Characters };

    RememberedList(qsizetype maxCount, Newest newest, Known known, Matching matching);

    qsizetype maxCount() const noexcept { return bound; }
    // Takes n (at least 1), and drops the oldest entries beyond it.
    void setMaxCount(qsizetype n);
    // Adds s as the newest entry; true when the list changed. An empty s is a text as any.
    bool add(const QString &s);
    // Every entry that is exactly from becomes to, in its place.
    void replaceAll(const QString &from, const QString &to);

    qsizetype count() const noexcept { return list.size(); }
    const QStringList &entries() const noexcept { return list; }
    void clear() { list.clear(); }

    // Replaces the entries by the non-empty values of the keys "History0" to
    // "History<maxCount - 1>", in that order: gaps close up, and no duplicate is looked for.
    void read(const TIniFile &ini, const QString &section);
    // Writes the entries as "History0", "History1", ... An entry the file cannot hold (a
    // line break in it) is left out and the entries after it move up; the keys the list
    // then leaves unused at its end are removed, so that no entry is read back twice. Keys
    // beyond the list's count stay as they are. Gives a text naming each entry left out and
    // why, for the report once the operation is committed; empty when every entry was
    // written.
    QString write(TIniFile &ini, const QString &section) const;

private:
    qsizetype indexOf(const QString &s) const;
    void dropOldest();

    QStringList list;
    qsizetype bound;
    Newest newest;
    Known known;
    Matching matching;
    QCollator collator;
};
