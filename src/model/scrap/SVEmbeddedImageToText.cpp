/*
 * Carries one embedded image through a structured stream, in one of two states: holding a built
 * image, or holding the loose fields that a read filled in. The writers ask the held image first
 * and fall back to the fields. GetImage turns the fields into an image on its first call and keeps
 * it, so it belongs after the read: later calls return that same image whatever the fields hold by
 * then.
 */
#include "model/scrap/SVEmbeddedImageToText.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"

#include <utility>

namespace {

enum Section : std::int32_t { kIDSection = 0, kNameSection = 1, kDataSection = 2, kSizeSection = 3 };

std::int32_t StructureVersion()
{
    return SVFourCharCode(kEmbeddedImageDataCode).GetCode();
}

// Whether the registry holds other bytes under the id.
bool IsTakenByOtherData(const SVUUID& id, const std::vector<std::uint8_t>& bytes)
{
    // The cast gives null both for an unknown id and for an entry that is not an image, so neither
    // counts as taken. An image without bytes does not count either, and equal bytes let the id be
    // shared.
    const auto found = std::dynamic_pointer_cast<SVImageBase>(SVLinkedDataRegistry::GetInstance().Find(id));
    return found && found->HasBytes() && found->GetBytes() != bytes;
}

} // namespace

SVEmbeddedImageToText::SVEmbeddedImageToText()
{
    SetStructureVersion(StructureVersion());
}

// Only the id is copied out of the image. GetName, GetData and GetSize keep their empty defaults
// here, because the writers take those values from the image itself.
SVEmbeddedImageToText::SVEmbeddedImageToText(memory_ref record) : SVEmbeddedImageToText()
{
    mImage = std::make_unique<SVEmbeddedImage>(record);
    mID = mImage->GetDataId();
}

SVEmbeddedImageToText::SVEmbeddedImageToText(const SVEmbeddedImage& image) : SVEmbeddedImageToText()
{
    mImage = std::make_unique<SVEmbeddedImage>(image);
    mID = mImage->GetDataId();
}

// Defaulted here and not in the header, where SVEmbeddedImage is only declared: destroying the
// unique_ptr's image needs the complete type.
SVEmbeddedImageToText::SVEmbeddedImageToText(SVEmbeddedImageToText&& other) noexcept = default;
SVEmbeddedImageToText& SVEmbeddedImageToText::operator=(SVEmbeddedImageToText&& other) noexcept = default;
SVEmbeddedImageToText::~SVEmbeddedImageToText() = default;

std::list<SVStructuredStream::ReadFunctor> SVEmbeddedImageToText::GetReadFunctors()
{
    return {
        {kIDSection,
         [this](SVIStream& stream) {
             std::string text;
             stream.ReadString(text);
             if (!SVUUID::FromString(text, mID))
                 mID = SVUUID::Generate();
         }},
        {kNameSection, [this](SVIStream& stream) { stream.ReadString(mName); }},
        {kDataSection,
         [this](SVIStream& stream) {
             int count = -1;
             stream.ReadInt(count);
             // The check comes before the allocation: a count of 100 with 40 bytes left raises
             // instead of reserving memory. The start value of -1 also fails here if ReadInt
             // leaves it unchanged, while 0 passes and gives an empty image.
             if (count < 0 || count > stream.GetBytesLeft())
                 sv::ThrowCorruptedFile();
             std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
             stream.ReadBytes(bytes.data(), count);
             mData = std::move(bytes);
         }},
        {kSizeSection,
         [this](SVIStream& stream) {
             int width = 0;
             int height = 0;
             stream.ReadInt(width);
             stream.ReadInt(height);
             mSize = {width, height};
         }},
    };
}

std::list<SVStructuredStream::WriteFunctor> SVEmbeddedImageToText::GetWriteFunctors() const
{
    // The writers keep this pointer and the object's own address, so the object must stay in
    // place, with its image, until they have run.
    const SVEmbeddedImage* image = mImage.get();
    return {
        {kIDSection,
         [image, this](SVOStream& stream) { stream.WriteString((image ? image->GetDataId() : mID).ToString()); }},
        {kNameSection, [image, this](SVOStream& stream) { stream.WriteString(image ? image->GetImagePath() : mName); }},
        {kDataSection,
         [image, this](SVOStream& stream) {
             const std::vector<std::uint8_t> bytes = image ? image->GetImageData() : mData;
             stream.WriteInt(static_cast<int>(bytes.size()));
             stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
         }},
        {kSizeSection,
         [image, this](SVOStream& stream) {
             const SVGenericDimension<int> size = image ? image->GetDisplaySize() : mSize;
             stream.WriteInt(size.width);
             stream.WriteInt(size.height);
         }},
    };
}

SVEmbeddedImage* SVEmbeddedImageToText::GetImage()
{
    if (mImage)
        return mImage.get();
    if (mID.is_nil())
        return nullptr;
    // If the registry holds bytes 1, 2 under the id and 1, 3 were read, the image gets a new id;
    // if 1, 2 were read, it keeps the old one.
    const SVUUID id = IsTakenByOtherData(mID, mData) ? SVUUID::Generate() : mID;
    mImage = std::make_unique<SVEmbeddedImage>(id, mData, mName, mSize);
    return mImage.get();
}
