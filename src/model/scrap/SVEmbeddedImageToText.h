#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVEmbeddedImage;

// One embedded image as it travels on the clipboard (structure version "pEIm"): section 0 its
// UUID, 1 its name, 2 its bytes (a count, then the bytes), 3 its display size. Written from the
// image it holds; read into the fields, from which GetImage builds the image.
//
// Clipboard bytes come from any program: a byte count the bytes left cannot hold raises
// "Corrupted file". A UUID that an image of other bytes already holds in the registry is not
// taken over: the built image gets a new UUID (GetReadID keeps the one read), so a paste never
// replaces the picture of an open document.
class SVEmbeddedImageToText : public SVStructuredStream {
public:
    SVEmbeddedImageToText();
    // From an embedded image's engine record.
    explicit SVEmbeddedImageToText(memory_ref record);
    explicit SVEmbeddedImageToText(const SVEmbeddedImage& image);
    SVEmbeddedImageToText(SVEmbeddedImageToText&& other) noexcept;
    SVEmbeddedImageToText& operator=(SVEmbeddedImageToText&& other) noexcept;
    ~SVEmbeddedImageToText() override;

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    // The held image; without one, the image built from what was read (entering its data into
    // the registry). Null when nothing was read.
    SVEmbeddedImage* GetImage();
    // The UUID as read (or as the held image had it).
    const SVUUID& GetReadID() const { return mID; }
    const std::string& GetName() const { return mName; }
    const std::vector<std::uint8_t>& GetData() const { return mData; }
    const SVGenericDimension<int>& GetSize() const { return mSize; }

private:
    SVUUID mID{SVUUID::Nil()};
    std::string mName;
    std::vector<std::uint8_t> mData;
    SVGenericDimension<int> mSize{0, 0};
    std::unique_ptr<SVEmbeddedImage> mImage;
};
