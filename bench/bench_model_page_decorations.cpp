// What a 120-page script draws beside its text, and its whole-text display passes:
// - BM_PageDecorationsPage120: the decorations of page 120 after its text (the "(MORE)" and
//   "NAME (CONT'D)" bands, the structure lines of the blocks in view, the delegate's overlay)
//   (target: 0.2 ms per page);
// - BM_StructureRuns120Pages: one rebuild of the structure runs of the whole script (target:
//   1.5 ms);
// - BM_ShowHiddenOutline120Pages: hiding the outline paragraphs of the whole script, every
//   paragraph restyled (target: 5 ms);
// - BM_CharacterHighlightPage: page 120 drawn through the engine with its speaker highlighted
//   among 40 highlighted characters, every run through the run drawing hook (target: 0.3 ms); the
//   view shows that page alone, and its speech is checked to be drawn on the speaker's colour.
// Before timing, page 120 is drawn through the engine and must show its scene numbers, "(MORE)"
// at its foot and "MARGARET (CONT'D)" at its head; the setup stops otherwise.

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVTextRunDrawing.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kDecoratedPages = 120;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "The page-decoration screenplay is not sound: %s\n", why.c_str());
    std::abort();
}

// A 120-page screenplay whose scenes are numbered, with long speeches, an outline paragraph
// before every tenth scene, structure lines shown and the break between pages 119 and 120 inside
// a speech.
struct DecoratedScreenplay {
    std::unique_ptr<SVScript> script;

    DecoratedScreenplay()
    {
        script = MakeBenchScript();
        *script->GetMoreContinued() = SVMoreContinued::DocumentDefaults();
        SVSPText& text = Text();
        text.ResetMoreContinuedLineHeight();
        SVElementList& list = script->GetElementList();
        const SVStyleSheetID outline = list.FindElement("Outline 1")->GetParagraphSpec()->GetStyleSheetID();
        const SVStyleSheetID heading = list.GetSceneHeadingElement()->GetParagraphSpec()->GetStyleSheetID();
        const SVStyleSheetID action = list.GetActionElement()->GetParagraphSpec()->GetStyleSheetID();
        const SVStyleSheetID cue = list.GetCharacterElement()->GetParagraphSpec()->GetStyleSheetID();
        const SVStyleSheetID dialogue = list.GetDialogueElement()->GetParagraphSpec()->GetStyleSheetID();
        std::string speech;
        for (int i = 0; i < 6; ++i)
            speech += "I told him not to come back here, not after what he did to the garden. ";
        struct Row {
            SVStyleSheetID style;
            std::string text;
        };
        std::vector<Row> rows;
        for (int scene = 0; static_cast<int>(rows.size()) < 2600; ++scene) {
            if (scene % 10 == 0)
                rows.push_back({outline, "THE KITCHEN"});
            rows.push_back({heading, "INT. KITCHEN - NIGHT"});
            rows.push_back({action, "Rain hammers the window. MARGARET sits with a cold cup of tea."});
            rows.push_back({cue, "MARGARET"});
            rows.push_back({dialogue, speech});
        }
        std::string all;
        for (std::size_t i = 0; i < rows.size(); ++i)
            all += rows[i].text + (i + 1 < rows.size() ? "\r" : "");
        text.BeginUpdate();
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        int start = 0;
        for (const Row& row : rows) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            text.SetStyleSheetID(row.style, SVRangeSpec(paragraph.start, paragraph.end));
            start = paragraph.end;
        }
        text.EndUpdate(0);
        // Short actions put in front move the later breaks until the one before page 120 falls
        // inside a speech.
        for (int tries = 0; !BreakInsideSpeech(kDecoratedPages - 2); ++tries) {
            if (tries == 40)
                Fail("no break inside a speech before page 120");
            text.BeginUpdate();
            text.SetText(std::string("Thunder.\r"), SVRangeSpec(0, 0), false, false);
            text.SetStyleSheetID(action, SVRangeSpec(0, 9));
            text.EndUpdate(0);
        }
        const int end = text.GetRange(SVPageRangeSpec(kDecoratedPages)).start;
        if (end <= 0 || end >= text.GetTextSize())
            Fail("the screenplay does not reach its page count");
        text.SetText(std::string(), SVRangeSpec(end - 1, text.GetTextSize()), false, false);
        if (text.CountPages(0) != kDecoratedPages)
            Fail("the screenplay has the wrong page count");
        SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
        int scene = 0;
        for (start = 0; start < text.GetTextSize();) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            SVSPParagraphRun run;
            if (text.GetElementTypeAt(SVRangeSpec(paragraph.start)) == SVElement::kSceneHeading)
                run.SetNumber(std::to_string(++scene));
            runs.SetRunData(run, paragraph.start);
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        text.GetSceneNumberMgr().SetShowNumbersOnLeft(true);
        text.GetSceneNumberMgr().SetShowNumbersOnRight(true);
        script->SetScriptLoaded();
        text.SetShowStructureLines(true);
        text.CalculateStructureRuns();
        bench_check_document(text.GetGalleyRef());
    }
    ~DecoratedScreenplay()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    DecoratedScreenplay(const DecoratedScreenplay&) = delete;
    DecoratedScreenplay& operator=(const DecoratedScreenplay&) = delete;

    SVSPText& Text() const { return *script->GetText(); }

    // Whether the break after the page (0 first) has speech on both sides.
    bool BreakInsideSpeech(int page) const
    {
        SVSPText& text = Text();
        if (!text.HasPage(page + 1))
            return false;
        const int next = text.GetPageRange(page + 1).start;
        const auto speech = [&](int at) {
            const int type = text.GetElementTypeAt(SVRangeSpec(at));
            return type == SVElement::kDialogue || type == SVElement::kParenthetical;
        };
        return next > 0 && speech(next) && speech(next - 1);
    }

    // The rectangle of a page (0 first) as the page drawing gets it.
    SVGenericRect<int> PageRect(int page) const
    {
        const SVGenericRect<int> area = Text().GetPageRect();
        return {area.x, area.y + page * (area.height + Text().GetPageGap()), area.width, area.height};
    }

    // Shows the page in the text's visible area, which is given in view units.
    void ShowPage(int page) const
    {
        SVSPText& text = Text();
        SVGenericRect<int> view;
        {
            std::scoped_lock lock(text.GetMutex());
            view = GalleyRectToRect(GalleyTextView::PageToView(text.GetGalleyRef(), RectToGalleyRect(PageRect(page))));
        }
        text.SetVisibleRect(view);
    }
};

