#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// A remembered list in a section of the settings file: entry k under the key "History<k>".

// The non-empty values of the keys "History0" to "History<count - 1>", in that order.
QStringList readRememberedList(const TIniFile &ini, const QString &section, int count);

// Writes the entries as "History0", "History1", ... An entry the file cannot hold (a line
// break in it) is left out and the entries after it move up; the keys the list then leaves
// unused at its end are removed, so that no entry is read back twice. Keys beyond the
// list's count stay as they are. Gives a text naming each entry left out and why, for the
// report once the operation is committed; empty when every entry was written.
QString writeRememberedList(TIniFile &ini, const QString &section, const QStringList &entries);
