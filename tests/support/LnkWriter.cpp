#include "support/LnkWriter.h"

#include "support/LittleEndian.h"

namespace {

// Header flags: the link carries a link-info block.
constexpr quint32 HasLinkInfo = 0x2;
constexpr quint32 FileAttributeArchive = 0x20;
constexpr quint32 ShowNormal = 1;
// Link-info flags: which of the two locations the block holds.
constexpr quint32 VolumeIdAndLocalBasePath = 0x1;
constexpr quint32 CommonNetworkRelativeLink = 0x2;
// Network-link flags and the provider type of a Windows file share.
constexpr quint32 ValidDevice = 0x1;
constexpr quint32 ValidNetType = 0x2;
constexpr quint32 NetLanman = 0x00020000;
constexpr quint32 DriveFixed = 3;

constexpr quint32 LinkInfoHeaderSize = 0x1C;
constexpr quint32 VolumeIdHeaderSize = 0x10;
constexpr quint32 NetworkLinkHeaderSize = 0x14;

using LittleEndian::put16;
using LittleEndian::put32;

QByteArray ansi(const QString &text) {
    return text.toLatin1() + '\0';
}

QByteArray header() {
    QByteArray out;
    put32(out, 0x4C);
    // The class identifier 00021401-0000-0000-C000-000000000046, stored as a GUID.
    out.append("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    put32(out, HasLinkInfo);
    put32(out, FileAttributeArchive);
    out.append(QByteArray(3 * 8, '\0')); // creation, access and write times
    put32(out, 0);                       // target size
    put32(out, 0);                       // icon index
    put32(out, ShowNormal);
    put16(out, 0); // hot key
    out.append(QByteArray(2 + 4 + 4, '\0'));
    return out;
}

QByteArray volumeId() {
    QByteArray out;
    const QByteArray label = ansi(QString());
    put32(out, VolumeIdHeaderSize + quint32(label.size()));
    put32(out, DriveFixed);
    put32(out, 0x1234ABCD); // serial number
    put32(out, VolumeIdHeaderSize);
    return out + label;
}

QByteArray networkLinkBlock(const QString &netName, const QString &deviceName) {
    const QByteArray net = ansi(netName);
    const QByteArray device = deviceName.isEmpty() ? QByteArray() : ansi(deviceName);
    QByteArray out;
    put32(out, NetworkLinkHeaderSize + quint32(net.size() + device.size()));
    put32(out, ValidNetType | (device.isEmpty() ? 0 : ValidDevice));
    put32(out, NetworkLinkHeaderSize);
    put32(out, device.isEmpty() ? 0 : NetworkLinkHeaderSize + quint32(net.size()));
    put32(out, NetLanman);
    return out + net + device;
}

QByteArray linkInfo(const LnkWriter::Target &t) {
    const bool local = !t.localBasePath.isEmpty();
    const bool network = !t.netName.isEmpty();
    const QByteArray volume = local ? volumeId() : QByteArray();
    const QByteArray base = local ? ansi(t.localBasePath) : QByteArray();
    const QByteArray share = network ? networkLinkBlock(t.netName, t.deviceName) : QByteArray();
    const QByteArray suffix = ansi(t.pathSuffix);

    // The blocks follow the header in this order; each offset counts from the block's start.
    const quint32 volumeAt = LinkInfoHeaderSize;
    const quint32 baseAt = volumeAt + quint32(volume.size());
    const quint32 shareAt = baseAt + quint32(base.size());
    const quint32 suffixAt = shareAt + quint32(share.size());
    const quint32 size = suffixAt + quint32(suffix.size());

    QByteArray out;
    put32(out, size);
    put32(out, LinkInfoHeaderSize);
    put32(out, (local ? VolumeIdAndLocalBasePath : 0) | (network ? CommonNetworkRelativeLink : 0));
    put32(out, local ? volumeAt : 0);
    put32(out, local ? baseAt : 0);
    put32(out, network ? shareAt : 0);
    put32(out, suffixAt);
    return out + volume + base + share + suffix;
}

} // namespace

namespace LnkWriter {

QByteArray encode(const Target &target) {
    QByteArray out = header() + linkInfo(target);
    put32(out, 0); // the terminal block: no extra data
    return out;
}

QByteArray networkLink(const QString &share, const QString &rest) {
    return encode({QStringLiteral("Z:\\"), share, QStringLiteral("Z:"), rest});
}

QByteArray localLink(const QString &path) {
    return encode({path, QString(), QString(), QString()});
}

} // namespace LnkWriter
