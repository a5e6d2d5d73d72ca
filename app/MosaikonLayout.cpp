#include "app/MosaikonMain.h"

#include "app/BoardBackground.h"
#include "app/BoardCheck.h"
#include "app/BoardController.h"
#include "app/BoardLoupe.h"
#include "app/BoardMenus.h"
#include "app/BoardSheet.h"
#include "app/ButtonPictures.h"
#include "app/DragAndDrop.h"
#include "app/FolderFollow.h"
#include "controls/SpeedButton.h"
#include "widgets/Application.h"
#include "widgets/BitBtn.h"
#include "widgets/ControlLayout.h"
#include "widgets/Guarded.h"
#include "widgets/ScrollBox.h"
#include "widgets/WindowFont.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The outer size 545 x 474 holds a client area of 537 x 440.
constexpr QMargins DesignedFrame{4, 30, 4, 4};
constexpr QSize ClientSize{537, 440};
// The folders the folder field remembers, the newest first.
constexpr int RememberedFolders = 15;

using Anchors = TControlLayout::Anchors;
constexpr Anchors TopLeft = TControlLayout::AnchorLeft | TControlLayout::AnchorTop;
constexpr Anchors TopRight = TControlLayout::AnchorTop | TControlLayout::AnchorRight;
constexpr Anchors RightBottom = TControlLayout::AnchorRight | TControlLayout::AnchorBottom;
constexpr Anchors LeftTopRight =
    TControlLayout::AnchorLeft | TControlLayout::AnchorTop | TControlLayout::AnchorRight;

// A toggle is known to assistive technology by a short name of its own, its hint (which
// follows its state) being the description.
TSpeedButton *toggle(QWidget *parent, int groupIndex, const QImage &picture, const QString &hint,
                     const QString &name) {
    auto *b = new TSpeedButton(parent);
    b->setGroupIndex(groupIndex);
    b->setAllowAllUp(true);
    b->setGlyph(picture);
    b->setToolTip(hint);
    b->setAccessibleName(name);
    return b;
}

TBitBtn *bitButton(QWidget *parent, const QImage &picture, const QString &hint) {
    auto *b = new TBitBtn(parent);
    b->setGlyph(picture);
    b->setToolTip(hint);
    // A button without a caption is known by its hint to those who cannot see its picture.
    b->setAccessibleName(hint);
    return b;
}

} // namespace

TfmMain::TfmMain(QWidget *parent)
    : TForm(DesignedFrame, parent) {
    setWindowTitle(QStringLiteral("Mosaikon"));
    // System menu and minimise, no maximise; the border stays sizeable.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(designedWindowFont());

    auto *layout = new TControlLayout(this, ClientSize);
    createBottomPanel();
    Panel2 = new QFrame(this);
    layout->align(Panel1, TControlLayout::Align::Bottom, 36);
    layout->align(Panel2, TControlLayout::Align::Client);
    createDirectoryBox();
    createBoard();
    createExtras();
    connectHandlers();
    nameControls();
    createShortcuts();

    // Only the three bitmap buttons and the folder field take the focus from Tab; the rest
    // of the window is reached by its keys (MosaikonKeys.cpp).
    setTabOrder(btnQuit, btnInfo);
    setTabOrder(btnInfo, btnUpdate);
    setTabOrder(btnUpdate, edtDir);
    btnQuit->setFocus();

    setOuterRect(DesignedRect);
    FormCreate();
    // What the window writes at its end, also for the session's ends that destroy it not.
    configWriter.emplace([this] { FormDestroy(); });
}

TfmMain::~TfmMain() {
    // A save refused here shows its box, and so may the folder field's below: no board is
    // built again from those boxes' closing.
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        disconnect(app, nullptr, this, nullptr);
    configWriter.reset();
    try {
        FormDestroy();
    } catch (...) {
        TApplication::reportCurrentException();
    }
    // The folder field writes its history as it goes, and the box of a refused save runs
    // events that may still call this window: it goes while the window is whole, not
    // among the children that outlive this destructor.
    delete edtDir;
    edtDir = nullptr;
    // The follower reads GlyphDir: it goes before the window's members.
    delete follow;
    follow = nullptr;
    // Nor may anything still queued for the window reach it once it is no longer whole.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void TfmMain::createBottomPanel() {
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *layout = new TControlLayout(Panel1, QSize(ClientSize.width(), 36));

    Label1 = new QLabel(tr("Click on button to copy filename to clipboard"), Panel1);
    Label1->adjustSize();
    layout->place(Label1, QRect(QPoint(10, 10), Label1->size()), TopLeft);

    btnGroup = toggle(Panel1, 1, ButtonPictures::group(), tr("Set GroupIndex of Buttons = 1"),
                      tr("Group mode"));
    layout->place(btnGroup, QRect(380, 5, 26, 26), TopLeft);
    btnDisable =
        toggle(Panel1, 3, ButtonPictures::disable(), tr("Disable glyphs"), tr("Disabled look"));
    layout->place(btnDisable, QRect(410, 5, 26, 26), TopLeft);

    btnUpdate = bitButton(Panel1, ButtonPictures::update(), tr("Refresh view"));
    layout->place(btnUpdate, QRect(438, 5, 26, 26), RightBottom);
    btnInfo = bitButton(Panel1, ButtonPictures::info(), tr("About the author"));
    layout->place(btnInfo, QRect(473, 5, 26, 26), RightBottom);
    btnQuit = bitButton(Panel1, ButtonPictures::quit(), tr("Quit the program"));
    layout->place(btnQuit, QRect(503, 5, 26, 26), RightBottom);
}

