#pragma once

#include "glyphs/GlyphCheck.h"
#include "glyphs/GlyphFiles.h"
#include "glyphs/ReadingThreads.h"

#include <QList>
#include <QObject>

class GlyphReads;

// A check of a folder's glyph files. The files are read off the user-interface thread, as
// the board reads them but past any that fail, and judged in list order as they come in, so
// that the owner's thread never waits for storage and no decoded strip is kept.
class GlyphCheckRun : public QObject {
    Q_OBJECT

public:
    // Reads on threads, within their pixel budget.
    explicit GlyphCheckRun(ReadingThreads threads, QObject *parent = nullptr);

    // Checks files, in place of the check under way.
    void start(const GlyphFiles &files);
    // Ends the check under way; it reports nothing more.
    void stop();

    bool isRunning() const noexcept { return running; }
    // Files judged so far, of how many.
    qsizetype done() const noexcept { return check.count(); }
    qsizetype total() const noexcept { return checked.size(); }
    // The findings of the files judged so far; complete once finished() has come.
    QList<GlyphFinding> findings() const { return check.findings(); }

Q_SIGNALS:
    // More files have been judged.
    void progressed(qsizetype done, qsizetype total);
    // The last file has been judged.
    void finished();

private:
    void judgeRead();
    void finish();

    GlyphReads *reads;
    GlyphCheck check;
    GlyphFiles checked;
    quint64 started = 0; // checks started, to tell an earlier one's late call
    bool running = false;
};
