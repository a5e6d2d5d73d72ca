#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/MosaikonMain.h"
#include "app/StartPath.h"
#include "app/ToolkitMessages.h"
#include "dialogs/ShellDirDlg.h"
#include "widgets/Application.h"
#include "widgets/ProgramTranslations.h"
#include "widgets/TerminationSignals.h"
#include "widgets/ToolkitTranslations.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QIcon>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// How long after its start the program waits at most for the answer about the path named
// on its command line before it shows the window: an answer in by then refuses a path that
// is not there as a script expects, with status 2 and no window; a later one comes to the
// window.
constexpr int StartPathWaitMs = 250;

// Every size of the application icon, built in from data/icons.
QIcon applicationIcon() {
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        icon.addFile(it.next());
    return icon;
}

// A run that opens no window (the check, the sheet, a printed answer) gives the
// termination signals and SIGPIPE their usual effects again; a signal that came meanwhile
// takes its effect now.
void unlessWindow(const StartRequest &request) {
    if (request.action != StartRequest::Action::Start &&
        request.action != StartRequest::Action::AskToolkit)
        TerminationSignals::release();
}

// Prints what the command line asked for, or why it was refused; the exit status.
int answer(const StartRequest &request) {
    std::FILE *stream = request.action == StartRequest::Action::Print ? stdout : stderr;
    std::fputs(request.text.toLocal8Bit().constData(), stream);
    return request.exitStatus();
}

bool withoutWindow(const StartRequest &request) {
    return request.action == StartRequest::Action::Check ||
           request.action == StartRequest::Action::Sheet;
}

} // namespace

int main(int argc, char *argv[]) {
    // First of all, so that a session that ends in the program's first moments still has it
    // close as its close box does, once its window is there.
    TerminationSignals::catchEarly();
    const QDeadlineTimer startPathWait(StartPathWaitMs);
    StartRequest start;
    // The path named is looked at on a thread of its own while the toolkit starts.
    std::unique_ptr<StartPathLookup> lookup;
    if (argc > 1) {
        // Read before the window system is reached: the help, the version, a line that
        // cannot be taken, the check and the sheet need no display.
        QCoreApplication reading(argc, argv);
        installProgramTranslations(reading);
        start = StartRequest::read(QCoreApplication::arguments(), false);
        unlessWindow(start);
        if (start.ends())
            return answer(start);
        if (withoutWindow(start))
            ToolkitMessages::quiet();
        if (start.action == StartRequest::Action::Check)
            return runWithoutWindow(start);
        // The sheet is drawn as the buttons draw themselves, which needs the toolkit's
        // widgets, but no display.
        if (start.action == StartRequest::Action::Sheet)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (start.action == StartRequest::Action::Start && !start.path.isEmpty())
            lookup = std::make_unique<StartPathLookup>(start.path, start.given);
    }
    ToolkitMessages::holdWhileStarting();
    TApplication app(argc, argv);
    installProgramTranslations(app);
    if (start.action == StartRequest::Action::AskToolkit) {
        start = StartRequest::read(QCoreApplication::arguments(), true);
        unlessWindow(start);
        if (start.action != StartRequest::Action::Start)
            ToolkitMessages::quiet();
        if (start.action == StartRequest::Action::Start && !start.path.isEmpty())
            lookup = std::make_unique<StartPathLookup>(start.path, start.given);
    }
    if (start.action != StartRequest::Action::Start)
        ToolkitMessages::started(false);
    if (start.ends())
        return answer(start);
    if (withoutWindow(start))
        return runWithoutWindow(start);

    // A path refused before the window would be on the screen ends the program as the other
    // refusals do; nothing has been read or written yet.
    const std::optional<StartPath> named =
        lookup ? lookup->answer(startPathWait) : std::optional<StartPath>();
    const bool refused = named && !named->taken();
    ToolkitMessages::started(!refused);
    if (refused) {
        std::fputs(("mosaikon: " + named->refusal + u'\n').toLocal8Bit().constData(), stderr);
        return 2;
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
    if (named) {
        fmMain.startOn(named->folder, named->file);
    } else if (lookup) {
        // Storage that is slow to answer, or never does: the window shows the path meanwhile.
        fmMain.awaitStart(start.path);
        lookup->whenAnswered(&fmMain, [&fmMain](const StartPath &path) { fmMain.takeStart(path); });
    }
    fmMain.show();
    return app.exec();
}
