// Which of the desktop's applications open a type of file, in which order, as the desktop's
// database of entries and mimeapps.list files has it; this program never among them.
#include "shell/DesktopApplications.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lays small trees of desktop entries and mimeapps.list files into a temporary folder and checks
// what DesktopApplications makes of them. file(), app() and list() each return one string, a path
// line followed by content, which lay() splits and writes to disk; setting() then names the same
// folders to DesktopApplications::read(). The files must be laid before setting() is called,
// because it resolves the path of an executable that lay() creates. Two smaller tests check how
// one entry is read and how a locale name is broken into languages.
const QString OwnId = QStringLiteral("de.kalmuswerk.Mosaikon.desktop");

// A file of the fixture: its path below the fixture's folder on the first line, then what
// it holds; "@" stands for the fixture's folder.
QString file(const QString &path, const QString &text) {
    return path + u'\n' + text;
}

// An application's entry in applications/ of a data folder.
QString app(const QString &path, const QString &types, const QString &more = {}) {
    // The name comes from the path, so usr/applications/z.desktop gets Name=z. What is passed as
    // more lands at the end of the same group and so must be whole lines, each with its line
    // break.
    return file(path, QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true %f\n"
                                     "MimeType=%2\n%3")
                          .arg(QFileInfo(path).completeBaseName(), types, more));
}

QString list(const QString &path, const QString &group, const QString &line) {
    return file(path, u'[' + group + QStringLiteral("]\n") + line + u'\n');
}

} // namespace

class TestDesktopApplications : public QObject {
    Q_OBJECT

private:
    // The folders as the fixture lays them out: the user's configuration and data, an
    // administrator's configuration, and two data folders (usr-local before usr).
    static DesktopApplications::Setting setting(const QTemporaryDir &dir) {
        DesktopApplications::Setting s;
        s.configHome = dir.filePath(QStringLiteral("config"));
        s.configDirs = {dir.filePath(QStringLiteral("etc"))};
        s.dataHome = dir.filePath(QStringLiteral("home"));
        s.dataDirs = {dir.filePath(QStringLiteral("usr-local")),
                      dir.filePath(QStringLiteral("usr"))};
        // Ties the fixture to the rows: it is the name in their OnlyShowIn and NotShowIn keys and,
        // in lower case, the prefix of test-mimeapps.list.
        s.desktops = {QStringLiteral("Test")};
        s.languages = {QStringLiteral("de_DE"), QStringLiteral("de")};
        s.ownId = OwnId;
        // canonicalFilePath() returns an empty string for a file that does not exist, so lay() has
        // to run first. It also resolves symbolic links on the way to the temporary folder.
        s.ownProgram = QFileInfo(dir.filePath(QStringLiteral("bin/mosaikon"))).canonicalFilePath();
        return s;
    }

