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

    bool hasStaged() const noexcept { return fd >= 0; }

    // The name a rename must replace: the file a symbolic link points to, else fileName.
    static QString finalName(const QString &fileName);

private:
    void removeStaleFiles() const;
    void drop();

    QString target;
    QString tempName;
    int fd = -1;
    bool swept = false;
};
