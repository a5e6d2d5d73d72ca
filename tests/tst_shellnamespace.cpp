#include "shell/ShellNamespace.h"

#include "support/ModalWatcher.h"
#include "support/TempShellRoots.h"
#include "support/WaitForChildren.h"

#include "shell/SystemShellRoots.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// A namespace over a temporary folder tree:
//   docs/        Beta  alpha  Gamma  .hidden  note.txt  Note.txt
//   desk/        Projekte
//   net/share/   place/target.lnk
class TestShellNamespace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void shouldHaveDefaultValues();
    void rootsAndTheirChildren_data();
    void rootsAndTheirChildren();
    void objectTypes_data();
    void objectTypes();
    void findWalksDownFromEachRoot_data();
    void findWalksDownFromEachRoot();
    void refreshKeepsNodesAndSeesChanges();
    void renameInPlace();
    void renameRefused_data();
    void renameRefused();
    void mountTableParsing();
    void mountClassification_data();
    void mountClassification();
    void gvfsShareIsOnTheNetworkWithoutReadingIt();
    void unreadableAndLoopingFoldersShowWhatCanBeRead();

private:
    std::unique_ptr<TempShellRoots> roots();
    QStringList childNames(ShellNamespace &model, const QModelIndex &parent);

    std::unique_ptr<QTemporaryDir> tmp;
    QString docs, desk, net;
};

void TestShellNamespace::init() {
    tmp = std::make_unique<QTemporaryDir>();
    docs = tmp->filePath(QStringLiteral("docs"));
    desk = tmp->filePath(QStringLiteral("desk"));
    net = tmp->filePath(QStringLiteral("net/share"));
    for (const char *sub : {"Beta", "alpha", "Gamma", ".hidden"})
        QVERIFY(QDir().mkpath(docs + u'/' + QLatin1String(sub)));
    for (const char *name : {"/note.txt", "/Note.txt"}) {
        QFile note(docs + QLatin1String(name));
        QVERIFY(note.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(desk + QStringLiteral("/Projekte")));
    QVERIFY(QDir().mkpath(net + QStringLiteral("/place")));
}

std::unique_ptr<TempShellRoots> TestShellNamespace::roots() {
    auto r = std::make_unique<TempShellRoots>();
    r->documents = docs;
    r->desktop = desk;
    r->volumeList = {tmp->path()};
    r->networkList = {net};
    return r;
}

QStringList TestShellNamespace::childNames(ShellNamespace &model, const QModelIndex &parent) {
    if (!waitForChildren(model, parent))
        return {QStringLiteral("<still being read>")};
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

void TestShellNamespace::shouldHaveDefaultValues() {
    ShellNamespace model;
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.objectTypes(), ShellNamespace::ObjectTypes(ShellNamespace::Folders));
    const QModelIndex top = model.rootIndex();
    QCOMPARE(model.path(top), QStringLiteral("Desktop"));
    QVERIFY(!model.isFileSystem(top));
}

void TestShellNamespace::rootsAndTheirChildren_data() {
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("topName");
    QTest::addColumn<bool>("fileSystem");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("desktop") << int(ShellNamespace::Root::Desktop) << "Desktop" << false
                             << QStringList{"Eigene Dateien", "Arbeitsplatz", "Netzwerk",
                                            "Projekte"};
    QTest::newRow("personal") << int(ShellNamespace::Root::Personal) << "Eigene Dateien" << true
                              << QStringList{"alpha", "Beta", "Gamma"};
    QTest::newRow("computer") << int(ShellNamespace::Root::MyComputer) << "Arbeitsplatz" << false
                              << QStringList{"<tmp>"};
    QTest::newRow("network") << int(ShellNamespace::Root::Network) << "Netzwerk" << false
                             << QStringList{"<net>"};
}

void TestShellNamespace::rootsAndTheirChildren() {
    QFETCH(int, root);
    QFETCH(QString, topName);
    QFETCH(bool, fileSystem);
    QFETCH(QStringList, children);
    children.replaceInStrings(QStringLiteral("<tmp>"), tmp->path());
    children.replaceInStrings(QStringLiteral("<net>"), net);

    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root(root), {}, ShellNamespace::Folders);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex top = model.rootIndex();
    QCOMPARE(top.data().toString(), topName);
    QCOMPARE(model.isFileSystem(top), fileSystem);
    QCOMPARE(model.path(top), fileSystem ? docs : topName);
    QCOMPARE(childNames(model, top), children);
}

