// What `cmake --install` and `make package` put on a machine: exactly the listed files,
// each of them valid for the tools a desktop reads it with, all named after one id and
// carrying the project's version.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

namespace {

const QString AppId = QStringLiteral(MOSAIKON_APP_ID);
const QString Version = QStringLiteral(MOSAIKON_VERSION);
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &args, int timeoutMs = 120000,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        r.err = program + QStringLiteral(" did not finish: ") + p.errorString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The files an install holds, relative to its prefix.
QStringList listedFiles() {
    QStringList files{
        QStringLiteral("bin/mosaikon"),
        QStringLiteral("share/applications/%1.desktop").arg(AppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId),
        QStringLiteral("share/man/man1/mosaikon.1.gz"),
        QStringLiteral("share/doc/mosaikon/copyright"),
        QStringLiteral("share/doc/mosaikon/changelog.gz"),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId),
    };
    for (int size : IconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    files.sort();
    return files;
}

QStringList filesBelow(const QString &root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The keys of a desktop entry's [Desktop Entry] group.
QHash<QString, QString> desktopEntry(const QString &path) {
    QHash<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (const qsizetype eq = line.indexOf(u'='); inGroup && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// The metadata's values this test checks: the texts of some elements ("id",
// "launchable", "image") and some attributes ("release@version").
QHash<QString, QString> metainfo(const QString &path) {
    QHash<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QStringLiteral("release")) {
            values.insert(QStringLiteral("release@version"),
                          xml.attributes().value(QStringLiteral("version")).toString());
            values.insert(QStringLiteral("release@date"),
                          xml.attributes().value(QStringLiteral("date")).toString());
        } else if (name == QStringLiteral("content_rating"))
            values.insert(QStringLiteral("content_rating@type"),
                          xml.attributes().value(QStringLiteral("type")).toString());
        else if (QStringList{"id", "name", "summary", "project_license", "launchable", "image"}
                     .contains(name))
            values.insert(name, xml.readElementText().trimmed());
    }
    if (xml.hasError())
        values.insert(QStringLiteral("error"), xml.errorString());
    return values;
}

// The time stamps of an ar archive's members (a Debian package's debian-binary, control
// and data); none when it is not one.
QList<qint64> arMemberTimes(const QByteArray &ar) {
    QList<qint64> times;
    if (!ar.startsWith("!<arch>\n"))
        return times;
    for (qsizetype at = 8; at + 60 <= ar.size();) {
        times << ar.mid(at + 16, 12).trimmed().toLongLong();
        const qsizetype size = ar.mid(at + 48, 10).trimmed().toLongLong();
        at += 60 + size + size % 2;
    }
    return times;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourceText(const char *relative) {
    return QString::fromUtf8(fileBytes(QStringLiteral(MOSAIKON_SOURCE_DIR "/") + relative));
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir prefix;

    QString installed(const QString &relative) const { return prefix.filePath(relative); }
    QString desktopFile() const {
        return installed(QStringLiteral("share/applications/%1.desktop").arg(AppId));
    }
    QString metainfoFile() const {
        return installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId));
    }
    QString manPage() const { return installed(QStringLiteral("share/man/man1/mosaikon.1.gz")); }

    // The Debian package, made once for the tests that look into it, as make package makes
    // it (scripts/package.sh), with no SOURCE_DATE_EPOCH of the caller's.
    QTemporaryDir packageDir;
    QString deb;
    QString package() {
        if (deb.isEmpty())
            deb = packageInto(packageDir.path());
        return deb;
    }
    static QString packageInto(const QString &dir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
        env.insert(QStringLiteral("CPACK"), QStringLiteral(CPACK_COMMAND));
        const Run pack = run(QStringLiteral("bash"),
                             {QStringLiteral(MOSAIKON_SOURCE_DIR "/scripts/package.sh"),
                              QStringLiteral(MOSAIKON_BUILD_DIR), dir},
                             300000, env);
        if (pack.exitCode != 0) {
            qWarning("%s", qPrintable(pack.out + pack.err));
            return {};
        }
        const QStringList debs = QDir(dir).entryList({QStringLiteral("mosaikon_*.deb")});
        return debs.size() == 1 ? QDir(dir).filePath(debs.first()) : QString();
    }

    // What the package's time stamps are to be: the last commit's time, or without the
    // history, the changelog's date.
    static qint64 sourceDateEpoch() {
        const Run git =
            run(QStringLiteral("git"),
                {QStringLiteral("-C"), QStringLiteral(MOSAIKON_SOURCE_DIR), QStringLiteral("log"),
                 QStringLiteral("-1"), QStringLiteral("--format=%ct")});
        if (git.exitCode == 0)
            return git.out.trimmed().toLongLong();
        return changelogDate().toSecsSinceEpoch();
    }
    // The date of the changelog's entry, from its trailer line.
    static QDateTime changelogDate() {
        const QRegularExpression trailer(QStringLiteral("^ -- .*>  (.*)$"),
                                         QRegularExpression::MultilineOption);
        return QDateTime::fromString(trailer.match(sourceText("data/changelog")).captured(1),
                                     Qt::RFC2822Date);
    }

    static void requireTool(const char *tool, const char *package) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs %2")
                                 .arg(QLatin1String(tool), QLatin1String(package))));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(prefix.isValid());
        const Run r = run(QStringLiteral(CMAKE_COMMAND),
                          {QStringLiteral("--install"), QStringLiteral(MOSAIKON_BUILD_DIR),
                           QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    }

    void installHoldsExactlyTheListedFiles() {
        QCOMPARE(filesBelow(prefix.path()), listedFiles());
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/mosaikon"))).isExecutable());
    }

    void desktopEntryIsValid() {
        requireTool("desktop-file-validate", "desktop-file-utils");
        const Run r = run(QStringLiteral("desktop-file-validate"), {desktopFile()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QVERIFY2(!r.out.contains(QStringLiteral("error:")) &&
                     !r.out.contains(QStringLiteral("warning:")),
                 qPrintable(r.out));

        const QHash<QString, QString> keys = desktopEntry(desktopFile());
        QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Mosaikon"));
        QCOMPARE(keys.value(QStringLiteral("Icon")), AppId);
        QVERIFY(!keys.value(QStringLiteral("Comment")).isEmpty());
        // A German desktop shows its own words; the name is the name in every language.
        QCOMPARE(keys.value(QStringLiteral("Name[de]")), QStringLiteral("Mosaikon"));
        const QString commentDe = keys.value(QStringLiteral("Comment[de]"));
        QVERIFY(!commentDe.isEmpty() && commentDe != keys.value(QStringLiteral("Comment")));
        QVERIFY(keys.value(QStringLiteral("Categories"))
                    .split(u';')
                    .contains(QStringLiteral("Graphics")));
        // A folder or a bitmap handed over by a file manager ("Open with"): one path.
        QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("mosaikon %f"));
        // The X11 class is the executable's name; the end-to-end test checks the window's.
        QCOMPARE(keys.value(QStringLiteral("StartupWMClass")), QStringLiteral("mosaikon"));
    }

    // Installed on a desktop where the user has chosen no defaults, beside a file manager
    // and an image viewer, the program takes the place of neither: the desktop's tools
    // (xdg-mime, and GIO's where it is there) name theirs as the default for folders and
    // BMP files, and nothing at all, never this program, where none is there. The install
    // lies first in the data folders, as /usr/local/share does before /usr/share, and each
    // folder has the cache that the package's trigger writes.
    void neverTheDesktopsDefault_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("other"); // the stand-in's desktop file id; none: no stand-in
        QTest::newRow("folders, beside a file manager") << "inode/directory"
                                                        << "files.desktop";
        QTest::newRow("BMP files, beside an image viewer") << "image/bmp"
                                                           << "viewer.desktop";
        QTest::newRow("folders, alone") << "inode/directory"
                                        << "";
        QTest::newRow("BMP files, alone") << "image/bmp"
                                          << "";
    }
    void neverTheDesktopsDefault() {
        QFETCH(QString, type);
        QFETCH(QString, other);
        requireTool("xdg-mime", "xdg-utils");
        requireTool("update-desktop-database", "desktop-file-utils");
        QTemporaryDir desktop;
        const QString ours = desktop.filePath(QStringLiteral("ours/applications"));
        const QString system = desktop.filePath(QStringLiteral("system/applications"));
        QVERIFY(QDir().mkpath(ours) && QDir().mkpath(system));
        QVERIFY(QFile::copy(desktopFile(), ours + QStringLiteral("/%1.desktop").arg(AppId)));
        if (!other.isEmpty()) {
            QFile entry(system + u'/' + other);
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Stand-in\nExec=true %U\n"
                        "MimeType=" +
                        type.toUtf8() + ";\n");
        }
        for (const QString &dir : {ours, system}) {
            const Run r = run(QStringLiteral("update-desktop-database"), {dir});
            QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        }

        // A desktop of no known kind, with nothing chosen by its user: xdg-mime then reads
        // the database itself. The program can be found, as GIO lists only such entries.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
              "GNOME_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), desktop.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), desktop.filePath(QStringLiteral("etc")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), desktop.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), desktop.filePath(QStringLiteral("ours")) +
                                                        u':' +
                                                        desktop.filePath(QStringLiteral("system")));
        env.insert(QStringLiteral("PATH"),
                   installed(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
        const auto query = [&env](const QString &program, const QStringList &args) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(program, args);
            if (!p.waitForFinished(60000))
                p.kill();
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(query(QStringLiteral("xdg-mime"),
                       {QStringLiteral("query"), QStringLiteral("default"), type}),
                 other);
        if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
            return; // GLib's tools are a desktop's, not this project's
        const QString gio = query(QStringLiteral("gio"), {QStringLiteral("mime"), type});
        const QString first = gio.section(u'\n', 0, 0);
        QVERIFY2(!gio.contains(AppId), qPrintable(gio));
        if (other.isEmpty())
            QVERIFY2(first.startsWith(QStringLiteral("No default")), qPrintable(gio));
        else
            QVERIFY2(first.endsWith(u": "_qs + other), qPrintable(gio));
    }

    void metadataIsValid() {
        requireTool("appstreamcli", "appstream");
        const Run r = run(QStringLiteral("appstreamcli"),
                          {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));

        const QHash<QString, QString> values = metainfo(metainfoFile());
        QVERIFY2(!values.contains(QStringLiteral("error")), qPrintable(values.value("error")));
        QCOMPARE(values.value(QStringLiteral("id")), AppId);
        QCOMPARE(values.value(QStringLiteral("name")), QStringLiteral("Mosaikon"));
        QCOMPARE(values.value(QStringLiteral("launchable")), AppId + QStringLiteral(".desktop"));
        QCOMPARE(values.value(QStringLiteral("release@version")), Version);
        QCOMPARE(values.value(QStringLiteral("content_rating@type")), QStringLiteral("oars-1.1"));
        QVERIFY(!values.value(QStringLiteral("summary")).isEmpty());
        QVERIFY(!values.value(QStringLiteral("project_license")).isEmpty());
        // The screenshot is the README's, as the project's site serves it.
        QVERIFY2(values.value(QStringLiteral("image")).endsWith(QStringLiteral("/docs/board.png")),
                 qPrintable(values.value(QStringLiteral("image"))));
        QVERIFY(QFile::exists(QStringLiteral(MOSAIKON_SOURCE_DIR "/docs/board.png")));
    }

    void iconAtEverySize_data() {
        QTest::addColumn<int>("size");
        for (int size : IconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void iconAtEverySize() {
        QFETCH(int, size);
        const QImage icon(installed(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // A board with rounded corners on a transparent ground, opaque where its buttons are.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(icon.pixel(size / 4, size / 4)), 255);
        // Drawn on whole pixels at every size, never smoothed: each pixel is transparent or
        // one of the glyphs' sixteen colours or the board's and buttons' own shades.
        static const QSet<QRgb> colours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                           0x800080, 0x008080, 0x808080, 0xc0c0c0, 0xff0000,
                                           0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff,
                                           0xffffff, 0x000040, 0xe0e0e0, 0xdfdfdf, 0x404040};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = icon.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                QVERIFY2(qAlpha(p) == 255 && colours.contains(p & 0xffffff),
                         qPrintable(QStringLiteral("%1 at %2, %3").arg(p, 8, 16).arg(x).arg(y)));
            }
    }

    void scalableIconIsAnSvgDrawing() {
        QFile f(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
        QVERIFY(!xml.attributes().value(QStringLiteral("viewBox")).isEmpty());
        // A drawing of outlines (the glyphs' polygons and circles), not a map of pixel runs.
        QHash<QString, int> shapes;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement)
                ++shapes[xml.name().toString()];
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(shapes.value(QStringLiteral("polygon")) > 0);
        QVERIFY(shapes.value(QStringLiteral("circle")) > 0);
        QVERIFY2(shapes.value(QStringLiteral("rect")) < 16,
                 qPrintable(QString::number(shapes.value(QStringLiteral("rect")))));
    }

    void manualPageFormatsWithoutWarnings() {
        requireTool("man", "man-db");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("man"),
                {QStringLiteral("--warnings"), QStringLiteral("-l"), manPage()});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));

        QVERIFY(text.contains(QStringLiteral("Mosaikon ") + Version));
        for (const char *part : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "SETTINGS", "ENVIRONMENT",
                                 "FILES", "EXIT STATUS", "[Config]", "[History]", "[Directories]",
                                 "[Board]", "~/.config/Kalmuswerk/mosaikon.ini", "XDG_CONFIG_HOME",
                                 "QT_SCALE_FACTOR", "QT_QPA_PLATFORM"})
            QVERIFY2(text.contains(QString::fromLatin1(part)), part);

        // Every option the program's help lists is on the page.
        const Run help = run(installed(QStringLiteral("bin/mosaikon")), {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QString options = help.out.section(QStringLiteral("Options:"), 1);
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(options);
        QVERIFY(it.hasNext());
        while (it.hasNext()) {
            const QString option = it.next().captured();
            QVERIFY2(text.contains(option), qPrintable(option));
        }
    }

    void debianPackageHoldsTheInstallAndItsFields() {
        requireTool("dpkg-shlibdeps", "dpkg-dev");
        const QString deb = package();
        QVERIFY(!deb.isEmpty());

        const Run fields = run(QStringLiteral("dpkg-deb"),
                               {QStringLiteral("--field"), deb, QStringLiteral("Package"),
                                QStringLiteral("Version"), QStringLiteral("Section"),
                                QStringLiteral("Maintainer"), QStringLiteral("Depends"),
                                QStringLiteral("Recommends"), QStringLiteral("Description")});
        QCOMPARE(fields.exitCode, 0);
        const auto field = [&](const QString &name) {
            const QRegularExpression re(QStringLiteral("^%1: (.*)$").arg(name),
                                        QRegularExpression::MultilineOption);
            return re.match(fields.out).captured(1);
        };
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("mosaikon"));
        QCOMPARE(field(QStringLiteral("Version")), Version);
        QCOMPARE(field(QStringLiteral("Section")), QStringLiteral("graphics"));
        // What opens folders and images with the desktop's programs.
        QVERIFY(field(QStringLiteral("Recommends")).contains(QStringLiteral("xdg-utils")));
        QVERIFY(field(QStringLiteral("Maintainer")).contains(u'<'));
        QVERIFY(!field(QStringLiteral("Description")).isEmpty());
        // Computed from the libraries the program links.
        const QString depends = field(QStringLiteral("Depends"));
        for (const char *lib : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "liblnk1", "libc6"})
            QVERIFY2(depends.contains(QString::fromLatin1(lib)), qPrintable(depends));

        const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
        QCOMPARE(contents.exitCode, 0);
        QStringList files;
        const QStringList lines = contents.out.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            if (!line.startsWith(u'd')) // folders
                files << line.section(QStringLiteral("./usr/"), 1);
        files.sort();
        QCOMPARE(files, listedFiles());
    }

    // Debian's own check of the package: no error, no warning, and the binary hardened as
    // Debian builds its packages (bound at load time, read-only relocations), unless it was
    // built without (the sanitizer build).
    void lintianAcceptsThePackage() {
        if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
            QSKIP("lintian is not installed (scripts/install-deps.sh installs it)");
        const QString deb = package();
        QVERIFY(!deb.isEmpty());
        const Run r = run(QStringLiteral("lintian"),
                          {QStringLiteral("--display-info"), QStringLiteral("--pedantic"),
                           QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            QVERIFY2(!line.startsWith(QStringLiteral("E:")) &&
                         !line.startsWith(QStringLiteral("W:")),
                     qPrintable(line));
            for (const char *tag :
                 {"hardening-no-bindnow", "hardening-no-relro", "hardening-no-pie"})
                QVERIFY2(!MOSAIKON_HARDENED || !line.contains(QLatin1String(tag)),
                         qPrintable(line));
        }
    }

    // make package twice gives the same bytes: every time stamp in the package is the
    // source's (the last commit's), not the time it was made.
    void packageIsTheSameByteForByte() {
        requireTool("dpkg-shlibdeps", "dpkg-dev");
        const QString first = package();
        QVERIFY(!first.isEmpty());
        const QTemporaryDir again;
        const QString second = packageInto(again.path());
        QVERIFY(!second.isEmpty());
        const QByteArray bytes = fileBytes(first);
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(bytes == fileBytes(second), "two runs gave different packages");

        const qint64 epoch = sourceDateEpoch();
        const QList<qint64> members = arMemberTimes(bytes);
        QCOMPARE(members.size(), qsizetype(3));
        for (const qint64 t : members)
            QCOMPARE(t, epoch);
        QProcessEnvironment utc = QProcessEnvironment::systemEnvironment();
        utc.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        const Run contents =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), first}, 120000, utc);
        QCOMPARE(contents.exitCode, 0);
        const QString stamp = QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc())
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const QStringList lines = contents.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(line.contains(stamp), qPrintable(line + QStringLiteral(", not ") + stamp));
    }

    // The release the package carries, told the same in the metadata, the changelog and the
    // manual page: one version and one date.
    void documentsAgreeOnTheRelease() {
        const QHash<QString, QString> values = metainfo(metainfoFile());
        QCOMPARE(values.value(QStringLiteral("release@version")), Version);
        const QDate date =
            QDate::fromString(values.value(QStringLiteral("release@date")), Qt::ISODate);
        QVERIFY(date.isValid());

        QVERIFY(
            sourceText("data/changelog").startsWith(QStringLiteral("mosaikon (%1) ").arg(Version)));
        QCOMPARE(changelogDate().date(), date);

        const QRegularExpression header(
            QStringLiteral("^\\.TH MOSAIKON 1 (\\S+) \"Mosaikon (\\S+)\""),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch th = header.match(sourceText("data/mosaikon.1"));
        QVERIFY(th.hasMatch());
        QCOMPARE(QDate::fromString(th.captured(1), Qt::ISODate), date);
        QCOMPARE(th.captured(2), Version);
    }

    // What the program does beyond the board is told where users look for it: the glyph
    // check and the contact sheet, from the menu and from the command line.
    void documentsDescribeCheckAndSheet_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("metadata") << QString::fromUtf8(fileBytes(metainfoFile()));
        QTest::newRow("changelog") << sourceText("data/changelog");
        QTest::newRow("manual page")
            << sourceText("data/mosaikon.1").replace(QStringLiteral("\\-"), QStringLiteral("-"));
    }

    void documentsDescribeCheckAndSheet() {
        QFETCH(QString, text);
        for (const char *part : {"Check glyphs", "--check", "Export sheet", "--sheet"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
