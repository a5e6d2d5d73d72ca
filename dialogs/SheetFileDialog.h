#pragma once

#include <QFileDialog>
#include <QString>

// The save dialog of a contact sheet: PNG pictures, opened in the board's folder. A name typed
// without ".png" gets it, and the dialog asks before it replaces any file the sheet is to be
// written to: the one file, or each of its pages when it takes several
// (ContactSheet::pageFiles), which a dialog that knows only the name typed would not. Qt's
// own dialog, since the desktop's own add no suffix before they ask.
class SheetFileDialog : public QFileDialog {
    Q_OBJECT

public:
    // Runs the dialog for the sheet of count glyph files; the file chosen (its pages named
    // after it), or empty when it was cancelled.
    static QString ask(QWidget *parent, const QString &folder, qsizetype count);

    void accept() override;

private:
    SheetFileDialog(QWidget *parent, const QString &folder, qsizetype count);

    qsizetype count;
    QString chosen; // once accepted
};
