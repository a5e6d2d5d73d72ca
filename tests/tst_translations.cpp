// Under a German locale the toolkit's own texts and the program's own are German, while the
// texts the window's design fixes read exactly as they do everywhere (the test runs with
// LANG=de_DE.UTF-8, see tests/CMakeLists.txt); the translators' template and the German
// translation hold every text of the sources, each of them translated, and the English
// catalogue the English forms of every text with a count.
#include "app/MosaikonMain.h"
#include "dialogs/GlyphCheckWindow.h"
#include "dialogs/ShellDirDlg.h"
#include "support/MainWindowProbe.h"
#include "support/TestMain.h"
#include "widgets/ProgramTranslations.h"
#include "widgets/ToolkitTranslations.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Ends in a slash, so a file's name can be appended directly.
const QString translationsDir = QStringLiteral(MOSAIKON_SOURCE_DIR "/data/translations/");

// Picks which texts textsOf() collects; without a choice it collects them all.
enum class Texts {
    All,
    Unfinished, // those whose translation is still to be done
    WithCount,  // those with forms for a count (tr()'s %n)
};

// The texts of a translation file, each as its context and its source text.
QSet<QString> textsOf(const QString &tsFile, Texts which = Texts::All) {
    // A set, because the callers compare files by their differences, where neither the order nor
    // the repetition of a text counts.
    QSet<QString> texts;
    QFile f(tsFile);
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&f);
    // These three carry over from one element to the next: a context's name comes before its
    // messages, and a message's source before its translation, so each text is put together from
    // what was read earlier.
    QString context;
    QString source;
    bool counted = false;
    while (!xml.atEnd()) {
        // End tags, white space and the elements not named below are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Set anew at every message, so that a text with a count does not mark the plain one
            // after it.
            counted = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            // A control character is written as an element of its own (<byte value="xd"/>).
            source = context + u'|' + xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // These two choices are settled once the source is known, while Unfinished has to wait
            // for the translation that follows it. A counted text of the loupe goes in as
            // "TGlyphLoupe|%n image(s)"; the context in front keeps equal texts of two contexts
            // apart.
            if (which == Texts::All || (which == Texts::WithCount && counted))
                texts.insert(source);
        } else if (xml.name() == QLatin1String("translation") && which == Texts::Unfinished) {
            // Read before the element's text, since readElementText() moves the reader on to the
            // end tag and the attributes are gone by then.
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // The forms of a text with a count stand in child elements, so their text has to be
            // included, or reading them would raise an error. An empty translation counts as
            // unfinished even when it is not marked so.
            if (unfinished || xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
                texts.insert(source);
        }
    }
    // A parse error also ends the loop above. The extra entry keeps a broken file from passing for
    // a complete one: the set is then not empty, and the error's text appears in the message of
    // the failed test.
    if (xml.hasError())
        texts.insert(QStringLiteral("unreadable|") + xml.errorString());
    return texts;
}

} // namespace

