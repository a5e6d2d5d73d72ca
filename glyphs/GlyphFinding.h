#pragma once

#include <QString>

#include <span>

// One thing wrong with a glyph file.
struct GlyphFinding {
    QString file;    // the file's name, without its folder
    QString finding; // what is wrong, in a few words
    QString detail;  // where, and how much

    bool operator==(const GlyphFinding &) const = default;
};

// What the check can find wrong with a glyph file.
enum class FindingKind {
    NotReadable,
    WidthNotMultipleOfHeight,
    MoreThanFourImages,
    HeightDiffers,
    DisabledLikeUp,
    NothingTransparent,
    NothingShown,
};

// A kind of finding as the check names it and as README.md and the manual page list it.
struct FindingForm {
    FindingKind kind;
    const char *text;   // the finding, as the check writes it before its translation
    const char *detail; // what its detail says, in the words of the lists
};

// Every kind of finding, in the order of FindingKind, which is the order of the lists.
std::span<const FindingForm> findingForms();
// The finding's text in the user's language.
QString findingText(FindingKind kind);
