#pragma once

#include "app/MosaikonMain.h"
#include "support/MainWindowProbe.h"
#include "support/ModalWatcher.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ButtonBoard;
class GraphicSpeedButton;

// A main window on a glyph folder of its own, for the board's tests.
struct BoardWindow {
    // Answers every box (and records it): the chooser that opens when a folder holds no
    // bitmaps is cancelled.
    ModalWatcher dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TfmMain> fm;

    // The window starts from a stored size no test asks for (one given exactly its stored
    // size would be fitted to its frame once shown), whatever an earlier run left behind;
    // iniLines are added to the settings file.
    explicit BoardWindow(const QStringList &iniLines = {});

    MainWindowProbe probe() const { return MainWindowProbe(*fm); }

    QString folder() const { return dir.path() + u'/'; }
    QString file(const QString &name) const { return dir.filePath(name); }

    // Writes count 16 x 16 glyphs named g000.bmp, g001.bmp, ...
    void addGlyphs(int count);
    // Shows the window on the folder with a board of 16 columns; showing builds the board,
    // which is waited for.
    void show();

    // The board's buttons, in file order.
    QList<GraphicSpeedButton *> buttons() const;
    // Board button n, in file order.
    GraphicSpeedButton *button(int n) const;
    // The widget the board's buttons are on, and where on it a point of button n lies (at
    // inButton from its top left): what a test gives the mouse.
    ButtonBoard *board() const;
    QPoint at(int n, QPoint inButton = QPoint(13, 13)) const;
};
