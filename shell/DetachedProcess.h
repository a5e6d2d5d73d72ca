#pragma once

#include <QByteArray>
#include <QList>

// Starts a program that outlives this one and is none of its children (started through an
// intermediate process that ends at once), each argument as the bytes given, never through a
// shell. Its input and output are the null device; it starts in workingDir when one is
// given. Returns once the program runs: raises Error with the reason when it cannot be
// found or started. program: a path, or a name looked up on PATH.
void startDetached(const QByteArray &program, const QList<QByteArray> &arguments,
                   const QByteArray &workingDir = {});
