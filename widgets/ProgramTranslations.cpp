#include "widgets/ProgramTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool installProgramTranslations(QCoreApplication &app) {
    auto translator = std::make_unique<QTranslator>();
    // The catalogues are built into the program as ":/i18n/mosaikon_<language>.qm"; the
    // untranslated template is not, so English and C find none.
    if (!translator->load(QLocale(), QStringLiteral("mosaikon"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")))
        return false;
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}
