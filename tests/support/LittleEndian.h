#pragma once

#include <QByteArray>
#include <QtEndian>

// Appends integers in the byte order of the Windows file formats the fixtures are made in.
namespace LittleEndian {

inline void put16(QByteArray &out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void put32(QByteArray &out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace LittleEndian
