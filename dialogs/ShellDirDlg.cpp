#include "dialogs/ShellDirDlg.h"

#include "common/PathRoutines.h"
#include "controls/SpeedButton.h"
#include "errors/Error.h"
#include "settings/IniFile.h"
#include "shell/ShellLink.h"
#include "shell/ShellListView.h"
#include "shell/ShellTreeView.h"
#include "shell/SpecialFolders.h"
#include "widgets/Application.h"
#include "widgets/BitBtn.h"
#include "widgets/ComboBox.h"
#include "widgets/ControlLayout.h"
#include "widgets/Guarded.h"
#include "widgets/InputQuery.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowFont.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QStyle>

#include <utility>

namespace {

constexpr QSize DesignedClient{645, 321};
constexpr QRect TreeRect{100, 5, 303, 228};
constexpr QRect ListRect{405, 5, 236, 311};

using Root = ShellNamespace::Root;

// The icon as a picture of size × size: an icon that has no picture that large is scaled
// up, so that buttons side by side carry pictures of one size.
QImage iconImage(const QIcon &icon, int size) {
    const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (picture.isNull() || picture.size() == QSize(size, size))
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

TShellDirDialog::TShellDirDialog(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ShellDirDialog"));
    setSizeGripEnabled(false);
    setFont(designedWindowFont());
    createRootPanel();
    createControls();
    connectHandlers();
    // The form sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    setFixedSize(DesignedClient);
    FormCreate();
    directoriesWriter.emplace([this] { FormDestroy(); });
}

TShellDirDialog::~TShellDirDialog() {
    directoriesWriter.reset();
    // The section is written as the program ends, outside any event handler: a refused
    // write is reported here, and the dialog's destruction still finishes.
    try {
        FormDestroy();
    } catch (...) {
        TApplication::reportCurrentException();
    }
}

void TShellDirDialog::createRootPanel() {
    auto *layout = new TControlLayout(this, DesignedClient);
    panRoot = new QFrame(this);
    panRoot->setObjectName(QStringLiteral("panRoot"));
    panRoot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panRoot->setLineWidth(1);
    layout->place(panRoot, QRect(5, 5, 88, 228));

    auto *inner = new TControlLayout(panRoot, QSize(88, 228));
    const QFileIconProvider icons;
    auto rootButton = [&](const char *name, const QString &caption,
                          QFileIconProvider::IconType type, int top) {
        auto *b = new TSpeedButton(panRoot);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setText(caption);
        b->setGlyph(iconImage(icons.icon(type), 32));
        inner->place(b, QRect(2, top, 84, 56));
        return b;
    };
    // Each caption's access letter (Alt with it) presses its button.
    spbDesktop = rootButton("spbDesktop", tr("&Desktop"), QFileIconProvider::Desktop, 2);
    spbMyFiles = rootButton("spbMyFiles", tr("&Eigene Dateien"), QFileIconProvider::Folder, 58);
    spbComputer = rootButton("spbComputer", tr("&Arbeitsplatz"), QFileIconProvider::Computer, 114);
    spbNetwork = rootButton("spbNetwork", tr("&Netzwerk"), QFileIconProvider::Network, 170);
}

void TShellDirDialog::createControls() {
    auto *layout = static_cast<TControlLayout *>(this->layout());

    ShellTreeView = new TShellTreeView(this);
    ShellTreeView->setObjectName(QStringLiteral("ShellTreeView"));
    ShellTreeView->setIndentation(19);
    ShellTreeView->setRootIsDecorated(false);
    layout->place(ShellTreeView, TreeRect);

    Label1 = new QLabel(tr("Verzeichnis:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->place(Label1, QRect(QPoint(5, 243), Label1->sizeHint()));

    cbxFiles = new QCheckBox(tr("Dateien anzeigen"), this);
    cbxFiles->setObjectName(QStringLiteral("cbxFiles"));
    layout->place(cbxFiles, QRect(190, 238, 116, 17));

    spbUp = new TSpeedButton(this);
    spbUp->setObjectName(QStringLiteral("spbUp"));
    spbUp->setFlat(true);
    spbUp->setToolTip(tr("Gehe einen Ordner nach oben"));
    spbUp->setGlyph(iconImage(style()->standardIcon(QStyle::SP_FileDialogToParent), 16));
    layout->place(spbUp, QRect(355, 235, 21, 21));

    spbNew = new TSpeedButton(this);
    spbNew->setObjectName(QStringLiteral("spbNew"));
    spbNew->setFlat(true);
    spbNew->setToolTip(tr("Erzeuge neuen Ordner"));
    spbNew->setGlyph(iconImage(style()->standardIcon(QStyle::SP_FileDialogNewFolder), 16));
    layout->place(spbNew, QRect(380, 235, 21, 21));
    // The desktop's keys for a folder up and a new folder.
    spbUp->setShortcut(Qt::ALT | Qt::Key_Up);
    spbNew->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_N);

    // Completes from the remembered folders, and keeps the case the folder was typed in.
    cbxSelectedDir = new TComboBox(this);
    cbxSelectedDir->setObjectName(QStringLiteral("cbxSelectedDir"));
    layout->place(cbxSelectedDir, QRect(5, 260, 396, cbxSelectedDir->sizeHint().height()));

    btbOK = new TBitBtn(this);
    btbOK->setObjectName(QStringLiteral("btbOK"));
    btbOK->setText(tr("OK"));
    btbOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    layout->place(btbOK, QRect(220, 290, 71, 26));

    btbCancel = new TBitBtn(this);
    btbCancel->setObjectName(QStringLiteral("btbCancel"));
    btbCancel->setText(tr("Abbrechen"));
    btbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    layout->place(btbCancel, QRect(300, 290, 101, 26));
    // Enter closes nothing: no button is the default one.
    for (TBitBtn *b : {btbOK, btbCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    ShellListView = new TShellListView(this);
    ShellListView->setObjectName(QStringLiteral("ShellListView"));
    ShellListView->hide();
    layout->place(ShellListView, ListRect);
    ShellTreeView->setListView(ShellListView);

    setTabOrder(btbOK, btbCancel);
    setTabOrder(btbCancel, ShellTreeView);
    setTabOrder(ShellTreeView, cbxSelectedDir);
    setTabOrder(cbxSelectedDir, panRoot);
    setTabOrder(panRoot, cbxFiles);
    setTabOrder(cbxFiles, ShellListView);
    ShellTreeView->setFocus();
}

void TShellDirDialog::connectHandlers() {
    connect(spbDesktop, &TSpeedButton::clicked, this,
            guardedSlot(this, &TShellDirDialog::spbDesktopClick));
    connect(spbMyFiles, &TSpeedButton::clicked, this,
            guardedSlot(this, &TShellDirDialog::spbMyFilesClick));
    connect(spbComputer, &TSpeedButton::clicked, this,
            guardedSlot(this, &TShellDirDialog::spbComputerClick));
    connect(spbNetwork, &TSpeedButton::clicked, this,
            guardedSlot(this, &TShellDirDialog::spbNetworkClick));
    connect(spbUp, &TSpeedButton::clicked, this, guardedSlot(this, &TShellDirDialog::spbUpClick));
    connect(spbNew, &TSpeedButton::clicked, this, guardedSlot(this, &TShellDirDialog::spbNewClick));
    connect(btbOK, &TBitBtn::clicked, this, guardedSlot(this, &TShellDirDialog::btbOKClick));
    connect(btbCancel, &TBitBtn::clicked, this, &TShellDirDialog::reject);
    connect(cbxFiles, &QCheckBox::toggled, this,
            guardedSlot(this, &TShellDirDialog::cbxFilesClick));
    connect(ShellTreeView, &TShellTreeView::change, this,
            guardedSlot(this, &TShellDirDialog::ShellTreeViewChange));
    connect(ShellTreeView, &TShellTreeView::newFolderRequested, this,
            guardedSlot(this, &TShellDirDialog::spbNewClick));
}

// --- lifecycle ------------------------------------------------------------------------------

void TShellDirDialog::FormCreate() {
    IniName.clear();
    IniSection.clear();
    panRoot->setAutoFillBackground(true);
}

void TShellDirDialog::FormShow() {
    const bool simple = cbxSelectedDir->count() == 0;
    if (simple == simpleStyle)
        return;
    simpleStyle = simple;
    // The style keeps pictures of the boxes it drew, known by size and state but not by
    // style sheet: without this, the box would be drawn from its picture without an arrow.
    QPixmapCache::clear();
    cbxSelectedDir->setStyleSheet(
        // The box itself needs a rule of its own before its drop-down part takes one.
        simpleStyle ? QStringLiteral("QComboBox { padding-right: 2px; }"
                                     "QComboBox::drop-down { width: 0px; border: none; }"
                                     "QComboBox::down-arrow { image: none; }")
                    : QString());
}

void TShellDirDialog::FormActivate() {
    ShellTreeView->scrollSelectedIntoView();
    ShellTreeView->setFocus();
}

void TShellDirDialog::FormDestroy() {
    if (IniName.isEmpty() || IniSection.isEmpty())
        return;
    TIniFile ini(IniName);
    ini.eraseSection(IniSection);
    const QString leftOut = remembered.write(ini, IniSection);
    ini.writeBool(IniSection, QStringLiteral("Fileview"), cbxFiles->isChecked());
    ini.commit();
    if (!leftOut.isEmpty())
        throw Error(leftOut);
}

void TShellDirDialog::showEvent(QShowEvent *event) {
    guarded([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TShellDirDialog::hideEvent(QHideEvent *event) {
    active = false;
    QDialog::hideEvent(event);
}

void TShellDirDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        active = true;
        guarded([this] { FormActivate(); });
    }
}

bool TShellDirDialog::eventFilter(QObject *watched, QEvent *event) {
    // A new key press begins: the next press may reuse the address of the last one.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease)
        lastKey = nullptr;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // A key a child leaves alone is passed on to its parents: handle it once.
        const bool passedOn =
            event == lastKey && lastKeyReceiver && w->isAncestorOf(lastKeyReceiver);
        if (w->window() == this && !passedOn) {
            lastKey = event;
            lastKeyReceiver = w;
            const auto *key = static_cast<QKeyEvent *>(event);
            guarded([this, key] { FormKeyDown(key->key(), key->modifiers()); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- remembered folders ---------------------------------------------------------------------

void TShellDirDialog::setFieldText(const QString &text) {
    cbxSelectedDir->setEditText(text);
}

void TShellDirDialog::LoadHistory(const QString &file, const QString &section) {
    IniName = file;
    IniSection = section;
    const QString text = cbxSelectedDir->currentText();
    remembered.clear();
    cbxSelectedDir->clear();
    if (!IniName.isEmpty() && !IniSection.isEmpty()) {
        const TIniFile ini(IniName);
        remembered.read(ini, IniSection);
        cbxSelectedDir->addItems(remembered.entries());
        cbxFiles->setChecked(ini.readBool(IniSection, QStringLiteral("Fileview"), false));
    }
    setFieldText(text);
}

void TShellDirDialog::AddToHistory(const QString &s) {
    if (!remembered.add(s))
        return;
    // The field's list changes as the remembered folders did, the new one at its end and
    // the oldest gone from its front, so that its current item stays the one it was.
    const QString text = cbxSelectedDir->currentText();
    cbxSelectedDir->addItem(s);
    while (cbxSelectedDir->count() > remembered.count())
        cbxSelectedDir->removeItem(0);
    setFieldText(text);
}

// --- running the chooser --------------------------------------------------------------------

bool TShellDirDialog::Execute(const QString &caption, bool showHidden, QString &folder) {
    setWindowTitle(caption);
    ShellNamespace::ObjectTypes types = ShellTreeView->objectTypes();
    types.setFlag(ShellNamespace::Hidden, showHidden);
    const QString start = folder;
    // A relative text would depend on the working folder: it names no folder here.
    if (!start.isEmpty() && QDir::isAbsolutePath(start)) {
        // The chooser is shown at once, with the field showing start and the tree at the
        // root that would hold it: a start on storage that never answers holds nothing up.
        const Root root = ShellTreeView->shellNamespace()->onNetworkMount(start) ? Root::Network
                                                                                 : Root::MyComputer;
        setFieldText(start);
        ShellTreeView->setRoot(root);
        ShellTreeView->setObjectTypes(types);
        askStart(start, root);
    } else {
        ShellTreeView->setObjectTypes(types);
        startAtDocuments();
    }
    cbxFilesClick();
    centreOnPrimaryScreen(this);
    const int result = exec();
    // An answer still on its way belongs to this run, which is over.
    ++startTicket;
    startAsked = false;
    if (startFailure)
        std::rethrow_exception(std::exchange(startFailure, nullptr));
    if (result != QDialog::Accepted)
        return false;
    folder = cbxSelectedDir->currentText();
    return true;
}

void TShellDirDialog::startAtDocuments() {
    const QString start = GetSpecialFolderPath(Csidl::Personal);
    setFieldText(start);
    ShellTreeView->setRoot(Root::Personal);
    ShellTreeView->setPath(start);
}

void TShellDirDialog::askStart(const QString &start, Root root) {
    const quint64 ticket = ++startTicket;
    startAsked = true;
    startChecks.run([start] { return QFileInfo(QDir::cleanPath(start)).isDir(); },
                    [this, ticket, start, root](bool folder) {
                        if (ticket != startTicket)
                            return;
                        startAsked = false;
                        try {
                            takeStart(start, root, folder);
                        } catch (...) {
                            // Execute raises it, as when the tree refuses the start at once.
                            startFailure = std::current_exception();
                            reject();
                        }
                    });
}

void TShellDirDialog::takeStart(const QString &start, Root root, bool folder) {
    // The user has gone elsewhere meanwhile (a root button, the tree, the field).
    if (ShellTreeView->root() != root ||
        ShellTreeView->currentIndex() != ShellTreeView->shellNamespace()->rootIndex() ||
        cbxSelectedDir->currentText() != start)
        return;
    {
        // Taken as before the chooser shows: the field keeps the text as it was given.
        const QScopedValueRollback quiet(active, false);
        if (folder) {
            ShellTreeView->shellNamespace()->knowFolder(start, true);
            ShellTreeView->setPath(start);
        } else {
            startAtDocuments();
        }
    }
    if (active)
        ShellTreeView->scrollSelectedIntoView();
}

void TShellDirDialog::btbOKClick() {
    AddToHistory(cbxSelectedDir->currentText());
    accept();
}

void TShellDirDialog::cbxFilesClick() {
    const bool files = cbxFiles->isChecked();
    ShellListView->setVisible(files);
    const int width =
        files ? ListRect.left() + ListRect.width() + 5 : TreeRect.left() + TreeRect.width() + 5;
    setFixedSize(width, DesignedClient.height());
}

// --- navigation -----------------------------------------------------------------------------

void TShellDirDialog::spbDesktopClick() {
    ShellTreeView->setRoot(Root::Desktop);
}

void TShellDirDialog::spbMyFilesClick() {
    ShellTreeView->setRoot(Root::Personal);
}

void TShellDirDialog::spbComputerClick() {
    ShellTreeView->setRoot(Root::MyComputer);
}

void TShellDirDialog::spbNetworkClick() {
    ShellTreeView->setRoot(Root::Network);
}

void TShellDirDialog::ShellTreeViewChange() {
    if (!active)
        return;
    btbOK->setEnabled(ShellTreeView->selectedIsFileSystem());
    if (!ShellTreeView->selectedFolder().isValid())
        return;
    const QString path = ShellTreeView->path();
    if (ShellTreeView->root() == Root::Network && ShellTreeView->selectedIsFileSystem()) {
        const QString link = AddDirDelimiter(path) + QStringLiteral("target.lnk");
        const QFileInfo info(link);
        // A folder of that name is no link: the place is taken as it is.
        if ((info.exists() && !info.isDir()) || info.isSymLink()) {
            QString target;
            ReadShellLink(link, target);
            setFieldText(target);
            return;
        }
    }
    setFieldText(path);
}

bool TShellDirDialog::ReadShellLink(const QString &fileName, QString &target) {
    TShellLink link;
    const bool ok = link.load(fileName);
    target = ok ? link.targetPath() : QString();
    return ok;
}

void TShellDirDialog::spbUpClick() {
    QString s = cbxSelectedDir->currentText();
    if (s.contains(DirDelimiter)) {
        while (!s.endsWith(DirDelimiter))
            s.chop(1);
        s.chop(1);
        // Up from the top of the file system goes to the computer and its root volume.
        if (s.isEmpty()) {
            ShellTreeView->setRoot(Root::MyComputer);
            s = DirDelimiter;
        }
        ShellTreeView->setPath(s);
        ShellTreeView->scrollSelectedIntoView();
    }
    ShellTreeView->setFocus();
}

void TShellDirDialog::spbNewClick() {
    QString name;
    if (InputQuery(ShellTreeView->path(), tr("Neues Unterverzeichnis:"), name)) {
        const QString target = AddDirDelimiter(ShellTreeView->path()) + name;
        // A virtual folder's path is a display name, not a place: nothing is made for it.
        const bool inFileSystem =
            ShellTreeView->selectedFolder().isValid() && ShellTreeView->selectedIsFileSystem();
        if (inFileSystem && QDir().mkpath(target)) {
            ShellTreeView->refreshSelected();
            ShellTreeView->setPath(target);
            ShellTreeView->scrollSelectedIntoView();
        } else {
            MessageBox(tr("Verzeichnis: %1\rkonnte nicht erstellt werden!").arg(target),
                       tr("Fehler"), MessageKind::Error);
        }
    }
    ShellTreeView->setFocus();
}

void TShellDirDialog::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (key == Qt::Key_F5 && !(shift & held))
        ShellTreeView->refreshSelected();
}
