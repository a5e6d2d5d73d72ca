// Under a German locale the toolkit's own texts are German, while the program's own texts
// read exactly as they do everywhere (the test runs with LANG=de_DE.UTF-8, see
// tests/CMakeLists.txt); and the translators' template holds every text of the sources.
#include "app/MosaikonMain.h"
#include "dialogs/ShellDirDlg.h"
#include "support/TestMain.h"
#include "widgets/ToolkitTranslations.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

namespace {

// The texts of a translation file, each as its context and its source text.
QSet<QString> textsOf(const QString &tsFile) {
    // Each entry reads context|source, as in "TfmMain|Quit the program", and duplicates collapse.
    // A context's name comes before its messages in the file, so the last name read applies to the
    // sources that follow. A file that cannot be opened gives an empty set.
    QSet<QString> texts;
    QFile f(tsFile);
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&f);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            // A control character is written as an element of its own (<byte value="xd"/>).
            texts.insert(context + u'|' +
                         xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    // A parse error also ends the loop. The extra entry keeps a half-read file from passing as a
    // complete one and carries the reason into the failure message.
    if (xml.hasError())
        texts.insert(QStringLiteral("unreadable|") + xml.errorString());
    return texts;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // If a check fails here, QTest skips the test functions, so none of them runs without the
    // German locale and the toolkit's translations.
    void initTestCase() {
        QCOMPARE(QLocale().language(), QLocale::German);
        QVERIFY2(installToolkitTranslations(*QCoreApplication::instance()),
                 "no toolkit translations for German: scripts/install-deps.sh installs "
                 "qt6-translations-l10n");
    }

    void toolkitTextsAreGerman() {
        TfmMain fm;
        // The line edit builds this menu itself, so its texts come from the toolkit. The caller
        // owns the menu.
        const std::unique_ptr<QMenu> menu(
            fm.folderField()->lineEdit()->createStandardContextMenu());
        QStringList texts;
        const QList<QAction *> actions = menu->actions();
        // The & of the mnemonic stays in the text, so the expected strings below contain it as
        // well.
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
        // This text and Abbrechen below are German and are expected here as the program's own.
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
        // findChild looks at descendants and not at the object itself, so the main window is
        // compared by name first. What it does not hold is then sought in the chooser. A misspelt
        // property would read as an empty string and fail the comparison.
        QObject *o = fm.objectName() == object ? &fm : fm.findChild<QObject *>(object);
        if (!o)
            o = chooser.findChild<QObject *>(object);
        QVERIFY(o);
        QCOMPARE(o->property(property.constData()).toString(), text);
    }

    // A text put in tr() and left out of the template would never reach a translator.
    void templateHoldsEveryText() {
        // The fresh extraction goes into a temporary folder that is removed at the end, so the
        // template in the source tree is not touched.
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QString fresh = out.filePath(QStringLiteral("fresh.ts"));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(MOSAIKON_SOURCE_DIR));
        // The folders are relative to the working directory set above. A new source folder has to
        // be added to this list, or its texts go unnoticed.
        lupdate.start(
            QStringLiteral(MOSAIKON_LUPDATE),
            {QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral("."),
             QStringLiteral("-recursive"), QStringLiteral("app"), QStringLiteral("dialogs"),
             QStringLiteral("controls"), QStringLiteral("common"), QStringLiteral("glyphs"),
             QStringLiteral("shell"), QStringLiteral("widgets"), QStringLiteral("graphics"),
             QStringLiteral("settings"), QStringLiteral("errors"), QStringLiteral("-ts"), fresh});
        // Also false if the tool could not be started, or is still running after 60 seconds.
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        const QSet<QString> texts = textsOf(fresh);
        // A text known to exist guards against an extraction that found nothing, which would
        // otherwise report the whole template as no longer used.
        QVERIFY(texts.contains(QStringLiteral("TfmMain|Quit the program")));
        const QSet<QString> inTemplate =
            textsOf(QStringLiteral(MOSAIKON_SOURCE_DIR "/data/translations/mosaikon.ts"));
        // The sets must match both ways: a text missing from the template fails, and so does one
        // that the sources no longer contain. The message lists the two differences separately.
        QVERIFY2(texts == inTemplate,
                 qPrintable(QStringLiteral("run the update_translations target; missing: %1; "
                                           "no longer used: %2")
                                .arg(QStringList((texts - inTemplate).values()).join(u", "),
                                     QStringList((inTemplate - texts).values()).join(u", "))));
    }
};

MOSAIKON_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
