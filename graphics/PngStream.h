#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <deque>
#include <future>
#include <memory>

// Writes a PNG file of 8-bit RGB, from bands of opaque 32-bit pixels, a band of rows at a
// time, so that a picture far taller than memory would hold whole never is: each band is
// deflated on a thread of its own while the next is drawn, and written out in order as soon
// as it is done; only the few bands under way are held. Raises Error "<name>: cannot be
// written (<reason>)" when the file cannot be made or written.
class PngStream {
public:
    // Bands deflated at the same time, at most.
    static constexpr std::size_t InFlight = 4;

    // Writes the file path, made anew.
    PngStream(const QString &path, int width, int height);
    // Writes to out, which is open for writing and outlives this object (standard output);
    // name is what messages call it.
    PngStream(QIODevice &out, const QString &name, int width, int height);
    ~PngStream();
    PngStream(const PngStream &) = delete;
    PngStream &operator=(const PngStream &) = delete;

    // The next rows: the first rows rows of band, which is as wide as the picture; rows past
    // the picture's height are left out.
    void write(const QImage &band, int rows);
    // Writes the rows still missing as black, and the file's end.
    void finish();

private:
    // One band, deflated on its own: its compressed bytes end on a byte boundary, so that
    // the bands' bytes make one stream laid end to end.
    struct Deflated {
        QByteArray bytes;
        quint32 adler = 1; // of the band's filtered rows
        qint64 length = 0; // their bytes
        bool ok = false;
    };
    static Deflated deflateBand(QByteArray filtered, bool last);

    void queue(QByteArray filtered, bool last);
    // Writes the oldest band deflated, waiting for it.
    void writeOldest();
    void begin();
    void chunk(const char type[4], const QByteArray &data);
    [[noreturn]] void fail(const QString &reason) const;

    std::unique_ptr<QFile> ownFile; // the file made, or null for another's stream
    QIODevice *out;
    QString name;
    int pictureWidth;
    int pictureHeight;
    int rowsWritten = 0;
    quint32 adler = 1; // of every band written
    std::deque<std::future<Deflated>> underWay;
};
