// The window from the keyboard: its commands by key, and the board, which is no Tab stop,
// reached by the desktop's "next pane" key. What goes beyond the Tab order is reached by
// these keys, never by another Tab stop.
#include "app/MosaikonMain.h"

#include "app/CommandKeys.h"
#include "controls/ButtonBoard.h"
#include "controls/SpeedButton.h"
#include "widgets/BitBtn.h"
#include "widgets/ScrollBox.h"
#include "widgets/WindowShortcut.h"

#include <QApplication>
#include <QLineEdit>

#include <utility>

void TfmMain::createShortcuts() {
    // holder: the control whose command the key is (for assistive technology to tell), or
    // the window.
    const auto key = [this](QWidget *holder, QKeyCombination keys, auto command) {
        addWindowShortcut(holder, keys, this, std::move(command));
    };
    // A button's command as its click runs it; the focus stays where it is.
    const auto click = [&key](QAbstractButton *button, QKeyCombination keys) {
        key(button, keys, [button] { button->click(); });
    };
    click(btnUpdate, CommandKeys::RefreshView);
    click(btnDirUp, CommandKeys::ParentDirectory);
    click(btnDir, CommandKeys::SelectDirectory);
    click(btnGroup, CommandKeys::GroupMode);
    click(btnDisable, CommandKeys::DisabledLook);
    // As a press of the quit button: the focus goes there first, so that a folder typed into
    // the folder field is remembered as it is when the button is pressed.
    key(btnQuit, CommandKeys::Quit, [this] {
        btnQuit->setFocus(Qt::ShortcutFocusReason);
        btnQuit->click();
    });
    key(this, CommandKeys::FolderField, [this] {
        edtDir->setFocus(Qt::ShortcutFocusReason);
        if (QLineEdit *text = edtDir->lineEdit())
            text->selectAll();
    });
    key(this, CommandKeys::NextPane, [this] { switchPane(); });
    key(this, CommandKeys::PreviousPane, [this] { switchPane(); });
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
