#include "glyphs/GlyphFinding.h"

#include <QCoreApplication>

#include <array>

namespace {

// The texts are the check's (its translations' context); the details tell a reader of the
// lists what each finding's detail holds.
constexpr std::array Forms{
    FindingForm{FindingKind::NotReadable, QT_TRANSLATE_NOOP("GlyphCheck", "not readable"),
                "the reader's own message"},
    FindingForm{FindingKind::WidthNotMultipleOfHeight,
                QT_TRANSLATE_NOOP("GlyphCheck", "width not a multiple of the height"),
                "the columns at the right that no look shows, or the size of the images the "
                "button cuts the strip into"},
    FindingForm{FindingKind::MoreThanFourImages,
                QT_TRANSLATE_NOOP("GlyphCheck", "more than four images"),
                "how many images the strip holds, and what the button shows of them"},
    FindingForm{FindingKind::HeightDiffers,
                QT_TRANSLATE_NOOP("GlyphCheck", "height differs from most files"),
                "the file's height, and the one most readable files of the folder have (of "
                "equally common heights, the one met first)"},
    FindingForm{FindingKind::DisabledLikeUp,
                QT_TRANSLATE_NOOP("GlyphCheck", "disabled image identical to the up image"),
                "that images 1 and 2 are the same, in a strip of two or more images"},
    FindingForm{FindingKind::NothingTransparent,
                QT_TRANSLATE_NOOP("GlyphCheck", "nothing transparent"),
                "the images whose bottom-left colour appears nowhere else in them"},
    FindingForm{FindingKind::NothingShown, QT_TRANSLATE_NOOP("GlyphCheck", "nothing shown"),
                "the images all of their bottom-left colour"},
};

constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < Forms.size(); ++i)
        if (Forms[i].kind != FindingKind(i))
            return false;
    return true;
}
static_assert(inKindOrder(), "a finding's form stands at its kind's place");

} // namespace

std::span<const FindingForm> findingForms() {
    return Forms;
}

QString findingText(FindingKind kind) {
    return QCoreApplication::translate("GlyphCheck", Forms[std::size_t(kind)].text);
}