    static void lay(const QTemporaryDir &dir, const QStringList &files) {
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("bin/mosaikon")), "#!/bin/sh\n"));
        // With the execute bit set, an entry that names this file names a program that can be run,
        // so leaving it out cannot be put down to a missing program.
        QFile::setPermissions(dir.filePath(QStringLiteral("bin/mosaikon")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (const QString &f : files) {
            const QString path = dir.filePath(f.section(u'\n', 0, 0));
            QDir().mkpath(QFileInfo(path).path());
            // Everything after the first line break is content, and "@" is replaced there but not
            // in the path: Exec=@/bin/mosaikon becomes the full path of the file written above.
            QVERIFY(writeBytes(path, f.section(u'\n', 1).replace(u'@', dir.path()).toUtf8()));
        }
    }

private Q_SLOTS:
    void applicationsForBmpFiles_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("ids"); // forType("image/bmp"), in order
        // What defaultIsOwn() must return. This program is missing from ids even where it is the
        // default, so that case needs its own column.
        QTest::addColumn<bool>("ownDefault");

        const QString bmp = QStringLiteral("image/bmp;");
        const QString a = app("usr/applications/a.desktop", bmp);
        const QString b = app("usr/applications/b.desktop", bmp);
        // Names another type, so it turns up for image/bmp only where a mimeapps.list adds it.
        const QString c = app("usr/applications/c.desktop", "image/png;");
        const QString own = app("usr/applications/" + OwnId, bmp);
        QTest::newRow("none") << QStringList{c} << QStringList{} << false;
        // The files are laid as b, a, c to show that the order does not come from the order of
        // creation.
        QTest::newRow("by id within a folder")
            << QStringList{b, a, c} << QStringList{"a.desktop", "b.desktop"} << false;
        // The user's data folder comes first, then usr-local, then usr, so a.desktop ends up last
        // although its id sorts first.
        QTest::newRow("folders by precedence")
            << QStringList{a, app("usr-local/applications/z.desktop", bmp),
                           app("home/applications/m.desktop", bmp)}
            << QStringList{"m.desktop", "z.desktop", "a.desktop"} << false;
        // b.desktop is both the default and an entry that names the type, yet it is listed once.
        QTest::newRow("the user's default first")
            << QStringList{a, b,
                           list("config/mimeapps.list", "Default Applications",
                                "image/bmp=b.desktop;")}
            << QStringList{"b.desktop", "a.desktop"} << false;
        QTest::newRow("a default that is gone: the next one listed")
            << QStringList{a, b,
                           list("config/mimeapps.list", "Default Applications",
                                "image/bmp=gone.desktop;b.desktop;")}
            << QStringList{"b.desktop", "a.desktop"} << false;
        // Both lists lie in the same folder and disagree; the one with the desktop's prefix wins,
        // and a.desktop follows.
        QTest::newRow("the desktop's own default before the plain one")
            << QStringList{a, b,
                           list("config/mimeapps.list", "Default Applications",
                                "image/bmp=a.desktop;"),
                           list("config/test-mimeapps.list", "Default Applications",
                                "image/bmp=b.desktop;")}
            << QStringList{"b.desktop", "a.desktop"} << false;
        QTest::newRow("added, before those that name the type")
            << QStringList{a, c,
                           list("etc/mimeapps.list", "Added Associations", "image/bmp=c.desktop;")}
            << QStringList{"c.desktop", "a.desktop"} << false;
        QTest::newRow("removed by the user")
            << QStringList{a, b,
                           list("config/mimeapps.list", "Removed Associations",
                                "image/bmp=a.desktop;")}
            << QStringList{"b.desktop"} << false;
        // The list in usr removes both ids. a.desktop lies in usr itself and goes; m.desktop lies
        // in the user's folder, which ranks higher, and stays.
        QTest::newRow("removed in a folder: not from a folder before it")
            << QStringList{a, app("home/applications/m.desktop", bmp),
                           list("usr/applications/mimeapps.list", "Removed Associations",
                                "image/bmp=m.desktop;a.desktop;")}
            << QStringList{"m.desktop"} << false;
        // Both files have the id a.desktop. The user's copy stands in for the one in usr, and its
        // Hidden=true takes the id out altogether instead of letting the other show through.
        QTest::newRow("hidden by the user's copy")
            << QStringList{a, b, app("home/applications/a.desktop", bmp, "Hidden=true\n")}
            << QStringList{"b.desktop"} << false;
        // The entry names image/x-bmp while the test asks for image/bmp, so the two names have to
        // be matched as one type.
        QTest::newRow("an alias of the type")
            << QStringList{app("usr/applications/x.desktop", "image/x-bmp;")}
            << QStringList{"x.desktop"} << false;
        // The id is the path below applications/ with the slash turned into a dash: kde/v.desktop
        // becomes kde-v.desktop.
        QTest::newRow("in a sub-folder") << QStringList{app("usr/applications/kde/v.desktop", bmp)}
                                         << QStringList{"kde-v.desktop"} << false;
        // Of seven entries two remain: a.desktop, which sets no condition, and s.desktop, whose
        // OnlyShowIn includes Test. The link is built with file() because app() writes
        // Type=Application.
        QTest::newRow("only those that can be started here")
            << QStringList{a,
                           app("usr/applications/t.desktop", bmp, "TryExec=no-such-program\n"),
                           app("usr/applications/k.desktop", bmp, "OnlyShowIn=KDE;\n"),
                           app("usr/applications/n.desktop", bmp, "NotShowIn=Test;\n"),
                           app("usr/applications/s.desktop", bmp, "OnlyShowIn=KDE;Test;\n"),
                           app("usr/applications/r.desktop", bmp, "Terminal=true\n"),
                           file("usr/applications/l.desktop",
                                "[Desktop Entry]\nType=Link\nURL=x\nMimeType=image/bmp;\n")}
            << QStringList{"a.desktop", "s.desktop"} << false;
        // The copy has a foreign id, so it can be recognised only by the program in its Exec line.
        // The default is not this program here, as a.desktop sorts before both left-out entries.
        QTest::newRow("this program left out, by its entry and by its executable")
            << QStringList{a, own,
                           app("usr/applications/copy.desktop", bmp)
                               .replace("Exec=true", "Exec=@/bin/mosaikon")}
            << QStringList{"a.desktop"} << false;
        QTest::newRow("this program the default")
            << QStringList{a, own,
                           list("etc/mimeapps.list", "Default Applications",
                                "image/bmp=" + OwnId + ';')}
            << QStringList{"a.desktop"} << true;
        // No list sets a default, so the first entry that names the type counts as one:
        // "de.kalmuswerk..." sorts before "viewer.desktop".
        QTest::newRow("this program the first that names the type")
            << QStringList{app("usr/applications/viewer.desktop", bmp), own}
            << QStringList{"viewer.desktop"} << true;
    }
    void applicationsForBmpFiles() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, ids);
        QFETCH(bool, ownDefault);
        const QTemporaryDir dir;
        lay(dir, files);
        const DesktopApplications db = DesktopApplications::read(setting(dir));
        QStringList found;
        const QList<DesktopEntry> apps = db.forType(QStringLiteral("image/bmp"));
        for (const DesktopEntry &e : apps)
            found << e.id;
        QCOMPARE(found, ids);
        QCOMPARE(db.defaultIsOwn(QStringLiteral("image/bmp")), ownDefault);
        QVERIFY(!db.application(OwnId));
        // Each id from the list must also be found singly. A missing entry yields an empty id
        // here, which fails the comparison instead of reading an empty optional.
        for (const QString &id : std::as_const(ids))
            QCOMPARE(db.application(id).value_or(DesktopEntry{}).id, id);
    }

    // An entry as a launcher reads it: its name in the user's language, string escapes
    // undone, and only its [Desktop Entry] group.
    void readsAnEntry() {
        const QTemporaryDir dir;
        // After C++ has undone its own escapes, the file holds \\s\"%c\" in the Exec line and
        // image/x\;y in the list of types.
        lay(dir, {file("usr/applications/v.desktop",
                       "# comment\n[Desktop Entry]\nType=Application\nName=Viewer\n"
                       "Name[de]=Betrachter\nName[fr]=Visionneuse\nIcon=viewer\n"
                       "Exec=viewer --title \\\\s\\\"%c\\\" %U\nPath=/srv/pictures\n"
                       "MimeType=image/bmp;image/x\\;y;\n"
                       "[Desktop Action new]\nName=New window\nExec=viewer --new\n")});
        const std::optional<DesktopEntry> e = DesktopEntry::read(
            dir.filePath("usr/applications/v.desktop"), "v.desktop", setting(dir).languages);
        // Ends the test if nothing was read, so that the lines below may dereference e.
        QVERIFY(e);
        // There is no Name[de_DE], so the next language, de, decides. The later Name=New window
        // belongs to another group and must not replace it.
        QCOMPARE(e->name, u"Betrachter");
        QCOMPARE(e->icon, u"viewer");
        QCOMPARE(e->exec, u"viewer --title \\s\\\"%c\\\" %U");
        QCOMPARE(e->workingDir, u"/srv/pictures");
        // An escaped semicolon is part of the type and does not separate two.
        QCOMPARE(e->mimeTypes, (QStringList{"image/bmp", "image/x;y"}));
        QVERIFY(e->application && !e->hidden && !e->terminal);
    }

    void languagesOfALocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("languages");
        // No languages at all, which leaves an entry's plain Name.
        QTest::newRow("C") << "C.UTF-8" << QStringList{};
        QTest::newRow("language") << "de" << QStringList{"de"};
        QTest::newRow("country and encoding") << "de_DE.UTF-8" << QStringList{"de_DE", "de"};
        // The encoding is cut out from between country and modifier. The order runs from the most
        // specific to the plain language, with the country outranking the modifier.
        QTest::newRow("modifier") << "sr_RS.UTF-8@latin"
                                  << QStringList{"sr_RS@latin", "sr_RS", "sr@latin", "sr"};
    }
    void languagesOfALocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, languages);
        QCOMPARE(DesktopEntry::languagesOf(locale), languages);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestDesktopApplications)
#include "tst_desktopapplications.moc"
