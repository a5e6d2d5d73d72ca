#include "dialogs/GlyphCheckWindow.h"

#include "dialogs/PlaceBeside.h"
#include "glyphs/GlyphCheckRun.h"
#include "widgets/Guarded.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TGlyphCheckWindow::TGlyphCheckWindow(ReadingThreads threads, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , run(new GlyphCheckRun(std::move(threads), this))
    , progress(new QLabel(this))
    , findings(new QTreeWidget(this))
    , status(new QLabel(this)) {
    setWindowTitle(tr("Check glyphs"));
    progress->setObjectName(QStringLiteral("progress"));
    status->setObjectName(QStringLiteral("status"));
    // File names are shown as they are, never read as markup.
    status->setTextFormat(Qt::PlainText);
    findings->setObjectName(QStringLiteral("findings"));
    findings->setHeaderLabels({tr("File"), tr("Finding"), tr("Detail")});
    findings->setRootIsDecorated(false);
    findings->setUniformRowHeights(true);
    findings->setSelectionBehavior(QAbstractItemView::SelectRows);
    findings->header()->setStretchLastSection(true);
    findings->setColumnWidth(0, 140);
    findings->setColumnWidth(1, 270);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(progress);
    layout->addWidget(findings);
    layout->addWidget(status);
    resize(PreferredSize);

    connect(run, &GlyphCheckRun::progressed, this,
            guardedSlot(this, &TGlyphCheckWindow::showProgress));
    connect(run, &GlyphCheckRun::finished, this,
            guardedSlot(this, &TGlyphCheckWindow::showFindings));
    connect(findings, &QTreeWidget::itemDoubleClicked, this,
            guardedSlot(this, &TGlyphCheckWindow::rowDoubleClicked));
}

void TGlyphCheckWindow::open() {
    if (!isVisible())
        placeBesideOwner(*this, PreferredSize);
    show();
    raise();
    activateWindow();
}

void TGlyphCheckWindow::check(const GlyphFiles &files) {
    status->clear();
    run->start(files);
    showProgress();
}

void TGlyphCheckWindow::notOnBoard(const QString &name) {
    status->setText(tr("%1 is not on the board.").arg(name));
}

void TGlyphCheckWindow::showProgress() {
    progress->setText(
        tr("Checking %1 of %n file(s) …", nullptr, int(run->total())).arg(run->done()));
}

void TGlyphCheckWindow::showFindings() {
    const QList<GlyphFinding> found = run->findings();
    findings->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(found.size());
    for (const GlyphFinding &f : found) {
        const QStringList cells{f.file, f.finding, f.detail};
        auto *row = new QTreeWidgetItem(cells);
        // A cell too narrow for its text shows it whole in its tool tip, wrapped to the
        // screen, and as text: a file's name is never read as markup.
        for (int column = 0; column < cells.size(); ++column)
            row->setToolTip(column,
                            QStringLiteral("<p>%1</p>").arg(cells.at(column).toHtmlEscaped()));
        rows << row;
    }
    if (rows.isEmpty()) {
        auto *none = new QTreeWidgetItem(QStringList{tr("Keine Befunde.")});
        none->setFlags(Qt::ItemIsEnabled);
        rows << none;
    }
    findings->addTopLevelItems(rows);
    if (found.isEmpty())
        findings->topLevelItem(0)->setFirstColumnSpanned(true);
    progress->setText(tr("%n file(s) checked, %1", nullptr, int(run->total()))
                          .arg(tr("%n finding(s)", nullptr, int(found.size()))));
    Q_EMIT checked();
}

void TGlyphCheckWindow::rowDoubleClicked(QTreeWidgetItem *item) {
    status->clear();
    // The row of an empty list is about no file.
    if (item && item->flags().testFlag(Qt::ItemIsSelectable))
        Q_EMIT glyphChosen(item->text(0));
}
