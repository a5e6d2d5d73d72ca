#pragma once

#include <QCoreApplication>

// Qt's own messages on standard error. A run without a window keeps standard error for its
// own lines; a toolkit that cannot reach a display ends the program with one line of ours,
// not with Qt's abort.
class ToolkitMessages {
    Q_DECLARE_TR_FUNCTIONS(ToolkitMessages)

public:
    // Qt's debug, information and warning messages are not shown from now on, unless
    // QT_LOGGING_RULES asks for them: for runs without a window.
    static void quiet();
    // Holds Qt's messages back while the toolkit starts. Should it find no display, the
    // program ends at once with status 2 and the line "mosaikon: cannot open a display
    // (reason)" on standard error.
    static void holdWhileStarting();
    // The toolkit has started: the messages held back are passed on as they came when show
    // is true, and dropped when not; from now on they go their usual way.
    static void started(bool show);
};
