#pragma once

#include "glyphs/GlyphCheck.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class GlyphReads;

// A check of a folder's glyph files. The files are read off the user-interface thread, as
// the board reads them but past any that fail, and judged in list order as they come in, so
// that the owner's thread never waits for storage and no decoded strip is kept.
class GlyphCheckRun : public QObject {
    Q_OBJECT

public:
    explicit GlyphCheckRun(QObject *parent = nullptr);

    // Checks the files names of the folder glyphDir (which ends in its delimiter), in place
    // of the check under way. rawNames, when given, are the names as the file system holds
    // them where they differ (GlyphFiles::rawNames), and open those files.
    void start(const QString &glyphDir, const QStringList &names,
               const QList<QByteArray> &rawNames = {});
    // Ends the check under way; it reports nothing more.
    void stop();

    bool isRunning() const noexcept { return running; }
    // Files judged so far, of how many.
    qsizetype done() const noexcept { return check.count(); }
    qsizetype total() const noexcept { return files.size(); }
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
    QStringList files;
    quint64 started = 0; // checks started, to tell an earlier one's late call
    bool running = false;
};
