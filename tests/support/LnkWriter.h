#pragma once

#include <QByteArray>
#include <QString>

// Writes shell-link (shortcut) files for fixtures, in the binary layout of Windows'
// shortcut files: a 76-byte header, a link-info block holding the target's local path
// and/or its network share, and the terminal block. Texts are stored in the ANSI code
// page, Latin-1 here.
namespace LnkWriter {

struct Target {
    QString localBasePath; // 'C:\WINDOWS\system.ini'; empty for none
    QString netName;       // '\\FILSRV01\ISO'; empty for none
    QString deviceName;    // the drive the share is mapped to, 'Z:'; empty for none
    QString pathSuffix;    // the rest of the path behind the share or the local path
};

QByteArray encode(const Target &target);

// A link to a file on a network share (its network path is share + '\' + rest), mapped
// to a drive as well, so that the link holds a local path beside the network one.
QByteArray networkLink(const QString &share, const QString &rest);
// A link to a local file.
QByteArray localLink(const QString &path);

} // namespace LnkWriter
