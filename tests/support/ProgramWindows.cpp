#include "support/ProgramWindows.h"

#include "platform/BitBtn.h"
#include "support/ModalWatcher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programIniPath() {
    return QDir::homePath() + QStringLiteral("/.config/Kalmuswerk/") +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".ini");
}

void answerChooser(ModalWatcher &watcher, TShellDirDialog *chooser,
                   const std::optional<QString> &folder, QString *startField) {
    watcher.setAnswer([chooser, folder, startField](QWidget *) {
        if (startField)
            *startField = chooser->cbxSelectedDir->currentText();
        if (!folder) {
            chooser->btbCancel->click();
            return;
        }
        chooser->cbxSelectedDir->setEditText(*folder);
        chooser->btbOK->setEnabled(true);
        chooser->btbOK->click();
    });
}
