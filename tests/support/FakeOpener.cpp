#include "support/FakeOpener.h"

#include "support/TextFiles.h"

#include <QFile>

FakeOpener::FakeOpener(std::optional<int> exitCode, bool keepsRunning)
    : path(qgetenv("PATH")) {
    if (exitCode) {
        // Recorded before it ends, or before it waits as one that waits for its program.
        const QString log = dir.filePath(QStringLiteral("opened"));
        const QString script = dir.filePath(QStringLiteral("xdg-open"));
        writeBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log) +
                               "'\n" + (keepsRunning ? "exec sleep 600\n" : "") + "exit " +
                               QByteArray::number(*exitCode) + "\n");
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    qputenv("PATH",
            exitCode ? QFile::encodeName(dir.path()) + ':' + path : QFile::encodeName(dir.path()));
}

FakeOpener::~FakeOpener() {
    qputenv("PATH", path);
}

QStringList FakeOpener::opened() const {
    return readLines(dir.filePath(QStringLiteral("opened")));
}