// The translators put in place by initTestCase() serve the whole process, so the windows that
// later tests build read their texts through them. Beyond that the tests share nothing: each makes
// its own windows, catalogues or sets of texts.
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before all the other tests, and Qt Test runs none of them if it fails. The locale is
    // checked first, because under another one the missing German texts would be blamed on the
    // translations.
    void initTestCase() {
        QCOMPARE(QLocale().language(), QLocale::German);
        QVERIFY2(installToolkitTranslations(*QCoreApplication::instance()),
                 "no toolkit translations for German: scripts/install-deps.sh installs "
                 "qt6-translations-l10n");
        QVERIFY2(installProgramTranslations(*QCoreApplication::instance()),
                 "no German translation built into the program");
    }

    void toolkitTextsAreGerman() {
        TfmMain fm;
        // This menu is filled by Qt itself, so its texts show whether the toolkit's translation is
        // in use. The caller owns it; declared after the window, it is deleted before the line
        // edit it belongs to.
        const std::unique_ptr<QMenu> menu(
            MainWindowProbe(fm).edtDir()->lineEdit()->createStandardContextMenu());
        QStringList texts;
        const QList<QAction *> actions = menu->actions();
        for (const QAction *a : actions)
            if (!a->isSeparator())
                texts << a->text().section(u'\t', 0, 0); // without the shortcut
        // The ampersands mark the access keys and are part of the text compared. Other entries in
        // the menu do no harm, as only the presence of these five is asked for.
        for (const char *german :
             {"&Rückgängig", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Alles auswählen"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(u", ")));
    }

    // The texts of our own that no design fixes: menus, windows, findings, the command line.
    void programTextsAreGerman_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("german");
        // The context is part of the key: the same source text under another context would not be
        // found.
        QTest::newRow("glyph menu") << "Copy &path"
                                    << "BoardMenus"
                                    << "&Pfad kopieren";
        QTest::newRow("toggle's name") << "Group mode"
                                       << "TfmMain"
                                       << "Gruppenmodus";
        QTest::newRow("finding") << "not readable"
                                 << "GlyphCheck"
                                 << "nicht lesbar";
        QTest::newRow("command line") << "Displays this help."
                                      << "StartRequest"
                                      << "Zeigt diese Hilfe an.";
    }

    // Looks the text up without building a window. Where there is no translation, translate()
    // hands back the source text, so a missing one shows in the failure as English against German.
    void programTextsAreGerman() {
        QFETCH(QString, source);
        QFETCH(QString, context);
        QFETCH(QString, german);
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), german);
    }

    void checkWindowIsGerman() {
        // The braces matter: with round brackets the line would declare a function taking a
        // function, not a window.
        TGlyphCheckWindow window{ReadingThreads()};
        QCOMPARE(window.windowTitle(), QStringLiteral("Glyphen prüfen"));
    }

    // English, the C locale and a language without a translation of its own read the source
    // texts: their catalogue is the English one, which holds nothing but the English forms of
    // the texts with a count. German has its own.
    void catalogueOfEachLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("more");
        // What the catalogue gives for a text without a count; empty where it holds no such entry.
        QTest::addColumn<QString>("text");
        QTest::newRow("C") << QLocale::c() << "en"
                           << "%n image"
                           << "%n images" << QString();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "en"
                                 << "%n image"
                                 << "%n images" << QString();
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "en"
                                << "%n image"
                                << "%n images" << QString();
        // The one row with a text of its own for "Group mode", as the German catalogue holds more
        // than forms for a count.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de_DE"
                                << "%n Bild"
                                << "%n Bilder"
                                << "Gruppenmodus";
    }

    void catalogueOfEachLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        QFETCH(QString, one);
        QFETCH(QString, more);
        QFETCH(QString, text);
        // Asked for directly and not installed, so each row depends on its own locale and not on
        // the German one the process runs under.
        const std::unique_ptr<QTranslator> catalogue = programTranslator(locale);
        QVERIFY(catalogue);
        QCOMPARE(catalogue->language(), language);
        // The last argument chooses the form but is not filled in: a translator returns the text
        // with its %n, and only tr() and QCoreApplication::translate() put the number there. For
        // German, 1 gives "%n Bild" and 2 gives "%n Bilder".
        QCOMPARE(catalogue->translate("TGlyphLoupe", "%n image(s)", nullptr, 1), one);
        QCOMPARE(catalogue->translate("TGlyphLoupe", "%n image(s)", nullptr, 2), more);
        QCOMPARE(catalogue->translate("TfmMain", "Group mode"), text);
    }

    void designedTextsStayAsTheyAre_data() {
        // Each row names an object by its object name, one of its properties and the exact text
        // expected there, with the German translators installed.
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

    void designedTextsStayAsTheyAre() {
        QFETCH(QString, object);
        QFETCH(QByteArray, property);
        QFETCH(QString, text);
        TfmMain fm;
        TShellDirDialog chooser;
        // findChild() looks only at descendants, so the main window has to be compared by name
        // itself. The chooser is searched last, only for names the main window does not have.
        QObject *o = fm.objectName() == object ? &fm : fm.findChild<QObject *>(object);
        if (!o)
            o = chooser.findChild<QObject *>(object);
        QVERIFY(o);
        // A property that does not exist reads as an empty text and so fails the comparison.
        QCOMPARE(o->property(property.constData()).toString(), text);
    }

    // A text put in tr() and left out of the template would never reach a translator.
    void templateHoldsEveryText() {
        // The sources are scanned afresh into a folder of the test's own, which leaves the stored
        // translation files untouched.
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QString fresh = out.filePath(QStringLiteral("fresh.ts"));
        QProcess lupdate;
        // The folders passed below are relative to the root of the sources.
        lupdate.setWorkingDirectory(QStringLiteral(MOSAIKON_SOURCE_DIR));
        // Only the folders listed here are scanned. A text from any other folder would be missing
        // from the fresh file and reported as no longer used if a stored file holds it.
        lupdate.start(
            QStringLiteral(MOSAIKON_LUPDATE),
            {QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral("."),
             QStringLiteral("-recursive"), QStringLiteral("app"), QStringLiteral("dialogs"),
             QStringLiteral("controls"), QStringLiteral("common"), QStringLiteral("glyphs"),
             QStringLiteral("shell"), QStringLiteral("widgets"), QStringLiteral("graphics"),
             QStringLiteral("settings"), QStringLiteral("errors"), QStringLiteral("-ts"), fresh});
        // Also false when the tool could not be started, so the exit code is read only after a
        // finished run.
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        const QSet<QString> texts = textsOf(fresh);
        // One text known to be there shows that the scan found something; two empty sets would
        // otherwise compare as equal.
        QVERIFY(texts.contains(QStringLiteral("TfmMain|Quit the program")));
        const QSet<QString> counted = textsOf(fresh, Texts::WithCount);
        QVERIFY(counted.contains(QStringLiteral("TGlyphLoupe|%n image(s)")));
        const QSet<QString> english = textsOf(translationsDir + QStringLiteral("mosaikon_en.ts"));
        // Equal sets are required, so both a missing and a leftover text fail. Both lists go into
        // one arg() call, which replaces the markers in a single pass: a text that itself contains
        // "%2" is left as it is.
        QVERIFY2(counted == english,
                 qPrintable(QStringLiteral("mosaikon_en.ts: run the update_translations target; "
                                           "missing: %1; no longer used: %2")
                                .arg(QStringList((counted - english).values()).join(u", "),
                                     QStringList((english - counted).values()).join(u", "))));
        // The template and the German file must hold every text, with a count or without. An entry
        // kept in a file after its text has left the sources still counts as held and is listed as
        // no longer used.
        for (const QString &file :
             {QStringLiteral("mosaikon.ts"), QStringLiteral("mosaikon_de.ts")}) {
            const QSet<QString> inFile = textsOf(translationsDir + file);
            QVERIFY2(texts == inFile,
                     qPrintable(QStringLiteral("%1: run the update_translations target; missing: "
                                               "%2; no longer used: %3")
                                    .arg(file, QStringList((texts - inFile).values()).join(u", "),
                                         QStringList((inFile - texts).values()).join(u", "))));
        }
    }

    // A text left untranslated would show in English among German ones.
    void germanTranslationIsComplete() {
        // A file that cannot be parsed fails here too, through the entry textsOf() adds for the
        // error.
        const QSet<QString> unfinished =
            textsOf(translationsDir + QStringLiteral("mosaikon_de.ts"), Texts::Unfinished);
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringList(unfinished.values()).join(u", ")));
    }

    // A count without its English forms would read "1 images".
    void englishFormsAreComplete() {
        // The English file holds only texts with a count, so each entry looked at here is one that
        // needs its forms.
        const QSet<QString> unfinished =
            textsOf(translationsDir + QStringLiteral("mosaikon_en.ts"), Texts::Unfinished);
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringList(unfinished.values()).join(u", ")));
    }
};

MOSAIKON_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
