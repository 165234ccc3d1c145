// Find and replace over the 120-page script bench/gen_svx writes, read through the document
// format into a script document in page view, with ten dual dialogues made of its speeches, and
// checked before anything is timed:
// - BM_FindAllInScript120Pages: every match of "the", case off, whole words: the walker's
//   forward search over the script text, one match after the other inside one change batch, and
//   the count in the dual dialogues' columns (target: median ≤ 10 ms);
// - BM_FindMissScript120Pages: a word the script does not hold, from the top, by a new walker
//   that reads the text's units first (target: ≤ 3 ms);
// - BM_ReplaceAll120Pages: "the" by "THE" in one batch as one undo step; the layout at the end
//   of the batch is the "relayout_ms" counter, outside the time (target: ≤ 150 ms); each run is
//   undone, untimed, and the text checked back;
// - BM_RenameCharacter120Pages: the speaker with the most cues, also named at the start of 200
//   speeches, renamed in every store of the document and back (the way back untimed; target:
//   ≤ 100 ms);
// - BM_FindDialogFindNext120Pages: the find window's Find with Action unticked in its element
//   rows, from a caret after the last dual dialogue (so that none is opened on the way) to the
//   one match that counts, in a speech on page 120, past a match in an action on page 119 that
//   the rows leave out; the result line and the selection checked each time (target: ≤ 1 ms);
// - BM_GotoPageLabel120Pages: Go To page "120", then page "60", the caret at each page's start
//   (target: ≤ 1 ms a go);
// - BM_GotoNextRevisionMiss120Pages: Next revision from just after the one passage of the
//   revision set, on the first page, to nothing more up to the end (target: ≤ 5 ms).
#include "BenchFrontPane.h"
#include "BenchGeneratedScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVTextProcessor.h"
#include "model/find/SVDocFindReplace.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/find/SVFindReplaceDialog.h"
#include "model/find/SVGalleyFindReplace.h"
#include "model/find/SVGotoDialog.h"
#include "model/find/SVGotoFinders.h"
#include "model/find/SVGotoValues.h"
#include "model/find/SVReplaceCharacterDlg.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/TestTextPane.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FindBench {
    SVSPDocument* document = nullptr;
    SVSPText* text = nullptr;
    std::unique_ptr<TestTextPane> pane;
    SVUndoMgr undo;
    int dualDialogues = 0;
    std::string lead;
    int leadCues = 0;
    int leadMentions = 0;
};

// The name, in the case of a word, at the start of `count` speeches spread over the script, from
// the last to the first; answers how many were written.
int MentionInSpeeches(SVSPText& text, const std::string& name, int count)
{
    std::vector<int> speeches;
    text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize(), false), [&](const SVGenericRange<int>& range) {
        const SVElement* element = text.GetParagraphElement(range.start);
        if (element && element->GetName() == "Dialogue")
            speeches.push_back(range.start);
        return kVisitorContinue;
    });
    if (static_cast<int>(speeches.size()) < count)
        return 0;
    const int step = static_cast<int>(speeches.size()) / count;
    std::string rest = name.substr(1);
    sv::ToLowerASCII(rest);
    const std::string word = name.substr(0, 1) + rest;
    // The text processors run once over the whole text afterwards, as after any batch of edits.
    SVTextProcessor::Hold();
    text.BeginUpdate();
    for (int i = count - 1; i >= 0; --i) {
        const int at = speeches[static_cast<std::size_t>(i * step)];
        text.SetText(word + ", ", SVRangeSpec(at, at), false, false);
    }
    text.EndUpdate(0);
    SVTextProcessor::Release();
    // The pages an ended batch leaves for later are laid out now, as they are once the writer
    // has looked at them.
    while (text.CompleteDeferredLayout()) {
    }
    return count;
}

// Ten dual dialogues of two speeches that follow each other, spread over the script, made from
// the last to the first so that the offsets before each stay.
int MakeDualDialogues(SVSPText& text, int count)
{
    std::vector<int> cues;
    text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize(), false), [&](const SVGenericRange<int>& range) {
        const SVElement* element = text.GetParagraphElement(range.start);
        if (element && element->GetName() == "Character") {
            const SVSPText::SpeakerBlocks blocks = text.FindSpeakerBlocks(range.start);
            if (blocks.hasFirst && blocks.hasSecond)
                cues.push_back(range.start);
        }
        return kVisitorContinue;
    });
    if (static_cast<int>(cues.size()) < count * 3)
        return 0;
    const int step = static_cast<int>(cues.size()) / count;
    int made = 0;
    text.BeginUpdate();
    for (int i = count - 1; i >= 0; --i)
        if (text.InsertDualDialogue(SVPositionSpec(cues[static_cast<std::size_t>(i * step)]), true, 0, false) >= 0)
            ++made;
    text.EndUpdate(0);
    return made;
}

