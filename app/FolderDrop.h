#pragma once

#include <QObject>
#include <QString>

class QDropEvent;
class QMimeData;
class TfmMain;

// Dropping onto the main window: one local folder is shown as if it had been chosen in the
// folder chooser, one local file shows the folder that holds it. Anything else (several
// items, a remote address, text) is refused, and so is a glyph dragged from the board itself.
// Over the folder field, what it refuses goes to the field as before.
class FolderDrop : public QObject {
    Q_OBJECT

public:
    explicit FolderDrop(TfmMain *fm);

    // The local path a drop of data offers; empty when it offers anything else.
    static QString offeredPath(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the drop is taken; sets its action then.
    static bool take(QDropEvent *event);
    void dropped(const QString &path);

    TfmMain *fm;
};
