// Speed of autocorrect on a real autocorrect.db: the lookup of a typed word (one kept prepared
// statement), filling a new file with the built-in pairs, and storing a few edits of the list.
#include "BenchTempFolder.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The program's data folder inside a fresh temporary home, the database closed at the end.
class BenchAutocorrectHome {
public:
    BenchAutocorrectHome() : mFolder("autocorrect-bench") {
        ::setenv("HOME", mFolder.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", mFolder.PathOf("data").c_str(), 1);
    }
    ~BenchAutocorrectHome() { SVAutocorrectDatabaseMgr::GetInstance().Close(); }
    BenchAutocorrectHome(const BenchAutocorrectHome&) = delete;
    BenchAutocorrectHome& operator=(const BenchAutocorrectHome&) = delete;

private:
    BenchTempFolder mFolder;
};

SVAutocorrectDatabaseMgr& Database() { return SVAutocorrectDatabaseMgr::GetInstance(); }

// A typed capitalised word found in the table, and a word that is not there.
void BM_AutocorrectLookup(benchmark::State& state) {
    const BenchAutocorrectHome home;
    if (!Database().Initialize() || SVAutocorrectMgr::GetInstance().GetAutocorrection("Abotu") != "About") {
        state.SkipWithError("autocorrect.db was not set up");
        return;
    }
    const std::string word = state.range(0) == 0 ? "Abotu" : "Screenplay";
    for (auto _ : state)
        benchmark::DoNotOptimize(SVAutocorrectMgr::GetInstance().GetAutocorrection(word));
}
BENCHMARK(BM_AutocorrectLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first start: a new file gets its tables and the 1,123 built-in pairs.
void BM_AutocorrectSeed(benchmark::State& state) {
    const BenchAutocorrectHome home;
    for (auto _ : state) {
        state.PauseTiming();
        Database().Close();
        const std::string path = Database().GetPath();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!Database().Initialize()) {
            state.SkipWithError("autocorrect.db was not set up");
            return;
        }
    }
    if (Database().GetAutocorrections()->GetCount() != 1123)
        state.SkipWithError("the built-in pairs were not all stored");
}
BENCHMARK(BM_AutocorrectSeed)->Unit(benchmark::kMillisecond);

// The preferences confirmed after five rows of the loaded list were edited.
void BM_AutocorrectSaveFiveEdits(benchmark::State& state) {
    const BenchAutocorrectHome home;
    if (!Database().Initialize()) {
        state.SkipWithError("autocorrect.db was not set up");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto list = SVAutocorrectMgr::GetInstance().GetAutocorrections();
        const std::string suffix = std::to_string(++round);
        list->SetCorrection("teh", "the" + suffix, -1);
        list->SetCorrection("abotu", "about" + suffix, -1);
        list->Remove("hte");
        list->SetCorrection("mien" + suffix, "mine", -1);
        list->Rename("acn", "acn" + suffix);
        state.ResumeTiming();
        if (!list->Save()) {
            state.SkipWithError("the edits were not stored");
            return;
        }
    }
}
BENCHMARK(BM_AutocorrectSaveFiveEdits)->Unit(benchmark::kMillisecond);

} // namespace
