#include "model/dialogs/SVOmittedSceneText.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVShowHideImagesCommand.h"

namespace {

// The paragraph format every line of an omitted scene is measured with, and the one paragraph
// run over the whole text that points at it. Main thread only, as the engine is.
par_info gDefaultParagraph{};
style_run gOneParagraphRun[2]{};

// Before each line is measured, the measuring walk's paragraph runs become one run of the
// engine's default paragraph format; the character formats are not touched.
void DefaultParagraphHook(galley_rec* doc, gal_measure_state* state, int64_t verb, int64_t) {
    if (!doc || !state || !doc->globals || verb > 1)
        return;
    gDefaultParagraph = doc->globals->default_par;
    gOneParagraphRun[0] = style_run{};
    gOneParagraphRun[1] = style_run{};
    gOneParagraphRun[1].offset = doc->text_size + 4;
    style_walk& walk = state->walk;
    walk.par_base = &gDefaultParagraph;
    walk.par_count = 1;
    walk.par = &gDefaultParagraph;
    walk.par_run_at = &gOneParagraphRun[0];
    walk.next_par_run = &gOneParagraphRun[1];
    walk.par_terminator = &gOneParagraphRun[1];
}

} // namespace

namespace sv::dialogs {

void PrepareOmittedSceneText(SVGalleyText& text, bool showImages) {
    namespace range = sv::textinterface::range;
    if (text.GetTextSize() == 0) {
        text.SetFontDesc(SVFontDesc::OnlyName(SVFontSpec::kScriptFontName), range::DOCUMENT, false);
    } else {
        text.SetShowImages(showImages);
        SVShowHideImagesCommand(&text).SetImagesShown(showImages);
    }
    text.SetHorizontalScrollEnabled(false);
    if (!text.GetGalleyRef())
        return;
    gal_hook_table hooks{};
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    hooks.line_start = &DefaultParagraphHook;
    gal_set_hooks(text.GetGalleyRef(), &hooks, true);
}

} // namespace sv::dialogs
