#include "controls/FindByTyping.h"

#include <QChar>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

// A character as a search compares it.
struct Folding {
    // Turkish and Azerbaijani write i and ı as two letters, whose capitals are İ and I: a
    // name typed in either language's way is found however the file was named.
    bool dotlessIsI;

    explicit Folding(const QLocale &locale)
        : dotlessIsI(locale.language() == QLocale::Turkish ||
                     locale.language() == QLocale::Azerbaijani) {}

    char32_t operator()(char32_t c) const {
        if (c < 0x80)
            return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
        // İ has no lower case of one character of its own: it is i, in any language.
        if (c == U'\u0130' || (dotlessIsI && c == U'\u0131'))
            return U'i';
        return QChar::toCaseFolded(QChar::toLower(c));
    }
};

// The character at i of text; i goes on past it.
char32_t characterAt(QStringView text, qsizetype &i) {
    const char16_t c = text[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::surrogateToUcs4(c, text[i++].unicode());
    return c;
}

std::u32string folded(QStringView text, const Folding &fold) {
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size();)
        out.push_back(fold(characterAt(text, i)));
    return out;
}

bool beginsWith(QStringView name, std::u32string_view prefix, const Folding &fold) {
    qsizetype i = 0;
    for (const char32_t c : prefix) {
        if (i >= name.size())
            return false;
        // The prefix is folded, and folding a folded character leaves it as it is: most
        // characters of a name are those typed, and need no folding.
        if (name[i].unicode() == c)
            ++i;
        else if (fold(characterAt(name, i)) != c)
            return false;
    }
    return true;
}

qint64 steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

FindByTyping::FindByTyping()
    : now(steadyMilliseconds) {}

bool FindByTyping::searching() const {
    return !typed.isEmpty() && now() - lastTyped < Pause;
}

qsizetype FindByTyping::type(QStringView text, const QStringList &names, qsizetype count,
                             qsizetype at) {
    const bool goingOn = searching();
    if (!goingOn)
        typed.clear();
    typed += text;
    lastTyped = now();

    const Folding fold{QLocale()};
    const std::u32string search = folded(typed, fold);
    count = qMin(count, names.size());
    if (count < 1 || search.empty())
        return -1;
    // The same letter again and again: the next name that begins with it.
    const bool oneLetter =
        std::all_of(search.begin(), search.end(), [&](char32_t c) { return c == search[0]; });
    const std::u32string_view wanted =
        oneLetter ? std::u32string_view(search).substr(0, 1) : std::u32string_view(search);
    // A further letter may keep the marked name; a new search, or a letter repeated, goes on
    // from the next.
    const qsizetype marked = qBound<qsizetype>(-1, at, count - 1);
    const qsizetype first = goingOn && !oneLetter ? qMax<qsizetype>(marked, 0) : marked + 1;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype n = (first + k) % count;
        if (beginsWith(names[n], wanted, fold))
            return n;
    }
    return -1;
}

bool FindByTyping::takeBack() {
    if (!searching()) {
        typed.clear();
        return false;
    }
    // A whole character, also one of two code units.
    qsizetype cut = typed.size() - 1;
    if (cut > 0 && typed[cut].isLowSurrogate() && typed[cut - 1].isHighSurrogate())
        --cut;
    typed.truncate(cut);
    lastTyped = now();
    return true;
}
