/*
 * Turns a mouse press on a picture's resize handle into a drag and a release action. The press is
 * tested in unscaled coordinates; on a hit, a bounds calculator is built and the process-wide
 * tracker started. Each drag stores a new rectangle in the tracker, and the release ends the
 * tracker before it writes the final size to the record and the engine.
 */
#include "model/galleytext/embeds/SVImageResize.h"

#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/embeds/ImageResizeBounds.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/embeds/SVImageResizeTracker.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <mutex>

namespace {

using BoundsCalculator = std::function<SVGenericRect<int>(const SVMouseEvent&)>;

bool Contains(const SVGenericRect<int>& r, int x, int y)
{
    // The left and top edges belong to the rectangle, the right and bottom do not: with x 10 and
    // width 5, the values 10 to 14 are inside.
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

// The text offset of the picture: the first selection point's, when the first picture at or after
// it is the clicked one, else two before it.
int PictureOffset(SVGalleyText& text, memory_ref record, const gal_embed_click& click)
{
    // The search overwrites the offset it is given, so the original is kept. A picture occupies
    // two characters, so a selection point of 12 just behind it leads back to 10.
    const int first = click.first_point ? static_cast<int>(click.first_point->offset) : 0;
    int offset = first;
    const SVEmbeddedRef found = text.FindNextEmbeddedRef(offset, kEmbeddedImage);
    return found.GetRecord() == record ? first : first - 2;
}

void Release(SVGalleyText& text, const BoundsCalculator& calc, memory_ref record, int offset,
             const SVMouseEvent& event)
{
    SVImageResizeTracker* tracker = SVImageResizeTracker::GetCurrent();
    if (!tracker)
        return;
    // This must be read before Stop, which destroys the tracker.
    const bool moved = tracker->HasMoved();
    SVImageResizeTracker::Stop();
    // A press and release without a drag leaves the picture's size and the text untouched.
    if (!moved)
        return;
    // The final size comes from the release event itself, not from the rectangle of the last drag.
    const SVGenericRect<int> rect = calc(event);
    {
        std::scoped_lock lock(text.GetMutex());
        SVEmbeddedImage image(record);
        image.SetSize(SVGenericDimension<int>(rect.width, rect.height));
        // SetSize changes the object; this call puts the change into the record before the engine
        // is given the new bounds.
        image.WriteToRecord();
        const rectangle bounds = RectToGalleyRect(rect);
        gal_set_embed_bounds(text.GetGalleyRef(), record, offset, &bounds, nullptr, 0);
    }
    SVNotificationCenter::GetInstance().PostNotification("Text Changed", &text);
}

} // namespace

std::optional<SVImageResizeActions> BeginImageResize(SVGalleyText& text, memory_ref record,
                                                     const gal_embed_click& click)
{
    if (!record)
        return std::nullopt;
    const std::function<int(int)> descale = _internal::GetDescaler(text);
    const SVGenericRect<int> r = GalleyRectToRect(click.object_rect);
    // The rectangle and the mouse point go through the same descaler, so they can be compared at
    // any zoom.
    const SVGenericRect<int> rect(descale(r.x), descale(r.y), descale(r.width), descale(r.height));
    const SVGenericPoint<int> mouse(static_cast<int>(click.mouse_point.h), static_cast<int>(click.mouse_point.v));
    const int j = descale(mouse.x);
    const int l = descale(mouse.y);

    bool onHandle = false;
    const SVEmbeddedImage image(record);
    for (const SVGenericRect<int>& handle : image.GetResizeHandles(rect))
        onHandle = onHandle || Contains(handle, j, l);
    if (!onHandle)
        return std::nullopt;

    const int offset = PictureOffset(text, record, click);
    const BoundsCalculator calc = _internal::GetBoundsCalculator(text, rect, offset);
    SVImageResizeTracker::Start(text);

    SVGalleyText* target = &text;
    SVImageResizeActions actions;
    // The calculator is copied into both actions, so each drag and the release work from the
    // rectangle at the time of the press.
    actions.mouseUp = [target, calc, record, offset](const SVMouseEvent& event) {
        Release(*target, calc, record, offset, event);
    };
    actions.mouseDrag = [calc](const SVMouseEvent& event) {
        // A drag that arrives after the tracker has ended does nothing.
        if (SVImageResizeTracker* tracker = SVImageResizeTracker::GetCurrent()) {
            tracker->SetMoved();
            tracker->SetRect(calc(event));
        }
    };
    return actions;
}