void TestShellNamespace::objectTypes_data() {
    QTest::addColumn<int>("types");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("folders") << int(ShellNamespace::Folders)
                             << QStringList{"alpha", "Beta", "Gamma"};
    QTest::newRow("hidden folders") << int(ShellNamespace::Folders | ShellNamespace::Hidden)
                                    << QStringList{".hidden", "alpha", "Beta", "Gamma"};
    // Names that differ only in letter case: capitals first, whatever order they are read in.
    QTest::newRow("folders and files")
        << int(ShellNamespace::Folders | ShellNamespace::NonFolders)
        << QStringList{"alpha", "Beta", "Gamma", "Note.txt", "note.txt"};
}

void TestShellNamespace::objectTypes() {
    QFETCH(int, types);
    QFETCH(QStringList, children);
    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root::Path, docs, ShellNamespace::ObjectTypes(types));
    QCOMPARE(childNames(model, model.rootIndex()), children);
}

void TestShellNamespace::findWalksDownFromEachRoot_data() {
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("chain"); // display names from the top down; empty: not found
    const int desktop = int(ShellNamespace::Root::Desktop);
    const int personal = int(ShellNamespace::Root::Personal);
    const int computer = int(ShellNamespace::Root::MyComputer);
    const int network = int(ShellNamespace::Root::Network);
    QTest::newRow("desktop: documents")
        << desktop << "<docs>/Beta" << QStringList{"Desktop", "Eigene Dateien", "Beta"};
    QTest::newRow("desktop: desktop folder")
        << desktop << "<desk>/Projekte" << QStringList{"Desktop", "Projekte"};
    QTest::newRow("desktop: network")
        << desktop << "<net>/place" << QStringList{"Desktop", "Netzwerk", "<net>", "place"};
    QTest::newRow("desktop: elsewhere")
        << desktop << "<tmp>/desk" << QStringList{"Desktop", "Arbeitsplatz", "<tmp>", "desk"};
    QTest::newRow("computer: innermost volume")
        << computer << "<tmp>/docs/alpha/" << QStringList{"Arbeitsplatz", "<tmp>", "docs", "alpha"};
    QTest::newRow("personal: itself") << personal << "<docs>" << QStringList{"Eigene Dateien"};
    QTest::newRow("personal: above the root") << personal << "<tmp>" << QStringList{};
    QTest::newRow("personal: hidden, not listed") << personal << "<docs>/.hidden" << QStringList{};
    QTest::newRow("network: outside") << network << "<docs>" << QStringList{};
    QTest::newRow("relative") << computer << "docs" << QStringList{};
}

void TestShellNamespace::findWalksDownFromEachRoot() {
    QFETCH(int, root);
    QFETCH(QString, path);
    QFETCH(QStringList, chain);
    auto expand = [&](QString s) {
        return s.replace(QStringLiteral("<docs>"), docs)
            .replace(QStringLiteral("<desk>"), desk)
            .replace(QStringLiteral("<net>"), net)
            .replace(QStringLiteral("<tmp>"), tmp->path());
    };
    path = expand(path);
    for (QString &step : chain)
        step = expand(step);

    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root(root), {}, ShellNamespace::Folders);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex found = model.find(path);
    QStringList names;
    for (QModelIndex i = found; i.isValid(); i = i.parent())
        names.prepend(i.data().toString());
    QCOMPARE(names, chain);
    if (found.isValid())
        QCOMPARE(model.path(found), QDir::cleanPath(path));
}

