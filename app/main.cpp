#include "app/CommandLine.h"
#include "app/FolderCheck.h"
#include "app/FolderSheet.h"
#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "widgets/Application.h"
#include "widgets/ProgramTranslations.h"
#include "widgets/ToolkitTranslations.h"

#include <QDirIterator>
#include <QIcon>

#include <cstdio>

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

// Prints what the command line asked for, or why it was refused; the exit status.
int answer(const StartRequest &request) {
    std::FILE *stream = request.action == StartRequest::Action::Print ? stdout : stderr;
    std::fputs(request.text.toLocal8Bit().constData(), stream);
    return request.exitStatus();
}

} // namespace

int main(int argc, char *argv[]) {
    StartRequest start;
    if (argc > 1) {
        // Read before the window system is reached: the help, the version and a line that
        // names something missing need no display.
        QCoreApplication reading(argc, argv);
        installProgramTranslations(reading);
        start = StartRequest::read(QCoreApplication::arguments(), false);
        if (start.ends())
            return answer(start);
        if (start.action == StartRequest::Action::Check)
            return checkFolder(start.folder, stdout);
        // The sheet is drawn as the buttons draw themselves, which needs the toolkit's
        // widgets, but no display.
        if (start.action == StartRequest::Action::Sheet)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    installProgramTranslations(app);
    if (start.action == StartRequest::Action::Sheet)
        return writeFolderSheet(start.folder, start.sheet, stderr);
    if (start.action == StartRequest::Action::AskToolkit) {
        start = StartRequest::read(QCoreApplication::arguments(), true);
        if (start.ends())
            return answer(start);
        if (start.action == StartRequest::Action::Check)
            return checkFolder(start.folder, stdout);
        if (start.action == StartRequest::Action::Sheet)
            return writeFolderSheet(start.folder, start.sheet, stderr);
    }
    app.setTitle(QStringLiteral("Mosaikon"));
    app.closeOnTerminationSignals();
    // The toolkit's own texts (a text field's edit menu) in the system's language.
    installToolkitTranslations(app);
    // The desktop entry's name: task bars and window lists match the window with its
    // launcher and icon by it. It leaves the window titles as they are.
    QGuiApplication::setDesktopFileName(QStringLiteral(MOSAIKON_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // The main window first, then the chooser it uses; they are destroyed the other way
    // round, each writing its own settings section.
    TfmMain fmMain;
    TShellDirDialog ShellDirDialog;
    fmMain.setShellDirDialog(&ShellDirDialog);
    if (!start.folder.isEmpty())
        fmMain.startOn(start.folder, start.file);
    fmMain.show();
    return app.exec();
}
