// Opening and saving a script document of 120 Letter pages as XML: the screenplay of
// BenchScriptScreenplay.h (about 2,400 paragraphs of scene headings, action, character cues and
// dialogue, one paragraph run each) with bold, italic and underlined words in its action,
// dialogue and cues (about 8,000 text runs), checked by the engine tests' document checker and
// read back whole before anything is timed. BM_SaveScript120Pages times SaveToString (target
// 20 ms); BM_OpenScript120Pages times the parse and the load into a new script document, without
// laying it out for display (target 25 ms). BM_OpenScriptWith70Embedded opens the same
// screenplay with 50 of its scenes' speeches made dual dialogues (a second speaker added to each)
// and 20 other scenes omitted: 70 embedded objects, each read through a temporary script (target:
// at most 4 ms over BM_OpenScript120Pages, 50 us per object). BM_TemporaryScriptPerObject times the
// temporary script one such object is read over, made for the screenplay's text from the formats
// the first object of the read kept, and let go (target 50 us); BM_TemporaryScriptEmptiedPerObject
// the one script a read keeps for its objects, emptied for the next object after it held a dual
// dialogue's four paragraphs. BM_OpenScriptWith70EmbeddedOverPlain opens, in turn in each
// iteration (its time is the two opens), the objects' script and the same text without objects
// (the screenplay with the same second speakers as plain paragraphs, so that the difference is
// the objects' alone), and reports the medians of each open and of the difference within each
// pair (over_ms, target 4 ms), which drifts in a machine's speed between two benchmarks do not
// reach.
#include "BenchScriptScreenplay.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The number of text runs a save writes.
int ScriptXMLRunCount(const std::string& text) {
    int runs = 0;
    for (std::size_t at = text.find("<Text "); at != std::string::npos; at = text.find("<Text ", at + 1))
        ++runs;
    return runs;
}

// The embedded objects of the text: dual dialogues and omitted scenes.
int ScriptXMLEmbeddedCount(const SVGalleyText& text) {
    int count = 0;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&count](SVEmbeddedRef& object, int) {
        count += object.GetKind() == kEmbeddedDualDialogue || object.GetKind() == kEmbeddedOmittedScene;
    });
    return count;
}

[[noreturn]] void ScriptXMLBenchFail(const char* why) {
    std::fprintf(stderr, "The embedded-object screenplay is not sound: %s\n", why);
    std::abort();
}

// What a fixture holds besides the screenplay.
enum class ScriptXMLFixture {
    kPlain,
    // The second speakers of the objects' script as plain paragraphs: the same text without
    // objects.
    kSecondSpeakers,
    // The second speakers' scenes as dual dialogues and twenty other scenes omitted.
    kObjects,
};

// Every other scene of the first hundred gets a second speaker after its speech, and with
// objects the two speeches become a dual dialogue; then every fourth scene from the 110th on,
// twenty of them, is omitted. From the back, so that the offsets before each change stay as
// they were.
void AddScriptXMLSpeakersAndObjects(bench_script::screenplay& play, bool objects) {
    SVSPText& text = play.Text();
    SVScript& script = *play.script;
    const SVElement* cue = script.GetElementList().FindElement(SVElement::kCharacter);
    const SVElement* speech = script.GetElementList().FindElement(SVElement::kDialogue);
    text.BeginUpdate();
    for (int scene = 98; scene >= 0; scene -= 2) {
        const std::size_t first = static_cast<std::size_t>(4 * scene + 2);
        const int cueAt = play.paragraphStarts[first];
        const int speechEnd = play.paragraphStarts[first + 2] - 1;
        text.InsertText("\rJOHN\rNot now.", SVRangeSpec(speechEnd), false, false);
        text.ApplyElement(cue, SVRangeSpec(speechEnd + 1, speechEnd + 5), true, false, false);
        text.ApplyElement(speech, SVRangeSpec(speechEnd + 6, speechEnd + 14), true, false, false);
        if (objects && text.InsertDualDialogue(SVPositionSpec(cueAt), true, 0, false) != cueAt)
            ScriptXMLBenchFail("a dual dialogue was not made");
    }
    if (objects) {
        script.ForceBuildSceneList();
        for (int k = 19; k >= 0; --k)
            script.GetScene(110 + 4 * k).Omit();
    }
    text.EndUpdate(0);
    if (ScriptXMLEmbeddedCount(text) != (objects ? 70 : 0))
        ScriptXMLBenchFail("the text does not hold its objects");
    bench_check_document(text.GetGalleyRef());
}

struct ScriptXMLBench {
    // The screenplay outlives the document: it shuts the engine down when it goes.
    bench_script::screenplay play;
    std::unique_ptr<SVSPDocument> document;
    std::string saved;
    int runs = 0;
    bool sound = false;

