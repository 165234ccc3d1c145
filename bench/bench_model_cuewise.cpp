// Cuewise's share of a keystroke in a cue or a scene heading, on the 120-page screenplay of
// BenchScriptScreenplay.h (a script with the built-in elements, scene heading, action, character
// and dialogue in turn, laid out through the engine's real font glue with the project's fonts and
// checked before it is timed), whose text holds the Cuewise lists:
// - BM_SceneHeadingParse1000Locations: the scene heading parser made for a 60-character heading
//   at the caret, with 1,000 locations, 50 intros and 20 times of day (upper-cased entries cached
//   per list version, a substring search per entry; target: 20 µs);
// - BM_SceneHeadingParse1000LocationsNaiveScan: a stand-in for comparison only, the same tests
//   done as first written: every entry upper-cased afresh for every parse and the heading looked
//   for by an ASCII case-blind comparison at every position of every entry;
// - BM_CuewiseFilterSort500: the list window's entries for a one-letter prefix out of 500
//   character names, put in tally order (target: 30 µs);
// - BM_CuewiseTally120Pages: the character dialogue tally read from the whole screenplay (about
//   2,400 paragraphs, 600 cues; target: 3 ms);
// - BM_CountDialogueSort150: one dialogue counted in a tally of 150 names and the tally sorted
//   again (target: 10 µs).
// - BM_CuewiseKeyInCue and BM_CuewiseKeyInHeading: one typed key of a 12-letter cue (500
//   character names, ordered by the tally) and of a 35-character scene heading (1,000 locations)
//   through the script text's typing path: the Cuewise manager's pre- and post-typing hooks, the
//   parsers, filtering, the best match, the entries handed to a list window that keeps them, and
//   the inline match queued on the text's draw-preparation manager. Median per key (target:
//   100 µs).
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/SVCuewiseFilter.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/cuewise/manager/SVCuewiseWindowFactory.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr char kHeading[] = "INT. ABANDONED WAREHOUSE ON THE EAST SIDE OF TOWN - LATE NIGHT";

[[noreturn]] void FailCuewise(const char* why) {
    std::fprintf(stderr, "The Cuewise benchmark is not sound: %s\n", why);
    std::abort();
}

// Place names as a writer's list holds them: 1,000 distinct, 10 to 30 characters.
std::vector<SVNameObject> Locations() {
    const char* const places[] = {"WAREHOUSE", "KITCHEN", "POLICE STATION", "DINER", "MOTEL ROOM", "ROOFTOP",
                                  "PARKING GARAGE", "HOSPITAL CORRIDOR", "SCHOOL GYM", "HARBOUR"};
    const char* const owners[] = {"MARGARET'S", "THE OLD", "DOWNTOWN", "RIVERSIDE", "NORTH END"};
    std::vector<SVNameObject> names;
    for (int i = 0; i < 1000; ++i)
        names.emplace_back(std::string(owners[i % 5]) + " " + places[(i / 5) % 10] + " " + std::to_string(i / 50));
    return names;
}

void FillLists(SVCuewiseLists& lists) {
    lists.Names(SVCuewiseListIndex::kLocations) = Locations();
    std::vector<SVNameObject>& intros = lists.Names(SVCuewiseListIndex::kSceneIntros);
    intros.clear();
    for (int i = 0; i < 50; ++i)
        intros.emplace_back(i == 0 ? std::string("INT") : "INTRO " + std::to_string(i));
    std::vector<SVNameObject>& times = lists.Names(SVCuewiseListIndex::kTimesOfDay);
    times.clear();
    for (int i = 0; i < 20; ++i)
        times.emplace_back(i == 0 ? std::string("NIGHT") : "TIME " + std::to_string(i));
    lists.SetSceneIntroSeparator(". ");
    lists.SetTimeOfDaySeparator(" - ");
}

