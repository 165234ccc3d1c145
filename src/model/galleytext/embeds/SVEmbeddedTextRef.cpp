/*
 * Keeps a text object beside the embedded reference. Each constructor either makes an empty text
 * or adopts the given one, so mText is never null and GetText can dereference it unchecked.
 */
#include "model/galleytext/embeds/SVEmbeddedTextRef.h"

#include "core/graphics/SVScreenUnits.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

// Above this screen resolution (dots per inch) an embedded text is shown at kHighResolutionScale.
constexpr float kHighResolutionLimit = 125.0f;
constexpr int kHighResolutionScale = 180;

} // namespace

SVEmbeddedTextRef::SVEmbeddedTextRef()
{
    MakeText();
}

SVEmbeddedTextRef::SVEmbeddedTextRef(memory_ref record) : SVEmbeddedRef(record)
{
    MakeText();
}

SVEmbeddedTextRef::SVEmbeddedTextRef(const gal_embed_rec* record) : SVEmbeddedRef(record)
{
    MakeText();
}

SVEmbeddedTextRef::SVEmbeddedTextRef(int kind, std::int64_t firstValue, std::int64_t secondValue)
    : SVEmbeddedRef(kind, firstValue, secondValue)
{
    MakeText();
}

SVEmbeddedTextRef::SVEmbeddedTextRef(std::shared_ptr<SVGalleyText> text)
{
    // A null argument falls back to a fresh text.
    if (text)
        TakeText(std::move(text));
    else
        MakeText();
}

SVEmbeddedTextRef::~SVEmbeddedTextRef() = default;

void SVEmbeddedTextRef::MakeText()
{
    mText = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true);
}

void SVEmbeddedTextRef::SetText(const SVGalleyText& text)
{
    // Changes the held text in place, so copies of this reference that share it see the new
    // content; TakeText instead repoints this reference alone.
    mText->CopyFrom(text);
    if (sv::ScreenResolution() > kHighResolutionLimit)
        mText->SetScale(kHighResolutionScale);
}

void SVEmbeddedTextRef::TakeText(std::shared_ptr<SVGalleyText> text)
{
    if (!text)
        return;
    mText = std::move(text);
    // The limit is exclusive: at exactly 125 the text keeps the scale it came with.
    if (sv::ScreenResolution() > kHighResolutionLimit)
        mText->SetScale(kHighResolutionScale);
}