    explicit ScriptXMLBench(ScriptXMLFixture fixture = ScriptXMLFixture::kPlain) {
        SVSPText& text = play.Text();
        const int wordStyles[3] = {SVFontSpec::kBold, SVFontSpec::kItalic, SVFontSpec::kUnderline};
        text.BeginUpdate();
        for (std::size_t i = 0; i < play.paragraphStarts.size(); ++i) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, play.paragraphStarts[i], 0);
            const int length = paragraph.end - paragraph.start;
            // Two styled words in the long paragraphs, one in the short ones.
            if (length > 40) {
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[i % 3]), SVRangeSpec(paragraph.start + 5, paragraph.start + 10), false);
                text.SetFontDesc(SVFontDesc::StylesOn(wordStyles[(i + 1) % 3]), SVRangeSpec(paragraph.start + 20, paragraph.start + 26), false);
            } else if (length > 6) {
                text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(paragraph.start, paragraph.start + 3), false);
            }
        }
        text.EndUpdate(0);
        bench_check_document(text.GetGalleyRef());
        if (fixture != ScriptXMLFixture::kPlain)
            AddScriptXMLSpeakersAndObjects(play, fixture == ScriptXMLFixture::kObjects);
        const int objects = ScriptXMLEmbeddedCount(text);
        document = std::make_unique<SVSPDocument>();
        document->SetScript(std::move(play.script));
        saved = SVSPXMLDocument(*document).SaveToString();
        runs = ScriptXMLRunCount(saved);
        // The save reads back whole: the same characters and the same runs.
        SVSPDocument copy;
        if (auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved)) {
            copy.LoadXMLDocument(*xml, "bench");
            const int size = copy.GetScriptText()->GetTextSize();
            const int copyObjects = ScriptXMLEmbeddedCount(*copy.GetScriptText());
            const int copyRuns = ScriptXMLRunCount(SVSPXMLDocument(copy).SaveToString());
            sound = size == document->GetScriptText()->GetTextSize() && copyObjects == objects && copyRuns == runs;
            if (!sound)
                std::fprintf(stderr, "read back: %d characters (saved %d), %d objects (saved %d), %d runs (saved %d)\n",
                             size, document->GetScriptText()->GetTextSize(), copyObjects, objects, copyRuns, runs);
        }
    }
    ~ScriptXMLBench() { document.reset(); }
    ScriptXMLBench(const ScriptXMLBench&) = delete;
    ScriptXMLBench& operator=(const ScriptXMLBench&) = delete;
};

