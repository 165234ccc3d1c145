// The scene panes over a script of 200 scenes, each with a two-line summary, headless (the
// platform side answered by fixed cells), drawing into graphics that draw nothing:
// - BM_IndexCardsDraw40Summaries: 40 visible cards drawn, each summary through a text object of
//   its own (target: 8 ms);
// - BM_OutlineRowsDraw50: 50 visible rows drawn with every line shown (target: 4 ms);
// - BM_ScenePaneScriptChanged200Scenes: a "Script Changed" notice to the card pane: the items
//   reloaded and the selection put back (target: 1 ms);
// - BM_SceneItemHeadingRect: the heading rectangle of one scene, a temporary card's (target:
//   20 µs).
#include "BenchNullGraphics.h"
#include "BenchScriptSetUp.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/panes/SVIndexCardPane.h"
#include "model/panes/SVOutlinePane.h"
#include "model/panes/items/SVSceneItemImp.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

namespace {

// Sets the number of scenes built, the count checked before the notice benchmark runs and the
// modulus that keeps the heading benchmark's index in range.
constexpr int kScenes = 200;

// A script of 200 scenes (heading and action), each with a summary.
std::unique_ptr<SVScript> MakeSceneScript()
{
    std::unique_ptr<SVScript> script = MakeBenchScript();
    SVSPText& text = *script->GetText();
    SVElementList& list = script->GetElementList();
    std::string all;
    for (int i = 0; i < kScenes; ++i) {
        all += "INT. ROOM " + std::to_string(i) + " - DAY\rShe crosses to the window and waits.";
        // The last scene gets no closing return, so the text holds exactly 2 * 200 = 400
        // paragraphs, the number the styling loop below walks, with no empty one at the end.
        if (i + 1 < kScenes)
            all += '\r';
    }
    text.BeginUpdate();
    text.SetText(all, SVRangeSpec(0, 0), false, false);
    const SVStyleSheetID heading = list.FindElement(SVElement::kSceneHeading)->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID action = list.FindElement(SVElement::kAction)->GetParagraphSpec()->GetStyleSheetID();
    int start = 0;
    // Even paragraphs are headings and odd ones action, following the order of the text above. The
    // end of one paragraph is the start of the next, so the loop needs no offsets kept from the
    // building of the string.
    for (int i = 0; i < 2 * kScenes; ++i) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        text.SetStyleSheetID(i % 2 == 0 ? heading : action, SVRangeSpec(paragraph.start, paragraph.end));
        start = paragraph.end;
    }
    text.EndUpdate(0);
    // The styles must be in place and the list built before this point is passed, because the
    // summaries are set on the scenes of the list.
    script->ForceBuildSceneList();
    for (int i = 0; i < script->GetSceneCount(); ++i)
        script->GetScene(i).SetSummary(std::string("The letter is still on the table.\nNobody has opened it."));
    return script;
}

// The platform side of a pane: a grid of fixed cells, the selection in order, null graphics.
template <class Pane>
class BenchScenePane : public Pane {
public:
    // The call goes through this-> because Pane is a dependent base, in which an unqualified name
    // would not be looked up.
    explicit BenchScenePane(SVScript* script) : Pane(script) { this->ObserveScript(script); }
    int GetColumnCount() const override { return columns; }
    // Nothing is reloaded; the count lets the notice benchmark prove that the pane reacted to each
    // post.
    void ReloadItems() override { ++reloads; }
    void SelectSceneRange(int first, int last) override
    {
        // The range includes both ends and is appended without clearing, so a caller that puts a
        // selection back has to unselect first or the indexes appear twice.
        for (int i = first; i <= last; ++i)
            selection.push_back(i);
    }
    void UnselectAllScenes() override { selection.clear(); }
    // The index added last counts as the current scene, and -1 stands for an empty selection.
    int GetCurrentSceneIndex() const override { return selection.empty() ? -1 : selection.back(); }
    std::list<int> GetSelectedSceneIndexes() const override { return selection; }
    SVGenericRect<int> GetVisibleRect() const override { return {0, 0, columns * cell.width, 800}; }
    SVGenericRect<int> GetCellRect(int index) const override
    {
        // Cells fill row by row: with 4 columns of 240 by 150, index 81 is in column 1 of row 20,
        // at x 240 and y 3000.
        return {(index % columns) * cell.width, (index / columns) * cell.height, cell.width, cell.height};
    }
    void ScrollToOffset(int) override {}
    void ScrollBy(int) override {}
    SVGalleyTextEdit* GetEditor() override { return nullptr; }
    SVGenericPoint<int> GetEndPoint() const override { return {0, 0}; }
    void AddSceneToSelection(int index) override { selection.push_back(index); }
    // Takes out every occurrence of the index, and does nothing if it is not selected.
    void RemoveSceneFromSelection(int index) override { selection.remove(index); }
    void SelectScene(int index) override { selection = {index}; }
    void ExtendSelection(int index) override { selection.push_back(index); }
    int GetDropIndex() const override { return -1; }
    void SetDropIndex(int) override {}
    // Each graphics object wraps the same shared implementation, so the fills of all drawing add
    // up in one counter.
    SVGraphics CreateGraphics() override { return SVGraphics(graphics); }
    void RefreshItems() override {}
    int GetScrollMargin() const override { return 2; }