bool Drew(const SVRecordingGraphicsImp& recording, const std::string& text)
{
    // Scene numbers stand on their row's baseline (drawn at a point); the margin marks and the
    // automatic CONT'D are drawn in their bands.
    const std::string atPoint = "DrawText \"" + text + "\"";
    const std::string inRect = "DrawTextInRect \"" + text + "\"";
    for (const std::string& line : recording.GetLog()) {
        if (line.rfind(atPoint, 0) == 0 || line.rfind(inRect, 0) == 0)
            return true;
    }
    return false;
}

// Page 120 as the engine draws it: its scene numbers, and its marks in their bands.
void CheckPage120(const DecoratedScreenplay& play)
{
    SVSPText& text = play.Text();
    const int page = kDecoratedPages - 1;
    play.ShowPage(page);
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    graphics.SetBounds({-5000, -5000, 20000, 200000});
    text.SVGalleyText::Draw(graphics);
    int scene = 0;
    for (int at = text.GetPageRange(page).start; at < text.GetTextSize();) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 0);
        if (text.GetElementTypeAt(SVRangeSpec(paragraph.start)) == SVElement::kSceneHeading) {
            scene = paragraph.start;
            break;
        }
        at = paragraph.end;
    }
    const SVSPParagraphRun* run = text.GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(scene));
    if (!run || run->GetNumber().empty() || !Drew(*recording, run->GetNumber()))
        Fail("page 120 shows no scene number");
    recording->ClearLog();
    text.DrawPageDecorations(graphics, page - 1, play.PageRect(page - 1));
    if (!Drew(*recording, "(MORE)"))
        Fail("page 119 shows no (MORE)");
    recording->ClearLog();
    text.DrawPageDecorations(graphics, page, play.PageRect(page));
    if (!Drew(*recording, "MARGARET (CONT'D)"))
        Fail("page 120 shows no MARGARET (CONT'D)");
}

