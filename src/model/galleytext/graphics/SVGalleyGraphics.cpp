/*
 * Draws a text object's engine document, whole or one page, into the caller's graphics. If those
 * already stand over an engine port, the text goes into that port; otherwise PortOwner makes a
 * short-lived document whose port is attached to them. Either way a port scope is opened on the
 * document that owns the port, and DrawForEngine brackets the engine call.
 */
#include "model/galleytext/graphics/SVGalleyGraphics.h"

#include "core/kernel/SVException.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <cstdint>

namespace {

constexpr int16_t kDrawOver = 2;

// An engine document of its own whose port draws into graphics that are not an engine port's.
class PortOwner {
public:
    PortOwner(memory_ref text, SVGraphics& graphics)
        : mDocument(gal_new(gal_get_globals(text), gal_shared_port, nullptr, nullptr, nullptr, 0)) {
        if (!mDocument)
            throw SVException("The text engine is out of memory.", static_cast<int>(gal_err_out_of_memory));
        try {
            SVGraphicsSwapper::AttachPort(mDocument, graphics);
            const int thousandths = graphics.GetScale();
            // A scale of 1000 needs no change, and one above 32767 does not fit the signed 16-bit
            // upper half of the ratio.
            if (thousandths > 0 && thousandths != 1000 && thousandths <= INT16_MAX) {
                // The ratio has its numerator above the low 16 bits and its denominator in them:
                // 1500 thousandths becomes 1500 over 1000, stored as 98305000.
                const scale_record scale{co_ordinate{0, 0}, (int64_t(thousandths) << 16) | 1000};
                gal_set_scale(mDocument, &scale, gal_draw_none);
            }
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the new
            // document is given back here.
            Dispose();
            throw;
        }
    }
    ~PortOwner() { Dispose(); }
    PortOwner(const PortOwner&) = delete;
    PortOwner& operator=(const PortOwner&) = delete;

    memory_ref get() const { return mDocument; }

private:
    void Dispose() {
        // Detaching needs the document, so it comes before the disposal.
        SVGraphicsSwapper::DetachPort(mDocument);
        gal_dispose(mDocument);
    }

    memory_ref mDocument;
};

void DrawIntoPort(memory_ref text, memory_ref owner, SVGalleyGraphicsImp& imp, const SVGenericRect<int>& rect) {
    const rectangle target = RectToGalleyRect(rect);
    rectangle page{};
    gal_shape_bounds(gal_get_page_area(text), &page);
    // Opened on the document that owns the port, not on the text, whose own port is not drawn
    // into.
    const GalleyPortScope scope(owner);
    imp.DrawForEngine([&] {
        gal_frame frame(gal_get_globals(text)->manager);
        gal_draw_with_port(text, owner, &target, &page, kDrawOver);
        frame.pop();
    });
}

// What one page of a text is drawn from: its text range and the document point of its top left.
struct PageToDraw {
    int64_t start = 0;
    int64_t end = 0;
    co_ordinate origin{};
};

bool FindPage(const SVGalleyWrapper& object, int pageIndex, PageToDraw* out) {
    const memory_ref text = object.GetGalleyRef();
    const int64_t size = gal_locked<galley_rec>(text)->text_size;
    if (pageIndex < 0 || !object.GetPageTable().Range(pageIndex, size, &out->start, &out->end))
        return false;
    rectangle bounds{};
    gal_shape_bounds(gal_get_page_area(text), &bounds);
    co_ordinate shift{};
    gal_page_of_offset(gal_locked<galley_rec>(text).get(), pageIndex, &shift);
    // The page's shift is added to the page area's corner: a corner at v 10, h 20 and a shift of v
    // 700, h 0 give v 710, h 20.
    out->origin = co_ordinate{bounds.top_left.v + shift.v, bounds.top_left.h + shift.h};
    return true;
}

void DrawPageIntoPort(memory_ref text, memory_ref owner, SVGalleyGraphicsImp& imp, const SVGenericRect<int>& rect,
                      const PageToDraw& page) {
    const rectangle target = RectToGalleyRect(rect);
    const GalleyPortScope scope(owner);
    imp.DrawForEngine([&] {
        gal_frame frame(gal_get_globals(text)->manager);
        gal_draw_range_with_port(text, owner, &target, &page.origin, page.start, page.end, kDrawOver);
        frame.pop();
    });
}

} // namespace

SVGalleyGraphics::SVGalleyGraphics(memory_ref document)
    : SVGalleyGraphics(std::make_shared<SVGalleyGraphicsImp>(document)) {}

SVGalleyGraphics::SVGalleyGraphics(std::shared_ptr<SVGalleyGraphicsImp> imp) : SVGraphics(std::move(imp)) {}

// The static cast relies on both constructors handing the base an SVGalleyGraphicsImp.
SVGalleyGraphicsImp& SVGalleyGraphics::GetGalleyImp() const { return static_cast<SVGalleyGraphicsImp&>(*GetImp()); }

void SVGalleyGraphics::DrawTextObject(SVGraphics& graphics, const SVGalleyWrapper& object,
                                      const SVGenericRect<int>& rect) {
    const memory_ref text = object.GetGalleyRef();
    if (!text || rect.width <= 0 || rect.height <= 0)
        return;
    // The cast gives null for graphics of another kind. Those, and engine graphics without a
    // document, take the path with a port of its own.
    auto* imp = dynamic_cast<SVGalleyGraphicsImp*>(graphics.GetImp());
    if (imp && imp->GetGalleyRef()) {
        DrawIntoPort(text, imp->GetGalleyRef(), *imp, rect);
        return;
    }
    const PortOwner owner(text, graphics);
    // Made after the owner, so it reads the scale PortOwner has set, and it is destroyed first,
    // while the document still exists.
    SVGalleyGraphicsImp own(owner.get());
    DrawIntoPort(text, owner.get(), own, rect);
}

void SVGalleyGraphics::DrawTextObject(SVGraphics& graphics, const SVGalleyWrapper& object,
                                      const SVGenericRect<int>& rect, int pageIndex) {
    const memory_ref text = object.GetGalleyRef();
    PageToDraw page;
    // FindPage comes last because it reads the text's record, which needs a text that is not null.
    if (!text || rect.width <= 0 || rect.height <= 0 || !FindPage(object, pageIndex, &page))
        return;
    auto* imp = dynamic_cast<SVGalleyGraphicsImp*>(graphics.GetImp());
    if (imp && imp->GetGalleyRef()) {
        DrawPageIntoPort(text, imp->GetGalleyRef(), *imp, rect, page);
        return;
    }
    const PortOwner owner(text, graphics);
    SVGalleyGraphicsImp own(owner.get());
    DrawPageIntoPort(text, owner.get(), own, rect, page);
}
