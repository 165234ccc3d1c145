/*
 * Shows a resize frame by swapping three of a document's engine hooks for the time of a mouse
 * drag. The constructor saves the hooks and the text's automatic scrolling and replaces them, and
 * the destructor puts them back. The hook procedures take no tracker argument, so they reach it
 * through the process-wide current pointer. When the text is destroyed first, the hooks are
 * restored at once and the destructor leaves the text alone.
 */
#include "model/galleytext/embeds/SVImageResizeTracker.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <memory>

namespace {

// The static lives inside a function, so it is created on first use.
std::unique_ptr<SVImageResizeTracker>& Current()
{
    static std::unique_ptr<SVImageResizeTracker> current;
    return current;
}

// The inset of the drawn frame inside the resize rectangle: round(2.5) + 1.
constexpr int kFrameInset = 4;

} // namespace

SVImageResizeTracker::SVImageResizeTracker(SVGalleyText& text) : mText(&text), mDocument(text.GetGalleyRef())
{
    // Each scrolling setting is read before it is switched off, since the destructor needs the
    // earlier value.
    mSavedVerticalAutoScroll = text.GetVerticalAutoScroll();
    text.SetVerticalAutoScroll(false);
    mSavedHorizontalAutoScroll = text.GetHorizontalAutoScroll();
    text.SetHorizontalAutoScroll(false);

    gal_hook_table hooks{};
    // The whole table is read, three entries are changed and the table is written back, so the
    // document's other hooks stay as they were.
    gal_get_hooks(mDocument, &hooks);
    mSavedHighlightRegion = hooks.highlight_region;
    mSavedHighlightDraw = hooks.draw_highlight;
    mSavedCursor = hooks.cursor;
    hooks.highlight_region = &SVResizeHighlightRegionProc;
    hooks.draw_highlight = &SVResizeHighlightDrawProc;
    hooks.cursor = &SVCursorDrawProc;
    gal_set_hooks(mDocument, &hooks, false);
    text.AttachSocket(this);
}

SVImageResizeTracker::~SVImageResizeTracker()
{
    // A null text means PlugDestroyed has already restored the hooks, and there is no text left to
    // detach from or to set scrolling on.
    if (!mText)
        return;
    mText->DetachSocket(this);
    RestoreHooks();
    mText->SetVerticalAutoScroll(mSavedVerticalAutoScroll);
    mText->SetHorizontalAutoScroll(mSavedHorizontalAutoScroll);
}

void SVImageResizeTracker::RestoreHooks()
{
    gal_hook_table hooks{};
    // The table is read afresh, so changes made to other hooks during the resize survive.
    gal_get_hooks(mDocument, &hooks);
    hooks.highlight_region = mSavedHighlightRegion;
    hooks.draw_highlight = mSavedHighlightDraw;
    hooks.cursor = mSavedCursor;
    gal_set_hooks(mDocument, &hooks, false);
}

void SVImageResizeTracker::PlugDestroyed(const SVPlug<SVGalleyText>*)
{
    RestoreHooks();
    // This must precede the reset below, so that the destructor does not touch the text being
    // destroyed.
    mText = nullptr;
    if (Current().get() == this)
        Current().reset(); // destroys this tracker: nothing may follow
}

SVImageResizeTracker* SVImageResizeTracker::GetCurrent()
{
    return Current().get();
}

SVImageResizeTracker& SVImageResizeTracker::Start(SVGalleyText& text)
{
    // The tracker before restores its document's hooks before the new one saves this document's:
    // on the same document the new one must save the engine's procedures, not the resize ones.
    Current().reset();
    Current() = std::make_unique<SVImageResizeTracker>(text);
    return *Current();
}

void SVImageResizeTracker::Stop()
{
    // The pointer becomes null before the destructor runs, so a hook called during the teardown
    // finds no current tracker.
    Current().reset();
}

void SVCursorDrawProc(galley_rec* doc, t_select*, int16_t verb)
{
    SVImageResizeTracker* tracker = SVImageResizeTracker::GetCurrent();
    // The frame is drawn only with a document, a live tracker, a text that still exists and a port
    // set for the document.
    if (!doc || !tracker || !tracker->GetText() || !gal_is_port_set(doc->own_ref))
        return;
    SVGalleyText& text = *tracker->GetText();
    SVGraphics graphics = text.GetGraphics();
    auto* engineGraphics = dynamic_cast<SVGalleyGraphicsImp*>(graphics.GetImp());
    if (!engineGraphics)
        return;
    if (verb == 1 || verb == 2)
        text.InvalidateDisplay();
    const SVGenericRect<int> rect = tracker->GetRect();
    // The inset applies on both sides, so the size shrinks by twice its value: a 100 by 60
    // rectangle at (10, 20) gives a 92 by 52 frame at (14, 24).
    const SVGenericRect<int> frame(rect.x + kFrameInset, rect.y + kFrameInset, rect.width - 2 * kFrameInset,
                                   rect.height - 2 * kFrameInset);
    engineGraphics->DrawInPort(doc->own_ref, [&graphics, &frame] {
        graphics.DrawRect(frame, SVPen(1, 1, SVColor::Black(), SVPen::kSolid), SVBrush::Transparent());
    });
}

void SVResizeHighlightRegionProc(galley_rec*, t_select*, int64_t, memory_ref shape)
{
    if (!shape)
        return;
    const SVImageResizeTracker* tracker = SVImageResizeTracker::GetCurrent();
    if (!tracker) {
        gal_set_shape(shape, nullptr);
        return;
    }
    // The region takes the full rectangle without the inset, so it encloses the drawn frame.
    const rectangle bounds = RectToGalleyRect(tracker->GetRect());
    gal_set_shape(shape, &bounds);
}

void SVResizeHighlightDrawProc(galley_rec* doc, memory_ref)
{
    // Verb 0 skips the view's invalidation, so drawing the highlight does not itself ask for
    // another redraw.
    SVCursorDrawProc(doc, nullptr, 0);
}
