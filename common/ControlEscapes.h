#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Text for a terminal, with nothing in it that the terminal would act on: the bytes as they
// are, but a backslash as "\\", tab, line feed and carriage return as "\t", "\n" and "\r",
// and as "\xHH" (two hexadecimal digits) every other byte of a control character (C0, DEL,
// and the two bytes of each C1 control in UTF-8) and every byte that is not part of valid
// UTF-8. Reading the escapes as C does gives the bytes back.
QByteArray escapedControls(QByteArrayView bytes);
