// The fuzz targets' seeds and every input a fuzz run ever found (fuzz/<target>/found),
// run through the targets' own functions: each input is handled as the program must.
#include "fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <QTest>

using FuzzTarget = QString (*)(QByteArrayView);
Q_DECLARE_METATYPE(FuzzTarget)

class TestFuzzInputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inputIsHandled_data() {
        QTest::addColumn<FuzzTarget>("target");
        QTest::addColumn<QString>("file");
        const struct {
            const char *name;
            FuzzTarget function;
        } targets[] = {{"bitmap", FuzzTargets::bitmap},
                       {"inifile", FuzzTargets::iniFile},
                       {"shelllink", FuzzTargets::shellLink}};
        for (const auto &t : targets)
            for (const char *kind : {"seeds", "found"}) {
                const QDir dir(QStringLiteral(MOSAIKON_FUZZ_INPUTS "/%1/%2")
                                   .arg(QLatin1String(t.name), QLatin1String(kind)));
                const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
                for (const QString &f : files)
                    QTest::addRow("%s/%s/%s", t.name, kind, qPrintable(f))
                        << t.function << dir.filePath(f);
            }
    }

    void inputIsHandled() {
        QFETCH(FuzzTarget, target);
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray input = f.readAll();
        const QString fault = target(input);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestFuzzInputs)
#include "tst_fuzzinputs.moc"
