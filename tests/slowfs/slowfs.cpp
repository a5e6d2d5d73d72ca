// A read-only passthrough file system for tests: it mounts a backing folder and answers every
// call after a delay, and it can hold every folder listing, every opening of the files of one
// name, or every call at all (a server that no longer answers), until it is told to go on.
// Each call
// is logged as "<thread id> <operation> <path>", so that a test can tell which of its threads
// waited for which folder.
//
//   slowfs --backing=DIR [--delay=MS] [--stall-listings] [--stall-all] [--hold-opens=NAME]
//          [--faulty-reads] [--log=FILE] MOUNTPOINT -f [FUSE options]
//
// With --faulty-reads, a file whose name holds "eio<N>" (as in "a.eio60.bmp") is read as on a
// failing disk: its first N bytes come as they are, every read from byte N on fails with EIO.
// One whose name holds "hang<N>" answers no read from byte N on (logged as "held <path>"), as
// a server that stops there; the test may then kill the helper. Such files are read with
// direct I/O, so that each read of the program reaches the helper as it was made.
//
// SIGUSR1 ends the stall for good. SIGTERM, SIGINT or the death of the parent process unmount.
//
// It stands for slow network storage, which answers many calls at once: the calls of
// different threads are served side by side (up to -o max_threads), look-ups in one folder
// among them, each still taking the full delay.
#define FUSE_USE_VERSION 312

#include <fuse.h>
#include <fuse_lowlevel.h>
#include <linux/fuse.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace {

struct Options {
    const char *backing = nullptr;
    const char *log = nullptr;
    const char *holdOpens = nullptr;
    int delay = 0;
    int stallListings = 0;
    int stallAll = 0;
    int faultyReads = 0;
};

Options options;
int logFd = -1;
std::atomic<bool> released{false};

const fuse_opt optionSpec[] = {
    {"--backing=%s", offsetof(Options, backing), 0},
    {"--log=%s", offsetof(Options, log), 0},
    {"--hold-opens=%s", offsetof(Options, holdOpens), 0},
    {"--delay=%d", offsetof(Options, delay), 0},
    {"--stall-listings", offsetof(Options, stallListings), 1},
    {"--stall-all", offsetof(Options, stallAll), 1},
    {"--faulty-reads", offsetof(Options, faultyReads), 1},
    FUSE_OPT_END,
};

bool exiting() {
    fuse_context *context = fuse_get_context();
    return context && context->fuse && fuse_session_exited(fuse_get_session(context->fuse));
}

// Waits ms milliseconds, or less when the file system is being unmounted.
void pause(int ms) {
    for (int waited = 0; waited < ms && !exiting(); waited += 10)
        usleep(10 * 1000);
}

void logCall(const char *operation, const char *path) {
    if (logFd < 0)
        return;
    char line[4096];
    const int n =
        snprintf(line, sizeof line, "%d %s %s\n", int(fuse_get_context()->pid), operation, path);
    if (n > 0 && write(logFd, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1) < 0)
        return;
}

// Every call: logged, then answered late, or not until released.
void arrive(const char *operation, const char *path) {
    logCall(operation, path);
    pause(options.delay);
    while (options.stallAll && !released && !exiting())
        usleep(10 * 1000);
}

void stallListing() {
    while (options.stallListings && !released && !exiting())
        usleep(10 * 1000);
}

// Opening a file of the held name waits like a listing, from its look-up on: what a program
// that opens it sees of a server that does not answer for that one file.
void holdOpening(const char *path) {
    if (!options.holdOpens)
        return;
    const char *slash = strrchr(path, '/');
    if (strcmp(slash ? slash + 1 : path, options.holdOpens) != 0)
        return;
    while (!released && !exiting())
        usleep(10 * 1000);
}

std::string backed(const char *path) {
    return std::string(options.backing) + path;
}

int fsGetattr(const char *path, struct stat *st, fuse_file_info *) {
    arrive("getattr", path);
    holdOpening(path);
    return lstat(backed(path).c_str(), st) == 0 ? 0 : -errno;
}

