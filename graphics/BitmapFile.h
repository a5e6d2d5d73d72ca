#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "graphics/FileReader.h"

#include <climits>
#include <exception>

// A glyph file opened for reading, regular files only: a named pipe or a device with a
// ".bmp" name can neither stall the program nor feed it endless bytes. Raises the loader's
// errors: "Datei <path> kann nicht geöffnet werden. <reason>" when it cannot be opened, is a
// folder, or a read of it fails (a failing disk, a share that went away); "Bitmap ist
// ungültig" when it is no regular file.
class BitmapFile {
public:
    // reader: how its bytes are read; pread() when empty.
    explicit BitmapFile(const QString &path, FileReader reader = {});
    // The file named by its path's own bytes, for a name that is not valid UTF-8; its errors
    // name it with U+FFFD for those bytes.
    explicit BitmapFile(const QByteArray &rawPath, FileReader reader = {});
    // A file's bytes held in memory, such as a picture built into the program, read as the
    // file's own.
    struct Held {
        QByteArray bytes;
    };
    explicit BitmapFile(Held contents);
    ~BitmapFile();
    BitmapFile(const BitmapFile &) = delete;
    BitmapFile &operator=(const BitmapFile &) = delete;

    qint64 size() const noexcept { return fileSize; }
    // Up to length bytes from pos; fewer where the file ends before (it got shorter than it
    // was). A read that fails raises the error of a file that cannot be opened, with the
    // system's reason.
    QByteArray read(qint64 pos, qint64 length) const;

private:
    QByteArray rawPath;
    FileReader reader;
    QByteArray held; // the bytes of a file held in memory, which has no descriptor
    int fd = -1;
    qint64 fileSize = 0;
};

// A file as a random-access device for Qt's image reader that reads only what the reader
// asks for, in blocks, and nothing past limit: the reader may seek anywhere in the file,
// and reading past limit gives nothing, as at the end of a file. Given zeros, the bytes read
// go on with that many zero bytes after the file's end (or limit), provided they reach
// zerosFrom; the device's size stays the file's. A read of the file that fails ends the
// device's data there and is kept (failure()), for the caller to raise once the reader is
// back: no exception may pass through the reader.
class BitmapFileDevice : public QIODevice {
    Q_OBJECT

public:
    // What the device reads at a time beyond what the reader asks for.
    static constexpr qint64 BlockSize = 16 * 1024;

    // head: the file's first bytes, already read.
    BitmapFileDevice(const BitmapFile &file, const QByteArray &head, qint64 limit,
                     qint64 zerosFrom = LLONG_MAX, qint64 zeros = 0);

    bool isSequential() const override { return false; }
    qint64 size() const override { return file.size(); }
    bool seek(qint64 pos) override;
    // The error of the read that failed; null while none has.
    std::exception_ptr failure() const { return failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const BitmapFile &file;
    qint64 limit;
    qint64 zerosFrom;
    qint64 zeros;
    QByteArray block;
    qint64 blockStart = 0;
    std::exception_ptr failed;
};