void TestShellNamespace::refreshKeepsNodesAndSeesChanges() {
    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root::Personal, {}, ShellNamespace::Folders);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QPersistentModelIndex beta = model.find(docs + QStringLiteral("/Beta"));
    QVERIFY(beta.isValid());
    const QModelIndex top = model.rootIndex();
    QVERIFY(waitForChildren(model, top));

    QVERIFY(QDir().mkpath(docs + QStringLiteral("/Delta")));
    QVERIFY(QDir(docs + QStringLiteral("/alpha")).removeRecursively());
    QCOMPARE(childNames(model, top), (QStringList{"alpha", "Beta", "Gamma"}));
    model.refresh(top);
    QCOMPARE(childNames(model, top), (QStringList{"Beta", "Delta", "Gamma"}));
    QVERIFY(beta.isValid());
    QCOMPARE(model.path(beta), docs + QStringLiteral("/Beta"));
}

void TestShellNamespace::renameInPlace() {
    QVERIFY(QDir().mkpath(docs + QStringLiteral("/alpha/inner")));
    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root::Personal, {}, ShellNamespace::Folders);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QPersistentModelIndex inner = model.find(docs + QStringLiteral("/alpha/inner"));
    const QPersistentModelIndex alpha = inner.parent();
    QVERIFY(!(model.flags(model.rootIndex()) & Qt::ItemIsEditable));
    QVERIFY(model.flags(alpha) & Qt::ItemIsEditable);

    QVERIFY(model.setData(alpha, QStringLiteral("zeta")));
    QVERIFY(QFileInfo(docs + QStringLiteral("/zeta/inner")).isDir());
    QCOMPARE(childNames(model, model.rootIndex()), (QStringList{"Beta", "Gamma", "zeta"}));
    QCOMPARE(model.path(alpha), docs + QStringLiteral("/zeta"));
    QCOMPARE(model.path(inner), docs + QStringLiteral("/zeta/inner"));
}

void TestShellNamespace::renameRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("existing folder") << "Beta";
    QTest::newRow("existing file") << "note.txt";
    QTest::newRow("another folder's place") << "../elsewhere";
    QTest::newRow("empty") << "";
}

void TestShellNamespace::renameRefused() {
    QFETCH(QString, name);
    ShellNamespace model;
    model.setRoots(roots());
    model.reset(ShellNamespace::Root::Personal, {}, ShellNamespace::Folders);
    const QModelIndex alpha = model.find(docs + QStringLiteral("/alpha"));
    // Refused from inside an item editor: reported once the editor has closed.
    ModalWatcher watcher;
    QVERIFY(!model.setData(alpha, name));
    QVERIFY(watcher.seen().isEmpty());
    QTRY_COMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).text,
             QStringLiteral("Umbenennen nach %1 ist fehlgeschlagen.").arg(name));
    QCOMPARE(alpha.data().toString(), QStringLiteral("alpha"));
    QVERIFY(QFileInfo(docs + QStringLiteral("/alpha")).isDir());
    QVERIFY(QFileInfo(docs + QStringLiteral("/Beta")).isDir());
    QCOMPARE(model.path(alpha), docs + QStringLiteral("/alpha"));
}

void TestShellNamespace::mountTableParsing() {
    const QByteArray table = "22 1 0:21 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "23 22 0:5 / /proc rw - proc proc rw\n"
                             "24 22 0:22 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                             "25 22 0:23 / /mnt/my\\040data rw - ext4 /dev/sdb1 rw\n"
                             "26 22 0:24 / /mnt/share rw shared:5 master:2 - cifs //srv/share rw\n"
                             "27 22 0:25 / /home/u/remote rw - fuse.sshfs u@host: rw\n"
                             "28 22 0:26 / /run/media/u/STICK rw - vfat /dev/sdc1 rw\n"
                             "broken line\n";
    const QList<SystemShellRoots::Mount> mounts = SystemShellRoots::parseMountInfo(table);
    QStringList volumes, network;
    for (const auto &m : mounts) {
        if (!SystemShellRoots::isPseudo(m))
            volumes << m.path;
        if (SystemShellRoots::isNetwork(m))
            network << m.path;
    }
    QCOMPARE(volumes, (QStringList{"/", "/mnt/my data", "/mnt/share", "/home/u/remote",
                                   "/run/media/u/STICK"}));
    QCOMPARE(network, (QStringList{"/mnt/share", "/home/u/remote"}));
}

