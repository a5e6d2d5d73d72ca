#pragma once

#include <QString>

// The text an error is reported with, in the error box and wherever a message is shown in
// a list: message plus "." unless it is empty or its last character sorts at or before "."
// (so "Bitmap ist ungültig" gains a ".", while a message that ends in "." or '"' stays as it
// is).
QString reportText(const QString &message);
