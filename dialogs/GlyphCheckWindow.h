#pragma once

#include "glyphs/GlyphFiles.h"
#include "glyphs/ReadingThreads.h"

#include <QSize>
#include <QString>
#include <QWidget>

class GlyphCheckRun;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// A tool window that lists what is wrong with the glyph files of a folder, one row per
// finding: file name, finding, detail, each cell's whole text in its tool tip. The files are
// checked off the user-interface thread; the window shows how far the check has come, and an
// empty list says so. It stays open beside the board, which it does not block; a status line
// at its foot says what became of a finding chosen.
class TGlyphCheckWindow : public QWidget {
    Q_OBJECT

public:
    // The size it opens at where the screen has room.
    static constexpr QSize PreferredSize{720, 320};

    // The files are read on threads, within their pixel budget.
    explicit TGlyphCheckWindow(ReadingThreads threads, QWidget *parent = nullptr);

    // Shows the window, raised and active; one that was closed opens beside the window it
    // belongs to, on that window's screen.
    void open();

    // Checks files, in place of the check under way; the list shows the findings once all
    // files are judged.
    void check(const GlyphFiles &files);
    // Says in the status line that the file name chosen has no button on the board.
    void notOnBoard(const QString &name);

Q_SIGNALS:
    // A finding's row was double-clicked: name is the file it is about.
    void glyphChosen(const QString &name);
    // The check started last has judged all its files, and the list shows its findings.
    void checked();

private:
    void showProgress();
    void showFindings();
    void rowDoubleClicked(QTreeWidgetItem *item);

    GlyphCheckRun *run;
    QLabel *progress;
    QTreeWidget *findings;
    QLabel *status;
};
