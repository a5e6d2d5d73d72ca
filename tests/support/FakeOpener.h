#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Stands in for the desktop's opener (xdg-open) while it lives: a script found first on PATH
// that records each path it is asked to open and ends with the exit code given. Without an
// exit code there is no opener at all: PATH holds nothing else.
class FakeOpener {
public:
    explicit FakeOpener(std::optional<int> exitCode = 0, bool keepsRunning = false);
    ~FakeOpener();
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

    // The paths it was asked to open, oldest first.
    QStringList opened() const;

private:
    QTemporaryDir dir;
    QByteArray path;
};
