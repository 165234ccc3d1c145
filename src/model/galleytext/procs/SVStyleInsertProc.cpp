#include "model/galleytext/procs/SVFormatProcs.h"

#include "model/galleytext/procs/SVFormatProcGuard.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

namespace {

constexpr int adornmentSlot = 29;

} // namespace

int64_t SVStyleInsertProc(galley_rec* doc, style_info* style)
{
    bool changed = false;
    if (SVGalleyWrapper* text = doc ? SVGalleyWrapper::GetHostWrapper(doc) : nullptr) {
        if (style->styles[adornmentSlot] != 0) {
            // Text typed after an adorned run is never adorned itself.
            style->styles[adornmentSlot] = 0;
            changed = true;
        }
        // The text's own rules for what typed text carries (its element, revision, writer).
        if (SVGalleyFormatSteps* steps = text->GetFormatSteps())
            RunFormatProc(doc, [&] { changed = steps->AdjustTypingFormat(*doc, *style) || changed; });
    }
    return gal_default_insert_proc(doc, style) != 0 || changed ? 1 : 0;
}
