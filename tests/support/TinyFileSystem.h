#pragma once

#include <QString>

// A small tmpfs mounted on a folder for as long as the guard lives, so that a test can fill
// a file system. engaged() tells whether the mount worked (it needs root).
class TinyFileSystem {
public:
    TinyFileSystem(const QString &folder, int kilobytes);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;

    bool engaged() const noexcept { return mounted; }

private:
    QString dir;
    bool mounted = false;
};
