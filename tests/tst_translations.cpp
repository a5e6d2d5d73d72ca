// Under a German locale the toolkit's own texts are German, while the program's own texts
// read exactly as they do everywhere. The test runs with LANG=de_DE.UTF-8 (see
// tests/CMakeLists.txt).
#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "platform/ToolkitTranslations.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <memory>

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QLocale().language(), QLocale::German);
        QVERIFY2(installToolkitTranslations(*QCoreApplication::instance()),
                 "no toolkit translations for German: scripts/install-deps.sh installs "
                 "qt6-translations-l10n");
    }

    void toolkitTextsAreGerman() {
        TfmMain fm;
        const std::unique_ptr<QMenu> menu(fm.edtDir->lineEdit()->createStandardContextMenu());
        QStringList texts;
        const QList<QAction *> actions = menu->actions();
        for (const QAction *a : actions)
            if (!a->isSeparator())
                texts << a->text().section(u'\t', 0, 0); // without the shortcut
        for (const char *german :
             {"&Rückgängig", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Alles auswählen"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(u", ")));
    }

    void ownTextsStayAsTheyAre_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("text");
        QTest::newRow("window title") << "fmMain" << QByteArray("windowTitle") << "Mosaikon";
        QTest::newRow("label") << "Label1" << QByteArray("text")
                               << "Click on button to copy filename to clipboard";
        QTest::newRow("folder box") << "GroupBox2" << QByteArray("title") << "Directory:";
        QTest::newRow("quit hint") << "btnQuit" << QByteArray("toolTip") << "Quit the program";
        QTest::newRow("group hint")
            << "btnGroup" << QByteArray("toolTip") << "Set GroupIndex of Buttons = 1";
        QTest::newRow("chooser button's name")
            << "btnDir" << QByteArray("accessibleName") << "Select Directory";
        QTest::newRow("chooser's file list")
            << "cbxFiles" << QByteArray("text") << "Dateien anzeigen";
        QTest::newRow("chooser's OK") << "btbOK" << QByteArray("text") << "OK";
        QTest::newRow("chooser's cancel") << "btbCancel" << QByteArray("text") << "Abbrechen";
    }

    void ownTextsStayAsTheyAre() {
        QFETCH(QString, object);
        QFETCH(QByteArray, property);
        QFETCH(QString, text);
        TfmMain fm;
        TShellDirDialog chooser;
        QObject *o = fm.objectName() == object ? &fm : fm.findChild<QObject *>(object);
        if (!o)
            o = chooser.findChild<QObject *>(object);
        QVERIFY(o);
        QCOMPARE(o->property(property.constData()).toString(), text);
    }
};

MOSAIKON_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