FindBench* Bench()
{
    static const std::unique_ptr<FindBench> bench = []() -> std::unique_ptr<FindBench> {
        auto made = std::make_unique<FindBench>();
        made->document = bench_generated::Script120Pages();
        if (!made->document)
            return nullptr;
        made->text = made->document->GetScriptText().get();
        made->dualDialogues = MakeDualDialogues(*made->text, 10);
        made->text->SetOwnerUndoMgr(&made->undo);
        made->pane = std::make_unique<TestTextPane>(*made->text);
        SVDisplayMgr::GetInstance(std::make_unique<BenchFrontPane>(*made->pane));
        std::map<std::string, int> cues;
        SVSPText& text = *made->text;
        text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize(), false), [&](const SVGenericRange<int>& range) {
            const SVElement* element = text.GetParagraphElement(range.start);
            if (element && element->GetName() == "Character")
                ++cues[text.GetText(SVRangeSpec(range.start, range.end - 1), 0, 0, 0, 0)];
            return kVisitorContinue;
        });
        for (const auto& [name, count] : cues)
            if (count > made->leadCues) {
                made->lead = name;
                made->leadCues = count;
            }
        made->leadMentions = MentionInSpeeches(text, made->lead, 200);
        made->undo.ClearUndoStacks();
        return made;
    }();
    return bench.get();
}

// The whole words "the" of the script text, ignoring case, counted apart from the walker: runs
// of letters, digits and apostrophes.
int CountTheWords(const SVSPText& text)
{
    const std::u16string units = text.ImpGetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    const auto glues = [](char16_t unit) {
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
               unit == u'\'' || unit == 0x2019 || unit == 0x2018 || unit > 0x7F;
    };
    int count = 0;
    std::u16string word;
    for (std::size_t i = 0; i <= units.size(); ++i) {
        if (i < units.size() && glues(units[i])) {
            word.push_back(units[i] >= u'A' && units[i] <= u'Z' ? char16_t(units[i] + 32) : units[i]);
            continue;
        }
        count += word == u"the" ? 1 : 0;
        word.clear();
    }
    return count;
}

// Every match of the script text from the top, one after the other.
int FindAllInText(FindBench& bench, const std::string& word)
{
    SVGalleyFindReplace walker;
    bench.pane->SetSelection(SVRangeSpec(0, 0), false);
    walker.Reset();
    int found = 0;
    bench.text->BeginUpdate();
    while (walker.Find(word, false, true, false, SV::kForward, true))
        ++found;
    bench.text->EndUpdate(0);
    return found;
}

// The same and the matches in the dual dialogues' columns.
int FindAll(FindBench& bench, const std::string& word)
{
    return FindAllInText(bench, word) + SVFindReplaceCommon::CountInDualDialogues(true, word, *bench.text, false, true);
}

FindBench* SoundBench(benchmark::State& state)
{
    FindBench* bench = Bench();
    if (bench && bench->dualDialogues == 10 && bench->text->CountPages(0) >= 110 && bench->leadCues > 50 &&
        bench->leadMentions == 200 &&
        FindAllInText(*bench, "the") == CountTheWords(*bench->text) && CountTheWords(*bench->text) > 100)
        return bench;
    state.SkipWithError("the generated script did not open as described");
    return nullptr;
}

std::string WholeText(const SVSPText& text)
{
    return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

void BM_FindAllInScript120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = FindAll(*bench, "the"));
    state.counters["matches"] = found;
    state.counters["in_columns"] = SVFindReplaceCommon::CountInDualDialogues(true, "the", *bench->text, false, true);
}
BENCHMARK(BM_FindAllInScript120Pages)->Unit(benchmark::kMillisecond);

void BM_FindMissScript120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    for (auto _ : state) {
        // A walker of its own each time: the text's units are read anew.
        SVGalleyFindReplace walker;
        bench->pane->SetSelection(SVRangeSpec(0, 0), false);
        walker.Reset();
        benchmark::DoNotOptimize(walker.Find("xylophone", false, true, false, SV::kForward, true));
    }
    state.counters["units"] = bench->text->GetTextSize();
}
BENCHMARK(BM_FindMissScript120Pages)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    const std::string before = WholeText(text);
    double relayout = 0;
    int replaced = 0;
    for (auto _ : state) {
        SVGalleyFindReplace walker;
        bench->pane->SetSelection(SVRangeSpec(0, 0), false);
        walker.Reset();
        text.BeginUpdate();
        replaced = walker.ReplaceAll("the", "THE", false, true);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        text.EndUpdate(0);
        relayout = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const bool stepped = replaced >= 100 && bench->undo.CanUndo();
        if (stepped)
            bench->undo.Undo();
        const bool back = stepped && !bench->undo.CanUndo() && WholeText(text) == before;
        bench->undo.ClearUndoStacks();
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("replace all was not one undo step that gives the script back");
            break;
        }
    }
    state.counters["replaced"] = replaced;
    state.counters["relayout_ms"] = relayout;
}
BENCHMARK(BM_ReplaceAll120Pages)->Unit(benchmark::kMillisecond);

