#include "common/ControlEscapes.h"

namespace {

// The length of the valid UTF-8 sequence at the start of s, 0 when there is none. Overlong
// forms, surrogates and code points above U+10FFFF are not valid.
qsizetype utf8Length(QByteArrayView s) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    qsizetype n = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (s.size() < n || byte(1) < low || byte(1) > high)
        return 0;
    for (qsizetype i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return n;
}

void appendHex(QByteArray &out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out.append("\\x").append(digits[byte >> 4]).append(digits[byte & 0xf]);
}

} // namespace

QByteArray escapedControls(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            switch (c) {
            case '\\':
                out.append("\\\\");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    appendHex(out, c);
                else
                    out.append(char(c));
            }
            ++i;
            continue;
        }
        const qsizetype n = utf8Length(bytes.sliced(i));
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = n == 2 && c == 0xc2 && static_cast<unsigned char>(bytes[i + 1]) <= 0x9f;
        if (n == 0 || c1) {
            const qsizetype end = n == 0 ? i + 1 : i + n;
            for (; i < end; ++i)
                appendHex(out, static_cast<unsigned char>(bytes[i]));
            continue;
        }
        out.append(bytes.sliced(i, n));
        i += n;
    }
    return out;
}
