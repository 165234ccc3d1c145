/*
 * Keeps a header field as a label behind the base reference, and reads, writes, measures and draws
 * it. Measuring works at a fixed scale, which a guard restores, while drawing uses the scale the
 * graphics already has.
 */
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/graphics/SVPen.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"

#include <memory>

namespace {

// Colour components run to 65535, not 255.
const SVColor kBlack(0, 0, 0);
const SVColor kWhite(65535, 65535, 65535);
const SVColor kFieldGrey(0xC6C6, 0xC6C6, 0xC6C6);

SVFontDesc FieldFont(const std::string& name, int size) {
    SVFontDesc font;
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(0);
    font.SetTextColor(kBlack);
    font.SetBackgroundColor(kWhite);
    return font;
}

// Puts the graphics' scale back when it goes.
class ScaleGuard {
public:
    // The old scale is saved in the initialiser list, before the body replaces it.
    ScaleGuard(SVGraphics& graphics, int scale) : mGraphics(graphics), mSaved(graphics.GetScale()) {
        mGraphics.SetScale(scale);
    }
    ~ScaleGuard() { mGraphics.SetScale(mSaved); }
    // A copy would restore the scale a second time, possibly after someone else had set it.
    ScaleGuard(const ScaleGuard&) = delete;
    ScaleGuard& operator=(const ScaleGuard&) = delete;

private:
    SVGraphics& mGraphics;
    int mSaved;
};

} // namespace

SVEmbeddedHeaderObject::SVEmbeddedHeaderObject(const std::string& label, int fieldType)
    : SVEmbeddedRef(kEmbeddedHeaderField, fieldType, 0), mLabel(label) {}

// The base constructor cannot reach this class's Read, so Refresh is needed here for the label to
// be filled in.
SVEmbeddedHeaderObject::SVEmbeddedHeaderObject(memory_ref record) : SVEmbeddedRef(record) { Refresh(); }

SVEmbeddedHeaderObject::SVEmbeddedHeaderObject(const gal_embed_rec* record) : SVEmbeddedRef(record) {
    if (record)
        ReadRecord(*record);
}

SVEmbeddedHeaderObject::~SVEmbeddedHeaderObject() = default;

std::string SVEmbeddedHeaderObject::GetFieldLabel(int fieldType) {
    switch (fieldType) {
    case kPageNumber: return "Page #";
    case kDate: return "Date";
    case kSceneNumber: return "Scene #";
    case kLabel: return "Label";
    case kActiveRevision: return "Active Revision";
    case kCollatedRevisions: return "Collated Revisions";
    case kFileName: return "File Name";
    case kWatermarkImage: return "Watermark Image";
    default: return {};
    }
}

void SVEmbeddedHeaderObject::Read(SVIStream& stream) {
    SVEmbeddedRef::Read(stream);
    stream.ReadString(mLabel);
}

void SVEmbeddedHeaderObject::Write(SVOStream& stream) const {
    SVEmbeddedRef::Write(stream);
    stream.WriteString(mLabel);
    // The reserved bytes must stay last, as Read expects the label straight after the base fields.
    WriteReserved(stream);
}

SVGenericDimension<int> SVEmbeddedHeaderObject::GetSize(SVGraphics* graphics) const {
    // Declared outside the block because it owns the graphics that the pointer uses until the
    // measurement is done.
    std::unique_ptr<SVGraphics> scratch;
    if (!graphics) {
        // Without graphics (tools, tests) a field measures nothing instead of failing.
        if (!SVGraphicsFactory::GetInstance())
            return SVGenericDimension<int>(0, 0);
        scratch = SVGraphics::CreateScratch();
        if (!scratch)
            return SVGenericDimension<int>(0, 0);
        graphics = scratch.get();
    }
    const SVFontDesc font = FieldFont(SVFontSpec::kScriptFontName, 12);
    // Created after the scratch object and so destroyed before it: the scale is put back while the
    // graphics still exists. At 1000 the size does not depend on the zoom.
    const ScaleGuard scale(*graphics, 1000);
    return graphics->MeasureText(mLabel, font);
}

void SVEmbeddedHeaderObject::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const {
    // GetSize measures with another font, so changing this one does not alter the width a field is
    // given.
    const SVFontDesc font = FieldFont("Arial", 11);
    // One unit is left free on each side: x 10 and width 50 become 11 and 48.
    SVGenericRect<int> q(rect.x + 1, rect.y, rect.width - 2, rect.height);
    graphics.DrawRoundRect(q, {8, 5}, SVPen(0, 0, kFieldGrey, SVPen::kSolid), SVBrush(kWhite, 0));
    // The box is already drawn, so the shift moves the label alone: by 3 in a rectangle 12 high.
    if (rect.height <= 15)
        q.y += rect.height / 4;
    graphics.DrawTextInRect(mLabel, q, 1, font, false);
}