void BM_RenameCharacter120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    SVScript& script = *bench->document->GetScript();
    const std::string before = WholeText(text);
    // Both names as a writer types them: each cue keeps its capitals, each mention its capital.
    const std::string renamed = "Zebediah";
    std::string leadRest = bench->lead.substr(1);
    sv::ToLowerASCII(leadRest);
    const std::string lead = bench->lead.substr(0, 1) + leadRest;
    for (auto _ : state) {
        SVReplaceCharacterDlg(&script).ReplaceCharacter(lead, renamed, false, &text);
        state.PauseTiming();
        SVReplaceCharacterDlg(&script).ReplaceCharacter(renamed, lead, false, &text);
        const bool back = WholeText(text) == before;
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("renaming back did not give the script back");
            break;
        }
    }
    state.counters["cues"] = bench->leadCues;
    state.counters["mentions"] = bench->leadMentions;
}
BENCHMARK(BM_RenameCharacter120Pages)->Unit(benchmark::kMillisecond);

// The front window of the find window's benchmarks: the pane over the script, and its script.
class BenchScriptWindow : public BenchFrontPane {
public:
    BenchScriptWindow(SVTextDisplay& pane, SVScript& script) : BenchFrontPane(pane), mScript(script) {}
    SVScript* GetFrontScript() override { return &mScript; }

private:
    SVScript& mScript;
};

// The Find tab of the find window with its values, every element ticked but Action.
class BenchFindPage : public SVFindReplaceDialog {
public:
    explicit BenchFindPage(std::string find) : mFind(std::move(find)) {}
    void UpdateElements() override {}
    void EnableButtons(bool) override {}
    void ReadElements() override
    {
        std::vector<ElementRow> rows = ElementRows();
        for (ElementRow& row : rows)
            row.find = row.description != "Action";
        ApplyElementRows(rows);
    }
    void UpdateFindHistory() override {}
    void UpdateReplaceHistory() override {}
    std::string GetFindString() const override { return mFind; }
    std::string GetReplaceString() const override { return {}; }
    bool GetMatchCase() const override { return false; }
    bool GetWholeWords() const override { return true; }
    bool GetFindBackwards() const override { return false; }
    SVDocFindReplace* GetFindReplace() override { return &mWalker; }
    SVFindReplace* GetPlotwallFindReplace() override { return nullptr; }
    void SetResultsLabel(const std::string& text) override { result = text; }

    std::string result = "unset";

private:
    std::string mFind;
    SVDocFindReplace mWalker;
};

// The first paragraph of the element at or after the offset; -1 when none.
int ParagraphOf(SVSPText& text, const std::string& element, int from)
{
    int found = -1;
    text.VisitParagraphRanges(0, SVGenericRange<int>(from, text.GetTextSize(), false), [&](const SVGenericRange<int>& range) {
        const SVElement* paragraph = text.GetParagraphElement(range.start);
        if (range.start >= from && paragraph && paragraph->GetName() == element && range.end - range.start > 2) {
            found = range.start;
            return kVisitorStop;
        }
        return kVisitorContinue;
    });
    return found;
}

