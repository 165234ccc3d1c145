// Renaming a character throughout a script text and replacing text in it must stay linear in the
// length of the text: a 200,000-character script takes at most 10 ms (median) for each.
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "core/strings/SVWordReplacement.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A script text of at least 200,000 characters: scene headings, action, cues and dialogue, with
// the character JOHN in cues, in action, as a possessive and in dialogue, and accented names.
const std::string& ScriptText() {
    // Built once and shared by the benchmarks below, which must copy it before editing in place.
    static const std::string text = [] {
        const char* scene =
            "INT. KITCHEN - NIGHT\n"
            "John pours coffee.  JOS\xC3\x89 watches from the door, arms folded.\n"
            "JOHN\n"
            "Where were you last night?\n"
            "JOS\xC3\x89 (V.O.)\n"
            "At the caf\xC3\xA9 with Johnny, like I told you.\n"
            "JOHN'S phone buzzes on the table. He ignores it.\n"
            "MARY ANN\n"
            "You two again? John, sit down.\n"
            "EXT. STREET - CONTINUOUS\n"
            "Rain.  Headlights sweep across the wet asphalt: 10:45 PM.\n";
        std::string result;
        result.reserve(210000);
        // Whole scenes are appended, so the size, counted in bytes, passes 200,000 by less than
        // one scene of a few hundred bytes and stays within the reserve.
        while (result.size() < 200000)
            result += scene;
        return result;
    }();
    return text;
}

void BM_RenameCharacter(benchmark::State& state) {
    const std::string& script = ScriptText();
    for (auto _ : state) {
        // The copy is part of the measured time. It is needed because the rename edits in place: a
        // second pass over the same text would find the name already gone.
        std::string text = script;
        // The new name is two bytes longer than the old one, so the text grows with each hit;
        // moving the whole tail every time would make the cost quadratic.
        sv::ReplaceWordIgnoringCase(text, "john", "Robert", true, true, true);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
}
// The target is a median, so nine repetitions run and only their aggregates are printed.
BENCHMARK(BM_RenameCharacter)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RenameCharacterAnywhere(benchmark::State& state) {
    const std::string& script = ScriptText();
    for (auto _ : state) {
        std::string text = script;
        // The script spells this name in capitals, so a match needs case mapping beyond ASCII: the
        // last letter is C3 A9 here and C3 89 there.
        sv::ReplaceWordIgnoringCase(text, "jos\xC3\xA9", "Pepe", false, false, false);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RenameCharacterAnywhere)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ReplaceAllName(benchmark::State& state) {
    const std::string& script = ScriptText();
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::ReplaceAll(script, "JOHN", "ROBERT"));
}
BENCHMARK(BM_ReplaceAllName)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Hits are sparse here, with two double blanks in each scene.
void BM_ReplaceAllCollapseBlanks(benchmark::State& state) {
    const std::string& script = ScriptText();
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::ReplaceAll(script, "  ", " "));
}
BENCHMARK(BM_ReplaceAllCollapseBlanks)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ReplaceAllCollapseLongRuns(benchmark::State& state) {
    // The dense counterpart: a match can start at every position but the last, so the cost per hit
    // dominates. Erasing pairs one by one in place would move the tail about 100,000 times.
    const std::string text(200000, ' ');
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::ReplaceAll(text, "  ", " "));
}
BENCHMARK(BM_ReplaceAllCollapseLongRuns)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_UpperCaseName(benchmark::State& state) {
    const std::string name = "Mary Ann Jos\xC3\xA9 de la Croix (V.O.)";
    for (auto _ : state) {
        // A fresh copy gives each pass lower-case letters to map, including the two-byte accented
        // one.
        std::string text = name;
        sv::ToUpper(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_UpperCaseName);

} // namespace