void BM_SaveScript120Pages(benchmark::State& state) {
    ScriptXMLBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SVSPXMLDocument(*bench.document).SaveToString();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["paragraphs"] = double(bench.play.paragraphStarts.size());
    state.counters["runs"] = double(bench.runs);
}
BENCHMARK(BM_SaveScript120Pages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One open of the saved script in milliseconds: the parse and the load into a new script
// document. Each open starts without the column heights the last one kept, as a file opened once
// in a session does. -1 when the opened text is not the saved one of that size, loaded whole.
double TimedOpen(const std::string& saved, int size) {
    SVEmbeddedDualDialogue::ClearCaches();
    auto target = std::make_unique<SVSPDocument>();
    const auto start = std::chrono::steady_clock::now();
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
    target->LoadXMLDocument(*xml, "bench");
    const auto end = std::chrono::steady_clock::now();
    const bool whole = target->GetScriptText()->GetTextSize() == size && target->GetScript()->IsScriptLoaded();
    target.reset();
    return whole ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

void OpenScriptXMLBench(benchmark::State& state, ScriptXMLFixture fixture) {
    ScriptXMLBench bench(fixture);
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    const int size = bench.document->GetScriptText()->GetTextSize();
    for (auto _ : state) {
        const double time = TimedOpen(bench.saved, size);
        if (time < 0) {
            state.SkipWithError("the opened script is not the saved one, loaded whole");
            return;
        }
        state.SetIterationTime(time / 1000);
    }
    state.counters["bytes"] = double(bench.saved.size());
    state.counters["paragraphs"] = double(bench.play.paragraphStarts.size());
    state.counters["runs"] = double(bench.runs);
}
void BM_OpenScript120Pages(benchmark::State& state) { OpenScriptXMLBench(state, ScriptXMLFixture::kPlain); }
BENCHMARK(BM_OpenScript120Pages)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

void BM_OpenScriptWith70Embedded(benchmark::State& state) {
    OpenScriptXMLBench(state, ScriptXMLFixture::kObjects);
    state.counters["objects"] = 70;
}
BENCHMARK(BM_OpenScriptWith70Embedded)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(20);

// The middle value (the upper one of an even count), 0 for none.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The two opens one after the other in each iteration, the plain script's (the objects' text
// without the objects) and the objects' script's, each timed alone: the medians of both and of
// the difference of each pair, which a machine whose speed drifts from one benchmark to the next
// measures less well apart (target: the difference at most 4 ms).
void BM_OpenScriptWith70EmbeddedOverPlain(benchmark::State& state) {
    // The plain script's fixture goes before the other is made (each shuts the engine down as
    // it goes): its saved text and size are all the opens need.
    std::string plainSaved;
    int plainSize = 0;
    {
        const ScriptXMLBench plain(ScriptXMLFixture::kSecondSpeakers);
        if (!plain.sound) {
            state.SkipWithError("the plain script does not read back as it was saved");
            return;
        }
        plainSaved = plain.saved;
        plainSize = plain.document->GetScriptText()->GetTextSize();
    }
    const ScriptXMLBench objects(ScriptXMLFixture::kObjects);
    if (!objects.sound) {
        state.SkipWithError("the objects' script does not read back as it was saved");
        return;
    }
    const int objectsSize = objects.document->GetScriptText()->GetTextSize();
    std::vector<double> plainTimes;
    std::vector<double> objectTimes;
    std::vector<double> over;
    for (auto _ : state) {
        const double plainTime = TimedOpen(plainSaved, plainSize);
        const double objectTime = TimedOpen(objects.saved, objectsSize);
        if (plainTime < 0 || objectTime < 0) {
            state.SkipWithError("a loaded text is not the saved one");
            return;
        }
        // The iteration's time is the two opens alone, without the caches cleared and the
        // documents made and let go around them.
        state.SetIterationTime((plainTime + objectTime) / 1000);
        plainTimes.push_back(plainTime);
        objectTimes.push_back(objectTime);
        over.push_back(objectTime - plainTime);
    }
    state.counters["plain_ms"] = Median(plainTimes);
    state.counters["objects_ms"] = Median(objectTimes);
    state.counters["over_ms"] = Median(over);
}
BENCHMARK(BM_OpenScriptWith70EmbeddedOverPlain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_TemporaryScriptPerObject(benchmark::State& state) {
    ScriptXMLBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    SVSPText& owner = *bench.document->GetScriptText();
    SVXMLTemporaryFormats formats;
    // The first object of a read defines the element styles the others take; the second is made
    // as each timed one is, from the styles and elements the first kept. Both must be empty
    // texts of the owner's elements.
    for (int made = 0; made < 2; ++made) {
        const SVXMLTemporaryScript temporary(owner, owner.GetChangeTracker(), &formats);
        if (temporary.GetText().GetTextSize() != 0 || !temporary.GetScript().GetElementList().HoldsSameElements(owner.GetElementList())) {
            state.SkipWithError("the temporary script is not an empty text of the owner's elements");
            return;
        }
    }
    for (auto _ : state) {
        const SVXMLTemporaryScript temporary(owner, owner.GetChangeTracker(), &formats);
        benchmark::DoNotOptimize(&temporary.GetText());
    }
}
BENCHMARK(BM_TemporaryScriptPerObject)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_TemporaryScriptEmptiedPerObject(benchmark::State& state) {
    ScriptXMLBench bench;
    if (!bench.sound) {
        state.SkipWithError("the script does not read back as it was saved");
        return;
    }
    SVSPText& owner = *bench.document->GetScriptText();
    const SVElementList& elements = owner.GetElementList();
    SVXMLTemporaryFormats formats;
    // Two speakers' cues and speeches, as a dual dialogue's paragraphs read into the script.
    const auto fill = [](SVXMLTemporaryScript& temporary) {
        SVSPText& text = temporary.GetText();
        const SVElementList& elements = temporary.GetScript().GetElementList();
        text.InsertText("JOHN\rNot now, not after what he did.\rMARY\rThen when?", SVRangeSpec(0), false, false);
        text.ApplyElement(elements.FindElement(SVElement::kCharacter), SVRangeSpec(0, 4), true, false, false);
        text.ApplyElement(elements.FindElement(SVElement::kDialogue), SVRangeSpec(5, 36), true, false, false);
        text.ApplyElement(elements.FindElement(SVElement::kCharacter), SVRangeSpec(37, 41), true, false, false);
        text.ApplyElement(elements.FindElement(SVElement::kDialogue), SVRangeSpec(42, 52), true, false, false);
    };
    // The first object's script defines the formats; the second is the kept one, emptied, as
    // every timed one is.
    const SVXMLTemporaryScript* first = nullptr;
    for (int made = 0; made < 2; ++made) {
        std::unique_ptr<SVXMLTemporaryScript> temporary = formats.TakeScript(owner, owner.GetChangeTracker());
        if (temporary->GetText().GetTextSize() != 0 || !temporary->GetScript().GetElementList().HoldsSameElements(elements)) {
            state.SkipWithError("the temporary script is not an empty text of the owner's elements");
            return;
        }
        if (made == 0) {
            first = temporary.get();
        } else if (temporary.get() != first) {
            state.SkipWithError("the read's kept script was not emptied for the next object but made anew");
            return;
        }
        fill(*temporary);
        formats.KeepScript(std::move(temporary));
    }
    for (auto _ : state) {
        std::unique_ptr<SVXMLTemporaryScript> temporary = formats.TakeScript(owner, owner.GetChangeTracker());
        benchmark::DoNotOptimize(&temporary->GetText());
        state.PauseTiming();
        fill(*temporary);
        formats.KeepScript(std::move(temporary));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemporaryScriptEmptiedPerObject)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
