/*
 * Keeps a category's values and moves them to and from a sectioned record. The display style is
 * held by pointer so that a category can lack one, which is why copying is written out by hand.
 * Reading and writing hand the base class one function per section, and their section numbers have
 * to agree.
 */
#include "model/tags/SVTagCategory.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/tags/SVTagStreamValues.h"

#include <utility>

// The nil identifier marks a category not yet filled, and SVTagManager::AddTagCategory refuses it.
SVTagCategory::SVTagCategory() : mIdentifier(SVUUID::Nil()) {}

SVTagCategory::SVTagCategory(std::string name, const SVUUID& id, const SVFontDesc& style, std::int32_t sortNumber)
    : mName(std::move(name)), mIdentifier(id), mDisplayStyle(std::make_unique<SVFontDesc>(style)),
      mSortNumber(sortNumber)
{
}

// The style is duplicated, not shared, so that restyling the copy leaves the source alone; a
// missing style stays missing.
SVTagCategory::SVTagCategory(const SVTagCategory& other)
    : SVStructuredStream(other), mName(other.mName), mIdentifier(other.mIdentifier),
      mDisplayStyle(other.mDisplayStyle ? std::make_unique<SVFontDesc>(*other.mDisplayStyle) : nullptr),
      mSortNumber(other.mSortNumber)
{
}

SVTagCategory& SVTagCategory::operator=(const SVTagCategory& other)
{
    if (this != &other) {
        SVStructuredStream::operator=(other);
        mName = other.mName;
        mIdentifier = other.mIdentifier;
        mDisplayStyle = other.mDisplayStyle ? std::make_unique<SVFontDesc>(*other.mDisplayStyle) : nullptr;
        mSortNumber = other.mSortNumber;
    }
    return *this;
}

SVTagCategory::~SVTagCategory() = default;

void SVTagCategory::SetDisplayStyle(const SVFontDesc& style)
{
    // The new style is made before the old one is released, so a reference to the category's own
    // style may be passed in.
    mDisplayStyle = std::make_unique<SVFontDesc>(style);
}

std::list<SVStructuredStream::ReadFunctor> SVTagCategory::GetReadFunctors()
{
    return {
        {0, [this](SVIStream& stream) { mIdentifier = sv::tags::ReadIdentifier(stream); }},
        {1, [this](SVIStream& stream) { stream.ReadString(mName); }},
        {2,
         [this](SVIStream& stream) {
             // A record without section 2 never gets here and leaves the style as it was, null for
             // a new category.
             if (!mDisplayStyle)
                 mDisplayStyle = std::make_unique<SVFontDesc>();
             stream.ReadObject(*mDisplayStyle);
         }},
    };
}

std::list<SVStructuredStream::WriteFunctor> SVTagCategory::GetWriteFunctors() const
{
    return {
        {0, [this](SVOStream& stream) { sv::tags::WriteIdentifier(stream, mIdentifier); }},
        {1, [this](SVOStream& stream) { stream.WriteString(mName); }},
        {2,
         [this](SVOStream& stream) {
             if (mDisplayStyle)
                 stream.WriteObject(*mDisplayStyle);
         }},
    };
}
