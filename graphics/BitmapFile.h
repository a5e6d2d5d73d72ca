#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <climits>

// A glyph file opened for reading, regular files only: a named pipe or a device with a
// ".bmp" name can neither stall the program nor feed it endless bytes. Raises the loader's
// errors: "Datei <path> kann nicht geöffnet werden. <reason>" when it cannot be opened or is
// a folder, "Bitmap ist ungültig" when it is no regular file.
class BitmapFile {
public:
    explicit BitmapFile(const QString &path);
    // The file named by its path's own bytes, for a name that is not valid UTF-8; its errors
    // name it with U+FFFD for those bytes.
    explicit BitmapFile(const QByteArray &rawPath);
    ~BitmapFile();
    BitmapFile(const BitmapFile &) = delete;
    BitmapFile &operator=(const BitmapFile &) = delete;

    qint64 size() const noexcept { return fileSize; }
    // Up to length bytes from pos; fewer at the end of the file or where reading fails.
    QByteArray read(qint64 pos, qint64 length) const;

private:
    int fd = -1;
    qint64 fileSize = 0;
};

// A file as a random-access device for Qt's image reader that reads only what the reader
// asks for, in blocks, and nothing past limit: the reader may seek anywhere in the file,
// and reading past limit gives nothing, as at the end of a file. Given zeros, the bytes read
// go on with that many zero bytes after the file's end (or limit), provided they reach
// zerosFrom; the device's size stays the file's.
class BitmapFileDevice : public QIODevice {
    Q_OBJECT

public:
    // head: the file's first bytes, already read.
    BitmapFileDevice(const BitmapFile &file, const QByteArray &head, qint64 limit,
                     qint64 zerosFrom = LLONG_MAX, qint64 zeros = 0);

    bool isSequential() const override { return false; }
    qint64 size() const override { return file.size(); }
    bool seek(qint64 pos) override;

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
};
