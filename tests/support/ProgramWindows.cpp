#include "support/ProgramWindows.h"

#include "controls/HListBox.h"
#include "support/ChooserProbe.h"
#include "support/ModalWatcher.h"
#include "widgets/BitBtn.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

QString programIniPath() {
    return QDir::homePath() + QStringLiteral("/.config/Kalmuswerk/") +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".ini");
}

ShownFolder shownFolder(TfmMain &fm) {
    return {MainWindowProbe(fm).GlyphDir(), MainWindowProbe(fm).FileList(),
            MainWindowProbe(fm).edtDir()->currentText(), MainWindowProbe(fm).edtDir()->itemText(0)};
}

char *toString(const ShownFolder &shown) {
    const QString text =
        QStringLiteral("folder %1, files (%2), field %3, top of list %4")
            .arg(shown.glyphDir, shown.files.join(u", "), shown.field, shown.topOfList);
    return qstrdup(text.toUtf8().constData());
}

void answerChooser(ModalWatcher &watcher, TShellDirDialog *chooser,
                   const std::optional<QString> &folder, QString *startField) {
    watcher.setAnswer([chooser, folder, startField](QWidget *) {
        const ChooserProbe probe(*chooser);
        // The chooser as it stands once it knows whether its start is a folder.
        if (!QTest::qWaitFor([&probe] { return !probe.startPending(); }))
            qWarning("the chooser never learnt whether its start is a folder");
        if (startField)
            *startField = probe.cbxSelectedDir()->currentText();
        if (!folder) {
            probe.btbCancel()->click();
            return;
        }
        probe.cbxSelectedDir()->setEditText(*folder);
        probe.btbOK()->setEnabled(true);
        probe.btbOK()->click();
    });
}
