#include "settings/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Marker = QStringLiteral(".new~");
constexpr qsizetype SuffixLength = 6;
const QString SuffixCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

QByteArray encoded(const QString &path) {
    return QFile::encodeName(path);
}

QString randomSuffix() {
    QString s;
    for (qsizetype i = 0; i < SuffixLength; ++i)
        s += SuffixCharacters[QRandomGenerator::global()->bounded(int(SuffixCharacters.size()))];
    return s;
}

// A name of our temporary files for the file called base: base + ".new~" + six letters
// or digits.
bool isTempNameOf(const QString &entry, const QString &base) {
    if (entry.size() != base.size() + Marker.size() + SuffixLength ||
        !entry.startsWith(base + Marker))
        return false;
    for (qsizetype i = base.size() + Marker.size(); i < entry.size(); ++i)
        if (!SuffixCharacters.contains(entry[i]))
            return false;
    return true;
}

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether path still names the file open as fd.
bool stillNamed(int fd, const QByteArray &path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
           sameFile(open, named);
}

bool writeAll(int fd, const QByteArray &data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Keeps errno across the clean-up after a failure.
class SavedErrno {
public:
    SavedErrno()
        : saved(errno) {}
    ~SavedErrno() { errno = saved; }
    SavedErrno(const SavedErrno &) = delete;
    SavedErrno &operator=(const SavedErrno &) = delete;

private:
    int saved;
};

} // namespace

StagedFile::StagedFile(const QString &fileName)
    : target(finalName(fileName))
    , traced(qEnvironmentVariableIsSet("MOSAIKON_WRITE_STEPS")) {}

StagedFile::~StagedFile() {
    drop();
}

QString StagedFile::finalName(const QString &fileName) {
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty())
            return real;
    }
    return fileName;
}

bool StagedFile::stage(const QByteArray &content) {
    if (!swept) {
        removeStaleFiles();
        swept = true;
    }
    struct stat before {};
    const bool exists = ::stat(encoded(target).constData(), &before) == 0;

    // A name is taken again when someone else holds it or removed it before we locked it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = target + Marker + randomSuffix();
        const QByteArray path = encoded(name);
        const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // Where the file system has no locks, the file cannot be told from a stale one and
        // is simply never removed by another program.
        const bool locked = ::flock(file, LOCK_EX | LOCK_NB) == 0;
        if ((!locked && errno == EWOULDBLOCK) || !stillNamed(file, path)) {
            ::close(file);
            continue;
        }
        stepDone("create", name);
        if (exists) {
            ::fchmod(file, before.st_mode & 07777);
            stepDone("chmod", name);
        }
        const bool written = writeAll(file, content);
        stepDone("write", name);
        if (!written || ::fsync(file) != 0) {
            const SavedErrno keep;
            ::unlink(path.constData());
            stepDone("remove", name);
            ::close(file);
            return false;
        }
        stepDone("fsync", name);
        drop();
        fd = file;
        tempName = name;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool StagedFile::commit() {
    if (fd < 0)
        return true;
    if (::rename(encoded(tempName).constData(), encoded(target).constData()) != 0) {
        const SavedErrno keep;
        drop();
        return false;
    }
    stepDone("rename", target);
    // The rename is on disk once the folder is.
    const int dir = ::open(encoded(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
        stepDone("fsync folder", target);
    }
    ::close(fd);
    fd = -1;
    tempName.clear();
    return true;
}

void StagedFile::drop() {
    if (fd < 0)
        return;
    ::unlink(encoded(tempName).constData());
    stepDone("remove", tempName);
    ::close(fd);
    fd = -1;
    tempName.clear();
}

void StagedFile::removeStaleFiles() const {
    const QFileInfo info(target);
    const QDir dir = info.absoluteDir();
    const QString base = info.fileName();
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!isTempNameOf(entry, base))
            continue;
        const QByteArray path = encoded(dir.filePath(entry));
        const int file = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        struct stat st {};
        // A free lock: the program that wrote the file is gone.
        if (::fstat(file, &st) == 0 && S_ISREG(st.st_mode) &&
            ::flock(file, LOCK_EX | LOCK_NB) == 0 && stillNamed(file, path) &&
            ::unlink(path.constData()) == 0)
            stepDone("remove stale", dir.filePath(entry));
        ::close(file);
    }
}

void StagedFile::stepDone(const char *step, const QString &file) const {
    if (!traced)
        return;
    const SavedErrno keep;
    const QByteArray line =
        "write step: " + QByteArray(step) + ' ' + encoded(QFileInfo(file).fileName()) + '\n';
    (void)!::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    ::raise(SIGSTOP);
}
