/*
 * Defines the main window's global pointer and sets its title.
 */
#include "app/MosaikonMain.h"

TfmMain *fmMain = nullptr;

TfmMain::TfmMain(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Mosaikon"));
}
