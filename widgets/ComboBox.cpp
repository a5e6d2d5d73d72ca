/*
 * Completes typed text from the box's items, ignoring case but keeping the typed letters as they
 * are. Keys come in through keyPressEvent() when sent to the box and through eventFilter() when
 * sent to its line edit; both try completeTyping() first and let Backspace delete before they drop
 * the selected item. The completed rest stays selected, so the next letter replaces it and narrows
 * the search.
 */
#include "widgets/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is our own: the toolkit's would also put an item's case in place of the
    // typed text once editing ends.
    setCompleter(nullptr);
    // Keys may be sent to the line edit itself rather than to the box.
    lineEdit()->installEventFilter(this);
}

void TComboBox::selectNoItem() {
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    // Index -1 also empties the line edit, so text and caret are saved before and put back after.
    setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(caret);
}

bool TComboBox::completeTyping(const QKeyEvent *event) {
    QLineEdit *edit = lineEdit();
    if (!edit || edit->isReadOnly())
        return false;
    const QString typed = event->text();
    // Backspace carries a control character as its text, which isPrint() turns away; keys with
    // Ctrl, Alt or Meta are left to the shortcuts.
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;

    const QString text = edit->text();
    QString prefix;
    if (edit->hasSelectedText())
        prefix = text.left(edit->selectionStart()) + typed;
    else if (edit->cursorPosition() == text.size())
        prefix = text + typed;
    else
        return false; // typing inside the text is plain typing

    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.size() >= prefix.size() && item.startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            // Must follow setCurrentIndex(), which puts the item's own text in. With "g" present,
            // "L" typed and an item "Glyphs", the prefix is "gL", the text becomes "gLyphs" and
            // the four letters from position 2 are selected.
            edit->setText(prefix + item.mid(prefix.size()));
            edit->setSelection(int(prefix.size()), int(item.size() - prefix.size()));
            return true;
        }
    }
    return false;
}

void TComboBox::keyPressEvent(QKeyEvent *event) {
    if (completeTyping(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Backspace)
        selectNoItem();
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (completeTyping(key))
            return true;
        if (key->key() == Qt::Key_Backspace) {
            // The line edit deletes first, so that selectNoItem() saves the shortened text.
            // Returning true then keeps the key from deleting a second time.
            lineEdit()->event(key);
            selectNoItem();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
