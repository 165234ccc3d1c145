// The text commands over the 120-page script bench/gen_svx writes (eight speakers, scenes of two
// to six blocks, parentheticals and transitions), read through the document format into a script
// document in page view on Letter paper, and checked before anything is timed:
// - BM_ValidateFormatCommands25kSelection: the Format menu's 69 items (style bits, plain text,
//   fonts, sizes, colours, alignment, spacing, leading, space before, page break, invisibles,
//   outline, edit items) validated over one selection of 25,000 characters by one handler, as a
//   menu opening validates them (target: median ≤ 1 ms);
// - BM_ShowHideImages120Pages: the show/hide images command run on the script with 50 images
//   added, hiding and showing in turn (target: median ≤ 20 ms).
#include "BenchGeneratedScript.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/textcommands/SVGalleyCmdHandler.h"
#include "model/textcommands/SVShowHideImagesCommand.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSelectionLength = 25000;
constexpr int kImages = 50;

// The generated script's text when it opened as described; null, with the benchmark skipped,
// otherwise.
SVSPText* SoundScript(benchmark::State& state)
{
    SVSPDocument* script = bench_generated::Script120Pages();
    SVSPText* text = script ? script->GetScriptText().get() : nullptr;
    if (text && text->CountPages(0) >= 110 && text->GetTextSize() > 4 * kSelectionLength)
        return text;
    state.SkipWithError("the generated script did not open as described");
    return nullptr;
}

int CountImages(const SVSPText& text)
{
    int images = 0;
    text.VisitEmbeddedRefs(0, {0, text.GetTextSize()}, [&](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedImage)
            ++images;
    });
    return images;
}

// The script with 50 images, each at the start of a paragraph spread evenly over the text; added
// once for the process.
bool AddImages(SVSPText& text)
{
    static const bool added = [&text] {
        std::vector<int> starts;
        for (int k = kImages; k >= 1; --k) {
            const int near = static_cast<int>(static_cast<long long>(text.GetTextSize()) * k / (kImages + 1));
            starts.push_back(text.GetRange(SVParagraphRangeSpec(SVRangeSpec(near))).start);
        }
        for (const int start : starts)
            text.InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {40, 30}), SVPositionSpec(start), false);
        return CountImages(text) == kImages;
    }();
    return added;
}

void BM_ValidateFormatCommands25kSelection(benchmark::State& state)
{
    SVSPText* text = SoundScript(state);
    if (!text)
        return;
    const int start = text->GetTextSize() / 4;
    text->SetSelection(SVRangeSpec(start, start + kSelectionLength), false);
    // The items of one menu opening: id and validation.
    using Update = std::function<void(SVGalleyCmdHandler&, SVCommandUIObjectImp*)>;
    std::vector<std::pair<int, Update>> items;
    for (const int id : {402, 403, 404, 1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908})
        items.emplace_back(id, [id](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateStyleCommand(ui, SVGalleyCmdHandler::StyleBitForCommand(id));
        });
    items.emplace_back(1, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateStyleCommand(ui, 0); });
    for (const char* font : {"Courier Prime", "Courier", "Courier New", "Arial", "Helvetica", "Times New Roman",
                             "Georgia", "Verdana", "Palatino", "Menlo"})
        items.emplace_back(50001, [font](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateFontCommand(ui, font); });
    for (const int size : {9, 10, 11, 12, 13, 14, 18, 24})
        items.emplace_back(1800, [size](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateFontSizeCommand(ui, size); });
    for (const SVColor& color : {SVColor::NoColor(), SVColor::Red(), SVColor::Orange(), SVColor::Yellow(),
                                 SVColor::Green(), SVColor::Blue(), SVColor::Purple()}) {
        items.emplace_back(5006, [color](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateTextColorCommand(ui, color); });
        items.emplace_back(5010, [color](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateHighlightColorCommand(ui, color);
        });
    }
    for (const int alignment : {0, 1, 2, 3})
        items.emplace_back(412 + alignment, [alignment](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateAlignmentCommand(ui, alignment);
        });
    for (const int spacing : {0, 0x18000, 0x20000})
        items.emplace_back(2000, [spacing](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateLineSpacingCommand(ui, spacing);
        });
    for (const int leading : {-2, -1, 0, 1})
        items.emplace_back(2617, [leading](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateLeadingCommand(ui, leading);
        });
    for (const int lines : {0, 1, 2, 3})
        items.emplace_back(50051, [lines](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) {
            h.UpdateSpaceBeforeCommand(ui, lines);
        });
    items.emplace_back(2101, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateOtherSpaceBeforeCommand(ui); });
    items.emplace_back(1413, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdatePageBreakCommand(ui); });
    items.emplace_back(1450, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateInvisiblesCommand(ui); });
    items.emplace_back(1460, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateOutlineInScriptCommand(ui); });
    items.emplace_back(5007, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateWritableCommand(ui); });
    for (const int id : {1405, 5012, 1451, 5013})
        items.emplace_back(id, [](SVGalleyCmdHandler& h, SVCommandUIObjectImp* ui) { h.UpdateCommand(ui); });

    std::vector<std::shared_ptr<SVRecordingCommandUIObject>> objects;
    for (const auto& item : items)
        objects.push_back(std::make_shared<SVRecordingCommandUIObject>(item.first));
    for (auto _ : state) {
        SVGalleyCmdHandlerWithImages handler(text);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].second(handler, objects[i].get());
        benchmark::DoNotOptimize(objects.back()->enabled);
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_ValidateFormatCommands25kSelection)->Unit(benchmark::kMicrosecond);

void BM_ShowHideImages120Pages(benchmark::State& state)
{
    SVSPText* text = SoundScript(state);
    if (!text)
        return;
    if (!AddImages(*text)) {
        state.SkipWithError("the images did not go into the script");
        return;
    }
    SVShowHideImagesCommand command(text);
    for (auto _ : state)
        command.Execute();
    // Left showing its images.
    if (!text->AreImagesShown())
        command.Execute();
    state.counters["pages"] = double(text->CountPages(0));
}
BENCHMARK(BM_ShowHideImages120Pages)->Unit(benchmark::kMillisecond);

} // namespace
