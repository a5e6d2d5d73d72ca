#pragma once

#include <QString>

// Makes a folder refuse new files for as long as the guard lives: by its permission bits,
// and for root (who ignores them) by the file system's immutable flag. engaged() tells
// whether the folder really refuses writes, so a test can skip where neither works.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool engaged() const noexcept { return works; }

private:
    QString dir;
    bool immutable = false;
    bool works = false;
};
