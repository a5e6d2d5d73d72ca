#include "dialogs/GlyphLoupe.h"

#include "controls/ButtonBoard.h"
#include "controls/GraphicSpeedButton.h"
#include "dialogs/PlaceBeside.h"
#include "graphics/PixelBudget.h"
#include "shell/RawPath.h"
#include "widgets/Guarded.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <memory>
#include <utility>

// One look, magnified without smoothing, with a line between its pixels.
class LoupeView : public QWidget {
public:
    explicit LoupeView(QWidget *parent)
        : QWidget(parent) {}

    void setImage(const QImage &look) {
        image = look;
        setFixedSize(sizeHint());
        update();
    }
    QSize sizeHint() const override { return image.size() * TGlyphLoupe::Zoom + QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent *) override {
        guarded([this] { paint(); });
    }

private:
    void paint() {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        constexpr int z = TGlyphLoupe::Zoom;
        const int w = image.width();
        const int h = image.height();
        p.drawImage(QRect(0, 0, w * z, h * z), image);
        // A cosmetic pen: one screen pixel thin at any scale.
        p.setPen(QPen(QColor(128, 128, 128, 110), 0));
        for (int x = 0; x <= w; ++x)
            p.drawLine(x * z, 0, x * z, h * z);
        for (int y = 0; y <= h; ++y)
            p.drawLine(0, y * z, w * z, y * z);
    }

    QImage image;
};

TGlyphLoupe::TGlyphLoupe(std::shared_ptr<PixelBudget> budget, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , budget(std::move(budget)) {
    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const char *captions[] = {"Up", "Disabled", "Held", "Latched"};
    const char *names[] = {"lookUp", "lookDisabled", "lookHeld", "lookLatched"};
    for (int i = 0; i < LookCount; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), 0, i);
        views[i] = new LoupeView(this);
        views[i]->setObjectName(QString::fromLatin1(names[i]));
        grid->addWidget(views[i], 1, i);
    }

    auto *transparent = new QHBoxLayout;
    transparent->addWidget(new QLabel(tr("Transparent colour:"), this));
    swatch = new QLabel(this);
    swatch->setObjectName(QStringLiteral("swatch"));
    transparent->addWidget(swatch);
    swatchName = new QLabel(this);
    swatchName->setObjectName(QStringLiteral("swatchName"));
    transparent->addWidget(swatchName);
    transparent->addStretch();
    grid->addLayout(transparent, 2, 0, 1, LookCount);
}

void TGlyphLoupe::showFile(const GlyphFile &file) {
    read(file.path, file.rawPath, true);
}

void TGlyphLoupe::reload() {
    if (!showing.isEmpty())
        read(showing, rawShowing, true);
    else if (!rawPath.isEmpty())
        read(path, rawPath, false);
}

void TGlyphLoupe::read(const QString &file, const QByteArray &rawFile, bool toShow) {
    const std::uint64_t ticket = ++latest;
    showing = toShow ? file : QString();
    rawShowing = toShow ? rawFile : QByteArray();
    // Decoded within the budget of the program's reads of glyphs.
    LoadOptions options;
    options.budget = budget;
    reads.run(
        [load = loader, options, rawFile, toShow] {
            Found found;
            // A file shown that has gone closes the window; one asked for is reported.
            if (!toShow && !rawPathExists(rawFile)) {
                found.gone = true;
                return found;
            }
            try {
                found.glyph = load ? load(rawFile) : loadBitmapRaw(rawFile, options);
            } catch (...) {
                found.failure = std::current_exception();
            }
            return found;
        },
        [this, ticket, file, rawFile, toShow](const Found &found) {
            // A later read took this one's place.
            if (ticket != latest)
                return;
            showing.clear();
            rawShowing.clear();
            guarded([&] { take(file, rawFile, toShow, found); });
            Q_EMIT fileRead();
        });
}

void TGlyphLoupe::take(const QString &file, const QByteArray &rawFile, bool toShow,
                       const Found &found) {
    if (found.gone) {
        close();
        return;
    }
    if (!toShow) {
        // A file half written, or spoilt: its looks are blank, as on its board button.
        showGlyph(found.failure ? TBitmap{} : found.glyph, !found.failure);
        return;
    }
    if (found.failure)
        std::rethrow_exception(found.failure);
    path = file;
    rawPath = rawFile;
    showGlyph(found.glyph, true);
    if (!std::exchange(placed, true))
        placeBesideOwner(*this, sizeHint());
    show();
    raise();
    activateWindow();
}

void TGlyphLoupe::showGlyph(const TBitmap &glyph, bool readable) {
    const Looks looks = drawnLooks(glyph);
    for (int i = 0; i < LookCount; ++i)
        views[i]->setImage(looks.images[i]);

    const QString name = QFileInfo(path).fileName();
    const bool hasKey = readable && !glyph.isEmpty();
    if (readable) {
        const int images = looks.count;
        setWindowTitle(QStringLiteral("%1 (%2 × %3, %4)")
                           .arg(name)
                           .arg(glyph.width())
                           .arg(glyph.height())
                           .arg(tr("%n image(s)", nullptr, images)));
    } else {
        setWindowTitle(name);
    }
    swatch->setVisible(hasKey);
    swatchName->setVisible(hasKey);
    if (hasKey) {
        const QColor key = glyph.transparentColor();
        QPixmap fill(16, 16);
        fill.fill(key);
        QPainter(&fill).drawRect(0, 0, 15, 15);
        swatch->setPixmap(fill);
        swatchName->setText(key.name(QColor::HexRgb).toUpper());
    }
}

TGlyphLoupe::Looks TGlyphLoupe::drawnLooks(const TBitmap &glyph) {
    Looks looks;
    for (int state = 0; state < LookCount; ++state) {
        // A button for each look, drawn as the board draws its buttons: sized first, as the
        // board's are, so that it keeps what a board button keeps of the strip.
        GraphicSpeedButton button;
        button.setGeometry(QRect(0, 0, ButtonBoard::ButtonSize, ButtonBoard::ButtonSize));
        button.setAllowAllUp(true);
        button.setGlyph(glyph);
        if (glyph.height() > 0)
            button.setNumGlyphs(glyph.width() / glyph.height());
        switch (state) {
        case 1:
            button.setEnabled(false);
            break;
        case 2:
            // Held: the mouse button down on it.
            button.setDown(true);
            break;
        case 3:
            button.setGroupIndex(1);
            button.setLatched(true);
            break;
        }
        QImage drawn(button.geometry().size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(palette().color(QPalette::Window));
        {
            QPainter p(&drawn);
            button.paint(p, this, false);
        }
        // The image as it shows on the face: its transparent pixels show the face, the held
        // and latched looks are taken where they are drawn, a pixel further on. A blank
        // button shows its face.
        const QRect face = button.faceRect(this);
        const QRect image = button.imageRect(this) & face;
        looks.images[state] =
            drawn.copy(image.isEmpty() ? face : image).convertToFormat(QImage::Format_RGB32);
        looks.count = button.numGlyphs();
    }
    return looks;
}

void TGlyphLoupe::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guarded([this] { close(); });
        return;
    }
    QWidget::keyPressEvent(event);
}
