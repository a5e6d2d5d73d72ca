#pragma once

#include "shell/ShellRoots.h"

#include <QString>
#include <QStringList>

// Roots of the shell namespace made of folders a test chooses, in place of the session's
// desktop, documents folder and mount table.
class TempShellRoots : public ShellRoots {
public:
    QString documents;
    QString desktop;
    QStringList volumeList{QStringLiteral("/")};
    QStringList networkList;

    QString documentsFolder() const override { return documents; }
    QString desktopFolder() const override { return desktop; }
    QStringList volumes() const override { return volumeList; }
    QStringList networkMounts() const override { return networkList; }
};
