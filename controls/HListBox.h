#pragma once

#include "controls/RememberedList.h"
#include "widgets/ComboBox.h"
#include "widgets/SettingsWriter.h"

#include <QString>
#include <QStringList>

#include <optional>

// A most-recently-used list of texts with an upper bound, kept in a section of a settings
// file as "History0", "History1", ... Entry 0 is the most recent one. Entries are compared
// by text in the user's locale, letter case ignored.
class THistoryList {
public:
    // The bound after creation.
    static constexpr qint32 DefaultMaxCount = 15;
    // The largest bound SetMaxCount takes.
    static constexpr qint32 MaxCountLimit = 100;

    THistoryList();

    qint32 MaxCount() const noexcept { return qint32(list.maxCount()); }
    // Takes n only from 1 to MaxCountLimit, and drops the entries beyond it.
    void SetMaxCount(qint32 n);
    // Puts s on top; the first entry equal to it (case ignored) leaves its old place. An
    // empty s is ignored.
    void AddEntry(const QString &s);

    // Replaces the entries by those stored; empty values are skipped, so gaps close up.
    // A missing or unreadable file gives an empty list.
    void LoadFromIni(const QString &file, const QString &section);
    // Writes entry k to "History<k>"; keys beyond the count stay unless erase is set. The
    // save is one operation of the settings file: when the file system refuses it, it
    // raises Error and the section stays as it was. An entry the file cannot hold (a line
    // break in it) is left out and the entries after it move up, so that none is read
    // back twice; the Error that follows names it.
    void SaveToIni(const QString &file, const QString &section, bool erase);

    qsizetype count() const noexcept { return list.count(); }
    const QString &at(qsizetype i) const { return list.entries().at(i); }
    const QStringList &strings() const noexcept { return list.entries(); }
    void clear() { list.clear(); }

private:
    RememberedList list;
};

// An editable drop-down combo box whose items are a THistoryList. Bound to a settings file
// and section, it reads the list when the binding is made and writes it back when it is
// destroyed. Leaving the box for another control of the same window puts its text on top,
// in the case it was typed.
class THistoryCombo : public TComboBox {
    Q_OBJECT
    Q_PROPERTY(bool AutoUpdate READ AutoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(int MaxItems READ MaxItems WRITE setMaxItems)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE setIniFileName)
    Q_PROPERTY(QString IniSection READ IniSection WRITE setIniSection)
    Q_PROPERTY(bool EraseSection READ EraseSection WRITE setEraseSection)

public:
    explicit THistoryCombo(QWidget *parent = nullptr);
    // Saves the list when bound; a save that fails is reported as every error is, and the
    // box still goes.
    ~THistoryCombo() override;

    bool AutoUpdate() const noexcept { return autoUpdate; }
    void setAutoUpdate(bool on) { autoUpdate = on; }
    int MaxItems() const noexcept { return history.MaxCount(); }
    void setMaxItems(int n) { history.SetMaxCount(n); }
    // Setting the file or the section alone only stores the text; see Loaded and SetIniFile.
    const QString &IniFileName() const noexcept { return iniFileName; }
    void setIniFileName(const QString &file) { iniFileName = file; }
    const QString &IniSection() const noexcept { return iniSection; }
    void setIniSection(const QString &section) { iniSection = section; }
    bool EraseSection() const noexcept { return eraseSection; }
    void setEraseSection(bool on) { eraseSection = on; }

    const THistoryList &History() const noexcept { return history; }

    // To be called once the properties are set: reads the list when the box is bound.
    void Loaded();
    // Binds the box and, when both texts are given, reads the list.
    void SetIniFile(const QString &file, const QString &section);
    void AddEntry(const QString &s);
    // The items become a copy of the list, none selected; the edit text stays as it is.
    void UpdateItems();

    void hidePopup() override;

Q_SIGNALS:
    // The drop-down list has closed; the item chosen in it, if any, is already current.
    void closeUp();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isBound() const { return !iniFileName.isEmpty() && !iniSection.isEmpty(); }
    void saveHistory();
    bool focusStaysInWindow(const QFocusEvent *event) const;

    THistoryList history;
    QString iniFileName;
    QString iniSection;
    bool autoUpdate = true;
    bool eraseSection = false;
    // saveHistory while bound, for the ends of a session that do not destroy the box.
    std::optional<SettingsWriter> historyWriter;
};
