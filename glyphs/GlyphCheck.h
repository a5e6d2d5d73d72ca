#pragma once

#include "glyphs/GlyphFinding.h"
#include "glyphs/GlyphReads.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <vector>

// Judges the glyph files of a folder as a board button would show them: each file on its
// own as it is read, and its height against the height most files of the folder have once
// all are in. Every file is judged, whatever the files before it were.
class GlyphCheck {
    Q_DECLARE_TR_FUNCTIONS(GlyphCheck)

public:
    // Judges the next file in list order; read is its bitmap, or the loader's error, or what
    // judgeOnReadingThread() found in it.
    void add(const QString &name, const GlyphRead &read);
    qsizetype count() const noexcept { return qsizetype(files.size()); }
    // The findings of the files added so far, in list order, a file's height among them.
    QList<GlyphFinding> findings() const;

    // Puts what is wrong with a file read into read's findings in place of its bitmap, for a
    // reading to do on its thread (GlyphReads::setDigest): the decoded pixels never wait for
    // the check.
    static void judgeOnReadingThread(const QString &name, GlyphRead &read);

private:
    struct File {
        QString name;
        int height = -1; // -1: not readable
        QList<GlyphFinding> own;
    };
    std::vector<File> files;
};
