#include "model/pagination/printing/SVGalleyPrinter.h"

#include "core/services/print/SVPrintContext.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyDrawScope.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

constexpr int16_t kPrintDrawMode = 1;

// Saves the graphics' state and restores it, also when the page's drawing throws.
class SavedPrintGraphics {
public:
    explicit SavedPrintGraphics(SVGraphics& graphics) : mGraphics(graphics) { mGraphics.SaveState(); }
    ~SavedPrintGraphics() { mGraphics.RestoreState(); }
    SavedPrintGraphics(const SavedPrintGraphics&) = delete;
    SavedPrintGraphics& operator=(const SavedPrintGraphics&) = delete;

private:
    SVGraphics& mGraphics;
};

// One batch of text updates that ends without a redraw.
class PrintUpdateBatch {
public:
    explicit PrintUpdateBatch(SVGalleyText& text) : mText(text) { mText.BeginUpdate(); }
    ~PrintUpdateBatch() { mText.EndUpdate(0); }
    PrintUpdateBatch(const PrintUpdateBatch&) = delete;
    PrintUpdateBatch& operator=(const PrintUpdateBatch&) = delete;

private:
    SVGalleyText& mText;
};

// The scale of the text's engine record for the page (a text's own scale may stand for a screen
// of another resolution), put back afterwards; changed only when it differs.
class PrintScale {
public:
    PrintScale(SVGalleyText& text, int scale) : mText(text), mKept(text.GetEngineScale()) {
        if (mKept <= 0)
            mKept = 1000;
        if (scale > 0 && scale != mKept) {
            mText.SetEngineScale(scale);
            mChanged = true;
        }
    }
    ~PrintScale() {
        if (mChanged)
            mText.SetEngineScale(mKept);
    }
    PrintScale(const PrintScale&) = delete;
    PrintScale& operator=(const PrintScale&) = delete;

private:
    SVGalleyText& mText;
    int mKept;
    bool mChanged = false;
};

} // namespace

std::unique_ptr<SVGalleyPrinterImp> SVGalleyPrinterFactory::CreatePrinter() {
    return std::make_unique<SVGalleyPrinter>();
}

int SVGalleyPrinter::PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) {
    const memory_ref doc = text.GetGalleyRef();
    if (!doc)
        return 0;
    SVGraphics graphics = context.GetGraphics();
    const SavedPrintGraphics saved(graphics);
    const std::scoped_lock lock(text.GetMutex());
    const std::unique_ptr<SVGalleyDrawScope> scope = SVGalleyDrawScope::Create(doc);
    const PrintUpdateBatch batch(text);
    const PrintScale scale(text, graphics.GetScale());
    // The engine draws through the text's own port, pointed at the page's graphics for the page.
    const SVGraphicsSwapper port(doc, graphics);
    const rectangle page = RectToGalleyRect(context.GetPageBounds());
    gal_frame frame(gal_get_globals(doc)->manager);
    const int64_t next = gal_print_page(doc, nullptr, offset, &page, kPrintDrawMode);
    frame.pop();
    return static_cast<int>(std::clamp<int64_t>(next, 0, INT_MAX));
}
