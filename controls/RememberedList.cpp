#include "controls/RememberedList.h"

#include "common/HistoryKey.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

// The entry as a box can show it on one line: a control character as its picture (␊).
QString shownOnOneLine(const QString &entry) {
    QString shown = entry;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    }
    return shown;
}

} // namespace

QStringList readRememberedList(const TIniFile &ini, const QString &section, int count) {
    QStringList entries;
    for (int k = 0; k < count; ++k) {
        const QString value = ini.readString(section, historyKey(k), QString());
        if (!value.isEmpty())
            entries.append(value);
    }
    return entries;
}

QString writeRememberedList(TIniFile &ini, const QString &section, const QStringList &entries) {
    QStringList leftOut;
    qsizetype key = 0;
    for (const QString &entry : entries) {
        if (const QString why = TIniFile::whyValueNotHeld(entry); !why.isEmpty()) {
            leftOut << QCoreApplication::translate(
                           "TIniFile", "Der Eintrag \"%1\" in [%2] kann nicht in %3 gespeichert "
                                       "werden: %4")
                           .arg(shownOnOneLine(entry), section, ini.fileName(), why);
            continue;
        }
        ini.writeString(section, historyKey(key++), entry);
    }
    while (key < entries.size())
        ini.deleteKey(section, historyKey(key++));
    return leftOut.join(QStringLiteral(".\r"));
}
