#pragma once

#include "shell/DesktopEntry.h"

#include <QList>
#include <QMenu>

#include <optional>

// A glyph's "Open with" submenu: the desktop's applications for BMP files, the desktop's
// default first, this program never among them. The desktop's database is read in the
// background when the menu is made, and the items come in once it is; until then the menu
// says that it is looking. The application chosen last is checked.
class OpenWithMenu : public QMenu {
    Q_OBJECT

public:
    // chosenId: the desktop file id of the application chosen last; empty for none.
    OpenWithMenu(const QString &chosenId, QWidget *parent);

    // The application of one of the menu's items; nothing for any other action.
    std::optional<DesktopEntry> applicationOf(const QAction *action) const;

private:
    void fill(const QList<DesktopEntry> &found);

    QString chosen;
    QList<DesktopEntry> apps;    // in the order of the items
    QList<QAction *> appActions; // one for each of apps
};
