#include "controls/HListBox.h"

#include "common/HistoryKey.h"
#include "settings/IniFile.h"
#include "widgets/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// One space cannot be told from an empty value in the file, so it is stored as "?".
const QString Space = QStringLiteral(" ");
const QString SpaceMark = QStringLiteral("?");

} // namespace

THistoryList::THistoryList() {
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void THistoryList::SetMaxCount(qint32 n) {
    if (n < 1 || n > MaxCountLimit)
        return;
    maxCount = n;
    while (entries.size() > maxCount)
        entries.removeLast();
}

qsizetype THistoryList::indexOf(const QString &s) const {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (collator.compare(entries.at(i), s) == 0)
            return i;
    }
    return -1;
}

void THistoryList::AddEntry(const QString &s) {
    if (s.isEmpty())
        return;
    if (const qsizetype i = indexOf(s); i >= 0)
        entries.removeAt(i);
    entries.prepend(s);
    if (entries.size() > maxCount)
        entries.removeLast();
}

void THistoryList::LoadFromIni(const QString &file, const QString &section) {
    entries.clear();
    const TIniFile ini(file);
    for (qint32 k = 0; k < maxCount; ++k) {
        QString value = ini.readString(section, historyKey(k), QString());
        if (value == SpaceMark)
            value = Space;
        if (!value.isEmpty())
            entries.append(value);
    }
}

void THistoryList::SaveToIni(const QString &file, const QString &section, bool erase) {
    TIniFile ini(file);
    if (erase)
        ini.eraseSection(section);
    for (qsizetype k = 0; k < entries.size(); ++k) {
        if (entries[k] == Space)
            entries[k] = SpaceMark;
        ini.writeString(section, historyKey(k), entries.at(k));
    }
    ini.commit();
}

THistoryCombo::THistoryCombo(QWidget *parent)
    : QComboBox(parent) {
    setEditable(true);
    // Entered texts reach the items through the history only.
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is our own: it also selects the item it completes to.
    setCompleter(nullptr);
    // Keys may be sent to the line edit itself rather than to the box.
    lineEdit()->installEventFilter(this);
}

THistoryCombo::~THistoryCombo() {
    historyWriter.reset();
    if (!isBound())
        return;
    // The box goes as the program ends, outside any event handler: the report is made here.
    try {
        saveHistory();
    } catch (...) {
        TApplication::reportCurrentException();
    }
}

void THistoryCombo::saveHistory() {
    history.SaveToIni(iniFileName, iniSection, eraseSection);
}

void THistoryCombo::Loaded() {
    if (isBound()) {
        history.LoadFromIni(iniFileName, iniSection);
        UpdateItems();
        if (!historyWriter)
            historyWriter.emplace([this] {
                if (isBound())
                    saveHistory();
            });
    }
}

void THistoryCombo::SetIniFile(const QString &file, const QString &section) {
    iniFileName = file;
    iniSection = section;
    Loaded();
}

void THistoryCombo::AddEntry(const QString &s) {
    history.AddEntry(s);
    UpdateItems();
}

void THistoryCombo::UpdateItems() {
    const QString shown = currentText();
    clear();
    addItems(history.strings());
    setCurrentIndex(-1);
    setEditText(shown);
}

void THistoryCombo::hidePopup() {
    const bool wasShown = view()->isVisible();
    QComboBox::hidePopup();
    // A mouse choice becomes current only after the list is hidden, so the news that it
    // closed waits until the choice is made.
    if (wasShown)
        QMetaObject::invokeMethod(this, &THistoryCombo::closeUp, Qt::QueuedConnection);
}

bool THistoryCombo::focusStaysInWindow(const QFocusEvent *event) const {
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        // Another window or program took the focus, or our own list or a menu opened.
        return false;
    }
    // By now the focus widget is the one that takes the focus over.
    const QWidget *next = QApplication::focusWidget();
    return next && next != this && !isAncestorOf(next) && next->window() == window();
}

void THistoryCombo::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    if (autoUpdate && focusStaysInWindow(event)) {
        history.AddEntry(currentText());
        UpdateItems();
    }
}

void THistoryCombo::selectNoItem() {
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(caret);
}

bool THistoryCombo::completeTyping(const QKeyEvent *event) {
    QLineEdit *edit = lineEdit();
    if (!edit || edit->isReadOnly())
        return false;
    const QString typed = event->text();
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
            edit->setText(prefix + item.mid(prefix.size()));
            edit->setSelection(int(prefix.size()), int(item.size() - prefix.size()));
            return true;
        }
    }
    return false;
}

void THistoryCombo::keyPressEvent(QKeyEvent *event) {
    if (completeTyping(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Backspace)
        selectNoItem();
}

bool THistoryCombo::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (completeTyping(key))
            return true;
        if (key->key() == Qt::Key_Backspace) {
            lineEdit()->event(key);
            selectNoItem();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
