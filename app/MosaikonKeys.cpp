// The window from the keyboard: its commands by key, and the board, which is no Tab stop,
// reached by the desktop's "next pane" key. What goes beyond the Tab order is reached by
// these keys, never by another Tab stop.
#include "app/MosaikonMain.h"

#include "app/CommandKeys.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "widgets/BitBtn.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"
#include "widgets/WindowShortcut.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

void TfmMain::createShortcuts() {
    const auto key = [this](QKeyCombination keys, auto command, QWidget *holder) {
        connect(addWindowShortcut(holder, keys), &QAction::triggered, this,
                [command] { guarded(command); });
    };
    // A button's command as its click runs it; the focus stays where it is. The button holds
    // the key, for assistive technology to tell.
    const auto click = [&key](QKeyCombination keys, QAbstractButton *button) {
        key(
            keys, [button] { button->click(); }, button);
    };
    click(CommandKeys::RefreshView, btnUpdate);
    click(CommandKeys::ParentDirectory, btnDirUp);
    click(CommandKeys::SelectDirectory, btnDir);
    click(CommandKeys::GroupMode, btnGroup);
    click(CommandKeys::DisabledLook, btnDisable);
    // As a press of the quit button: the focus goes there first, so that a folder typed into
    // the folder field is remembered as it is when the button is pressed.
    key(
        CommandKeys::Quit,
        [this] {
            btnQuit->setFocus(Qt::ShortcutFocusReason);
            btnQuit->click();
        },
        btnQuit);
    key(
        CommandKeys::FolderField,
        [this] {
            edtDir->setFocus(Qt::ShortcutFocusReason);
            if (QLineEdit *text = edtDir->lineEdit())
                text->selectAll();
        },
        this);
    key(
        CommandKeys::NextPane, [this] { switchPane(); }, this);
    key(
        CommandKeys::PreviousPane, [this] { switchPane(); }, this);
}

QList<QWidget *> TfmMain::tabStops() const {
    return {btnQuit, btnInfo, btnUpdate, edtDir};
}

ButtonBoard *TfmMain::shownBoard() const {
    return sbxGlyphs->contents()->findChild<ButtonBoard *>(QString(), Qt::FindDirectChildrenOnly);
}

bool TfmMain::boardHasFocus() const {
    const QWidget *focus = QApplication::focusWidget();
    return focus && focus == shownBoard();
}

void TfmMain::switchPane() {
    if (boardHasFocus()) {
        // Back where the board was reached from.
        const QList<QWidget *> stops = tabStops();
        QWidget *back = stops.contains(paneLeft.data()) ? paneLeft.data() : stops.constFirst();
        back->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    ButtonBoard *board = shownBoard();
    if (!board)
        return;
    const QWidget *focus = QApplication::focusWidget();
    paneLeft = nullptr;
    for (QWidget *stop : tabStops())
        if (focus && (stop == focus || stop->isAncestorOf(focus)))
            paneLeft = stop;
    board->setFocus(Qt::ShortcutFocusReason);
}

bool TfmMain::focusNextPrevChild(bool next) {
    if (!boardHasFocus())
        return TForm::focusNextPrevChild(next);
    // The board lies right after the control it was reached from (after the folder field
    // where it was reached from none): Tab goes on to the control after that one, Shift+Tab
    // goes back to it.
    const QList<QWidget *> stops = tabStops();
    qsizetype at = stops.indexOf(paneLeft.data());
    if (at < 0)
        at = stops.size() - 1;
    const qsizetype n = stops.size();
    for (qsizetype step = next ? 1 : 0; step < n + (next ? 1 : 0); ++step) {
        QWidget *stop = stops[((next ? at + step : at - step) % n + n) % n];
        if (stop->isEnabled() && stop->isVisible() && (stop->focusPolicy() & Qt::TabFocus)) {
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return TForm::focusNextPrevChild(next);
}
