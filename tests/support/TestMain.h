#pragma once

#include "widgets/Application.h"
#include "widgets/ProgramTranslations.h"

#include <QStandardPaths>
#include <QTest>

// A test's main() with the program's own application object, so that errors escaping an
// event handler are reported as in the program: in a box titled "Mosaikon"; and with its
// catalogue, so that texts with a count read as the program shows them ("1 image").
#define MOSAIKON_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char *argv[]) {                                                             \
        TApplication app(argc, argv);                                                              \
        app.setTitle(QStringLiteral("Mosaikon"));                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        installProgramTranslations(app);                                                           \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
