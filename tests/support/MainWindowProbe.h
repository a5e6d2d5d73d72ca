#pragma once

#include "app/MosaikonMain.h"

#include <QList>
#include <QString>
#include <QStringList>

class GraphicSpeedButton;
class QGroupBox;
class QLabel;
class TBitBtn;
class TSpeedButton;

// What the tests reach of the main window beyond what the program itself uses: the
// controls a test clicks or looks at, the board's grid and the remembered selection, and
// the folder (with the files of an earlier scan) set as the settings file would have left
// them. Everything else a test reads through the window's public face.
class MainWindowProbe {
public:
    explicit MainWindowProbe(TfmMain &window) noexcept
        : fm(window) {}

    QLabel *Label1() const noexcept { return fm.Label1; }
    QGroupBox *GroupBox2() const noexcept { return fm.GroupBox2; }
    TSpeedButton *btnGroup() const noexcept { return fm.btnGroup; }
    TSpeedButton *btnDisable() const noexcept { return fm.btnDisable; }
    TBitBtn *btnInfo() const noexcept { return fm.btnInfo; }
    TBitBtn *btnQuit() const noexcept { return fm.btnQuit; }
    TSpeedButton *btnDirUp() const noexcept { return fm.btnDirUp; }
    TSpeedButton *btnDir() const noexcept { return fm.btnDir; }

    const QString &IniName() const noexcept { return fm.IniName; }
    const QList<QList<GraphicSpeedButton *>> &ButtonGrid() const noexcept { return fm.ButtonGrid; }
    qint32 ColCount() const noexcept { return fm.ColCount; }
    qint32 RowCount() const noexcept { return fm.RowCount; }
    qint32 SelectedTag() const noexcept { return fm.SelectedTag; }

    // The glyph folder the next scan looks in, the folder field left as it is.
    void setGlyphDir(const QString &dir) const { fm.GlyphDir = dir; }
    // The files, and the folder their names are in, of a scan before the test's own.
    void setFileList(const QStringList &names) const { fm.FileList = names; }
    void setBoardFolder(const QString &folder) const { fm.boardFolder = folder; }

private:
    TfmMain &fm;
};
