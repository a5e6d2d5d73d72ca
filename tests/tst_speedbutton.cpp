/*
 * Checks TSpeedButton by its pixels and its events: glyphs, frames, hot look, hints, captions,
 * latching in groups, accessibility and focus. Board builds a button with fixed colours under a
 * parent of its own, putInState brings it into a state and grabbed turns it into an image. Glyphs
 * come from image and strip, and the pixels expected of them are listed as Ink. glyphLooks lays
 * that ink over a picture of a blank button in the same state, so its rows need not describe frame
 * or face. Themed drawing depends on the Fusion style that initTestCase sets before the other
 * tests run.
 */
#include "controls/SpeedButton.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

namespace {

using Look = TSpeedButton::Look;

// Held is the button pressed and not yet let go, Latched a group member that stays down.
// DisabledLatched is separate because a disabled button keeps its latch but must be drawn up.
enum class State { Up, Held, Latched, Disabled, DisabledLatched };

// One pixel of a glyph image that must show, in image coordinates.
struct Ink {
    // Counted from the top left of a single image, not of the strip or the button. It may fall
    // outside the face; glyphLooks then expects nothing of it.
    QPoint at;
    QColor colour;
};

// The first four are palette colours, the others glyph inks. All differ, so the colour of a wrong
// pixel tells whether it came from the face, the frame, a mapping or the glyph.
const QColor Face(190, 200, 210);
const QColor Highlight(240, 250, 160);
const QColor Shadow(100, 60, 60);
const QColor DarkShadow(20, 20, 20);
const QColor Cyan(0, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor Green(0, 128, 0);
const QColor Magenta(255, 0, 255);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Grey(128, 128, 128);

// Button and Window share a colour, as do Light and Midlight, and Dark and Mid. The expected
// colour is therefore the same whichever role of a pair the button draws with.
QPalette fixedPalette() {
    QPalette pal;
    pal.setColor(QPalette::Button, Face);
    pal.setColor(QPalette::Window, Face);
    pal.setColor(QPalette::Light, Highlight);
    pal.setColor(QPalette::Midlight, Highlight);
    pal.setColor(QPalette::Dark, Shadow);
    pal.setColor(QPalette::Mid, Shadow);
    pal.setColor(QPalette::Shadow, DarkShadow);
    pal.setColor(QPalette::ButtonText, Qt::black);
    return pal;
}

// An image of w x h in colour bg with the given pixels set.
QImage image(int w, int h, const QColor &bg, const QList<Ink> &pixels = {}) {
    // RGB32 has no alpha, so pixels read back opaque. The bottom-left pixel has to stay bg: the
    // button takes its transparent colour from there, and ink on that pixel would change what is
    // left out.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(bg);
    for (const Ink &p : pixels)
        img.setPixel(p.at, p.colour.rgb());
    return img;
}

// Images side by side, plus extra columns of colour spare at the right.
QImage strip(const QList<QImage> &images, int spare = 0, const QColor &spareColour = Blue) {
    // The first image sets the size for all, so the list must not be empty and the images must be
    // equally large; a smaller one would be read outside its bounds.
    const int w = images.first().width();
    QImage out(w * int(images.size()) + spare, images.first().height(), QImage::Format_RGB32);
    out.fill(spareColour);
    for (int i = 0; i < images.size(); ++i)
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < w; ++x)
                out.setPixel(i * w + x, y, images[i].pixel(x, y));
    return out;
}

// The parent owns the buttons, so a pointer from button() is good only while its Board lives. Two
// Boards give two separate groups even where the group index is the same.
struct Board {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();

