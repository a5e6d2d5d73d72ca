#include "dialogs/SheetFileDialog.h"

#include "glyphs/ContactSheet.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString Suffix = QStringLiteral("png");

} // namespace

SheetFileDialog::SheetFileDialog(QWidget *parent, const QString &folder, qsizetype count)
    : QFileDialog(parent, tr("Export sheet"), folder, tr("PNG pictures (*.png)"))
    , count(count) {
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    setDefaultSuffix(Suffix);
    // The question is asked below, for every file the sheet takes.
    setOptions(DontUseNativeDialog | DontConfirmOverwrite);
}

QString SheetFileDialog::ask(QWidget *parent, const QString &folder, qsizetype count) {
    SheetFileDialog dialog(parent, folder, count);
    return dialog.exec() == Accepted ? dialog.chosen : QString();
}

void SheetFileDialog::accept() {
    const QStringList files = selectedFiles();
    // A folder typed is opened, as the dialog does.
    if (files.size() != 1 || QFileInfo(files.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    // "icons.v2" has a suffix the dialog leaves alone; the sheet is a PNG all the same.
    QString file = files.first();
    if (!file.endsWith(u'.' + Suffix, Qt::CaseInsensitive))
        file += u'.' + Suffix;
    QStringList present;
    for (const QString &page : ContactSheet::pageFiles(file, count))
        if (QFileInfo::exists(page))
            present << QFileInfo(page).fileName();
    if (!present.isEmpty()) {
        const QString question =
            present.size() == 1
                ? tr("%1 already exists.\nDo you want to replace it?").arg(present.first())
                : tr("%1 and %n more already exist.\nDo you want to replace them?", nullptr,
                     int(present.size() - 1))
                      .arg(present.first());
        if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    chosen = file;
    QFileDialog::accept();
}
