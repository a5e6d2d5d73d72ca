#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

// Reads up to n bytes at offset `at` of the open file fd into buffer, as pread() does: the
// number of bytes read, 0 at the end of the file, or -1 with errno set.
using FileReader = std::function<ssize_t(int fd, void *buffer, std::size_t n, off_t at)>;