// The first scene heading of the screenplay made the long heading, the caret at its end.
void PutHeadingAtCaret(BenchScript& bench) {
    SVSPText& text = bench.Text();
    const SVGenericRange<int> first = SVParagraphRangeSpec::ParagraphAt(&text, 0, 1);
    text.SetText(kHeading, SVRangeSpec(first.start, first.end), false, false);
    const int end = SVParagraphRangeSpec::ParagraphAt(&text, 0, 1).end;
    text.SetSelection(SVRangeSpec(end, end), false);
    bench_check_document(text.GetGalleyRef());
}

void BM_SceneHeadingParse1000Locations(benchmark::State& state) {
    BenchScript bench;
    SVSPText& text = bench.Text();
    FillLists(text.GetCuewiseLists());
    PutHeadingAtCaret(bench);
    const SVSceneHeading check(text);
    if (check.GetLocation() != "ABANDONED WAREHOUSE ON THE EAST SIDE OF TOWN" || check.GetTimeOfDay() != "LATE NIGHT")
        FailCuewise("the heading does not split");
    for (auto _ : state) {
        const SVSceneHeading heading(text);
        benchmark::DoNotOptimize(heading.GetPartEnd(heading.GetLength(), false));
    }
}
BENCHMARK(BM_SceneHeadingParse1000Locations)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Whether the text occurs in one of the names, as first written: each name upper-cased for the
// call and the text compared at every position, ASCII letters without case.
bool OccursNaively(const std::string& text, const std::vector<SVNameObject>& names) {
    for (const SVNameObject& entry : names) {
        std::string name = entry.GetName();
        sv::ToUpper(name);
        if (name.empty())
            continue;
        for (std::size_t at = 0; at + text.size() <= name.size(); ++at) {
            if (strncasecmp(name.c_str() + at, text.c_str(), text.size()) == 0)
                return true;
        }
    }
    return false;
}

