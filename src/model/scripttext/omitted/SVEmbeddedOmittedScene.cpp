/*
 * Builds, stores and draws the object that keeps an omitted scene's text inside the script text.
 * It can start with default formatting, around a given text or from an embed record, and At finds
 * the one at a text offset. Read must take the fields in the order Write puts them. The marker
 * colours have to be set before Draw, since neither the stream nor the record supplies them.
 */
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

constexpr int kTriangleLines = 6;

} // namespace

SVEmbeddedOmittedScene::SVEmbeddedOmittedScene()
{
    SetKind(kEmbeddedOmittedScene);
    SVFontDesc format;
    format.SetName("Times");
    format.SetSize(12);
    format.SetStyle(0);
    format.SetTextColor(SVColor::Black());
    format.SetBackgroundColor(SVColor::White());
    SVGalleyText& held = GetText();
    const SVGenericRange<int> selection = held.GetSelectionRange();
    held.SetFontDesc(format, SVRangeSpec(selection.start, selection.end), false);
}

SVEmbeddedOmittedScene::SVEmbeddedOmittedScene(std::shared_ptr<SVGalleyText> text)
    : SVEmbeddedTextRef(std::move(text))
{
    SetKind(kEmbeddedOmittedScene);
}

SVEmbeddedOmittedScene::SVEmbeddedOmittedScene(memory_ref record)
{
    SetRecord(record);
    Refresh();
}

SVEmbeddedOmittedScene::SVEmbeddedOmittedScene(const gal_embed_rec& record)
{
    ReadRecord(record);
}

SVEmbeddedOmittedScene::~SVEmbeddedOmittedScene() = default;

std::unique_ptr<SVEmbeddedOmittedScene> SVEmbeddedOmittedScene::At(const SVGalleyText& text, int offset)
{
    const memory_ref record = text.GetEmbedRecordAt(offset);
    // An object of another kind also has a record, so the kind is checked before the record is
    // read as an omitted scene.
    if (!record || text.GetEmbeddedRef(offset).GetKind() != kEmbeddedOmittedScene)
        return nullptr;
    return std::make_unique<SVEmbeddedOmittedScene>(record);
}

void SVEmbeddedOmittedScene::Read(SVIStream& stream)
{
    // Read into temporaries first: a damaged record changes nothing.
    SVEmbeddedRef base;
    base.Read(stream);
    auto text = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true);
    stream.ReadObject(*text);
    // Starts from the present frame, which is kept when the stream ends after the text.
    SVGenericRect<int> frame = GetWindowRect();
    if (stream.CanRead()) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        stream.ReadInt(left).ReadInt(top).ReadInt(right).ReadInt(bottom);
        // The stream holds edges and the rectangle holds a size: left 100, top 50, right 400,
        // bottom 250 give a frame 300 wide and 200 high.
        frame = SVGenericRect<int>(left, top, right - left, bottom - top);
    }
    // All reading is done by now, so an exception from the stream cannot leave the object half
    // updated.
    SetKind(base.GetKind());
    SetFirstValue(base.GetFirstValue());
    SetSecondValue(base.GetSecondValue());
    GetText().CopyFrom(*text);
    SetWindowRect(frame);
}

void SVEmbeddedOmittedScene::Write(SVOStream& stream) const
{
    SVEmbeddedRef::Write(stream);
    stream.WriteObject(GetText());
    const SVGenericRect<int> frame = GetWindowRect();
    stream.WriteInt(frame.x);
    stream.WriteInt(frame.y);
    // The reverse of the conversion in Read: x 100 and width 300 are stored as a right edge of
    // 400.
    stream.WriteInt(frame.x + frame.width);
    stream.WriteInt(frame.y + frame.height);
    WriteReserved(stream);
}

SVGenericDimension<int> SVEmbeddedOmittedScene::GetSize(SVGraphics*) const
{
    return SVGenericDimension<int>(kMarkerSide, kMarkerSide);
}

void SVEmbeddedOmittedScene::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const
{
    graphics.DrawRect(rect, SVPen(mFillColor, SVPen::kSolid), SVBrush(mFillColor, 0));
    const SVPen line(mLineColor, SVPen::kSolid);
    for (int k = 0; k < kTriangleLines; ++k) {
        // Each line is two units shorter than the one before. For a rectangle at (20, 40), k = 0
        // runs from (23, 40) to (23, 50), and k = 5 has shrunk to the tip at (28, 45).
        graphics.DrawLine(SVGenericPoint<int>(rect.x + 3 + k, rect.y + k),
                          SVGenericPoint<int>(rect.x + 3 + k, rect.y + 10 - k), line);
    }
}

std::string SVEmbeddedOmittedScene::GetText(const int& form) const
{
    switch (form) {
    case 0:
        return "omitted";
    case 1:
        return "++";
    default:
        return SVEmbeddedTextRef::GetText(form);
    }
}
