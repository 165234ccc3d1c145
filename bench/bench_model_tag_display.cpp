// The tag-edit popover over the tagged 120-page screenplay of BenchTaggedScreenplay.h (3,000
// tagged runs, 200 definitions in 10 categories), through a script window's tag display:
// - BM_TagPopoverFill: what the popover fills for a selection near the end of the script: the
//   tags covering it (found from the tagged runs, which are walked from the start of the text),
//   the selected text and the tag field (target: 5 ms).
// - BM_UndoTagAll500: the undo of a Tag All that tagged 500 occurrences of a word (found by Tag
//   All's search over the script display), one step (target: 200 ms). The Tag All runs untimed.
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagAllFinder.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/tags/display/SVTagEditController.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitViewState.h"

#include "BenchTaggedScreenplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_tags::Fail;
using bench_tags::kTaggedRuns;

constexpr std::size_t kTagAllOccurrences = 500;

// The undo manager the script records its steps in.
class BenchUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &mManager; }

private:
    mutable SVUndoMgr mManager;
};

// A popover model without a popover: Tag All is confirmed and searches the script display,
// taking the first 500 occurrences.
class BenchTagEditController : public SVTagEditController {
public:
    BenchTagEditController(SVTagDisplayMgr* manager, SCScriptDisplay& pane) : SVTagEditController(manager), mPane(pane) {}
    bool IsSpellingPanelShown() const override { return false; }
    bool ShowForSelection(const SVGenericRange<int>&) override { return false; }
    void ClosePopover() override {}
    bool IsPopoverShown() const override { return false; }
    void RefreshPopover() override {}
    void ScrollPositionChanged(int, int) override {}

protected:
    std::vector<int> FindOccurrences(const std::string& target) const override
    {
        std::vector<int> starts = SVTagAllFinder(&mPane).FindAll(target);
        starts.resize(std::min(starts.size(), kTagAllOccurrences));
        return starts;
    }
    bool ConfirmTagAll(const std::string&, int, const std::string&) const override { return true; }

private:
    SCScriptDisplay& mPane;
};

// The tagged screenplay in a script document, its window's tag display and a script display.
struct TagWindow : public SVSPWindow {
    TagWindow()
    {
        bench_tags::TagScreenplay(bench);
        script = bench.script.get();
        document.SetScript(std::move(bench.script));
        pane.Connect(script->GetSharedText());
        manager = std::make_unique<Manager>(*this, pane);
    }
    ~TagWindow() override { manager.reset(); }

    SVSPDocument* GetSPDocument() const override { return &document; }
    SVSplitView* GetSplitView() const override { return nullptr; }
    void SetSplitViewState(const SVSplitViewState&) override {}

    SVSPText& Text() const { return *script->GetText(); }
    int TaggedRuns() const { return script->CountTaggedRuns(SVRangeSpec(0, Text().GetTextSize())); }

    struct Manager : public SVTagDisplayMgr {
        Manager(SVSPWindow& window, SCScriptDisplay& pane) : SVTagDisplayMgr(window)
        {
            auto made = std::make_unique<BenchTagEditController>(this, pane);
            controller = made.get();
            SetTagEditController(std::move(made));
            Rebuild();
        }
        BenchTagEditController* controller;
    };

    BenchUndoOwner owner;
    bench_script::screenplay bench{&owner};
    SVScript* script = nullptr;
    mutable SVSPDocument document;
    SCScriptDisplay pane;
    std::unique_ptr<Manager> manager;
};

void BM_TagPopoverFill(benchmark::State& state)
{
    TagWindow window;
    // The last action paragraph whose words are tagged.
    SVGenericRange<int> selection{0, 0};
    for (auto start = window.bench.paragraphStarts.rbegin(); start != window.bench.paragraphStarts.rend(); ++start) {
        if (window.script->GetElementTypeAt(SVRangeSpec(*start)) != SVElement::kAction)
            continue;
        if (!window.manager->controller->CollectOverlappingDefs({*start, *start + 42}).empty()) {
            selection = {*start, *start + 42};
            break;
        }
    }
    if (selection.start < window.Text().GetTextSize() * 3 / 4)
        Fail("no tagged selection near the end");
    if (window.manager->controller->CollectOverlappingDefs(selection).size() != std::size(bench_tags::kWords))
        Fail("the selection is not covered by its five tags");
    for (auto _ : state) {
        const std::vector<SVTagDefRangeSortable> covering = window.manager->controller->CollectOverlappingDefs(selection);
        const std::string field = SVTagEditController::TagFieldText(window.manager->controller->GetRangeText(selection));
        benchmark::DoNotOptimize(covering.data());
        benchmark::DoNotOptimize(field.data());
    }
}
BENCHMARK(BM_TagPopoverFill)->Unit(benchmark::kMillisecond);

void BM_UndoTagAll500(benchmark::State& state)
{
    TagWindow window;
    if (window.TaggedRuns() != kTaggedRuns || window.manager->GetAllTagCount() != 200)
        Fail("the tagged screenplay is not in its window");
    SVTagManager& tags = *window.script->GetTagManager();
    const SVUUID category = tags.CreateTagCategory("Paper", SVFontDesc());
    SVUndoMgr& undo = *window.owner.GetUndoMgr();
    for (auto _ : state) {
        state.PauseTiming();
        if (!window.manager->controller->TagAll("LETTER", category, "letter") || !undo.CanUndo())
            Fail("Tag All did not tag");
        if (window.TaggedRuns() != kTaggedRuns + static_cast<int>(kTagAllOccurrences))
            Fail("Tag All tagged the wrong number of occurrences");
        state.ResumeTiming();
        undo.Undo();
        state.PauseTiming();
        if (window.TaggedRuns() != kTaggedRuns || tags.GetTagDefinitionCount() != 200)
            Fail("the undo of Tag All left tags behind");
        undo.ClearUndoStacks();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoTagAll500)->Unit(benchmark::kMillisecond);

} // namespace