void TestShellNamespace::mountClassification_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("network");
    QTest::newRow("disk") << "ext4"
                          << "/home" << true << false;
    QTest::newRow("stick") << "vfat"
                           << "/run/media/u/STICK" << true << false;
    // A container's root is an overlay, and still the computer's first volume.
    QTest::newRow("overlay root") << "overlay"
                                  << "/" << true << false;
    QTest::newRow("overlay of a container")
        << "overlay"
        << "/var/lib/docker/overlay2/a/merged" << false << false;
    QTest::newRow("proc") << "proc"
                          << "/proc" << false << false;
    QTest::newRow("tmpfs") << "tmpfs"
                           << "/tmp" << false << false;
    QTest::newRow("plain fuse") << "fuse"
                                << "/mnt/fuse" << false << false;
    QTest::newRow("snap image") << "squashfs"
                                << "/snap/core/1" << false << false;
    QTest::newRow("document portal") << "fuse.portal"
                                     << "/run/user/1000/doc" << false << false;
    QTest::newRow("gvfs fuse") << "fuse.gvfsd-fuse"
                               << "/run/user/1000/gvfs" << false << false;
    QTest::newRow("cifs") << "cifs"
                          << "/mnt/share" << true << true;
    QTest::newRow("nfs4") << "nfs4"
                          << "/net/srv" << true << true;
    QTest::newRow("9p") << "9p"
                        << "/mnt/host" << true << true;
    QTest::newRow("sshfs") << "fuse.sshfs"
                           << "/home/u/remote" << true << true;
    QTest::newRow("davfs") << "davfs"
                           << "/mnt/dav" << true << true;
    QTest::newRow("davfs2 over fuse") << "fuse.davfs2"
                                      << "/mnt/dav2" << true << true;
}

void TestShellNamespace::mountClassification() {
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(bool, volume);
    QFETCH(bool, network);
    const SystemShellRoots::Mount m{path, type};
    QCOMPARE(!SystemShellRoots::isPseudo(m), volume);
    QCOMPARE(SystemShellRoots::isNetwork(m), network);
}

void TestShellNamespace::gvfsShareIsOnTheNetworkWithoutReadingIt() {
    // The session's gvfs folder is not even there: the answer comes from the path alone,
    // so a share that does not answer cannot hold up the chooser's start.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QVERIFY(!runtime.isEmpty());
    QVERIFY(!QFileInfo::exists(runtime + QStringLiteral("/gvfs")));
    ShellNamespace model;
    QVERIFY(model.onNetworkMount(runtime +
                                 QStringLiteral("/gvfs/smb-share:server=srv,share=icons/set1")));
    QVERIFY(!model.onNetworkMount(runtime + QStringLiteral("/other")));
}

void TestShellNamespace::unreadableAndLoopingFoldersShowWhatCanBeRead() {
    // A link that points at its own folder, a link that points nowhere, a name that is not
    // valid UTF-8 and a very long one.
    QVERIFY(QFile::link(docs, docs + QStringLiteral("/Beta/loop")));
    QVERIFY(QFile::link(docs + QStringLiteral("/nowhere"), docs + QStringLiteral("/dangling")));
    const QByteArray odd = QFile::encodeName(docs) + "/bad\xff\xfe";
    QVERIFY(QDir().mkdir(QFile::decodeName(odd)) || ::mkdir(odd.constData(), 0755) == 0);
    QVERIFY(QDir().mkdir(docs + u'/' + QString(255, u'x')));

    ShellNamespace model;
    // No model tester here: it would follow the loop for ever.
    model.setRoots(roots());
    model.reset(ShellNamespace::Root::Personal, {}, ShellNamespace::Folders);
    const QStringList names = childNames(model, model.rootIndex());
    QCOMPARE(names.size(), 5);
    QVERIFY(names.contains(QString(255, u'x')));
    QVERIFY(!names.contains(QStringLiteral("dangling")));

    // Deep down the loop every step is still a folder that can be read.
    QString deep = docs + QStringLiteral("/Beta");
    for (int i = 0; i < 20; ++i)
        deep += QStringLiteral("/loop/Beta");
    QVERIFY(model.find(deep).isValid());

    for (int row = 0; row < model.rowCount(model.rootIndex()); ++row)
        childNames(model, model.index(row, 0, model.rootIndex()));
}

QTEST_MAIN(TestShellNamespace)
#include "tst_shellnamespace.moc"
