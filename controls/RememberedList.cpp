#include "controls/RememberedList.h"

#include "common/HistoryKey.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

// The entry as a box can show it on one line, whatever font it uses: a control character
// as its escape ("\n", "\r", "\t", else "\x" and two hex digits).
QString shownOnOneLine(const QString &entry) {
    QString shown;
    shown.reserve(entry.size());
    for (const QChar c : entry) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            shown += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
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
