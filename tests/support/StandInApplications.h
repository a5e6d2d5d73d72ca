#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A desktop's application database of the test's own while it lives: the data and
// configuration folders of the environment point at a folder that holds only the desktop
// entries added here, each starting a script that records the words it was started with.
class StandInApplications {
public:
    StandInApplications();
    ~StandInApplications();
    StandInApplications(const StandInApplications &) = delete;
    StandInApplications &operator=(const StandInApplications &) = delete;

    // Adds an application that opens files of the types: the entry id.desktop, named name,
    // whose Exec line is its script followed by arguments ("%f" unless given). extraLines go
    // into the entry as they are.
    void add(const QString &id, const QString &name, const QStringList &types,
             const QString &arguments = QStringLiteral("%f"), const QStringList &extraLines = {});
    // Adds an entry as it is, with its own Exec line.
    void addEntry(const QString &id, const QByteArray &text);
    // Makes an application the default for a type, as an administrator's mimeapps.list does.
    void setDefault(const QString &type, const QString &id);
    // The script that the entry of id starts, and what it was started with: one line for
    // each word of each start, oldest first.
    QString script(const QString &id) const;
    QList<QByteArray> started(const QString &id) const;

private:
    QTemporaryDir dir;
    QHash<QByteArray, QByteArray> saved; // the environment's values before
    QStringList defaults;
};
