#pragma once

#include <QtGlobal>

// A 32-bit tag that carries two 16-bit numbers: high in bits 16-31, low in bits 0-15.
constexpr qint32 JoinWords(quint16 high, quint16 low) {
    return qint32((quint32(high) << 16) | quint32(low));
}

constexpr quint16 HiWordOf(qint32 v) {
    return quint16(quint32(v) >> 16);
}

constexpr quint16 LoWordOf(qint32 v) {
    return quint16(quint32(v) & 0xFFFFu);
}