void BM_PageDecorationsPage120(benchmark::State& state)
{
    DecoratedScreenplay play;
    play.Text().SetSmartQuotes(false);
    CheckPage120(play);
    SVSPText& text = play.Text();
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    graphics.SetBounds({-5000, -5000, 20000, 200000});
    const int page = kDecoratedPages - 1;
    play.ShowPage(page);
    const SVGenericRect<int> rect = play.PageRect(page);
    for (auto _ : state) {
        text.DrawPageDecorations(graphics, page, rect);
        state.PauseTiming();
        recording->ClearLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageDecorationsPage120)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_StructureRuns120Pages(benchmark::State& state)
{
    DecoratedScreenplay play;
    SVSPText& text = play.Text();
    for (auto _ : state)
        text.CalculateStructureRuns();
    if (text.GetStructureRuns().empty())
        state.SkipWithError("no structure runs");
    state.counters["runs"] = static_cast<double>(text.GetStructureRuns().size());
}
BENCHMARK(BM_StructureRuns120Pages)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ShowHiddenOutline120Pages(benchmark::State& state)
{
    DecoratedScreenplay play;
    SVSPText& text = play.Text();
    bool hide = true;
    for (auto _ : state) {
        text.SetShouldDisplayHiddenText(hide ? SVGalleyHiddenText::kHide : SVGalleyHiddenText::kShow);
        hide = !hide;
    }
    if (!text.ShouldDisplayHiddenText() == hide)
        state.SkipWithError("the display state did not follow");
}
BENCHMARK(BM_ShowHiddenOutline120Pages)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_CharacterHighlightPage(benchmark::State& state)
{
    DecoratedScreenplay play;
    play.Text().SetSmartQuotes(false);
    CheckPage120(play);
    SVSPText& text = play.Text();
    SVCharacterHighlightList& highlights = text.GetCharacterHighlightList();
    for (int i = 0; i < 39; ++i)
        highlights.Append("EXTRA " + std::to_string(i), true, SVColor(65535, 40000, 0));
    highlights.Append("Margaret", true, SVColor(65535, 65535, 0));
    const int page = kDecoratedPages - 1;
    // The page's speech is MARGARET's, and the list gives her a colour.
    int speech = -1;
    for (int at = text.GetPageRange(page).start; at < text.GetTextSize();) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 0);
        if (text.GetElementTypeAt(SVRangeSpec(paragraph.start)) == SVElement::kDialogue) {
            speech = paragraph.start;
            break;
        }
        at = paragraph.end;
    }
    if (speech < 0 || GetCharacterNameAbove(text.GetElementList(), text, speech + 1) != "MARGARET" ||
        !highlights.Find("MARGARET"))
        Fail("page 120 has no highlighted speech");
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    graphics.SetBounds({-5000, -5000, 20000, 200000});
    play.ShowPage(page);
    // What is timed draws page 120 alone, and its speech on MARGARET's colour.
    const SVGenericRange<int> shown = text.GetVisibleRange();
    const SVGenericRange<int> onPage = text.GetPageRange(page);
    if (shown.start < onPage.start || shown.end > onPage.end + 1)
        Fail("the view shows more than page 120");
    text.SVGalleyText::Draw(graphics);
    int fills = 0;
    for (const std::string& line : recording->GetLog())
        if (line.rfind("FillRect ", 0) == 0 && line.find("rgb(65535,65535,0)") != std::string::npos)
            ++fills;
    if (fills == 0)
        Fail("page 120's speech is drawn without its speaker's highlight");
    state.counters["highlighted_runs"] = fills;
    recording->ClearLog();
    for (auto _ : state) {
        text.SVGalleyText::Draw(graphics);
        state.PauseTiming();
        recording->ClearLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CharacterHighlightPage)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