void BM_SceneHeadingParse1000LocationsNaiveScan(benchmark::State& state) {
    BenchScript bench;
    SVSPText& text = bench.Text();
    SVCuewiseLists& lists = text.GetCuewiseLists();
    FillLists(lists);
    PutHeadingAtCaret(bench);
    for (auto _ : state) {
        std::u16string heading = SVTextElement::CaretParagraphText(text);
        sv::ToUpper(heading);
        const std::string upper = sv::ToUTF8(heading);
        bool found = OccursNaively(upper, lists.GetNames(SVCuewiseListIndex::kSceneIntros)) ||
                     OccursNaively(upper, lists.GetNames(SVCuewiseListIndex::kLocations)) ||
                     OccursNaively(upper, lists.GetNames(SVCuewiseListIndex::kTimesOfDay));
        // The location from after the intro separator, looked for again, and each location tried
        // at the location's start.
        const std::string location = upper.substr(5);
        found = found || OccursNaively(location, lists.GetNames(SVCuewiseListIndex::kLocations));
        for (const SVNameObject& entry : lists.GetNames(SVCuewiseListIndex::kLocations)) {
            std::string name = entry.GetName();
            sv::ToUpper(name);
            found = found || (location.compare(0, name.size(), name) == 0 && location.size() == name.size());
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SceneHeadingParse1000LocationsNaiveScan)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// 500 character names; 20 of them start with "M". The tally knows them all.
std::vector<SVCharacter> Characters(int count) {
    const char* const first[] = {"ANNA", "BORIS", "CLARA", "DMITRI", "ELENA", "FELIX", "GRETA", "HUGO", "IRIS",
                                 "JONAS", "KARL", "LENA", "MARGARET", "NINA", "OSKAR", "PAULA", "QUINN", "ROSA",
                                 "SVEN", "TILDA", "URSULA", "VIKTOR", "WANDA", "XAVER", "YARA"};
    std::vector<SVCharacter> characters;
    for (int i = 0; i < count; ++i)
        characters.emplace_back(std::string(first[i % 25]) + (i < 25 ? "" : " " + std::to_string(i / 25)));
    return characters;
}

void BM_CuewiseFilterSort500(benchmark::State& state) {
    BenchScript bench;
    SVSPText& text = bench.Text();
    text.GetCuewiseLists().Characters() = Characters(500);
    SVCharacterDataMgr tally(bench.script->GetSharedText(), SVCuewisePreferences());
    tally.Synchronize();
    for (int i = 0; i < 500; i += 7)
        tally.CountDialogue(text.GetCuewiseLists().GetName(SVCuewiseListIndex::kCharacters, i));
    const std::vector<SVCuewiseListItem> check =
        sv::cuewise::FilterList(text.GetCuewiseLists(), SVCuewiseListIndex::kCharacters, "m", false, 1, &tally);
    if (check.size() != 20 || check.front().GetName() != "MARGARET")
        FailCuewise("the filter does not find the 20 names");
    for (auto _ : state) {
        std::vector<SVCuewiseListItem> items =
            sv::cuewise::FilterList(text.GetCuewiseLists(), SVCuewiseListIndex::kCharacters, "m", false, 1, &tally);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_CuewiseFilterSort500)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_CuewiseTally120Pages(benchmark::State& state) {
    BenchScript bench;
    const std::shared_ptr<SVSPText> text = bench.script->GetSharedText();
    {
        const SVCharacterDataMgr check(text, SVCuewisePreferences());
        if (check.GetCount() != 1 || check.GetEntry(0).name != "MARGARET" || check.GetEntry(0).dialogues < 500)
            FailCuewise("the tally does not count the cues");
    }
    for (auto _ : state) {
        const SVCharacterDataMgr tally(text, SVCuewisePreferences());
        benchmark::DoNotOptimize(tally.GetCount());
    }
}
BENCHMARK(BM_CuewiseTally120Pages)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_CountDialogueSort150(benchmark::State& state) {
    BenchScript bench;
    SVSPText& text = bench.Text();
    text.GetCuewiseLists().Characters() = Characters(150);
    SVCharacterDataMgr tally(bench.script->GetSharedText(), SVCuewisePreferences());
    tally.Synchronize();
    if (tally.GetCount() != 150)
        FailCuewise("the tally does not hold the 150 names");
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i)
        names.push_back(text.GetCuewiseLists().GetName(SVCuewiseListIndex::kCharacters, (i * 37) % 150));
    std::size_t next = 0;
    for (auto _ : state) {
        tally.CountDialogue(names[next]);
        next = (next + 1) % names.size();
    }
}
BENCHMARK(BM_CountDialogueSort150)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A list window that keeps what it is given and shows nothing.
class KeepingWindow : public SVCuewiseWindow {
public:
    bool HandleKey(const SVKeyEvent&) override { return true; }
    const std::vector<SVCuewiseListItem>& GetItems() const override { return mItems; }
    void SetItems(const std::vector<SVCuewiseListItem>& items) override {
        if (!SameItems(items, mItems))
            mItems = items;
    }
    bool IsVisible() const override { return mVisible; }
    void SelectRow(int index) override { mSelected = index; }
    SVCuewiseListItem GetSelectedItem() const override {
        return mSelected >= 0 && mSelected < static_cast<int>(mItems.size()) ? mItems[static_cast<std::size_t>(mSelected)]
                                                                            : SVCuewiseListItem();
    }
    void Hide() override { mVisible = false; }
    void Show(const std::string&) override { mVisible = true; }

private:
    std::vector<SVCuewiseListItem> mItems;
    int mSelected = -1;
    bool mVisible = false;
};

class KeepingWindowFactory : public SVCuewiseWindowFactory {
public:
    std::unique_ptr<SVCuewiseWindow> CreateListWindow() override { return std::make_unique<KeepingWindow>(); }
};

// A pane's drawing queue without a pane: operations wait until they are cleared.
class QueueOnlyDrawPrep : public SVDrawPrepMgr {
public:
    SVPaintSurface GetPaintSurface() override { return {}; }
    void BeginDrawing() override {}
    void EndDrawing() override {}
};

// The manager installed with a keeping window, the text's drawing queue, and one paragraph of the
// screenplay emptied for typing; the singletons are put back when it goes.
struct TypingBench {
    BenchScript bench;
    QueueOnlyDrawPrep drawing;
    SVCuewiseMgrImp* manager = nullptr;
    int paragraph = 0;

    explicit TypingBench(int paragraphIndex) {
        SVCuewiseWindowFactory::GetInstance(std::make_unique<KeepingWindowFactory>());
        auto made = std::make_unique<SVCuewiseMgrImp>();
        manager = made.get();
        SVCuewiseMgr::GetInstance(std::move(made));
        manager->MakeListWindow();
        paragraph = bench.paragraphStarts.at(static_cast<std::size_t>(paragraphIndex));
        bench.Text().SetDrawPrepMgr(&drawing);
        Empty();
    }
    ~TypingBench() {
        bench.Text().SetDrawPrepMgr(nullptr);
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
        SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
    }
    void Empty() {
        SVSPText& text = bench.Text();
        manager->Reset();
        const SVGenericRange<int> range = SVParagraphRangeSpec::ParagraphAt(&text, paragraph, 1);
        if (!range.IsEmpty())
            text.RemoveText(SVRangeSpec(range.start, range.end));
        text.SetSelection(SVRangeSpec(paragraph, paragraph), false);
        drawing.ClearDrawOperations();
    }
    std::string Typed() const {
        return sv::ToUTF8(SVTextElement::CaretParagraphText(bench.Text()));
    }
    void Type(const std::string& one) {
        const SVKeyEvent key(false, false, false, SVEvent::GetCurrentTicks(), one, false, SVKey(one));
        bench.Text().HandleKeyEvent(key);
    }
};

// Types the keys once through the timed path; on the untimed rounds the paragraph is emptied.
void TypeKeys(benchmark::State& state, TypingBench& typing, const std::string& keys) {
    std::size_t next = 0;
    for (auto _ : state) {
        typing.Type(std::string(1, keys[next]));
        if (++next == keys.size()) {
            state.PauseTiming();
            next = 0;
            typing.Empty();
            state.ResumeTiming();
        }
    }
}

constexpr char kCueKeys[] = "margarethe v";

void BM_CuewiseKeyInCue(benchmark::State& state) {
    TypingBench typing(2);
    SVCuewiseLists& lists = typing.bench.Text().GetCuewiseLists();
    std::vector<SVCharacter> characters = Characters(500);
    characters.emplace_back("MARGARETHE VON TROTTA");
    lists.Characters() = characters;
    // Checked on the real path: the cue offers the name inline and in the window.
    for (char c : std::string(kCueKeys))
        typing.Type(std::string(1, c));
    if (typing.manager->GetSessionState() != SVCuewiseMgr::kMatching ||
        typing.manager->GetCompletionText("MARGARETHE V") != "ON TROTTA" || typing.drawing.GetDrawOperationCount() == 0 ||
        typing.manager->GetOfferedItems().size() != 1)
        FailCuewise("the cue is not completed");
    typing.Empty();
    TypeKeys(state, typing, kCueKeys);
}
BENCHMARK(BM_CuewiseKeyInCue)->Unit(benchmark::kMicrosecond)->Iterations(2400)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr char kHeadingKeys[] = "int. margaret's warehouse 0 - night";

void BM_CuewiseKeyInHeading(benchmark::State& state) {
    TypingBench typing(0);
    FillLists(typing.bench.Text().GetCuewiseLists());
    const std::string keys(kHeadingKeys);
    for (char c : keys.substr(0, keys.find('w') + 4))
        typing.Type(std::string(1, c));
    if (typing.manager->GetSessionState() != SVCuewiseMgr::kMatching ||
        typing.manager->GetCompletionText("MARGARET'S WARE") != "HOUSE 0" || typing.drawing.GetDrawOperationCount() == 0) {
        std::fprintf(stderr, "state %d, typed \"%s\", completion \"%s\", %zu entries\n", typing.manager->GetSessionState(),
                     typing.Typed().c_str(), typing.manager->GetCompletionText("MARGARET'S WARE").c_str(),
                     typing.manager->GetOfferedItems().size());
        FailCuewise("the heading's location is not completed");
    }
    typing.Empty();
    TypeKeys(state, typing, keys);
}
BENCHMARK(BM_CuewiseKeyInHeading)->Unit(benchmark::kMicrosecond)->Iterations(3500)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
