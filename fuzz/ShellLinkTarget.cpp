#include "fuzz/FuzzTargets.h"
#include "fuzz/ScratchFile.h"

#include "shell/ShellLink.h"

QString FuzzTargets::shellLink(QByteArrayView input) {
    // The chooser reads the shortcut of a network place by this name.
    const ScratchFile file(QStringLiteral("target.lnk"), input);
    if (!file.isValid())
        return QStringLiteral("cannot write the input to a file");
    TShellLink link;
    const bool loaded = link.load(file.path());
    if (loaded == link.targetPath().isEmpty())
        return QStringLiteral("the result and the target disagree: %1, \"%2\"")
            .arg(loaded ? QStringLiteral("true") : QStringLiteral("false"), link.targetPath());
    return {};
}
