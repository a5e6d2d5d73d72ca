#pragma once

#include <QByteArray>
#include <QString>

// The next content of a file, held in a temporary file beside it until one rename puts it
// in place, so that the file is always either as it was or as it is meant to be.
//
// stage() writes the whole content to a new temporary file and waits until it is on disk,
// so that a full disk or a size limit is told at once; commit() renames the last one over
// the file. A staging that fails keeps the one before it. The temporary files are named
// "<file>.new~XXXXXX" and locked while their owner lives; a file of that pattern whose lock
// is free was left by a program that died, and the next stage() removes it.
//
// With MOSAIKON_WRITE_STEPS set in the environment, each step that changes the disk (a file
// made, written, synced, renamed or removed) is named on standard error, and the program
// stops itself right after it until it is sent SIGCONT, so that a test can end it at each
// step in turn. What is written where stays the same.
class StagedFile {
public:
    explicit StagedFile(const QString &fileName);
    // Drops a staged content that was not committed.
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Each returns false, with errno set, when the file system refuses.
    bool stage(const QByteArray &content);
    bool commit();

    // The name a rename must replace: the file a symbolic link points to, else fileName.
    static QString finalName(const QString &fileName);

private:
    void removeStaleFiles() const;
    void drop();
    void stepDone(const char *step, const QString &file) const;

    QString target;
    QString tempName;
    int fd = -1;
    bool swept = false;
    bool traced;
};
