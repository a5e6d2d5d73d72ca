#include "controls/HListBox.h"

#include "errors/Error.h"
#include "settings/IniFile.h"
#include "widgets/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>

namespace {

// One space cannot be told from an empty value in the file, so it is stored as "?".
const QString Space = QStringLiteral(" ");
const QString SpaceMark = QStringLiteral("?");

} // namespace

THistoryList::THistoryList()
    : list(DefaultMaxCount, RememberedList::Newest::First, RememberedList::Known::Renewed,
           RememberedList::Matching::Locale) {}

void THistoryList::SetMaxCount(qint32 n) {
    if (n < 1 || n > MaxCountLimit)
        return;
    list.setMaxCount(n);
}

void THistoryList::AddEntry(const QString &s) {
    if (s.isEmpty())
        return;
    list.add(s);
}

void THistoryList::LoadFromIni(const QString &file, const QString &section) {
    list.read(TIniFile(file), section);
    list.replaceAll(SpaceMark, Space);
}

void THistoryList::SaveToIni(const QString &file, const QString &section, bool erase) {
    TIniFile ini(file);
    if (erase)
        ini.eraseSection(section);
    list.replaceAll(Space, SpaceMark);
    const QString leftOut = list.write(ini, section);
    ini.commit();
    if (!leftOut.isEmpty())
        throw Error(leftOut);
}

THistoryCombo::THistoryCombo(QWidget *parent)
    : TComboBox(parent) {}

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
    TComboBox::hidePopup();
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
    TComboBox::focusOutEvent(event);
    if (autoUpdate && focusStaysInWindow(event)) {
        history.AddEntry(currentText());
        UpdateItems();
    }
}
