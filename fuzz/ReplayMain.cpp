// Runs one fuzz target's function over inputs kept as files, without libFuzzer, so that a
// plain build can replay seeds and corpora under a tool of its own (scripts/sanitize.sh
// runs it under Valgrind's memcheck):
//   fuzz_replay <bitmap|inifile|shelllink> <file or folder> ...
// A folder stands for every file in it and below it. Exits with 1 when an input was not
// handled as the program must, naming the input and what went wrong.
#include "fuzz/FuzzTargets.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

using FuzzTarget = QString (*)(QByteArrayView);

FuzzTarget targetNamed(const char *name) {
    if (std::strcmp(name, "bitmap") == 0)
        return FuzzTargets::bitmap;
    if (std::strcmp(name, "inifile") == 0)
        return FuzzTargets::iniFile;
    if (std::strcmp(name, "shelllink") == 0)
        return FuzzTargets::shellLink;
    return nullptr;
}

QStringList inputFiles(const QString &path) {
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

int main(int argc, char *argv[]) {
    // Buttons are drawn off the screen, as in the libFuzzer entry.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const FuzzTarget target = argc >= 3 ? targetNamed(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr,
                     "usage: fuzz_replay <bitmap|inifile|shelllink> <file or folder> ...\n");
        return 2;
    }
    int inputs = 0;
    int faults = 0;
    for (int i = 2; i < argc; ++i)
        for (const QString &file : inputFiles(QFile::decodeName(argv[i]))) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "fuzz_replay: cannot read %s\n", qPrintable(file));
                ++faults;
                continue;
            }
            ++inputs;
            const QString fault = target(f.readAll());
            if (!fault.isEmpty()) {
                std::fprintf(stderr, "fuzz_replay: %s: %s\n", qPrintable(file), qPrintable(fault));
                ++faults;
            }
        }
    std::printf("fuzz_replay: %d inputs, %d faults\n", inputs, faults);
    return faults ? 1 : 0;
}
