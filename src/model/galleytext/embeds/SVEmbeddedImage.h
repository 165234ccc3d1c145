#pragma once

#include "core/kernel/SVFourCharCode.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVFileSpec;
class SVImageBase;
class SVUUID;

// The four-character code of embedded image data.
inline constexpr char kEmbeddedImageDataCode[] = "pEIm";

// A picture in a text (kind 5): the data id names its SVImageBase in the linked-data registry;
// the picture itself keeps the size of the image (natural size) and the size it is shown at
// (display size), both 0 x 0 until known.
//
// Geometry for an object rectangle (x, y, w, h): the picture rectangle is inset by 4 left and
// right, 3 at the top and 5 at the bottom, (x + 4, y + 3, w - 8, h - 8); one resize handle, a
// square of side 5, is centred on the picture rectangle's bottom-right corner.
//
// Stream form: the SVEmbeddedData form, then the display size and the natural size, each as two
// 32-bit integers (width, height); a size is read only while the stream has data left.
class SVEmbeddedImage : public SVEmbeddedData {
public:
    using CursorRectFunction = std::function<void(double x, double y, double width, double height)>;
    using HandleFunction = std::function<void(const SVGenericRect<int>& handle)>;

    static SVFourCharCode GetDataCode() { return SVFourCharCode(kEmbeddedImageDataCode); }

    // A picture without data (nil id).
    SVEmbeddedImage();
    explicit SVEmbeddedImage(memory_ref record);
    explicit SVEmbeddedImage(const gal_embed_rec* record);
    // A new picture of the image bytes under a new random id; the name is the file they came
    // from. The data item enters the registry.
    SVEmbeddedImage(std::vector<std::uint8_t> bytes, const std::string& name);
    // A new picture of the file's bytes (the path as name). Throws SVFileException when the file
    // cannot be read.
    explicit SVEmbeddedImage(const SVFileSpec& file);
    // The picture of the id at the size. The data enters the registry under the id; an id already
    // present keeps its item, which takes these bytes and name when it has no bytes yet.
    SVEmbeddedImage(const SVUUID& id, std::vector<std::uint8_t> bytes, const std::string& name,
                    const SVGenericDimension<int>& size);
    // The picture of the id at the size; an empty data item (no path, no bytes) enters the
    // registry for the id unless it has one. A nil id enters nothing.
    SVEmbeddedImage(const SVUUID& id, const SVGenericDimension<int>& size);
    SVEmbeddedImage(const SVEmbeddedImage&) = default;
    SVEmbeddedImage& operator=(const SVEmbeddedImage&) = default;
    ~SVEmbeddedImage() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // The display size. A display size of 0 x 0 first takes the image's natural size from the
    // data item's bitmap as both sizes. A nil id measures 0 x 0.
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    // The bitmap into the picture rectangle and the frame; the placeholder when the data item is
    // missing or has no bitmap; nothing for a nil id.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const override;
    // 4: round(2.5) + 1.
    int GetDescent(SVGraphics* graphics) const override;
    // "image" for forms 0 and 2, "++" for every other form.
    std::string GetText(const int& form) const override;

    void SetSize(const SVGenericDimension<int>& size) { mDisplaySize = size; }
    const SVGenericDimension<int>& GetDisplaySize() const { return mDisplaySize; }
    const SVGenericDimension<int>& GetNaturalSize() const { return mNaturalSize; }
    void SetNaturalSize(const SVGenericDimension<int>& size) { mNaturalSize = size; }
    // Narrows a display size wider than the width to it, keeping the aspect ratio (the height
    // rounded to the nearest, halves away from zero).
    void ShrinkToWidth(int width);

    // The frame and the resize handle; nothing when drawing for printing.
    void DrawFrame(SVGraphics& graphics, const SVGenericRect<int>& rect) const;
    // The picture rectangle framed in grey and crossed from corner to corner.
    void DrawPlaceholder(SVGraphics& graphics, const SVGenericRect<int>& rect) const;
    std::vector<SVGenericRect<int>> GetResizeHandles(const SVGenericRect<int>& rect) const;
    // Each handle rectangle of the object rectangle, to the function.
    void VisitResizeHandles(const SVGenericRect<int>& rect, const HandleFunction& function) const;
    // The area of the resize cursor, (x + w - 4, y + h - 4, 5, 5), to the function when it is set.
    void AddResizeCursorRects(const SVGenericRect<int>& rect, const CursorRectFunction& function) const;
    SVGenericRect<int> GetPictureRect(const SVGenericRect<int>& rect) const;

    // The data item in the registry; null for a nil id or an id the registry does not hold.
    std::shared_ptr<SVImageBase> GetImageItem() const;
    // The item's bytes; empty without an item.
    std::vector<std::uint8_t> GetImageData() const;
    // The item's path; empty without an item.
    std::string GetImagePath() const;

private:
    void EnterData(const SVUUID& id, std::vector<std::uint8_t> bytes, const std::string& name);

    // The first measurement fills them in from the data item.
    mutable SVGenericDimension<int> mNaturalSize{0, 0};
    mutable SVGenericDimension<int> mDisplaySize{0, 0};
};