    int columns = 4;
    SVGenericDimension<int> cell{240, 150};
    std::list<int> selection;
    int reloads = 0;
    std::shared_ptr<BenchNullGraphicsImp> graphics = std::make_shared<BenchNullGraphicsImp>();
};

// Card size, column count and cell rectangles all come from the fields of the base, so changing
// the columns moves the cells as well.
class BenchCardPane : public BenchScenePane<SVIndexCardPane> {
public:
    using BenchScenePane::BenchScenePane;
    SVGenericDimension<int> GetCardSize() const override { return cell; }
    void SetColumnCount(int count) override { columns = count; }
    int GetCardsAcross() const override { return columns; }
    void AdjustSummaryRect(SVGenericRect<int>&) override {}
};

class BenchOutlinePane : public BenchScenePane<SVOutlinePane> {
public:
    using BenchScenePane::BenchScenePane;
    // The request is ignored, so outline rows keep the fixed cell height of 150.
    void SetRowHeight(int) override {}
};

void BM_IndexCardsDraw40Summaries(benchmark::State& state)
{
    std::unique_ptr<SVScript> script = MakeSceneScript();
    BenchCardPane pane(script.get());
    // Scene 0 is selected and lies outside the drawn range, so no drawn card is in the selection.
    pane.selection = {0};
    for (auto _ : state)
        for (int index = 80; index < 120; ++index)
            pane.CreateItem(index)->Draw();
    // The counter grows over the whole run; dividing by the iterations gives the fills of one pass
    // over 40 cards.
    state.counters["fills"] = double(pane.graphics->fills) / double(state.iterations());
}
BENCHMARK(BM_IndexCardsDraw40Summaries)->Unit(benchmark::kMillisecond);

void BM_OutlineRowsDraw50(benchmark::State& state)
{
    std::unique_ptr<SVScript> script = MakeSceneScript();
    BenchOutlinePane pane(script.get());
    // One column puts each row below the last: index 100 lies at x 0 and y 15000.
    pane.columns = 1;
    pane.selection = {0};
    for (auto _ : state)
        for (int index = 100; index < 150; ++index)
            pane.CreateItem(index)->Draw();
}
BENCHMARK(BM_OutlineRowsDraw50)->Unit(benchmark::kMillisecond);

void BM_ScenePaneScriptChanged200Scenes(benchmark::State& state)
{
    std::unique_ptr<SVScript> script = MakeSceneScript();
    BenchCardPane pane(script.get());
    // Index 199, selected below, exists only if all 200 scenes were built.
    if (script->GetSceneCount() != kScenes) {
        state.SkipWithError("the script has not 200 scenes");
        return;
    }
    // Three separate indexes, the last scene among them, cannot be put back as one continuous
    // range.
    pane.selection = {12, 150, 199};
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (auto _ : state)
        centre.PostNotification("Script Changed", script.get());
    // List comparison is by order too, so a lost, doubled or reordered index fails. More than one
    // reload per post is accepted, fewer is not.
    if (pane.selection != std::list<int>{12, 150, 199} || pane.reloads < int(state.iterations()))
        state.SkipWithError("the pane did not reload and put the selection back");
}
BENCHMARK(BM_ScenePaneScriptChanged200Scenes)->Unit(benchmark::kMicrosecond);

void BM_SceneItemHeadingRect(benchmark::State& state)
{
    std::unique_ptr<SVScript> script = MakeSceneScript();
    BenchCardPane pane(script.get());
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane.GetHeadingRect(index));
        // 37 shares no factor with 200, so the index runs 0, 37, 74, 111, 148, 185, 22 and so on,
        // reaching every scene once before it repeats.
        index = (index + 37) % kScenes;
    }
}
BENCHMARK(BM_SceneItemHeadingRect)->Unit(benchmark::kMicrosecond);

} // namespace