void TfmMain::createDirectoryBox() {
    Panel2->setFrameStyle(QFrame::NoFrame);
    // Border width 5 around what the panel holds.
    auto *layout = new TControlLayout(Panel2, QSize(ClientSize.width(), ClientSize.height() - 36));
    layout->setContentsMargins(5, 5, 5, 5);

    GroupBox2 = new QGroupBox(tr("Directory:"), Panel2);
    layout->align(GroupBox2, TControlLayout::Align::Top, 51);
    auto *box = new TControlLayout(GroupBox2, QSize(527, 51));

    edtDir = new THistoryCombo(GroupBox2);
    edtDir->setMaxItems(RememberedFolders);
    edtDir->setFocusPolicy(Qt::StrongFocus);
    box->place(edtDir, QRect(10, 20, 453, 21), LeftTopRight);

    btnDirUp = new TSpeedButton(GroupBox2);
    btnDirUp->setGlyph(ButtonPictures::dirUp());
    box->place(btnDirUp, QRect(468, 17, 24, 24), TopRight);
    btnDir = new TSpeedButton(GroupBox2);
    btnDir->setGlyph(ButtonPictures::dir());
    box->place(btnDir, QRect(493, 17, 24, 24), TopRight);
    // The two folder buttons show no hint; assistive technology still needs their names.
    btnDirUp->setAccessibleName(tr("Parent directory"));
    btnDir->setAccessibleName(tr("Select Directory"));
}

void TfmMain::createBoard() {
    sbxGlyphs = new TScrollBox(Panel2);
    static_cast<TControlLayout *>(Panel2->layout())
        ->align(sbxGlyphs, TControlLayout::Align::Client);
}

void TfmMain::createExtras() {
    // The background first: it is painted on each board's contents before anything else
    // hears of them.
    backdrop = new BoardBackground(sbxGlyphs);
    controller = new BoardController(sbxGlyphs, reading, this);
    drops = new DragAndDrop(this, edtDir, controller);
    follow = new FolderFollow(GlyphDir, edtDir, controller, drops, this);
    loupe = new BoardLoupe(this, reading.pixelBudget(), controller);
    check = new BoardCheck(this, controller, reading);
    sheet = new BoardSheet(this, sbxGlyphs, backdrop, controller, reading);
    menus = new BoardMenus(this, sbxGlyphs, controller, {backdrop, follow, check, sheet, loupe});

    // A board read again is checked again, whether or not its files are those on show.
    connect(btnUpdate, &TBitBtn::clicked, check, guardedSlot(check, &BoardCheck::recheckNextBoard));
    connect(follow, &FolderFollow::changed, check,
            guardedSlot(check, &BoardCheck::recheckNextBoard));
    connect(follow, &FolderFollow::changed, this,
            guardedSlot(this, &TfmMain::followedFolderChanged));
    connect(drops, &DragAndDrop::folderDropped, this, guardedSlot(this, &TfmMain::folderDropped));
    connect(controller, &BoardController::buttonPlaced, this,
            guardedSlot(this, &TfmMain::placeButton));
    connect(controller, &BoardController::fileFailed, this,
            guardedSlot(this, &TfmMain::boardFileFailed));
}

void TfmMain::nameControls() {
    // The controls answer to their names, for tests and for tools that drive the window.
    const std::pair<QWidget *, const char *> names[] = {
        {Panel1, "Panel1"},         {Label1, "Label1"},       {btnGroup, "btnGroup"},
        {btnDisable, "btnDisable"}, {btnUpdate, "btnUpdate"}, {btnInfo, "btnInfo"},
        {btnQuit, "btnQuit"},       {Panel2, "Panel2"},       {GroupBox2, "GroupBox2"},
        {edtDir, "edtDir"},         {btnDirUp, "btnDirUp"},   {btnDir, "btnDir"},
        {sbxGlyphs, "sbxGlyphs"}};
    for (const auto &[w, name] : names)
        w->setObjectName(QString::fromLatin1(name));
    setObjectName(QStringLiteral("fmMain"));
}

void TfmMain::connectHandlers() {
    connect(btnGroup, &TSpeedButton::clicked, this, guardedSlot(this, &TfmMain::btnGroupClick));
    connect(btnDisable, &TSpeedButton::clicked, this, guardedSlot(this, &TfmMain::btnDisableClick));
    connect(btnUpdate, &TBitBtn::clicked, this, guardedSlot(this, &TfmMain::btnUpdateClick));
    connect(btnInfo, &TBitBtn::clicked, this, guardedSlot(this, &TfmMain::btnInfoClick));
    connect(btnQuit, &TBitBtn::clicked, this, guardedSlot(this, &TfmMain::btnQuitClick));
    connect(btnDirUp, &TSpeedButton::clicked, this, guardedSlot(this, &TfmMain::btnDirUpClick));
    connect(btnDir, &TSpeedButton::clicked, this, guardedSlot(this, &TfmMain::btnDirClick));
    connect(edtDir, &THistoryCombo::closeUp, this, guardedSlot(this, &TfmMain::edtDirCloseUp));
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        connect(app, &TApplication::reportClosed, this, guardedSlot(this, &TfmMain::buildDueBoard),
                Qt::QueuedConnection);
}
