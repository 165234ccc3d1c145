/*
 * Turns the bytes of a PNG or JPEG picture into a bitmap, or throws SVException. Checks run from
 * cheap to costly: byte count, format, size from the header, then the decoding itself.
 */
#include "platform/graphics/SCBitmapFactory.h"

#include "core/kernel/SVException.h"
#include "platform/graphics/SCBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kMostPixelBytesWithoutLimit = 256LL * 1024 * 1024;

// The bytes the picture's pixels may take: Qt's allocation limit, or the program's own where
// that is off.
std::int64_t MostPixelBytes() {
    // Qt gives the limit in megabytes, with 0 for none; widening comes before the multiplication,
    // as 2048 MB in bytes no longer fits an int.
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? std::int64_t(megabytes) * 1024 * 1024 : kMostPixelBytesWithoutLimit;
}

} // namespace

std::unique_ptr<SVBitmap> SCBitmapFactory::Decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        throw SVException("Bad image data: no bytes", 0);
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SVException("Bad image data: too many bytes", 0);
    // The buffer reads the caller's bytes in place; the reader takes the format from the content.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    // The array only points at the caller's bytes, so they must stay unchanged until read() is
    // done.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        throw SVException("Bad image data: not a PNG or JPEG picture", 0);
    const QSize size = reader.size();
    // A header that yields no size skips both caps and leaves the verdict to read().
    if (size.isValid()) {
        if (size.width() > SCBitmapFactory::kMostPictureSide || size.height() > SCBitmapFactory::kMostPictureSide)
            throw SVException("Bad image data: the picture is too large", 0);
        // Counts four bytes a pixel: 8192 x 8192 makes exactly 256 MB and still passes a limit of
        // that size.
        if (std::int64_t(size.width()) * size.height() * 4 > MostPixelBytes())
            throw SVException("Bad image data: the picture is too large", 0);
    }
    QImage image = reader.read();
    if (image.isNull())
        throw SVException("Bad image data: " + reader.errorString().toStdString(), 0);
    return std::make_unique<SCBitmap>(std::move(image));
}
