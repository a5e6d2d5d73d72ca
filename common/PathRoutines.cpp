#include "common/PathRoutines.h"

QString RemoveExtension(const QString &name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString MakeFileName(const QString &dir, const QString &name, const QString &ext) {
    QString e = ext;
    if (e.startsWith(u'.'))
        e.remove(0, 1);
    QString n = name;
    if (!n.contains(u'.') && !e.isEmpty())
        n += u'.' + e;
    if (n.contains(DirDelimiter) || dir.isEmpty())
        return n;
    return dir.endsWith(DirDelimiter) ? dir + n : dir + DirDelimiter + n;
}

QString AddDirDelimiter(const QString &dir) {
    if (dir.isEmpty() || dir.endsWith(DirDelimiter))
        return dir;
    return dir + DirDelimiter;
}

QString parentFolderOf(const QString &dir) {
    if (dir == QString(DirDelimiter))
        return dir;
    QString s = dir;
    if (s.endsWith(DirDelimiter))
        s.chop(1);
    const qsizetype last = s.lastIndexOf(DirDelimiter);
    return last < 0 ? QString() : s.left(last + 1);
}
