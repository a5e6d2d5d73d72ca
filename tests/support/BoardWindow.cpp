#include "support/BoardWindow.h"

#include "platform/ScrollBox.h"
#include "platform/SpeedButton.h"
#include "support/BmpWriter.h"
#include "support/BoardWait.h"
#include "support/ProgramWindows.h"
#include "support/TextFiles.h"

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
    fm->GlyphDir = folder();
    // A board 527 pixels wide: 16 columns.
    fm->resize(537, 440);
    fm->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm.get()));
    QVERIFY(waitForBoard(*fm));
}

QList<TSpeedButton *> BoardWindow::buttons() const {
    return fm->sbxGlyphs->contents()->findChildren<TSpeedButton *>(QString(),
                                                                   Qt::FindDirectChildrenOnly);
}

TSpeedButton *BoardWindow::button(int n) const {
    return fm->ButtonGrid[n % fm->ColCount][n / fm->ColCount];
}
