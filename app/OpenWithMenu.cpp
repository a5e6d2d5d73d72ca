#include "app/OpenWithMenu.h"

#include "shell/OpenWithApplication.h"

#include <QActionGroup>

OpenWithMenu::OpenWithMenu(const QString &chosenId, QWidget *parent)
    : QMenu(tr("Open &with"), parent)
    , chosen(chosenId) {
    addAction(tr("Looking for applications …"))->setEnabled(false);
    // Told to whoever waits for the menu's items (the tests' menu answerer).
    setProperty("filling", true);
    findApplicationsFor(QStringLiteral("image/bmp"), this,
                        [this](const QList<DesktopEntry> &found) { fill(found); });
}

void OpenWithMenu::fill(const QList<DesktopEntry> &found) {
    clear();
    setProperty("filling", false);
    apps = found;
    if (apps.isEmpty()) {
        addAction(tr("No application for BMP files"))->setEnabled(false);
        return;
    }
    auto *group = new QActionGroup(this);
    for (const DesktopEntry &app : std::as_const(apps)) {
        // A name is shown as it is: an "&" in it marks no access key.
        QAction *item = addAction(QString(app.name).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(app.id == chosen);
        group->addAction(item);
        appActions << item;
    }
}

std::optional<DesktopEntry> OpenWithMenu::applicationOf(const QAction *action) const {
    const qsizetype n = action ? appActions.indexOf(action) : -1;
    if (n < 0)
        return std::nullopt;
    return apps.at(n);
}
