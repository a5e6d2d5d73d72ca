#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What a path named on the command line turned out to be: a folder, or a file in a folder,
// or nothing the program can take, with the reason.
struct StartPath {
    Q_DECLARE_TR_FUNCTIONS(StartPath)

public:
    // The folder, a clean absolute path; empty when the path is refused.
    QString folder;
    // For a file: its name in folder; empty for a folder.
    QString file;
    // Why the path is refused, a line without the program's name; empty when it is taken.
    QString refusal;

    bool taken() const noexcept { return refusal.isEmpty(); }

    // Asks the file system what the clean absolute path names; given is the text it was
    // named by, for the refusal. Waits for the storage: call it off the user-interface
    // thread, or where nothing else is to be answered meanwhile.
    static StartPath lookAt(const QString &path, const QString &given);
};

// StartPath::lookAt() on a detached thread of its own, started when this is made: a path
// on storage that never answers holds up neither the window nor the program's end.
class StartPathLookup {
public:
    StartPathLookup(const QString &path, const QString &given);
    ~StartPathLookup();
    StartPathLookup(const StartPathLookup &) = delete;
    StartPathLookup &operator=(const StartPathLookup &) = delete;

    // The answer, once it is in; waits for it until deadline at the most.
    std::optional<StartPath> answer(QDeadlineTimer deadline) const;
    // Calls done(answer) on context's thread through its event loop once the answer is in
    // (at once, queued, when it is already in); never after context is gone, nor after this
    // lookup is.
    void whenAnswered(QObject *context, std::function<void(const StartPath &)> done);

    // What the thread and the lookup share.
    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};