    // The defaults suit the latching tests: a group index other than 0, without which a button
    // cannot latch, and all-up allowed, so a second click releases it. At 26 x 26 the classic face
    // is the 22 x 22 square from (2, 2).
    TSpeedButton *button(Look look = Look::Classic, int group = 1, QPoint at = {0, 0}) {
        auto *b = new TSpeedButton(parent.get());
        b->setPalette(fixedPalette());
        b->setLook(look);
        b->setGroupIndex(group);
        b->setAllowAllUp(true);
        b->setGeometry(QRect(at, QSize(26, 26)));
        return b;
    }
};

// Expects a fresh button, since nothing is reset here, and for the latched states one with a group
// index other than 0, because setLatched has no effect in group 0.
void putInState(TSpeedButton *b, State s) {
    switch (s) {
    case State::Up:
        break;
    case State::Held:
        b->setDown(true);
        break;
    case State::Latched:
        b->setLatched(true);
        break;
    case State::DisabledLatched:
        b->setLatched(true);
        b->setEnabled(false);
        break;
    case State::Disabled:
        b->setEnabled(false);
        break;
    }
}

// grab() draws the button anew, even on a parent that was never shown. One fixed format lets two
// pictures be compared by raw pixel value, without differences in alpha.
QImage grabbed(TSpeedButton *b) {
    return b->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows b's hint as the mouse resting on it does; the tip's window, or none.
const QWidget *showTip(TSpeedButton *b, const QString &hint) {
    // Sending the help event directly avoids waiting for the mouse to rest. The window returned
    // belongs to Qt, so callers should take what they need from it before the next tip is shown or
    // hidden.
    QToolTip::hideText();
    b->setToolTip(hint);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &help);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }))
        return nullptr;
    // The tip's window is a label of its own.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    // Qt's tip class is private, so the window is recognised by its base class. Another visible
    // top-level label would match as well; a test using this must not show one.
    for (const QWidget *w : windows)
        if (w->inherits("QLabel") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// QTest::addColumn takes types declared to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use in a column.
Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(QList<Ink>)

class TestSpeedButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Themed buttons draw with the application's style. A fixed one keeps the themed rows, and the
    // hot look above all, from depending on the desktop the test runs on.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // Made without Board, whose button() already changes the look, the group index and all-up.
    void shouldHaveDefaultValues() {
        TSpeedButton b;
        QCOMPARE(b.numGlyphs(), 1);
        QCOMPARE(b.groupIndex(), 0);
        QVERIFY(!b.allowAllUp());
        QVERIFY(!b.isLatched());
        QVERIFY(!b.flat());
        QCOMPARE(b.tag(), 0);
        QCOMPARE(b.focusPolicy(), Qt::NoFocus);
        QCOMPARE(b.look(), Look::Themed);
    }

    // Only the low byte of the number counts, and it is then limited to 4. 258 is 256 + 2 and
    // gives 2; 255 is cut to 4; 256 has a low byte of 0, which like 0 itself leaves the 1 in
    // place.
    void numberOfImagesTakesTheLowByte_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 keeps 1") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5 gives 4") << 5 << 4;
        QTest::newRow("255 gives 4") << 255 << 4;
        QTest::newRow("256 keeps 1") << 256 << 1;
        QTest::newRow("258 gives 2") << 258 << 2;
    }
    void numberOfImagesTakesTheLowByte() {
        QFETCH(int, n);
        QFETCH(int, expected);
        TSpeedButton b;
        b.setNumGlyphs(n);
        QCOMPARE(b.numGlyphs(), expected);
    }

    // Each look, drawn in both frames: what the button shows must be the frame and face of
    // a button without glyph in the same state, with exactly the listed glyph pixels on it,
    // placed by the centring rule and shifted when held or latched.
    void glyphLooks_data() {
        QTest::addColumn<QImage>("glyph");
        QTest::addColumn<int>("images");
        // Handed to TBitmap beside the pixels. A depth of 1 changes which colour counts as
        // transparent, though the pixels arrive as RGB all the same.
        QTest::addColumn<int>("bitDepth");
        QTest::addColumn<State>("state");
        // The size of one image, from which the expected position is worked out; for the strip
        // with a spare column it is 20 x 16, although the strip is 41 wide.
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<QList<Ink>>("ink");

        // Ink in opposite corners shows up a picture that is cut, scaled or shifted by a single
        // pixel.
        const QImage one = image(16, 16, Cyan, {{{0, 0}, Red}, {{15, 15}, Blue}});
        const QList<Ink> oneInk{{{0, 0}, Red}, {{15, 15}, Blue}};
        // Each image has a transparent colour of its own, and images 1 and 3 have ink in different
        // places, so the pixels tell which image was drawn.
        const QImage three = strip({image(16, 16, Cyan, {{{0, 0}, Red}}), image(16, 16, Yellow),
                                    image(16, 16, Green, {{{3, 4}, Blue}})});
        // Image 4 shows image 1's transparent colour: only its own bottom-left colour is left out.
        const QImage four = strip(
            {image(16, 16, Cyan, {{{0, 0}, Red}}), image(16, 16, Yellow, {{{0, 0}, Qt::white}}),
             image(16, 16, Green), image(16, 16, Magenta, {{{7, 7}, Red}, {{1, 1}, Cyan}})});
        // A diagonal of black: the shadow of one pixel covers the highlight of the one before.
        const QImage emboss = image(16, 16, Qt::white,
                                    {{{4, 4}, Qt::black},
                                     {{5, 5}, Qt::black},
                                     {{6, 6}, Qt::black},
                                     {{8, 8}, Red},
                                     {{15, 10}, Qt::black}});
        // Each black pixel becomes Shadow in place and Highlight one pixel right and down. The
        // highlights of (4, 4) and (5, 5) vanish under the next shadow, and only that of (6, 6)
        // remains, at (7, 7). Red at (8, 8) is not black and leaves nothing, and the highlight of
        // (15, 10) would fall at column 16, outside the image.
        const QList<Ink> embossInk{{{4, 4}, Shadow},
                                   {{5, 5}, Shadow},
                                   {{6, 6}, Shadow},
                                   {{7, 7}, Highlight},
                                   {{15, 10}, Shadow}};
        const QImage mapped =
            strip({image(16, 16, Cyan),
                   image(16, 16, Yellow,
                         {{{1, 1}, Qt::white}, {{2, 2}, Grey}, {{3, 3}, Cyan}, {{4, 4}, Red}})});
        // White turns to Highlight, grey to Shadow and image 1's transparent cyan to Face, while
        // red stays. Image 2's own yellow is left out altogether, so what lies beneath shows
        // there.
        const QList<Ink> mappedInk{
            {{1, 1}, Highlight}, {{2, 2}, Shadow}, {{3, 3}, Face}, {{4, 4}, Red}};
        // White is both a colour to be mapped to Highlight and image 1's transparent colour,
        // mapped to Face. The row using it expects Face, which settles the order of the two.
        const QImage whiteKey =
            strip({image(16, 16, Qt::white),
                   image(16, 16, Yellow, {{{1, 1}, Qt::white}, {{2, 2}, Grey}})});
        // The bottom-left pixel of image 1 is black, yet at a depth of 1 white is the transparent
        // colour, so the white pixels are expected as Face and not as Highlight.
        const QImage mono =
            strip({image(16, 16, Qt::black),
                   image(16, 16, Qt::black, {{{1, 1}, Qt::white}, {{2, 2}, Qt::white}})});
        // 41 columns in two images: each is 20 wide, the last column is not shown.
        const QImage spare =
            strip({image(20, 16, Cyan, {{{19, 0}, Red}}), image(20, 16, Yellow)}, 1);
        // On the classic face the offset is (22 - 30 + 1) / 2 = -3, so image columns 3 to 24 show:
        // ink at (3, 3) lands on the first face pixel and ink at (25, 25) just misses the last.
        const QImage big = image(30, 30, Cyan, {{{3, 3}, Red}, {{25, 25}, Red}});
        // On the classic face 7 pixels are left over, and (22 - 15 + 1) / 2 = 4 puts the larger
        // part at the left and top.
        const QImage odd = image(15, 15, Cyan, {{{0, 0}, Red}, {{14, 0}, Blue}});
        // Images far larger than the face: the button keeps only the part it shows, which
        // must look as the whole image would, in place, shifted, embossed and mapped. On a
        // classic face of 22 pixels, columns and rows 138 to 159 of a 300-pixel image show.
        const QList<Ink> edges{{{138, 138}, Red},  {{159, 159}, Blue}, {{137, 150}, Red},
                               {{150, 160}, Blue}, {{139, 137}, Red},  {{160, 140}, Blue}};
        // Ink lies on both sides of each edge of the visible part. When held, the picture moves by
        // one and columns 137 to 158 show on the classic face, so a button that kept just the
        // unshifted part would lose the red pixel at (137, 150).
        const QImage huge = image(300, 300, Cyan, edges);
        // The black pixel at (137, 137) lies just outside the visible part, but its highlight at
        // (138, 138) is inside. The part kept for drawing must therefore reach one pixel further
        // left and up than what shows.
        const QImage hugeEmboss = image(300, 300, Qt::white,
                                        {{{137, 137}, Qt::black},
                                         {{140, 140}, Qt::black},
                                         {{159, 150}, Qt::black},
                                         {{299, 0}, Qt::black}});
        const QList<Ink> hugeEmbossInk{{{137, 137}, Shadow}, {{138, 138}, Highlight},
                                       {{140, 140}, Shadow}, {{141, 141}, Highlight},
                                       {{159, 150}, Shadow}, {{160, 151}, Highlight}};
        // Grey at (0, 0) of image 2 is far outside the face and must leave no trace, which is why
        // it is missing from the ink below.
        const QImage hugePair =
            strip({image(300, 300, Cyan),
                   image(300, 300, Yellow,
                         {{{140, 140}, Qt::white}, {{150, 150}, Grey}, {{0, 0}, Grey}})},
                  0);
        const QList<Ink> hugePairInk{{{140, 140}, Highlight}, {{150, 150}, Shadow}};
        // A strip's alpha is not drawn: the transparent colour stands for it.
        QImage alpha = image(16, 16, Cyan).convertToFormat(QImage::Format_ARGB32);
        // Half and fully transparent pixels; the row using them expects both in full colour, Red
        // and Blue.
        alpha.setPixel(2, 2, qRgba(255, 0, 0, 128));
        alpha.setPixel(3, 3, qRgba(0, 0, 255, 0));

        for (Look look : {Look::Classic, Look::Themed}) {
            const char *l = look == Look::Classic ? "classic" : "themed";
            const QSize s16(16, 16);
            // The look's name must come first in the row's name, since glyphLooks has no column
            // for it and reads it from there.
            const auto add = [&](const char *name, const QImage &glyph, int images, State state,
                                 QSize size, const QList<Ink> &ink, int depth = 24) {
                QTest::addRow("%s, %s", l, name)
                    << glyph << images << depth << state << size << ink;
            };
            add("1 image up", one, 1, State::Up, s16, oneInk);
            add("1 image held", one, 1, State::Held, s16, oneInk);
            add("1 image latched", one, 1, State::Latched, s16, oneInk);
            add("3 images held shows image 3", three, 3, State::Held, s16, {{{3, 4}, Blue}});
            // There is no image 4 for the latched state here, so image 1 is used, shifted like any
            // latched picture.
            add("3 images latched shows image 1", three, 3, State::Latched, s16, {{{0, 0}, Red}});
            add("4 images latched shows image 4", four, 4, State::Latched, s16,
                {{{7, 7}, Red}, {{1, 1}, Cyan}});
            add("1 image disabled: emboss of the black pixels", emboss, 1, State::Disabled, s16,
                embossInk);
            add("2 images disabled: image 2 mapped", mapped, 2, State::Disabled, s16, mappedInk);
            add("2 images disabled, white is transparent: last change wins", whiteKey, 2,
                State::Disabled, s16, {{{1, 1}, Face}, {{2, 2}, Shadow}});
            add("1-bit bitmap disabled: white is its transparent colour", mono, 2, State::Disabled,
                s16, {{{1, 1}, Face}, {{2, 2}, Face}}, 1);
            // Being disabled outranks the latch: image 2 is drawn, its white pixel at (0, 0)
            // mapped to Highlight, in the place of a button that is up.
            add("4 images latched and disabled: disabled look, not shifted", four, 4,
                State::DisabledLatched, s16, {{{0, 0}, Highlight}});
            add("spare columns at the right are not shown", spare, 2, State::Up, QSize(20, 16),
                {{{19, 0}, Red}});
            add("image larger than the face is clipped to it", big, 1, State::Up, QSize(30, 30),
                {{{3, 3}, Red}, {{25, 25}, Red}});
            add("odd size held", odd, 1, State::Held, QSize(15, 15),
                {{{0, 0}, Red}, {{14, 0}, Blue}});
            add("alpha is not drawn", alpha, 1, State::Up, s16, {{{2, 2}, Red}, {{3, 3}, Blue}},
                32);
            const QSize s300(300, 300);
            add("far larger image up", huge, 1, State::Up, s300, edges);
            add("far larger image held", huge, 1, State::Held, s300, edges);
            add("far larger image disabled: emboss", hugeEmboss, 1, State::Disabled, s300,
                hugeEmbossInk);
            add("far larger pair disabled: image 2 mapped", hugePair, 2, State::Disabled, s300,
                hugePairInk);
        }
    }
    void glyphLooks() {
        QFETCH(QImage, glyph);
        QFETCH(int, images);
        QFETCH(int, bitDepth);
        QFETCH(State, state);
        QFETCH(QSize, imageSize);
        QFETCH(QList<Ink>, ink);
        const Look look = QString::fromLatin1(QTest::currentDataTag()).startsWith(u"classic")
                              ? Look::Classic
                              : Look::Themed;

        // The two buttons sit on separate parents. On a shared one they would be in the same
        // group, where latching one is bound up with the state of the other.
        Board board;
        TSpeedButton *blank = board.button(look);
        putInState(blank, state);
        Board other;
        TSpeedButton *b = other.button(look);
        b->setGlyph(TBitmap{glyph, bitDepth});
        b->setNumGlyphs(images);
        putInState(b, state);

        const QRect face = b->faceRect();
        // Only the classic face has a fixed size; the themed one comes from the button, and the
        // expectations below follow whatever it reports.
        if (look == Look::Classic)
            QCOMPARE(face, QRect(2, 2, 22, 22));
        // Adding 1 rounds an odd remainder up: 16 in 22 gives 7 / 2 = 3, so the classic image
        // starts at (5, 5). For larger images the division rounds towards zero: 300 in 22 gives
        // -277 / 2 = -138.
        QPoint origin = face.topLeft() + QPoint((face.width() - imageSize.width() + 1) / 2,
                                                (face.height() - imageSize.height() + 1) / 2);
        // Classic pictures move right and down, themed ones only right. DisabledLatched is left
        // out on purpose, as it is drawn up.
        if (state == State::Held || state == State::Latched)
            origin += QPoint(1, look == Look::Classic ? 1 : 0);

        // Starting from the blank button means that every pixel not listed as ink must equal plain
        // frame or face, so stray glyph pixels fail as surely as missing ones.
        QImage expected = grabbed(blank);
        for (const Ink &i : std::as_const(ink)) {
            const QPoint at = origin + i.at;
            // Ink beyond the face is dropped: the button must clip its picture there and leave the
            // frame untouched.
            if (face.contains(at))
                expected.setPixel(at, i.colour.rgb());
        }
        const QImage actual = grabbed(b);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(actual.pixel(x, y)).name(),
                                              QColor(expected.pixel(x, y)).name())));
    }

    // The classic frame: raised when up, sunken while held or latched; a latched face is a
    // one-pixel checkerboard of the face and highlight colours; a disabled button is up.
    void classicFrameAndFace_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<bool>("checkered");
        QTest::newRow("up") << State::Up << false << false;
        QTest::newRow("held") << State::Held << true << false;
        QTest::newRow("latched") << State::Latched << true << true;
        QTest::newRow("disabled") << State::Disabled << false << false;
        QTest::newRow("latched and disabled") << State::DisabledLatched << false << false;
    }
    void classicFrameAndFace() {
        QFETCH(State, state);
        QFETCH(bool, sunken);
        QFETCH(bool, checkered);
        Board board;
        TSpeedButton *b = board.button(Look::Classic);
        putInState(b, state);
        const QImage img = grabbed(b);

        const QColor topLeft = img.pixelColor(0, 0);
        const QColor bottomRight = img.pixelColor(25, 25);
        // The two outermost corners tell the frame's direction, because raised and sunken swap the
        // light and the dark side.
        QCOMPARE(topLeft, sunken ? DarkShadow : Highlight);
        QCOMPARE(bottomRight, sunken ? Highlight : DarkShadow);

        for (int y = 2; y < 24; ++y)
            for (int x = 2; x < 24; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (!checkered) {
                    QCOMPARE(c, Face);
                } else {
                    // Either colour may come first: two colours allowed and unequal neighbours to
                    // the right and below are enough to prove a one-pixel checkerboard. The limits
                    // of 23 keep the neighbour inside the face, off the frame.
                    QVERIFY(c == Face || c == Highlight);
                    if (x < 23)
                        QVERIFY(c != img.pixelColor(x + 1, y));
                    if (y < 23)
                        QVERIFY(c != img.pixelColor(x, y + 1));
                }
            }
    }

    // The themed button shows the theme's hot state while the mouse is over it, unless it
    // is disabled; the classic frame has no hot look.
    void hotLook_data() {
        QTest::addColumn<Look>("look");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("changes");
        QTest::newRow("themed") << Look::Themed << true << true;
        QTest::newRow("themed, disabled") << Look::Themed << false << false;
        QTest::newRow("classic") << Look::Classic << true << false;
    }
    void hotLook() {
        QFETCH(Look, look);
        QFETCH(bool, enabled);
        QFETCH(bool, changes);
        Board board;
        board.parent->resize(100, 40);
        // A neighbour for the mouse to rest on first, so that the picture called away is taken
        // with the mouse in the window but not over the tested button.
        board.button(look, 1, QPoint(0, 0));
        TSpeedButton *b = board.button(look, 1, QPoint(50, 0));
        b->setGlyph(image(16, 16, Cyan, {{{0, 0}, Red}}));
        b->setEnabled(enabled);
        board.parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.parent.get()));
        QTest::mouseMove(board.parent.get(), QPoint(10, 10));
        const QImage away = grabbed(b);
        QTest::mouseMove(board.parent.get(), QPoint(60, 10));
        // Makes sure the mouse has arrived. Without this, the rows that expect no change would
        // pass even if the move had never reached the button.
        QVERIFY(b->underMouse());
        QCOMPARE(grabbed(b) != away, changes);
    }

    // A button shown on a window already on the screen paints itself there (the screen being
    // the window's backing store), once as it is shown and again when it changes.
    void shownOnAWindowOnTheScreenIsPainted() {
        Board board;
        board.parent->resize(100, 40);
        board.parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.parent.get()));
        // Created after its parent was shown, so it stays hidden until show() is called on it,
        // unlike the buttons of the other tests.
        TSpeedButton *b = board.button(Look::Classic, 1, QPoint(40, 5));
        b->setGlyph(image(16, 16, Cyan, {{{8, 8}, Red}}));
        b->show();
        // The classic face starts 2 pixels in, the image 3 more.
        const QPoint ink(40 + 5 + 8, 5 + 5 + 8);
        // Reads what has already been painted in the window, where grab() would draw the button
        // afresh and so hide a missing repaint. Painting comes later through the event loop, hence
        // the repeated comparisons.
        const auto onScreen = [&] {
            return board.parent->screen()
                ->grabWindow(board.parent->winId())
                .toImage()
                .pixelColor(ink);
        };
        QTRY_COMPARE(onScreen(), Red);
        b->setGlyph(image(16, 16, Cyan, {{{8, 8}, Blue}}));
        QTRY_COMPARE(onScreen(), Blue);
    }

    // Scaled screens enlarge each glyph pixel to a block of its own colour.
    void glyphScalesWithoutSmoothing() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic);
        b->setGlyph(image(16, 16, Cyan, {{{0, 0}, Red}, {{1, 0}, Blue}}));
        // 26 logical pixels at a ratio of 2 make 52. Image pixel (0, 0) covers device pixels 10
        // and 11 both ways, and (1, 0) starts at column 12; smoothing would blend the colours
        // where the blocks meet.
        QImage img(52, 52, QImage::Format_RGB32);
        img.setDevicePixelRatio(2);
        b->render(&img);
        // The image starts at (5, 5) in logical pixels.
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                QCOMPARE(img.pixelColor(10 + dx, 10 + dy), Red);
                QCOMPARE(img.pixelColor(12 + dx, 10 + dy), Blue);
            }
    }

    // The rows hold what a tip might treat specially: tags and entities that rich text would
    // interpret, blanks and hyphens where a line could break, and a text of 152 characters that a
    // tip would normally wrap.
    void hintIsPlainTextOnOneLine_data() {
        QTest::addColumn<QString>("hint");
        QTest::newRow("plain name") << "save.bmp (2)";
        QTest::newRow("name that looks like markup") << "<b>x</b>.bmp (1)";
        QTest::newRow("ampersand") << "a &amp; b.bmp (3)";
        QTest::newRow("words and a hyphen") << "Set GroupIndex of Buttons = 1";
        QTest::newRow("hyphen") << "arrow-down.bmp (4)";
        QTest::newRow("wider than a quarter of the screen")
            << QString(QStringLiteral("a long name ")).repeated(12) + QStringLiteral(".bmp (1)");
    }

    void hintIsPlainTextOnOneLine() {
        QFETCH(QString, hint);
        QWidget parent;
        TSpeedButton b(&parent);
        b.setGeometry(0, 0, 26, 26);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The height of a one-line tip, from a text that no tip wraps.
        const QWidget *tip = showTip(&b, QStringLiteral("x"));
        QVERIFY(tip);
        // Kept as a number because the next showTip may reuse or replace the window.
        const int oneLine = tip->height();

        tip = showTip(&b, hint);
        QVERIFY(tip);
        QCOMPARE(tip->height(), oneLine);
        QVERIFY(tip->width() > tip->fontMetrics().horizontalAdvance(hint)); // nothing cut off
        // The tip's text may be markup that protects the hint, so it is compared as a reader sees
        // it. toPlainText turns no-break spaces into ordinary blanks, so a tip using them still
        // matches.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), hint);
        QToolTip::hideText();
    }

    void captionSitsBelowThePicture() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic, 0);
        b->setFlat(true);
        b->setGeometry(0, 0, 84, 56);
        b->setText(QStringLiteral("Desktop"));
        b->setGlyph(image(16, 16, Cyan, {{{0, 0}, Red}}));
        const int textHeight = b->fontMetrics().height();
        const QRect face = b->faceRect();
        QCOMPARE(face, QRect(1, 1, 82, 54));
        // Picture and caption are centred as one block with no gap between them. Across, (82 - 16
        // + 1) / 2 = 33 puts the picture at column 34; with a text height of 16, say, it would
        // start at row 12.
        const QPoint origin(face.left() + (82 - 16 + 1) / 2,
                            face.top() + (54 - 16 - textHeight + 1) / 2);
        const QImage img = grabbed(b);
        QCOMPARE(img.pixelColor(origin), Red);
        // Looks for a pixel that is not Face in the rows from top up to, but not including,
        // bottom, so that the three bands checked below meet without overlapping.
        auto inkIn = [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = face.left(); x <= face.right(); ++x)
                    if (img.pixelColor(x, y) != Face)
                        return true;
            return false;
        };
        QVERIFY(!inkIn(face.top(), origin.y()));
        QVERIFY(inkIn(origin.y() + 16, origin.y() + 16 + textHeight));
        QVERIFY(!inkIn(origin.y() + 16 + textHeight, face.bottom() + 1));
    }

    // Clicks in a group, as (button clicked, buttons down afterwards).
    void groupClicks_data() {
        // With all-up, the clicks 0, 2, 2, 1 latch button 0, move the latch to 2, release it and
        // latch 1. Without it, the second click on 1 changes nothing and only a click on 0 moves
        // the latch. Both lists need the same length.
        QTest::addColumn<bool>("allUp");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("downAfter"); // -1: none down
        QTest::newRow("all-up: latch, move, release")
            << true << QList<int>{0, 2, 2, 1} << QList<int>{0, 2, -1, 1};
        QTest::newRow("no all-up: the latched one stays down")
            << false << QList<int>{1, 1, 0} << QList<int>{1, 1, 0};
    }
    void groupClicks() {
        QFETCH(bool, allUp);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, downAfter);
        Board board;
        QList<TSpeedButton *> b;
        for (int i = 0; i < 3; ++i) {
            b << board.button(Look::Classic, 1, QPoint(i * 31, 0));
            // Replaces the true that button() has set, on every member, so the group agrees.
            b.last()->setAllowAllUp(allUp);
        }
        // Same group index on another parent: not a member.
        Board elsewhere;
        TSpeedButton *stranger = elsewhere.button(Look::Classic, 1);
        stranger->setLatched(true);
        board.parent->show();

        for (int step = 0; step < clicks.size(); ++step) {
            QTest::mouseClick(b[clicks[step]], Qt::LeftButton);
            // All three are checked after every click, so a second latched button fails too. A
            // value of -1 equals no index and thus expects all of them up.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(b[i]->isLatched(), i == downAfter[step]);
        }
        QVERIFY(stranger->isLatched());
    }

    // The latch changes before clicked is sent: a slot reads true on the first click and false on
    // the second, so it can act on isLatched() without waiting.
    void clickedSeesTheNewLatchState() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic, 1);
        QList<bool> seen;
        connect(b, &TSpeedButton::clicked, b, [&] { seen << b->isLatched(); });
        board.parent->show();
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(seen, QList<bool>({true, false}));
    }

    // Group 0 means a plain push button. A click is reported but leaves no latch, setLatched(true)
    // is ignored, and a latched button moved into group 0 is released.
    void groupIndexZeroNeverStaysDown() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic, 0);
        board.parent->show();
        QSignalSpy clicks(b, &TSpeedButton::clicked);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QVERIFY(!b->isLatched());
        b->setLatched(true);
        QVERIFY(!b->isLatched());

        TSpeedButton *g = board.button(Look::Classic, 1, QPoint(31, 0));
        g->setLatched(true);
        g->setGroupIndex(0);
        QVERIFY(!g->isLatched());
    }

    // Disabling blocks the mouse, not the state: no clicked is sent, and the latch is still there
    // once the button is enabled again.
    void disabledIgnoresClicksAndKeepsItsLatch() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic, 1);
        b->setLatched(true);
        b->setEnabled(false);
        board.parent->show();
        QSignalSpy clicks(b, &TSpeedButton::clicked);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(b->isLatched());
        b->setEnabled(true);
        QVERIFY(b->isLatched());
    }

    // What assistive technology is told: the hint names a button without text, a toggle (a
    // group member) is a check box whose state follows the latch, and its one action clicks
    // it as the mouse does.
    void toldToAssistiveTechnology() {
        Board board;
        TSpeedButton *b = board.button(Look::Classic, 1);
        b->setAllowAllUp(true);
        b->setToolTip(QStringLiteral("open.bmp (2)"));
        board.parent->show();
        // The interface is kept by Qt's accessibility cache and must not be deleted here. It reads
        // the button afresh at each call, so the same pointer serves for all the states below.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("open.bmp (2)"));
        QVERIFY(a->state().checkable);
        QVERIFY(!a->state().checked);

        QSignalSpy clicks(b, &TSpeedButton::clicked);
        QAccessibleActionInterface *act = a->actionInterface();
        QVERIFY(act);
        QCOMPARE(act->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        act->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 1);
        QVERIFY(b->isLatched());
        QVERIFY(a->state().checked);
        QVERIFY(a->state().pressed);

        b->setEnabled(false);
        QVERIFY(act->actionNames().isEmpty());
        // A client may still hold the action from before, so calling it on a disabled button must
        // do nothing; the count stays at the 1 of the earlier press.
        act->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 1);
        QVERIFY(a->state().disabled);

        // A name of its own; the hint describes it then.
        b->setAccessibleName(QStringLiteral("Open"));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Open"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("open.bmp (2)"));

        // A caption names the button; the hint then describes it.
        TSpeedButton *c = board.button(Look::Classic, 0, QPoint(31, 0));
        // A single ampersand marks the shortcut letter and is dropped from the name, while a
        // doubled one stands for a real ampersand.
        c->setText(QStringLiteral("&Save && close"));
        c->setToolTip(QStringLiteral("save.bmp (1)"));
        QAccessibleInterface *ca = QAccessible::queryAccessibleInterface(c);
        QCOMPARE(ca->text(QAccessible::Name), QStringLiteral("Save & close"));
        QCOMPARE(ca->text(QAccessible::Description), QStringLiteral("save.bmp (1)"));
        QVERIFY(!ca->state().checkable);
        QCOMPARE(ca->role(), QAccessible::Button);
    }

    void neverTakesTheFocus() {
        Board board;
        auto *edit = new QWidget(board.parent.get());
        edit->setFocusPolicy(Qt::StrongFocus);
        TSpeedButton *b = board.button(Look::Themed, 1, QPoint(40, 0));
        board.parent->show();
        QApplication::setActiveWindow(board.parent.get());
        edit->setFocus();
        QTest::mouseClick(b, Qt::LeftButton);
        // Proves that the click reached the button; otherwise the missing focus would say nothing.
        QVERIFY(b->isLatched());
        QVERIFY(!b->hasFocus());
    }
};

// The macro creates the QApplication that widgets need before the tests run. The moc output is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestSpeedButton)
#include "tst_speedbutton.moc"
