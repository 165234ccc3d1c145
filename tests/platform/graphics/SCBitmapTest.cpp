/*
 * Checks the path of a picture from encoded bytes through SCBitmapFactory to a bitmap drawn on
 * screen or into a PDF. The inputs are made in memory by Encode, so sizes and colours are known
 * exactly. Refused bytes surface as an SVException, which DecodeError turns into text for
 * comparison. The PDF test needs the pdfimages tool.
 */
#include "platform/graphics/SCBitmapFactory.h"

#include "core/graphics/SVBitmap.h"
#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVException.h"
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "support/scoped/SVTempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture whose left half is red and right half blue, encoded in the format.
std::vector<std::uint8_t> Encode(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the image is saved.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps JPEG colours close to the originals. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    EXPECT_TRUE(image.save(&buffer, format, 100));
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// Gives the exception's message, or "decoded" on success; an exception of another type passes
// through and fails the test.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        SCBitmapFactory().Decode(bytes);
    } catch (const SVException& e) {
        return e.GetMessage();
    }
    return "decoded";
}

// The margins leave room for small colour shifts from scaling.
bool IsRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }

} // namespace

TEST(SCBitmap, PngAndJpegBytesDecodeToTheirPixelSize) {
    for (const char* format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const auto bitmap = SCBitmapFactory().Decode(Encode(30, 12, format));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetSize(), SVGenericDimension<int>(30, 12));
    }
}

TEST(SCBitmap, BytesThatAreNoPngOrJpegPictureGiveAClearError) {
    std::vector<std::uint8_t> truncated = Encode(30, 12, "PNG");
    // The first half still holds the PNG signature, so recognising the format is not enough to
    // accept the bytes.
    truncated.resize(truncated.size() / 2);
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"text", text}, {"truncated PNG", truncated}, {"BMP", Encode(8, 8, "BMP")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With start position 0, rfind can match only at the beginning, which makes this a prefix
        // test.
        EXPECT_EQ(DecodeError(c.bytes).rfind("Bad image data", 0), 0u) << DecodeError(c.bytes);
    }
}

// Pictures from other programs: a side over the cap, or more pixels than the allocation limit
// allows (also where Qt's own limit is off), is refused from the header.
TEST(SCBitmap, APictureOverTheSizeCapIsRefusedFromItsHeader) {
    // The other side is 2 pixels, so the pixel count stays small and the side alone causes the
    // refusal. The cap itself is still accepted.
    const int side = SCBitmapFactory::kMostPictureSide;
    EXPECT_EQ(DecodeError(Encode(side + 1, 2, "PNG")), "Bad image data: the picture is too large");
    EXPECT_EQ(DecodeError(Encode(2, side + 1, "PNG")), "Bad image data: the picture is too large");
    EXPECT_EQ(DecodeError(Encode(side, 2, "PNG")), "decoded");
    // The limit is one static setting for the whole process, so it is saved here and put back at
    // the end.
    const int before = QImageReader::allocationLimit();
    // The limit is in megabytes: 600 × 600 pixels at 4 bytes are 1,440,000 bytes, more than the
    // 1,048,576 allowed.
    QImageReader::setAllocationLimit(1);
    EXPECT_EQ(DecodeError(Encode(600, 600, "PNG")), "Bad image data: the picture is too large");
    // Zero switches Qt's limit off, and the same picture then decodes.
    QImageReader::setAllocationLimit(0);
    EXPECT_EQ(DecodeError(Encode(600, 600, "PNG")), "decoded");
    QImageReader::setAllocationLimit(before);
}

TEST(SCBitmap, WorkersDecodeAtTheSameTime) {
    const std::vector<std::uint8_t> png = Encode(64, 48, "PNG");
    const std::vector<std::uint8_t> jpeg = Encode(40, 20, "JPEG");
    std::vector<std::future<SVGenericDimension<int>>> sizes;
    // The async policy forces a thread for each task; a deferred one would run only inside get(),
    // one after another.
    for (int i = 0; i < 8; ++i)
        sizes.push_back(std::async(std::launch::async, [&, i] {
            return SCBitmapFactory().Decode(i % 2 ? jpeg : png)->GetSize();
        }));
    // get() also rethrows a worker's exception, so a failed decode shows up here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sizes[i].get(), i % 2 ? SVGenericDimension<int>(40, 20) : SVGenericDimension<int>(64, 48));
}

TEST(SCBitmap, DrawsScaledIntoTheRectangleUnderTheGraphicsScale) {
    const auto bitmap = SCBitmapFactory().Decode(Encode(10, 10, "PNG"));
    QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        // The block ends the painter before the target's pixels are read.
        QPainter painter(&target);
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, 60, 60)));
        // The scale counts in thousandths, so 2000 doubles positions and sizes.
        graphics.SetScale(2000);
        bitmap->Draw(graphics, {5, 5, 20, 10});
    }
    // {5, 5, 20, 10} at scale 2 covers (10, 10) to (50, 30): red on the left, blue on the right.
    EXPECT_TRUE(IsRed(target.pixelColor(14, 20)));
    // The colours meet at x = 30, halfway from 10 to 50; the samples lie 4 pixels inside the outer
    // edges, well away from that seam.
    EXPECT_TRUE(IsBlue(target.pixelColor(46, 20)));
    // This and the next two samples lie 5 pixels outside the left, bottom and right edges.
    EXPECT_EQ(target.pixelColor(5, 20), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(30, 35), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(55, 20), QColor(Qt::white));
}

TEST(SCBitmap, PdfOutputHoldsTheDrawnBitmap) {
    const SVTempFolder folder;
    const std::string path = folder.File("picture.pdf");
    {
        SCPdfGraphicsImp pdf(path, 612, 792);
        ASSERT_TRUE(pdf.IsOpen());
        const auto bitmap = SCBitmapFactory().Decode(Encode(16, 8, "JPEG"));
        pdf.DrawBitmap(*bitmap, {72, 72, 160, 80});
        ASSERT_TRUE(pdf.Finish());
    }
    QProcess list;
    list.start("pdfimages", {"-list", QString::fromStdString(path)});
    // Also fails when the tool could not be started.
    ASSERT_TRUE(list.waitForFinished(30000));
    const QString out = QString::fromUtf8(list.readAllStandardOutput());
    // One header line, one rule, one image of 16 × 8 pixels.
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    // simplified() folds the column padding into single spaces, so each column is one field;
    // fields 3 and 4 are width and height. They give the picture's own pixels, not the 160 × 80
    // area it was drawn into.
    const QStringList fields = lines[2].simplified().split(' ');
    ASSERT_GE(fields.size(), 5);
    EXPECT_EQ(fields[3], "16");
    EXPECT_EQ(fields[4], "8");
}
