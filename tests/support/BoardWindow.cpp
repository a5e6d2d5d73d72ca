#include "support/BoardWindow.h"

#include "controls/ButtonBoard.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ProgramWindows.h"
#include "support/TextFiles.h"
#include "widgets/ScrollBox.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

BoardWindow::BoardWindow(const QStringList &iniLines) {
    QDir().mkpath(QFileInfo(programIniPath()).path());
    QVERIFY(writeLines(programIniPath(),
                       QStringList{QStringLiteral("[Config]"), QStringLiteral("Width=200"),
                                   QStringLiteral("Height=200")} +
                           iniLines));
    fm = std::make_unique<TfmMain>();
}

void BoardWindow::addGlyphs(int count) {
    for (int i = 0; i < count; ++i)
        QVERIFY(BmpWriter::write(file(QStringLiteral("g%1.bmp").arg(i, 3, 10, QChar(u'0'))),
                                 BmpWriter::filled(16, 16, Qt::cyan), 24));
}

void BoardWindow::show() {
    probe().setGlyphDir(folder());
    // A board 527 pixels wide: 16 columns.
    fm->resize(537, 440);
    fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm.get()));
    QVERIFY(waitForBoard(*fm));
}

QList<GraphicSpeedButton *> BoardWindow::buttons() const {
    const ButtonBoard *b = board();
    if (!b)
        return {};
    const std::vector<GraphicSpeedButton *> placed = b->placed();
    return QList<GraphicSpeedButton *>(placed.begin(), placed.end());
}

GraphicSpeedButton *BoardWindow::button(int n) const {
    const MainWindowProbe p = probe();
    return p.ButtonGrid()[n % p.ColCount()][n / p.ColCount()];
}

ButtonBoard *BoardWindow::board() const {
    return MainWindowProbe(*fm).boardWidget();
}

QPoint BoardWindow::at(int n, QPoint inButton) const {
    return button(n)->geometry().topLeft() + inButton;
}
