#pragma once

#include <QFileInfo>
#include <QString>
#include <QTest>

// Public test files that nobody on this project made (bitmaps, shell links), found in the
// folder chosen when the build is configured (MOSAIKON_CORPORA). They are read where they
// are, never copied; a test that needs them skips where the folder is missing, and what
// they show is also covered by fixtures the tests make themselves.
inline QString corpusPath(const QString &relative) {
    return QStringLiteral(MOSAIKON_CORPORA "/") + relative;
}

// Skips the running test when the corpus folder `relative` is missing, naming the folder.
#define SKIP_WITHOUT_CORPUS(relative)                                                              \
    do {                                                                                           \
        const QString corpusFolder_ = corpusPath(relative);                                        \
        if (!QFileInfo(corpusFolder_).isDir())                                                     \
            QSKIP(qPrintable(                                                                      \
                QStringLiteral("needs the test corpus %1, which is missing").arg(corpusFolder_))); \
    } while (false)
