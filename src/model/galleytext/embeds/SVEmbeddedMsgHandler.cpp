/*
 * Gives the neutral answers that a derived text handler falls back on: no kind accepted, nothing
 * drawn, a 0 x 0 size. Only the mouse and descent answers depend on their arguments.
 */
#include "model/galleytext/embeds/SVEmbeddedMsgHandler.h"

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <climits>

SVEmbeddedMsgHandler::~SVEmbeddedMsgHandler() = default;

bool SVEmbeddedMsgHandler::Accepts(int) const
{
    return false;
}

void SVEmbeddedMsgHandler::Draw(int, const int&, SVGalleyText&, gal_embed_rec*, SVGraphics&, const SVGenericRect<int>&,
                                const draw_points&)
{
}

bool SVEmbeddedMsgHandler::HandleMouseEvent(int, SVGalleyText&, gal_embed_rec*, const gal_embed_click&, short verb)
{
    return verb == gal_embed_mouse_down || verb == gal_embed_double_click;
}

SVGenericDimension<int> SVEmbeddedMsgHandler::GetSize(int, SVGalleyText&, gal_embed_rec*, int)
{
    return {0, 0};
}

int SVEmbeddedMsgHandler::GetDescent(SVGalleyText&, gal_embed_rec* record, int)
{
    if (!record)
        return 0;
    // The field can exceed int, so it is clamped before the cast: 3000000000 gives INT_MAX, not a
    // wrapped negative number.
    return static_cast<int>(std::clamp<int64_t>(record->descent, INT_MIN, INT_MAX));
}

void SVEmbeddedMsgHandler::WillDispose(int, SVGalleyText&, gal_embed_rec*) {}
