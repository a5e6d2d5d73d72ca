#include "shell/ShellLink.h"

#include <QFile>
#include <QFileInfo>

#include <liblnk.h>

#include <memory>
#include <vector>

namespace {

struct LnkFileCloser {
    void operator()(liblnk_file_t *file) const {
        liblnk_file_close(file, nullptr);
        liblnk_file_free(&file, nullptr);
    }
};
using LnkFile = std::unique_ptr<liblnk_file_t, LnkFileCloser>;

// liblnk reports details of a failure through an error object that must be freed; only
// success or failure matters here.
class LnkError {
public:
    LnkError() = default;
    ~LnkError() {
        if (error)
            liblnk_error_free(&error);
    }
    LnkError(const LnkError &) = delete;
    LnkError &operator=(const LnkError &) = delete;
    liblnk_error_t **out() {
        if (error)
            liblnk_error_free(&error);
        return &error;
    }

private:
    liblnk_error_t *error = nullptr;
};

using SizeFn = int (*)(liblnk_file_t *, size_t *, liblnk_error_t **);
using TextFn = int (*)(liblnk_file_t *, uint8_t *, size_t, liblnk_error_t **);

QString readPath(liblnk_file_t *file, SizeFn sizeOf, TextFn textOf) {
    LnkError error;
    size_t size = 0;
    if (sizeOf(file, &size, error.out()) != 1 || size == 0 || size > 65536)
        return {};
    std::vector<uint8_t> buffer(size, 0);
    if (textOf(file, buffer.data(), buffer.size(), error.out()) != 1)
        return {};
    buffer.back() = 0;
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer.data()));
}

} // namespace

bool TShellLink::load(const QString &fileName) {
    target.clear();
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        target = info.symLinkTarget();
        return !target.isEmpty();
    }
    // Only a regular file is read: opening a named pipe or a device could wait for ever.
    if (!info.isFile())
        return false;

    LnkError error;
    liblnk_file_t *raw = nullptr;
    if (liblnk_file_initialize(&raw, error.out()) != 1)
        return false;
    const QByteArray name = QFile::encodeName(fileName);
    if (liblnk_file_open(raw, name.constData(), LIBLNK_OPEN_READ, error.out()) != 1) {
        liblnk_file_free(&raw, nullptr);
        return false;
    }
    const LnkFile file(raw);

    target = readPath(file.get(), liblnk_file_get_utf8_network_path_size,
                      liblnk_file_get_utf8_network_path);
    if (target.isEmpty())
        target = readPath(file.get(), liblnk_file_get_utf8_local_path_size,
                          liblnk_file_get_utf8_local_path);
    return !target.isEmpty();
}
