// Spelling with the real en_US dictionary and thesaurus (hunspell-en-us, mythes-en-us), Release,
// medians:
// - BM_SpellCheckWholeScript120Pages: the script text's spell manager checks the whole 120-page
//   script that bench/gen_svx writes (about 25,000 words), read back as the document format reads
//   it, in the background context (target ≤ 150 ms).
// - BM_SpellCheckWord: one word of the script checked (target ≤ 5 µs).
// - BM_SpellGuessesLongWord: the guesses for a long misspelled word, asked afresh each time
//   (target ≤ 50 ms); BM_SpellGuessesAskedAgain: the same word asked again, as a spelling menu
//   asks when a guess is chosen (target ≤ 1 µs).
// - BM_SpellEngineInitialize: the engine starts: dictionary, learned words, thesaurus (target
//   ≤ 100 ms).
#include "ScriptDocumentRows.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVSPTextSpellMgr.h"
#include "support/SVBuildTreePaths.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

SVHunspellSpellCheckEngine::Settings DebianSettings(const std::string& learned) {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    settings.thesaurusFolders = {"/usr/share/mythes"};
    settings.userDictionary = learned;
    return settings;
}

// The generated script in a document, the engine installed, and the script's spell manager;
// checked before anything is timed: the script has its pages' words and every finding lies on
// one word of the text.
struct SpellingBench {
    fs::path folder = fs::temp_directory_path() / ("scrivora-bench-spelling-" + std::to_string(::getpid()));
    std::unique_ptr<SVSPDocument> document;
    std::shared_ptr<SVSPTextSpellMgr> manager;
    int words = 0;
    std::string error;

    SpellingBench() {
        try {
            fs::create_directories(folder);
            const std::string script = (folder / "script.svx").string();
            const std::string command = "'" + sv::buildtree::Path("gen_svx") + "' '" + script + "' 120 >/dev/null";
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error("bench/gen_svx did not write the script");
            if (!script_rows::StartEngine(sv::buildtree::SourceResources()))
                throw std::runtime_error("the project's fonts did not load");
            std::ifstream file(script, std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            document = std::make_unique<SVSPDocument>();
            script_rows::ReadDocumentText(*document, text.str(), "script.svx");
            SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(
                std::make_unique<SVHunspellSpellCheckEngine>(DebianSettings((folder / "learned.svdct").string())));
            if (!GetSpellCheckEngine()->IsSpellCheckEngineAvailable())
                throw std::runtime_error("no en_US dictionary");
            manager = std::make_shared<SVSPTextSpellMgr>(document->GetScript()->GetSharedText(), nullptr);
            Check();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~SpellingBench() {
        manager.reset();
        document.reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    SVSPText& Text() const { return *document->GetScriptText(); }

    void Check() {
        const std::u16string units = Text().GetText16(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0);
        bool inWord = false;
        for (const char16_t unit : units) {
            const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
            words += letter && !inWord;
            inWord = letter;
        }
        if (words < 20000)
            throw std::runtime_error("the script has only " + std::to_string(words) + " words");
        for (const SVSpellResult& finding : manager->CheckRange(sv::textinterface::range::DOCUMENT, kSpellContextBackground)) {
            const std::u16string word = units.substr(static_cast<std::size_t>(finding.start),
                                                     static_cast<std::size_t>(finding.end - finding.start));
            if (word.empty() || word.find_first_of(u" \r\t") != std::u16string::npos)
                throw std::runtime_error("a finding lies on \"" + sv::ToUTF8(word) + "\"");
        }
    }
};

// The checked set-up; null, the benchmark skipped, when it could not be made.
SpellingBench* Ready(benchmark::State& state) {
    static SpellingBench bench;
    if (bench.error.empty())
        return &bench;
    state.SkipWithError(bench.error.c_str());
    return nullptr;
}

void BM_SpellCheckWholeScript120Pages(benchmark::State& state) {
    SpellingBench* bench = Ready(state);
    if (!bench)
        return;
    std::size_t findings = 0;
    for (auto _ : state) {
        const std::vector<SVSpellResult> results =
            bench->manager->CheckRange(sv::textinterface::range::DOCUMENT, kSpellContextBackground);
        findings = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["words"] = bench->words;
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_SpellCheckWholeScript120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellCheckWord(benchmark::State& state) {
    if (!Ready(state))
        return;
    const std::vector<std::string> words = {"Rain", "hammers", "photograph", "MARGARET", "remembers", "quietly", "Teh"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetSpellCheckEngine()->CheckWord(words[i], kSpellContextBackground, 1));
        i = (i + 1) % words.size();
    }
}
BENCHMARK(BM_SpellCheckWord)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellGuessesLongWord(benchmark::State& state) {
    if (!Ready(state))
        return;
    // Two words in turn, so that no answer comes from the last one asked.
    const std::string words[2] = {"photografically", "misunderstandinng"};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetSpellCheckEngine()->GetGuesses(words[i], 1));
        i ^= 1;
    }
}
BENCHMARK(BM_SpellGuessesLongWord)->Unit(benchmark::kMillisecond)->Iterations(6)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellGuessesAskedAgain(benchmark::State& state) {
    if (!Ready(state))
        return;
    GetSpellCheckEngine()->GetGuesses("photografically", 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetSpellCheckEngine()->GetGuesses("photografically", 1));
}
BENCHMARK(BM_SpellGuessesAskedAgain)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellEngineInitialize(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("scrivora-bench-spell-init-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string learned = (folder / "User Dictionary.svdct").string();
    {
        std::ofstream file(learned);
        for (int i = 0; i < 200; ++i)
            file << "Zorblax" << i << "\n";
    }
    SVHunspellSpellCheckEngine engine(DebianSettings(learned));
    for (auto _ : state) {
        engine.Initialize();
        if (!engine.IsAvailable() || !engine.HasThesaurus() || engine.GetLearnedWords().size() != 200) {
            state.SkipWithError("the dictionary, the learned words or the thesaurus did not load");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_SpellEngineInitialize)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
