/*
 * Keeps a write callback registered with the application from construction to destruction.
 */
#include "widgets/SettingsWriter.h"

#include "widgets/Application.h"

#include <QCoreApplication>

#include <utility>

namespace {

TApplication *application() {
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

} // namespace

SettingsWriter::SettingsWriter(std::function<void()> write)
    : write(std::move(write)) {
    if (TApplication *app = application())
        app->addSettingsWriter(this);
}

SettingsWriter::~SettingsWriter() {
    // Looked up afresh: the application may be gone by now, and a stored pointer would dangle.
    if (TApplication *app = application())
        app->removeSettingsWriter(this);
}
