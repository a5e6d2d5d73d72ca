// "Open containing folder": the desktop's file manager is asked, on the session bus, to show
// the file selected; without one there, the folder goes to the desktop's program for folders,
// and never to this program, nor does a file opened from the chooser. Runs on a private session bus
// (dbus-run-session), where the test's stand-in file manager takes the file manager's name when a
// test asks for it.
#include "shell/OpenWithApplication.h"
#include "shell/ShowInFileManager.h"
#include "support/FakeOpener.h"
#include "support/ModalWatcher.h"
#include "support/StandInApplications.h"
#include "support/TestMain.h"
#include "support/TextFiles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

const QString Service = QStringLiteral("org.freedesktop.FileManager1");
const QString ObjectPath = QStringLiteral("/org/freedesktop/FileManager1");

// Stands in for a file manager: notes what it is asked to show, or refuses it.
class StandInFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    bool refuses = false;
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId) {
        Q_UNUSED(startupId);
        if (refuses) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show it"));
            return;
        }
        shown << uris;
    }
};

// The stand-in on a connection of its own, under the file manager's name while it lives.
class OnTheBus {
public:
    explicit OnTheBus(StandInFileManager *manager)
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fm"))) {
        registered = bus.isConnected() &&
                     bus.registerObject(ObjectPath, manager, QDBusConnection::ExportAllSlots) &&
                     bus.registerService(Service);
    }
    ~OnTheBus() {
        bus.unregisterService(Service);
        bus.unregisterObject(ObjectPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fm"));
    }
    OnTheBus(const OnTheBus &) = delete;
    OnTheBus &operator=(const OnTheBus &) = delete;
    bool registered = false;

private:
    QDBusConnection bus;
};

} // namespace

class TestShowInFileManager : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString glyph;

private Q_SLOTS:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: the test runs under dbus-run-session (Debian's dbus-daemon)");
        // The program's own entry, as an installed program's is known.
        QGuiApplication::setDesktopFileName(QStringLiteral("de.kalmuswerk.Mosaikon"));
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        glyph = dir->filePath(QStringLiteral("save 1.bmp"));
        QVERIFY(writeBytes(glyph, "BM"));
    }

    // The file manager gets the file's URI, its bytes percent-encoded as the file system
    // holds them, and nothing else is opened.
    void fileManagerShowsTheFile_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain") << QByteArray("save.bmp");
        QTest::newRow("blank and percent") << QByteArray("save 100%.bmp");
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.bmp");
    }
    void fileManagerShowsTheFile() {
        QFETCH(QByteArray, name);
        const QByteArray raw = QFile::encodeName(dir->path()) + '/' + name;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            QSKIP(qPrintable(u"The file system refuses the name: "_qs +
                             QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        StandInFileManager manager;
        const OnTheBus on(&manager);
        QVERIFY(on.registered);
        const FakeOpener opener;
        ModalWatcher watcher;
        QObject owner;
        showInFileManager(QFile::decodeName(raw), &owner, raw);
        QTRY_COMPARE(manager.shown.size(), 1);
        QCOMPARE(manager.shown.first(),
                 QStringList{"file://" + QString::fromLatin1(raw.toPercentEncoding("/"))});
        QTRY_VERIFY(owner.children().isEmpty());
        QCOMPARE(opener.opened(), QStringList());
        QVERIFY(watcher.seen().isEmpty());
    }

    // Where no file manager answers, the folder is opened by the desktop's opener.
    void withoutAFileManagerTheFolderIsOpened_data() {
        QTest::addColumn<QString>("bus"); // "none", "no file manager", "refused"
        QTest::newRow("no session bus") << "none";
        QTest::newRow("no file manager on the bus") << "no file manager";
        QTest::newRow("the file manager refuses") << "refused";
    }
    void withoutAFileManagerTheFolderIsOpened() {
        QFETCH(QString, bus);
        StandInFileManager manager;
        manager.refuses = true;
        std::unique_ptr<OnTheBus> on;
        if (bus == u"refused") {
            on = std::make_unique<OnTheBus>(&manager);
            QVERIFY(on->registered);
        }
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (bus == u"none") {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
        }
        const StandInApplications apps;
        const FakeOpener opener;
        ModalWatcher watcher;
        QObject owner;
        showInFileManager(glyph, &owner);
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtime);
        QTRY_COMPARE(opener.opened(), QStringList{dir->path()});
        QVERIFY(manager.shown.isEmpty());
        QVERIFY(watcher.seen().isEmpty());
    }

    // A desktop whose program for folders is this one: the folder goes to the next program
    // it has for them, or, with none, the box says there is none. Never to this program.
    void neverOpensItself_data() {
        QTest::addColumn<bool>("another");
        QTest::newRow("another program for folders") << true;
        QTest::newRow("none other") << false;
    }
    void neverOpensItself() {
        QFETCH(bool, another);
        StandInApplications apps;
        apps.add(QStringLiteral("de.kalmuswerk.Mosaikon"), QStringLiteral("Mosaikon"),
                 {QStringLiteral("inode/directory")});
        if (another)
            apps.add(QStringLiteral("files"), QStringLiteral("Files"),
                     {QStringLiteral("inode/directory")}, QStringLiteral("--select %U"));
        apps.setDefault(QStringLiteral("inode/directory"),
                        QStringLiteral("de.kalmuswerk.Mosaikon"));
        const FakeOpener opener;
        ModalWatcher watcher;
        QObject owner;
        showInFileManager(glyph, &owner);
        if (another) {
            QTRY_COMPARE(
                apps.started(QStringLiteral("files")),
                (QList<QByteArray>{"--select", QUrl::fromLocalFile(dir->path()).toEncoded()}));
            QVERIFY(watcher.seen().isEmpty());
        } else {
            QTRY_COMPARE(watcher.seen().size(), 1);
            QCOMPARE(watcher.seen().first().text,
                     dir->path() + QStringLiteral(" kann nicht geöffnet werden. Für den "
                                                  "Dateityp inode/directory ist kein Programm "
                                                  "eingerichtet."));
            QCOMPARE(watcher.seen().first().icon, int(QMessageBox::Critical));
        }
        QTRY_VERIFY(owner.children().isEmpty());
        QCOMPARE(apps.started(QStringLiteral("de.kalmuswerk.Mosaikon")), QList<QByteArray>());
        QCOMPARE(opener.opened(), QStringList());
    }

    // So is a file opened from the chooser's list: a BMP file whose program is this one
    // goes to the next program the desktop has for BMP files.
    void fileNeverOpensItself() {
        StandInApplications apps;
        const QStringList bmp{QStringLiteral("image/bmp")};
        apps.add(QStringLiteral("de.kalmuswerk.Mosaikon"), QStringLiteral("Mosaikon"), bmp);
        apps.add(QStringLiteral("viewer"), QStringLiteral("Viewer"), bmp);
        apps.setDefault(QStringLiteral("image/bmp"), QStringLiteral("de.kalmuswerk.Mosaikon"));
        const FakeOpener opener;
        ModalWatcher watcher;
        QObject owner;
        openElsewhere(glyph, &owner);
        QTRY_COMPARE(apps.started(QStringLiteral("viewer")),
                     QList<QByteArray>{QFile::encodeName(glyph)});
        QCOMPARE(apps.started(QStringLiteral("de.kalmuswerk.Mosaikon")), QList<QByteArray>());
        QCOMPARE(opener.opened(), QStringList());
        QVERIFY(watcher.seen().isEmpty());
    }
};

MOSAIKON_TEST_MAIN(TestShowInFileManager)
#include "tst_showinfilemanager.moc"
