#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Finding a name by typing its first letters, as file managers do. The letters typed less
// than a pause apart make one search text; each letter looks for the first of the names, in
// list order from the marked one on and round from the start, that begins with the text,
// letter case aside. A further letter keeps the marked name where it still matches, else
// goes on; a search begun anew, and the same letter typed again and again, begin after the
// marked name, so that a letter pressed repeatedly goes through the names that begin with
// it. Where no name matches, the mark stays.
//
// Letter case is compared folded, one character at a time: ASCII letters as ASCII, others by
// their lower case and Unicode's simple case folding (Ä is ä, a final sigma is a sigma, İ is
// i); where the locale's language is Turkish or Azerbaijani, the dotless ı is the same
// letter as i, I and İ too, so that a name is found however it was typed. Costs: a compare
// of the typed letters with the start of each name passed over; nothing is kept for them.
class FindByTyping {
public:
    // Milliseconds since any fixed point, never going back.
    using Clock = std::function<qint64()>;
    // How long after a letter the next one still adds to its search.
    static constexpr qint64 Pause = 1000;

    // On the steady clock.
    FindByTyping();
    // Measures the pause between letters on clock instead (tests tell time with their own).
    void setClock(Clock clock) { now = std::move(clock); }

    // Whether a search is under way: its last letter came less than a pause ago.
    bool searching() const;

    // Takes text typed now against the first count of names, the mark on cell at (-1 for
    // none): the cell to mark, or -1 where no name begins with the search text.
    qsizetype type(QStringView text, const QStringList &names, qsizetype count, qsizetype at);
    // Takes the last letter off a search under way, which goes on from there; false where
    // none is under way.
    bool takeBack();
    // Ends a search under way: the next letter begins a new one.
    void end() { typed.clear(); }

private:
    Clock now;
    QString typed;
    qint64 lastTyped = 0;
};
