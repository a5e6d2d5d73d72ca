#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "platform/Application.h"

#include <QDirIterator>
#include <QIcon>

namespace {

// Every size of the application icon, built in from data/icons.
QIcon applicationIcon() {
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        icon.addFile(it.next());
    return icon;
}

} // namespace

int main(int argc, char *argv[]) {
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Mosaikon"));
    app.closeOnTerminationSignals();
    // The desktop entry's name: task bars and window lists match the window with its
    // launcher and icon by it. It leaves the window titles as they are.
    QGuiApplication::setDesktopFileName(QStringLiteral(MOSAIKON_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // The main window first, then the chooser it uses; they are destroyed the other way
    // round, each writing its own settings section.
    TfmMain fmMain;
    TShellDirDialog ShellDirDialog;
    fmMain.setShellDirDialog(&ShellDirDialog);
    fmMain.show();
    return app.exec();
}
