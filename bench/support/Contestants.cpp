#include "Contestants.h"

#include "graphics/BmpDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Contestants {

namespace {

constexpr int Columns = 16;
constexpr int Pitch = 31;
constexpr int Margin = 5;
constexpr int ButtonSize = 26;

} // namespace

qint64 readFiles(const QStringList &paths) {
    QByteArray buffer;
    qint64 total = 0;
    for (const QString &path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0) {
            buffer.resize(qsizetype(info.st_size));
            const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
            total += n > 0 ? n : 0;
        }
        ::close(fd);
    }
    return total;
}

int decodeAll(const QList<QByteArray> &files) {
    int decoded = 0;
    for (const QByteArray &bytes : files) {
        QImage image = decodeCommonBmp(bytes);
        if (image.isNull()) {
            QByteArray copy = bytes;
            QBuffer buffer(&copy);
            buffer.open(QIODevice::ReadOnly);
            image = QImageReader(&buffer, "bmp").read();
        }
        decoded += image.isNull() ? 0 : 1;
    }
    return decoded;
}

BoardWindow::BoardWindow()
    : top(std::make_unique<QWidget>())
    , scroll(new QScrollArea(top.get())) {
    // The main window's place and client size, the board where the program has it.
    top->setGeometry(239, 152, 537, 440);
    scroll->setGeometry(5, 56, 527, 343);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new QWidget);
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::bareWidgets(int count) {
    auto *contents = new QWidget(scroll->viewport());
    contents->hide();
    for (int n = 0; n < count; ++n) {
        auto *w = new QWidget(contents);
        w->setGeometry(n % Columns * Pitch + Margin, n / Columns * Pitch + Margin, ButtonSize,
                       ButtonSize);
    }
    contents->resize(Columns * Pitch + Margin, (count + Columns - 1) / Columns * Pitch + Margin);
    scroll->widget()->hide();
    scroll->setWidget(contents); // the old contents go
}

void BoardWindow::naiveBoard(const QStringList &paths) {
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    grid->setSpacing(Pitch - ButtonSize);
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    for (int n = 0; n < paths.size(); ++n) {
        auto *b = new QToolButton;
        b->setIcon(QIcon(QPixmap(paths[n])));
        b->setFixedSize(ButtonSize, ButtonSize);
        b->setToolTip(paths[n]);
        QObject::connect(b, &QToolButton::clicked, b, [this] { ++clicked; });
        grid->addWidget(b, n / Columns, n % Columns);
    }
    scroll->setWidget(contents); // the old contents go
}

} // namespace Contestants
