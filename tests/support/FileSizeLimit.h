#pragma once

#include <sys/resource.h>

// Makes every write beyond the given file size fail (EFBIG rather than the signal that would
// end the test) for as long as the guard lives, so that a settings file can be made to
// refuse a write halfway through a series of writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool engaged() const noexcept { return works; }

private:
    rlimit before{};
    void (*oldHandler)(int) = nullptr;
    bool works = false;
};
