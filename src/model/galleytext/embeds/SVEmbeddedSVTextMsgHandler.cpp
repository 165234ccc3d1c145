/*
 * Serves pictures by building a short-lived SVEmbeddedImage from the record for each draw or
 * measurement, so no picture state is kept between calls. Registration of the picture's data with
 * the text follows the record's life: added after a duplicate, removed before disposal. Other
 * kinds and null records go to the base handler.
 */
#include "model/galleytext/embeds/SVEmbeddedSVTextMsgHandler.h"

#include "core/graphics/SVGraphics.h"
#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

// Puts the graphics colour back however the drawing ends.
class ColorRestorer {
public:
    explicit ColorRestorer(SVGraphics& graphics) : mGraphics(graphics), mColor(graphics.GetColor()) {}
    ~ColorRestorer() { mGraphics.SetColor(mColor); }
    ColorRestorer(const ColorRestorer&) = delete;
    ColorRestorer& operator=(const ColorRestorer&) = delete;

private:
    // Held by reference, so the graphics object must outlive the restorer.
    SVGraphics& mGraphics;
    SVColor mColor;
};

} // namespace

SVEmbeddedSVTextMsgHandler::~SVEmbeddedSVTextMsgHandler() = default;

bool SVEmbeddedSVTextMsgHandler::Accepts(int kind) const
{
    return kind == kEmbeddedImage;
}

void SVEmbeddedSVTextMsgHandler::Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record,
                                      SVGraphics& graphics, const SVGenericRect<int>& rect, const draw_points& points)
{
    if (kind != kEmbeddedImage || !record) {
        SVEmbeddedMsgHandler::Draw(kind, offset, text, record, graphics, rect, points);
        return;
    }
    // Must be built before SetColor, because its constructor captures the colour to put back; its
    // destructor also runs when Draw throws.
    ColorRestorer restorer(graphics);
    graphics.SetColor(text.GetBackgroundColor());
    const SVEmbeddedImage image(record);
    image.Draw(graphics, rect);
}

bool SVEmbeddedSVTextMsgHandler::HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record,
                                                  const gal_embed_click& click, short verb)
{
    return SVEmbeddedMsgHandler::HandleMouseEvent(kind, text, record, click, verb);
}

SVGenericDimension<int> SVEmbeddedSVTextMsgHandler::GetSize(int kind, SVGalleyText& text, gal_embed_rec* record,
                                                            int value)
{
    if (kind != kEmbeddedImage || !record)
        return SVEmbeddedMsgHandler::GetSize(kind, text, record, value);
    // Measured without graphics. If the display size is still 0 x 0, the natural size is filled
    // into this temporary only; the record is not written.
    return SVEmbeddedImage(record).GetSize(nullptr);
}

void SVEmbeddedSVTextMsgHandler::DidDuplicate(int kind, SVGalleyText& text, gal_embed_rec* record)
{
    if (kind != kEmbeddedImage || !record) {
        SVEmbeddedMsgHandler::DidDuplicate(kind, text, record);
        return;
    }
    text.RegisterEmbeddedData(*record);
}

void SVEmbeddedSVTextMsgHandler::WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record)
{
    if (kind != kEmbeddedImage || !record) {
        SVEmbeddedMsgHandler::WillDispose(kind, text, record);
        return;
    }
    // The order matters: the text needs the record's data block intact to tell which data it stops
    // using, and FreeEmbeddedData then frees that block.
    text.UnregisterEmbeddedData(*record);
    FreeEmbeddedData(record);
}

void SVEmbeddedSVTextMsgHandler::ReleaseAll(SVGalleyText& text)
{
    text.ReleaseEmbeddedData();
}
