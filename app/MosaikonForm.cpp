#include "app/MosaikonMain.h"

#include "app/BoardController.h"
#include "app/BoardSettings.h"
#include "common/PathRoutines.h"
#include "dialogs/ShellDirDlg.h"
#include "settings/IniFile.h"
#include "shell/SpecialFolders.h"
#include "widgets/Guarded.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString Config = QStringLiteral("Config");

} // namespace

QString TfmMain::settingsFileName() {
    QString dir = GetSpecialFolderPath(Csidl::AppData);
    bool made = false;
    if (!dir.isEmpty()) {
        dir = AddDirDelimiter(dir) + QStringLiteral("Kalmuswerk");
        made = QDir().mkpath(dir) && QFileInfo(dir).isDir();
    }
    if (!made)
        dir = GetSpecialFolderPath(Csidl::Personal);
    // Executables carry no extension here, so the whole file name is the program's name
    // (a dot in a folder above it must not cut it short).
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return MakeFileName(dir, base, QStringLiteral("ini"));
}

void TfmMain::FormCreate() {
    IniName = settingsFileName();

    const TIniFile ini(IniName);
    GlyphDir = ini.readString(Config, QStringLiteral("Path"), QString());
    const QRect now = outerRect();
    const int top = ini.readInteger(Config, QStringLiteral("Top"), now.top());
    const int left = ini.readInteger(Config, QStringLiteral("Left"), now.left());
    const int height = ini.readInteger(Config, QStringLiteral("Height"), now.height());
    const int width = ini.readInteger(Config, QStringLiteral("Width"), now.width());
    setOuterRect(QRect(left, top, width, height));

    edtDir->SetIniFile(IniName, QStringLiteral("History"));
    edtDir->setEditText(GlyphDir);
    RowCount = 0;
    ColCount = 0;
    SelectedTag = -1;
    BoardSettings{*backdrop, *follow, *menus}.read(ini);
}

void TfmMain::FormShow() {
    if (ShellDirDialog)
        ShellDirDialog->LoadHistory(IniName, QStringLiteral("Directories"));
    // A path named on the command line that is still being looked at brings its own board.
    if (awaitedStart.isEmpty())
        startBoard();
}

void TfmMain::startBoard() {
    // A stored folder without bitmaps (or gone) lets the user choose another one, once its
    // listing is in: the window is on the screen meanwhile. The file named on the command
    // line is scrolled into view once its board is complete.
    scanOrChoose(GlyphDir, [this](bool found) {
        if (!found)
            return;
        BuildBoard();
        if (!startFile.isEmpty())
            connect(
                controller, &BoardController::boardBuilt, this,
                [this] {
                    guarded([this] { controller->revealFile(std::exchange(startFile, {})); });
                },
                Qt::SingleShotConnection);
    });
}

void TfmMain::FormDestroy() {
    TIniFile ini(IniName);
    ini.writeString(Config, QStringLiteral("Path"), GlyphDir);
    const QRect r = outerRect();
    ini.writeInteger(Config, QStringLiteral("Left"), r.left());
    ini.writeInteger(Config, QStringLiteral("Top"), r.top());
    ini.writeInteger(Config, QStringLiteral("Height"), r.height());
    ini.writeInteger(Config, QStringLiteral("Width"), r.width());
    BoardSettings{*backdrop, *follow, *menus}.write(ini);
    ini.commit();
}

void TfmMain::resizeEvent(QResizeEvent *event) {
    TForm::resizeEvent(event);
    guarded([this] { FormResize(); });
}

void TfmMain::showEvent(QShowEvent *event) {
    TForm::showEvent(event);
    if (!shownOnce) {
        shownOnce = true;
        guarded([this] { FormShow(); });
    }
}