int fsReadlink(const char *path, char *buffer, size_t size) {
    arrive("readlink", path);
    const ssize_t n = readlink(backed(path).c_str(), buffer, size - 1);
    if (n < 0)
        return -errno;
    buffer[n] = '\0';
    return 0;
}

int fsOpendir(const char *path, fuse_file_info *fi) {
    arrive("opendir", path);
    stallListing();
    DIR *dir = opendir(backed(path).c_str());
    if (!dir)
        return -errno;
    fi->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

int fsReaddir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t, fuse_file_info *fi,
              fuse_readdir_flags) {
    arrive("readdir", path);
    stallListing();
    DIR *dir = reinterpret_cast<DIR *>(fi->fh);
    rewinddir(dir);
    while (dirent *entry = readdir(dir)) {
        struct stat st {};
        st.st_ino = entry->d_ino;
        st.st_mode = mode_t(entry->d_type) << 12;
        if (fill(buffer, entry->d_name, &st, 0, fuse_fill_dir_flags(0)))
            break;
    }
    return 0;
}

int fsReleasedir(const char *, fuse_file_info *fi) {
    closedir(reinterpret_cast<DIR *>(fi->fh));
    return 0;
}

// How reads of a file go wrong from some byte on, as its name says (--faulty-reads).
struct ReadFault {
    enum Kind { None, Fails, Hangs } kind = None;
    off_t from = 0;
};

ReadFault faultOf(const char *path) {
    if (!options.faultyReads)
        return {};
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    for (const auto &[word, kind] :
         {std::pair{"eio", ReadFault::Fails}, {"hang", ReadFault::Hangs}})
        if (const char *at = strstr(name, word);
            at && at[strlen(word)] >= '0' && at[strlen(word)] <= '9')
            return {kind, off_t(strtoll(at + strlen(word), nullptr, 10))};
    return {};
}

