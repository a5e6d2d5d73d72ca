#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "platform/Application.h"

int main(int argc, char *argv[]) {
    TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Mosaikon"));
    TfmMain mainWindow;
    fmMain = &mainWindow;
    TShellDirDialog dirDialog;
    ShellDirDialog = &dirDialog;
    mainWindow.show();
    return app.exec();
}
