#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include <memory>

// Writes a PNG file of 8-bit RGB, from bands of opaque 32-bit pixels, a band of rows at a
// time, so that a picture far taller than
// memory would hold whole never is: each band is compressed and written as it comes, and
// only it is held. Raises Error "<path>: cannot be written" (with the reason) when the file
// cannot be made or written.
class PngStream {
public:
    PngStream(const QString &path, int width, int height);
    ~PngStream();
    PngStream(const PngStream &) = delete;
    PngStream &operator=(const PngStream &) = delete;

    // The next rows: the first rows rows of band, which is as wide as the picture; rows past
    // the picture's height are left out.
    void write(const QImage &band, int rows);
    // Writes the rows still missing as black, and the file's end.
    void finish();

private:
    struct Deflate;

    void chunk(const char type[4], const QByteArray &data);
    void deflateRow(const uchar *filtered, qsizetype size, bool last);
    void fail(const QString &reason) const;

    QFile file;
    int pictureWidth;
    int pictureHeight;
    int rowsWritten = 0;
    std::unique_ptr<Deflate> z;
};
