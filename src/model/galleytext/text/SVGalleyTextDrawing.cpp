#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsImp.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/regions/SVRegion.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyFactory.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"

#include <algorithm>
#include <optional>

namespace {

// Draws over what is below: the view has painted its background.
constexpr int16_t kDrawOver = 2;

// The graphics implementation behind a paint surface's drawing port, which the platform hands
// out as its SVGraphicsImp; null when the surface has none.
SVGraphicsImp* SurfacePort(const SVPaintSurface& surface)
{
    return surface.IsValid() ? static_cast<SVGraphicsImp*>(surface.GetGraphicsPort()) : nullptr;
}

// Graphics over the surface's port, which keep the surface (and so its port) alive.
SVGraphics SurfaceGraphics(const SVPaintSurface& surface, SVGraphicsImp* port)
{
    auto keep = std::make_shared<SVPaintSurface>(surface);
    return SVGraphics(std::shared_ptr<SVGraphicsImp>(keep, port));
}

// The graphics' drawing state, put back at the end of the scope.
class SavedState {
public:
    explicit SavedState(SVGraphics& graphics) : mGraphics(graphics) { mGraphics.SaveState(); }
    ~SavedState() { mGraphics.RestoreState(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    SVGraphics& mGraphics;
};

bool SameScale(const scale_record& a, const scale_record& b)
{
    return a.scale == b.scale && a.origin.h == b.origin.h && a.origin.v == b.origin.v;
}

} // namespace

void SVGalleyText::Draw()
{
    const SVDrawPrepGuard guard(GetDrawPrepMgr(), true);
    SVGraphics graphics = CreateGraphics();
    Draw(graphics);
}

void SVGalleyText::Draw(SVGraphics& graphics)
{
    std::vector<ExtraDrawingEntry> extras;
    SVGenericRect<int> drawn;
    {
        std::scoped_lock lock(GetMutex());
        // Nothing is drawn while a change batch holds drawing.
        if (!ShouldLock(true))
            return;
        const memory_ref doc = GetGalleyRef();
        rectangle visible{};
        gal_get_areas(doc, nullptr, &visible);
        drawn = GalleyRectToRect(visible);
        // The engine leaves clipping to its host: lines cut by the visible area's edges stay
        // inside it. The clip is set first, since a port attached to the graphics starts from it.
        const SavedState saved(graphics);
        graphics.SetClipRegion(SVRegion(drawn));
        {
            // Graphics over this document's own port draw there; any other graphics get the
            // port for the call.
            const auto* own = dynamic_cast<const SVGalleyGraphicsImp*>(graphics.GetImp());
            std::optional<SVGraphicsSwapper> swapper;
            if (!own || own->GetGalleyRef() != doc)
                swapper.emplace(doc, graphics);
            const GalleyPortScope scope(doc);
            gal_display(doc, nullptr, nullptr, nullptr, nullptr, kDrawOver);
        }
        // The visible range is found by hit-testing the visible area's corners: only when there
        // are extra drawings to choose by it.
        if (!mExtraDrawings.empty()) {
            const SVGenericRange<int> shown = GetVisibleRange();
            for (const ExtraDrawingEntry& entry : mExtraDrawings)
                if (entry.range.start <= shown.end && entry.range.end >= shown.start)
                    extras.push_back(entry);
        }
    }
    // Outside the lock: a callback may change the text or its callbacks.
    for (const ExtraDrawingEntry& entry : extras)
        entry.callback(graphics, drawn);
}

bool SVGalleyText::DrawPage(SVGraphics&, int, const SVGenericRect<int>&, bool)
{
    return false;
}

SVGraphics SVGalleyText::GetGraphics()
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    if (const auto& factory = SVGalleyFactory::GetInstance())
        if (std::unique_ptr<SVGraphicsImp> imp = factory->CreateGraphicsImp(doc))
            return SVGraphics(std::shared_ptr<SVGraphicsImp>(std::move(imp)));
    // A port without a drawing context: graphics that draw nothing and measure zero.
    return SVGraphics(std::make_shared<SVGalleyGraphicsImp>(doc));
}

SVGraphics SVGalleyText::CreateGraphics()
{
    {
        std::scoped_lock lock(GetMutex());
        if (SVGraphicsImp* port = SurfacePort(*mPaintSurface))
            return SurfaceGraphics(*mPaintSurface, port);
    }
    return GetGraphics();
}

SVDrawPrepMgr* SVGalleyText::GetDrawPrepMgr() const
{
    return mDrawPrepMgr;
}

SVPaintSurface SVGalleyText::GetPaintSurface() const
{
    std::scoped_lock lock(GetMutex());
    return *mPaintSurface;
}

void SVGalleyText::SetPaintSurface(const SVPaintSurface& surface, bool force)
{
    std::scoped_lock lock(GetMutex());
    if (!force && surface == *mPaintSurface)
        return;
    const memory_ref doc = GetGalleyRef();
    scale_record scale{};
    gal_get_scale(doc, &scale);
    const SVGenericRect<int> oldBounds = mPaintSurface->GetBounds();
    *mPaintSurface = surface;
    if (SVGraphicsImp* port = SurfacePort(surface)) {
        SVGraphicsSwapper::AttachPort(doc, SurfaceGraphics(surface, port));
        mPortFromSurface = true;
    } else if (mPortFromSurface) {
        // The port drew into the surface just let go of.
        SVGraphicsSwapper::DetachPort(doc);
        mPortFromSurface = false;
    }
    if (surface.IsValid() && surface.GetBounds() != oldBounds)
        SetVisibleRect(surface.GetBounds());
    scale_record after{};
    gal_get_scale(doc, &after);
    if (!SameScale(scale, after))
        gal_set_scale(doc, &scale, gal_draw_none);
}

void SVGalleyText::InvalidateDisplay()
{
    std::scoped_lock lock(GetMutex());
    mPaintSurface->InvalidateRect(mPaintSurface->GetBounds());
}

void SVGalleyText::InvalidateView()
{
    InvalidateDisplay();
}

void SVGalleyText::Refresh()
{
    InvalidateDisplay();
}

void SVGalleyText::Idle()
{
    CompleteDeferredLayout();
    {
        std::scoped_lock lock(GetMutex());
        gal_remove_kept_pars(gal_locked<galley_rec>(GetGalleyRef()).get());
    }
    SVDrawPrepMgr* manager = GetDrawPrepMgr();
    const std::weak_ptr<SVGalleyText> weak = weak_from_this();
    // The blink waits for the pane's next drawing pass; a text without a pane (or not shared,
    // so that a queued call could outlive it) blinks at once.
    if (!manager || weak.expired()) {
        BlinkCaret();
        return;
    }
    std::scoped_lock lock(GetMutex());
    // An empty queue holds no blink of ours any more, whatever the flag says.
    if (mBlinkQueued && manager->GetDrawOperationCount() > 0)
        return;
    mBlinkQueued = true;
    manager->AddDrawOperation([weak](SVDrawPrepMgr&) {
        if (const std::shared_ptr<SVGalleyText> text = weak.lock()) {
            text->mBlinkQueued = false;
            text->BlinkCaret();
        }
    });
}

void SVGalleyText::BlinkCaret()
{
    std::scoped_lock lock(GetMutex());
    const GalleyPortScope scope(GetGalleyRef());
    gal_idle(GetGalleyRef());
}

int SVGalleyText::AddExtraDrawing(const SVGenericRange<int>& range, ExtraDrawing callback)
{
    std::scoped_lock lock(GetMutex());
    const int key = mNextExtraDrawingKey++;
    mExtraDrawings.push_back(ExtraDrawingEntry{key, range, std::move(callback)});
    return key;
}

void SVGalleyText::RemoveExtraDrawing(int key)
{
    std::scoped_lock lock(GetMutex());
    std::erase_if(mExtraDrawings, [key](const ExtraDrawingEntry& entry) { return entry.key == key; });
}

int SVGalleyText::GetViewScale() const
{
    return GetScale();
}
