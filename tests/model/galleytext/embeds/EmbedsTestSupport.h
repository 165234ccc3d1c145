#pragma once

#include "core/graphics/SVBitmapFactory.h"
#include "core/graphics/SVGraphics.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/GalleyQtTestSupport.h"
#include "platform/graphics/SCBitmapFactory.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace embedstest {

// The bytes of a picture of the size in the format ("PNG" or "JPEG").
inline std::vector<std::uint8_t> Encode(int width, int height, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// The object written into a memory block.
inline SVMemObject WriteToBlock(const SVStreamObject& object) {
    SVMemObject block;
    SVOStream out(block);
    object.Write(out);
    return block;
}

// Reads the object from the first size bytes of the block (all of them for -1).
inline void ReadFromBlock(SVStreamObject& object, const SVMemObject& block, int size = -1, int version = 13) {
    SVMemObject copy(block);
    if (size >= 0)
        copy.SetSize(size);
    copy.SetPosition(0);
    SVIStream in(copy);
    in.SetVersion(version);
    object.Read(in);
}

// Qt with the platform's bitmap factory installed for the test; the previous factory comes back
// afterwards. Graphics over a recording implementation.
class EmbedsFixture : public testing::Test {
protected:
    EmbedsFixture() {
        galleyqt::EnsureQt();
        std::unique_ptr<SVBitmapFactory> factory = std::make_unique<SCBitmapFactory>();
        std::swap(SVBitmapFactory::GetInstance(), factory);
        mPreviousFactory = std::move(factory);
    }
    ~EmbedsFixture() override { std::swap(SVBitmapFactory::GetInstance(), mPreviousFactory); }

    const SVRecordingGraphicsImp::Log& GetLog() const { return recording->GetLog(); }

    std::shared_ptr<SVRecordingGraphicsImp> recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics{recording};

private:
    std::unique_ptr<SVBitmapFactory> mPreviousFactory;
};

} // namespace embedstest
