// The libFuzzer entry of one fuzz target; MOSAIKON_FUZZ_TARGET names its function.
#include "fuzz/FuzzTargets.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv) {
    // Buttons are drawn off the screen. Qt gets arguments of its own, so that it takes
    // none of libFuzzer's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    static QApplication application(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString fault = FuzzTargets::MOSAIKON_FUZZ_TARGET(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "fuzz target: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
