#pragma once

#include <QString>
#include <QTreeView>

class ShellFileList;

// The objects of one folder in a report view: files, hidden ones too, sorted by name, with
// German column titles. A double click or Enter opens a file with its program, Backspace
// goes to the parent folder, F5 reads the folder again, F2 renames in place.
class TShellListView : public QTreeView {
    Q_OBJECT

public:
    explicit TShellListView(QWidget *parent = nullptr);

    const QString &folder() const noexcept;
    // Shows the folder's contents; empty text shows nothing.
    void setFolder(const QString &folder);
    void refresh();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void open(const QModelIndex &index);

    ShellFileList *files;
};
