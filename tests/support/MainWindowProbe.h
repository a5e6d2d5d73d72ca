#pragma once

#include "app/BoardController.h"
#include "app/MosaikonMain.h"

#include <QList>
#include <QString>
#include <QStringList>

class GraphicSpeedButton;
class QGroupBox;
class QLabel;
class TBitBtn;
class TScrollBox;
class TSpeedButton;

// What the tests reach of the main window: the controls a test clicks or looks at, its
// handlers, the board's grid and the remembered selection, the board's controller and
// helpers, and the folder (with the files of an earlier scan) set as the settings file would
// have left them.
class MainWindowProbe {
public:
    explicit MainWindowProbe(TfmMain &window) noexcept
        : fm(window) {}

    QLabel *Label1() const noexcept { return fm.Label1; }
    QGroupBox *GroupBox2() const noexcept { return fm.GroupBox2; }
    TSpeedButton *btnGroup() const noexcept { return fm.btnGroup; }
    TSpeedButton *btnDisable() const noexcept { return fm.btnDisable; }
    TBitBtn *btnUpdate() const noexcept { return fm.btnUpdate; }
    TBitBtn *btnInfo() const noexcept { return fm.btnInfo; }
    TBitBtn *btnQuit() const noexcept { return fm.btnQuit; }
    THistoryCombo *edtDir() const noexcept { return fm.edtDir; }
    TSpeedButton *btnDirUp() const noexcept { return fm.btnDirUp; }
    TSpeedButton *btnDir() const noexcept { return fm.btnDir; }
    TScrollBox *sbxGlyphs() const noexcept { return fm.sbxGlyphs; }

    const QString &IniName() const noexcept { return fm.IniName; }
    const QString &GlyphDir() const noexcept { return fm.GlyphDir; }
    // The names of the files the last scan that found any listed.
    const QStringList &FileList() const noexcept { return fm.controller->listed().names(); }
    const QList<QList<GraphicSpeedButton *>> &ButtonGrid() const noexcept { return fm.ButtonGrid; }
    qint32 ColCount() const noexcept { return fm.ColCount; }
    qint32 RowCount() const noexcept { return fm.RowCount; }
    qint32 SelectedTag() const noexcept { return fm.SelectedTag; }

    // The board's files, scans and builds, and the board being built (or the last one built).
    BoardController *controller() const noexcept { return fm.controller; }
    BoardBuild *boardBuild() const noexcept { return fm.controller->builder; }
    ButtonBoard *boardWidget() const noexcept { return fm.controller->board(); }
    bool isScanning() const noexcept { return fm.controller->isScanning(); }
    bool isBuilding() const noexcept { return fm.controller->isBuilding(); }
    // The threads the window's reads run on, with their pixel budget.
    const ReadingThreads &readingThreads() const noexcept { return fm.reading; }

    // The window's handlers, as its controls run them.
    void ScanFolder(const QString &dir, TfmMain::ScanDone done) const {
        fm.ScanFolder(dir, std::move(done));
    }
    void BuildBoard(BoardBuild::Errors errors = BoardBuild::Errors::Reported) const {
        fm.BuildBoard(errors);
    }
    void SpeedButtonClick(GraphicSpeedButton *button) const { fm.SpeedButtonClick(button); }
    void takeChosenFolder(const QString &dir, TfmMain::ScanDone done) const {
        fm.takeChosenFolder(dir, std::move(done));
    }
    void edtDirCloseUp() const { fm.edtDirCloseUp(); }
    void btnUpdateClick() const { fm.btnUpdateClick(); }

    // The glyph folder the next scan looks in, the folder field left as it is.
    void setGlyphDir(const QString &dir) const { fm.GlyphDir = dir; }
    // The files, and the folder their names are in, of a scan before the test's own.
    void setFileList(const QStringList &names) const {
        fm.controller->FileList = GlyphFiles(fm.controller->FileList.folder(), names);
    }
    void setBoardFolder(const QString &folder) const {
        fm.controller->FileList = GlyphFiles(folder, fm.controller->FileList.names());
    }

private:
    TfmMain &fm;
};
