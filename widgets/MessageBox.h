#pragma once

#include <QString>

class QWidget;

enum class MessageKind { Error, Information, Warning };

// A modal message box, centred on the screen, with the given title, the kind's icon and
// one "OK" button. Lines may be separated by CR (character 13) as well as by LF.
void MessageBox(const QString &text, const QString &title, MessageKind kind);

// The same text as MessageBox shows it: CR and CR LF become line breaks.
QString messageBoxText(const QString &text);
