/*
 * Loads a catalogue from the program's resources and hands it to the application, which then owns
 * it.
 */
#include "widgets/ProgramTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<QTranslator> programTranslator(const QLocale &locale) {
    auto translator = std::make_unique<QTranslator>();
    // The catalogues are built into the program as ":/i18n/mosaikon_<language>.qm"; the
    // untranslated template is not.
    const QString folder = QStringLiteral(":/i18n");
    // For de_AT, mosaikon_de_AT is tried before shorter names such as mosaikon_de; English is
    // loaded only when these fail.
    if (translator->load(locale, QStringLiteral("mosaikon"), QStringLiteral("_"), folder) ||
        translator->load(QStringLiteral("mosaikon_en"), folder))
        return translator;
    return nullptr;
}

bool installProgramTranslations(QCoreApplication &app) {
    std::unique_ptr<QTranslator> translator = programTranslator(QLocale());
    if (!translator)
        return false;
    // An installed translator must outlive its use, so app becomes its parent before the
    // unique_ptr lets go.
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}
