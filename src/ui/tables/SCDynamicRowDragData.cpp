/*
 * Packs the keys of dragged rows into bytes under the program's own MIME type and reads them back.
 * Writer and reader share one field order (magic, token, group flag, count, keys) and one stream
 * version, so a change to either side needs the same change in the other. Reading gives whole data
 * or nothing.
 */
#include "ui/tables/SCDynamicRowDragData.h"

#include "core/kernel/SVFourCharCode.h"
#include "platform/display/SCClipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {

// The first field of the bytes, so that other bytes under the type are not taken for rows.
constexpr quint32 kMagic = 0x53524f57;
// No drag carries more rows than a table holds; a larger count is broken data.
constexpr quint32 kMostKeys = 1u << 20;

} // namespace

const QString& SCDynamicRowDragData::MimeType()
{
    static const QString type = SCClipboard::ToMimeType(SVFourCharCode(kType));
    return type;
}

QByteArray SCDynamicRowDragData::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kMagic << quint64(token) << quint8(withGroup ? 1 : 0) << quint32(keys.size());
    for (const std::string& key : keys)
        stream << QByteArray::fromStdString(key);
    return bytes;
}

std::optional<SCDynamicRowDragData> SCDynamicRowDragData::FromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint64 token = 0;
    quint8 group = 0;
    quint32 count = 0;
    stream >> magic >> token >> group >> count;
    // Bytes that end inside the header set the stream's status and are refused here. A count of 0
    // is refused too, so data that was read has at least one key.
    if (stream.status() != QDataStream::Ok || magic != kMagic || group > 1 || count == 0 || count > kMostKeys)
        return std::nullopt;
    SCDynamicRowDragData data;
    data.token = token;
    data.withGroup = group == 1;
    for (quint32 index = 0; index < count; ++index) {
        QByteArray key;
        stream >> key;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        data.keys.push_back(key.toStdString());
    }
    // Bytes left over after the last key make the whole block invalid.
    if (!stream.atEnd())
        return std::nullopt;
    return data;
}

std::optional<SCDynamicRowDragData> SCDynamicRowDragData::Read(const QMimeData* data)
{
    if (!data || !data->hasFormat(MimeType()))
        return std::nullopt;
    return FromBytes(data->data(MimeType()));
}

QMimeData* SCDynamicRowDragData::ToMimeData() const
{
    // The caller owns the new object until something else, such as a QDrag, takes it over.
    auto* data = new QMimeData();
    data->setData(MimeType(), ToBytes());
    return data;
}