void BM_FindDialogFindNext120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    SVDisplayMgr::GetInstance(std::make_unique<BenchScriptWindow>(*bench->pane, *bench->document->GetScript()));
    // One match in an action on page 119 (left out by the rows), one in a speech on page 120 (the
    // one found), written once for the process; they stay for the benchmarks after this one (they
    // hold no "the").
    const std::string word = "Quixotic";
    static const int hit = [&]() {
        if (text.CountPages(0) < 120)
            return -1;
        const int action = ParagraphOf(text, "Action", text.GetPageRange(118).start);
        const int speech = ParagraphOf(text, "Dialogue", text.GetPageRange(119).start);
        if (action < 0 || speech < 0 || speech < action)
            return -1;
        text.SetText(word + " ", SVRangeSpec(speech, speech), false, false);
        text.SetText(word + " ", SVRangeSpec(action, action), false, false);
        while (text.CompleteDeferredLayout()) {
        }
        bench->undo.ClearUndoStacks();
        // The speech's word, moved on by the one written before it.
        return speech + static_cast<int>(word.size()) + 1;
    }();
    const std::vector<int> objects = SVFindReplaceCommon::DualDialogueOffsets(text, {0, text.GetTextSize(), false});
    if (hit < 0 || objects.empty() || objects.back() > hit) {
        state.SkipWithError("the generated script has no action and speech on its pages 119 and 120");
        return;
    }
    const int from = objects.back() + 2;
    BenchFindPage page(word);
    const auto found = [&]() {
        const SVGenericRange<int> selection = bench->pane->GetStoredRange();
        return page.result.empty() && selection.start == hit && selection.end == hit + static_cast<int>(word.size());
    };
    for (auto _ : state) {
        state.PauseTiming();
        bench->pane->SetSelection(SVRangeSpec(from, from), false);
        state.ResumeTiming();
        page.Find();
        if (!found()) {
            state.SkipWithError("Find did not select the one match its rows let through");
            break;
        }
    }
    const int hitPage = text.GetPageIndexAt(SVPositionSpec(hit), 0);
    state.counters["pages_searched"] = hitPage - text.GetPageIndexAt(SVPositionSpec(from), 0) + 1;
    state.counters["hit_page"] = hitPage + 1;
}
BENCHMARK(BM_FindDialogFindNext120Pages)->Unit(benchmark::kMillisecond);

void BM_GotoPageLabel120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    if (text.CountPages(0) < 120) {
        state.SkipWithError("the generated script has fewer than 120 pages");
        return;
    }
    SVGotoFinders finders;
    SVGotoValues values;
    values.kind = SVGotoDialog::kPage;
    const std::string labels[] = {"120", "60"};
    const int starts[] = {text.GetPageRange(119).start, text.GetPageRange(59).start};
    bench->pane->SetSelection(SVRangeSpec(0, 0), false);
    bench->pane->ScrollToRange(0, SVRangeSpec(0, 0));
    int gone = 0;
    for (auto _ : state) {
        const int which = gone++ % 2;
        values.page = labels[which];
        finders.Go(values, bench->pane.get());
        const SVGenericRange<int> caret = bench->pane->GetStoredRange();
        if (caret.start != starts[which] || caret.end != starts[which]) {
            state.SkipWithError("Go To page did not put the caret at the page's start");
            break;
        }
    }
}
BENCHMARK(BM_GotoPageLabel120Pages)->Unit(benchmark::kMillisecond);

void BM_GotoNextRevisionMiss120Pages(benchmark::State& state)
{
    FindBench* bench = SoundBench(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    const SVRevisionMgr::Revisions kept = revisions.GetRevisions();
    const int keptActive = revisions.GetActiveRevisionIndex();
    int id = 1;
    for (const SVRevisionObject& set : kept)
        id = std::max(id, set.GetID() + 1);
    SVRevisionObject set;
    set.SetID(id);
    set.SetName("Bench");
    revisions.GetRevisions().push_back(set);
    // One revised word on the first page.
    const int word = ParagraphOf(text, "Action", 0);
    const SVGenericRange<int> passage{word, word + 4, false};
    text.SetRevision(id, SVRangeSpec(passage.start, passage.end));
    bench->undo.ClearUndoStacks();
    SVGotoFinders finders;
    SVGotoValues values;
    values.kind = SVGotoDialog::kRevision;
    values.selectedRow = "Bench";
    bench->pane->SetSelection(SVRangeSpec(0, 0), false);
    finders.Next(values, bench->pane.get());
    const SVGenericRange<int> first = bench->pane->GetStoredRange();
    const int after = passage.end + 1;
    if (word < 0 || first.start != passage.start || first.end != passage.end) {
        state.SkipWithError("Next revision did not find the revised word");
    } else {
        bench->pane->SetSelection(SVRangeSpec(after, after), false);
        for (auto _ : state) {
            finders.Next(values, bench->pane.get());
            const SVGenericRange<int> caret = bench->pane->GetStoredRange();
            if (caret.start != after || caret.end != after) {
                state.SkipWithError("Next revision moved past the last passage");
                break;
            }
        }
    }
    state.counters["units"] = text.GetTextSize();
    text.SetRevision(0, SVRangeSpec(passage.start, passage.end));
    revisions.GetRevisions() = kept;
    revisions.SetActiveRevisionIndex(keptActive);
    bench->undo.ClearUndoStacks();
}
BENCHMARK(BM_GotoNextRevisionMiss120Pages)->Unit(benchmark::kMillisecond);

} // namespace