int fsOpen(const char *path, fuse_file_info *fi) {
    arrive("open", path);
    holdOpening(path);
    if ((fi->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    const int fd = open(backed(path).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    // Each read as the program made it, past the kernel's cache and read-ahead: a read that
    // fails is seen by the read that asked for those bytes.
    if (faultOf(path).kind != ReadFault::None)
        fi->direct_io = 1;
    return 0;
}

int fsRead(const char *path, char *buffer, size_t size, off_t offset, fuse_file_info *fi) {
    arrive("read", path);
    const ReadFault fault = faultOf(path);
    if (fault.kind != ReadFault::None && offset >= fault.from) {
        if (fault.kind == ReadFault::Fails)
            return -EIO;
        logCall("held", path);
        while (!exiting())
            usleep(10 * 1000);
        return -EIO;
    }
    if (fault.kind != ReadFault::None)
        size = std::min(size, size_t(fault.from - offset));
    const ssize_t n = pread(int(fi->fh), buffer, size, offset);
    return n < 0 ? -errno : int(n);
}

int fsRelease(const char *, fuse_file_info *fi) {
    close(int(fi->fh));
    return 0;
}

int fsStatfs(const char *path, struct statvfs *st) {
    arrive("statfs", path);
    return statvfs(backed(path).c_str(), st) == 0 ? 0 : -errno;
}

int fsAccess(const char *path, int mask) {
    arrive("access", path);
    return access(backed(path).c_str(), mask) == 0 ? 0 : -errno;
}

// Look-ups and listings of one folder served side by side, as a network file system serves
// them. libfuse 3.14 takes the wish (it is on by default) but never tells the kernel, which
// then sends a folder's look-ups one at a time: a folder seen for the first time would be
// read as if by one thread. The device's reads and writes pass through here so that the
// answer to the kernel's INIT carries the flag when the kernel offered it.
std::atomic<uint64_t> initUnique{0};
std::atomic<bool> parallelOffered{false};

ssize_t deviceRead(int fd, void *buffer, size_t size, void *) {
    const ssize_t n = read(fd, buffer, size);
    if (n >= ssize_t(sizeof(fuse_in_header) + sizeof(fuse_init_in))) {
        const auto *in = static_cast<const fuse_in_header *>(buffer);
        if (in->opcode == FUSE_INIT) {
            const auto *init = reinterpret_cast<const fuse_init_in *>(in + 1);
            parallelOffered = (init->flags & FUSE_PARALLEL_DIROPS) != 0;
            initUnique = in->unique;
        }
    }
    return n;
}

ssize_t deviceWritev(int fd, iovec *iov, int count, void *) {
    const uint64_t init = initUnique;
    if (init != 0 && count >= 2 && iov[0].iov_len >= sizeof(fuse_out_header) &&
        iov[1].iov_len >= offsetof(fuse_init_out, flags) + sizeof(uint32_t)) {
        const auto *out = static_cast<const fuse_out_header *>(iov[0].iov_base);
        if (out->unique == init && out->error == 0) {
            initUnique = 0;
            if (parallelOffered)
                static_cast<fuse_init_out *>(iov[1].iov_base)->flags |= FUSE_PARALLEL_DIROPS;
        }
    }
    return writev(fd, iov, count);
}

void release(int) {
    released = true;
}

// Serves the mount until it is unmounted or told to end: what fuse_main() does, with the
// device's reads and writes passing through the two above. The loop takes -o max_threads and
// -o max_idle_threads as given (fuse_main() of libfuse 3.14 passes an idle count that was not
// given on as a number, and logs it as invalid).
int serve(fuse_args *args, const fuse_operations &ops) {
    fuse_cmdline_opts cmdline{};
    if (fuse_parse_cmdline(args, &cmdline) != 0)
        return 2;
    int result = 1;
    fuse *fs = cmdline.mountpoint ? fuse_new(args, &ops, sizeof ops, nullptr) : nullptr;
    if (!cmdline.mountpoint)
        fprintf(stderr, "slowfs: no mount point given\n");
    if (fs && fuse_mount(fs, cmdline.mountpoint) == 0) {
        fuse_session *session = fuse_get_session(fs);
        const fuse_custom_io device{deviceWritev, deviceRead, nullptr, nullptr};
        if (fuse_session_custom_io(session, &device, fuse_session_fd(session)) == 0 &&
            fuse_daemonize(cmdline.foreground) == 0 && fuse_set_signal_handlers(session) == 0) {
            if (cmdline.singlethread) {
                result = fuse_loop(fs);
            } else {
                fuse_loop_config *loop = fuse_loop_cfg_create();
                fuse_loop_cfg_set_clone_fd(loop, unsigned(cmdline.clone_fd));
                fuse_loop_cfg_set_max_threads(loop, cmdline.max_threads);
                // UINT_MAX: not given.
                if (cmdline.max_idle_threads != UINT_MAX)
                    fuse_loop_cfg_set_idle_threads(loop, cmdline.max_idle_threads);
                result = fuse_loop_mt(fs, loop);
                fuse_loop_cfg_destroy(loop);
            }
            fuse_remove_signal_handlers(session);
        }
        fuse_unmount(fs);
    }
    if (fs)
        fuse_destroy(fs);
    free(cmdline.mountpoint);
    return result == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, optionSpec, nullptr) != 0 || !options.backing) {
        fprintf(stderr, "usage: slowfs --backing=DIR [--delay=MS] [--stall-listings] [--stall-all] "
                        "[--hold-opens=NAME] [--faulty-reads] [--log=FILE] MOUNTPOINT -f "
                        "[FUSE options]\n");
        return 2;
    }
    if (options.log) {
        logFd = open(options.log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (logFd < 0) {
            perror(options.log);
            return 2;
        }
    }
    // A test that dies leaves no mount behind: the death of the parent unmounts.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction go {};
    go.sa_handler = release;
    sigaction(SIGUSR1, &go, nullptr);

    fuse_operations ops{};
    ops.getattr = fsGetattr;
    ops.readlink = fsReadlink;
    ops.opendir = fsOpendir;
    ops.readdir = fsReaddir;
    ops.releasedir = fsReleasedir;
    ops.open = fsOpen;
    ops.read = fsRead;
    ops.release = fsRelease;
    ops.statfs = fsStatfs;
    ops.access = fsAccess;
    const int result = serve(&args, ops);
    fuse_opt_free_args(&args);
    return result;
}
