/*
 * Represents a picture in a text by a data id and two sizes, while the bytes live in the
 * linked-data registry as an SVImageBase shared through that id. Constructors either decode a
 * record or enter an item in the registry; sizing, drawing and the data getters look the item up
 * on each call, so it may be missing or still empty. Frame, placeholder and handles take their
 * geometry from GetPictureRect.
 */
#include "model/galleytext/embeds/SVEmbeddedImage.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/graphics/SVBitmap.h"
#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

namespace {

const SVColor kImageBlack(0, 0, 0);
const SVColor kImageWhite(65535, 65535, 65535);
const SVColor kPictureGrey(0xCB20, 0xCB20, 0xCB20);

// The inset of the picture rectangle in its object rectangle.
int PictureInset() {
    static const int inset = static_cast<int>(std::lround(4.0));
    return inset;
}

// The side of a resize handle.
int HandleSide() {
    static const int side = static_cast<int>(std::lround(5.0));
    return side;
}

SVPen SolidPen(const SVColor& color) { return SVPen(0, 0, color, SVPen::kSolid); }

std::vector<std::uint8_t> ReadFileBytes(const SVFileSpec& spec) {
    SVFileStream stream(SVFile(spec), SVFileStream::kRead);
    // When the open fails without an error code, ENOENT stands in, so the exception does not carry
    // 0.
    if (!stream.IsOpen() || stream.GetOpenError() != 0)
        throw SVFileException(stream.GetOpenError() != 0 ? stream.GetOpenError() : ENOENT);
    // A negative size counts as empty; cast directly to size_t it would ask for a huge buffer.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(stream.GetSize(), 0)));
    std::size_t done = 0;
    // A read may deliver less than asked, so it is repeated until the buffer is full or nothing
    // more comes.
    while (done < bytes.size()) {
        const int read = stream.Read(bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    // Cuts off the unfilled tail if the file ended early.
    bytes.resize(done);
    return bytes;
}

} // namespace

SVEmbeddedImage::SVEmbeddedImage() : SVEmbeddedData(kEmbeddedImage, 0, 0) {}

// Each constructor level reads the record with the Read it can reach; only this Refresh gets the
// two sizes.
SVEmbeddedImage::SVEmbeddedImage(memory_ref record) : SVEmbeddedData(record) { Refresh(); }

SVEmbeddedImage::SVEmbeddedImage(const gal_embed_rec* record) : SVEmbeddedData(record) {
    if (record)
        ReadRecord(*record);
}

SVEmbeddedImage::SVEmbeddedImage(std::vector<std::uint8_t> bytes, const std::string& name)
    : SVEmbeddedData(kEmbeddedImage, 0, 0) {
    // A fresh id gives each picture made from bytes its own registry item, even if the bytes are
    // equal.
    const SVUUID id = SVUUID::Generate();
    SetDataId(id);
    EnterData(id, std::move(bytes), name);
}

// The file is read before anything is registered, so a failed open throws without leaving an item
// behind. The path serves as the item's name.
SVEmbeddedImage::SVEmbeddedImage(const SVFileSpec& file) : SVEmbeddedImage(ReadFileBytes(file), file.GetPath()) {}

SVEmbeddedImage::SVEmbeddedImage(const SVUUID& id, std::vector<std::uint8_t> bytes, const std::string& name,
                                 const SVGenericDimension<int>& size)
    : SVEmbeddedData(kEmbeddedImage, 0, 0), mDisplaySize(size) {
    SetDataId(id);
    // A nil id names no item, so the bytes are dropped and only the size is kept.
    if (!id.is_nil())
        EnterData(id, std::move(bytes), name);
}

SVEmbeddedImage::SVEmbeddedImage(const SVUUID& id, const SVGenericDimension<int>& size)
    : SVEmbeddedData(kEmbeddedImage, 0, 0), mDisplaySize(size) {
    SetDataId(id);
    // An empty item holds the place of the id until EnterData is called with the bytes.
    if (!id.is_nil())
        SVLinkedDataRegistry::GetInstance().Add(id, std::make_shared<SVImageBase>());
}

SVEmbeddedImage::~SVEmbeddedImage() = default;

void SVEmbeddedImage::EnterData(const SVUUID& id, std::vector<std::uint8_t> bytes, const std::string& name) {
    SVLinkedDataRegistry& registry = SVLinkedDataRegistry::GetInstance();
    // The bytes are copied here, not moved, because they are needed below if the id is already
    // taken.
    if (registry.Add(id, std::make_shared<SVImageBase>(name, bytes)))
        return;
    // The id is known already. An entry made for it before its bytes arrived (a picture read
    // before its image data) takes them now rather than staying empty for good.
    const auto present = std::dynamic_pointer_cast<SVImageBase>(registry.Find(id));
    // Bytes already present are not replaced, and an item of another type is left alone.
    if (!present || present->HasBytes() || bytes.empty())
        return;
    // The data goes in first, so that it is in place when DataChanged is called.
    present->SetData(name, std::move(bytes));
    present->DataChanged(id);
}

void SVEmbeddedImage::Read(SVIStream& stream) {
    SVEmbeddedData::Read(stream);
    // A stream that ends after the id is accepted and leaves the sizes as they were.
    if (stream.CanRead())
        stream.ReadDimension(mDisplaySize);
    if (stream.CanRead())
        stream.ReadDimension(mNaturalSize);
}

void SVEmbeddedImage::Write(SVOStream& stream) const {
    SVEmbeddedData::Write(stream);
    stream.WriteDimension(mDisplaySize);
    stream.WriteDimension(mNaturalSize);
}

SVGenericDimension<int> SVEmbeddedImage::GetSize(SVGraphics*) const {
    if (GetDataId().is_nil())
        return SVGenericDimension<int>(0, 0);
    // The sizes are filled in on demand: display size, else natural size, else the item's own.
    // Once set they are kept and the item is not asked again; while the item is missing they stay
    // 0 x 0 and the next call tries again.
    if (mDisplaySize == SVGenericDimension<int>(0, 0)) {
        if (mNaturalSize == SVGenericDimension<int>(0, 0)) {
            if (const auto item = GetImageItem())
                mNaturalSize = item->GetNaturalSize();
        }
        mDisplaySize = mNaturalSize;
    }
    return mDisplaySize;
}

void SVEmbeddedImage::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const {
    if (GetDataId().is_nil())
        return;
    const auto item = GetImageItem();
    const auto bitmap = item ? item->LoadBitmap() : nullptr;
    // Without a bitmap, only the crossed box is drawn, with no frame or handles.
    if (!bitmap) {
        DrawPlaceholder(graphics, rect);
        return;
    }
    bitmap->Draw(graphics, GetPictureRect(rect));
    DrawFrame(graphics, rect);
}

// lround takes 2.5 away from zero to 3, so the descent is 4.
int SVEmbeddedImage::GetDescent(SVGraphics*) const { return static_cast<int>(std::lround(2.5)) + 1; }

std::string SVEmbeddedImage::GetText(const int& form) const { return form == 0 || form == 2 ? "image" : "++"; }

void SVEmbeddedImage::ShrinkToWidth(int width) {
    // Pictures are only ever made smaller here. The test also keeps the divisor below above zero,
    // and a display size not yet filled in by GetSize is left at 0 x 0.
    if (width < 1 || mDisplaySize.width <= width)
        return;
    // Computed in double so that the product cannot overflow an int: 400 x 300 shrunk to width 200
    // gets height 150.
    const double height = static_cast<double>(mDisplaySize.height) * width / mDisplaySize.width;
    mDisplaySize = SVGenericDimension<int>(width, static_cast<int>(std::lround(height)));
}

void SVEmbeddedImage::DrawFrame(SVGraphics& graphics, const SVGenericRect<int>& rect) const {
    // The outline and handles are left out of print; the placeholder has no such test and is
    // printed too.
    if (graphics.IsPrinting())
        return;
    graphics.DrawRect(GetPictureRect(rect), SolidPen(kImageBlack), SVBrush::Transparent());
    VisitResizeHandles(rect, [&](const SVGenericRect<int>& handle) {
        graphics.DrawRect(handle, SolidPen(kImageBlack), SVBrush(kImageWhite, 0));
    });
}

void SVEmbeddedImage::DrawPlaceholder(SVGraphics& graphics, const SVGenericRect<int>& rect) const {
    const SVGenericRect<int> p = GetPictureRect(rect);
    const SVPen pen = SolidPen(kPictureGrey);
    graphics.DrawRect(p, pen, SVBrush::Transparent());
    graphics.DrawLine({p.x, p.y}, {p.x + p.width, p.y + p.height}, pen);
    graphics.DrawLine({p.x + p.width, p.y}, {p.x, p.y + p.height}, pen);
}

std::vector<SVGenericRect<int>> SVEmbeddedImage::GetResizeHandles(const SVGenericRect<int>& rect) const {
    const SVGenericRect<int> p = GetPictureRect(rect);
    const int side = HandleSide();
    // Centres the handle on the picture's bottom right corner: with side 5 and the corner at (100,
    // 80) it starts at (98, 78), as 5 / 2 is 2.
    return {SVGenericRect<int>(p.x + p.width - side / 2, p.y + p.height - side / 2, side, side)};
}

void SVEmbeddedImage::VisitResizeHandles(const SVGenericRect<int>& rect, const HandleFunction& function) const {
    // Calling an empty std::function would throw.
    if (!function)
        return;
    for (const SVGenericRect<int>& handle : GetResizeHandles(rect))
        function(handle);
}

void SVEmbeddedImage::AddResizeCursorRects(const SVGenericRect<int>& rect, const CursorRectFunction& function) const {
    if (!function)
        return;
    // The offset is 4, counted from the object's rectangle and not the picture's: a 100 x 80
    // object at the origin gets a cursor area at (96, 76), 5 on each side.
    const int offset = 2 * static_cast<int>(std::lround(2.0));
    function(rect.x + rect.width - offset, rect.y + rect.height - offset, 5.0, 5.0);
}

SVGenericRect<int> SVEmbeddedImage::GetPictureRect(const SVGenericRect<int>& rect) const {
    const int inset = PictureInset();
    // The picture sits one unit higher than centred: a 100 x 80 object at the origin gives (4, 3)
    // and 92 x 72, leaving 3 above and 5 below. An object 8 or less on a side leaves no positive
    // size there.
    return SVGenericRect<int>(rect.x + inset, rect.y + inset - 1, rect.width - 2 * inset, rect.height - 2 * inset);
}

std::shared_ptr<SVImageBase> SVEmbeddedImage::GetImageItem() const {
    if (GetDataId().is_nil())
        return nullptr;
    // Null for an unknown id and also for an item that is not an image; callers must test it. The
    // shared pointer keeps the item alive while they use it.
    return std::dynamic_pointer_cast<SVImageBase>(SVLinkedDataRegistry::GetInstance().Find(GetDataId()));
}

std::vector<std::uint8_t> SVEmbeddedImage::GetImageData() const {
    const auto item = GetImageItem();
    // An empty result can mean a missing item as well as one whose bytes have not arrived.
    return item ? item->GetBytes() : std::vector<std::uint8_t>();
}

std::string SVEmbeddedImage::GetImagePath() const {
    const auto item = GetImageItem();
    return item ? item->GetPath() : std::string();
}
