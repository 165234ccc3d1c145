#include "platform/graphics/SCBitmapFactory.h"

#include "core/kernel/SVException.h"
#include "platform/graphics/SCBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <limits>

std::unique_ptr<SVBitmap> SCBitmapFactory::Decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        throw SVException("Bad image data: no bytes", 0);
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SVException("Bad image data: too many bytes", 0);
    // The buffer reads the caller's bytes in place; the reader takes the format from the content.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        throw SVException("Bad image data: not a PNG or JPEG picture", 0);
    QImage image = reader.read();
    if (image.isNull())
        throw SVException("Bad image data: " + reader.errorString().toStdString(), 0);
    return std::make_unique<SCBitmap>(std::move(image));
}
