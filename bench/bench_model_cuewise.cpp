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
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/SVCuewiseFilter.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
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

[[noreturn]] void Fail(const char* why) {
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
        Fail("the heading does not split");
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
        Fail("the filter does not find the 20 names");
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
            Fail("the tally does not count the cues");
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
        Fail("the tally does not hold the 150 names");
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

} // namespace
