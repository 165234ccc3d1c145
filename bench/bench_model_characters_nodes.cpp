// The characters data of a script document: the "Characters" node of a script whose characters
// table holds 80 characters with values of 7 traits of 20 values each and 10 filter sets of the
// characters pane (BM_CharactersNodeRead from a parsed tree into a script whose store was emptied,
// BM_CharactersNodeWrite under a fresh root; target 1 ms each); a stored filter set found among
// 100 from a set built anew (BM_FilterSetManagerFind, target 1 µs); and the "CastList" and
// "CharacterHighlighting" nodes of a script of 10 scenes in which 80 characters speak, written and
// read back (BM_CastAndHighlightNodes, target 0.3 ms). Each node is checked to read back to what
// was written before anything is timed.
#include "BenchEngineShutDown.h"
#include "BenchScriptSetUp.h"

#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/filters/SVFilterSetManager.h"
#include "model/scriptxml/characters/SVXMLCastListNode.h"
#include "model/scriptxml/characters/SVXMLCharacterHighlightingNode.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one script full of characters, traits, highlights and filter sets, and drives the XML
// nodes of the characters data over it. The script lives in a function-local static that the three
// node benchmarks share, while the filter set search makes a manager of its own. Trees for writing
// come from NewTree and trees for reading from Parse, and a round trip is judged by comparing
// written text. The read benchmark fills a separate target script, but the cast list and
// highlighting benchmark reads back into the shared one, so the script must hold the same data
// afterwards.
constexpr int kCharacters = 80;
constexpr char kChart[] = "InclusivityAnalysis";

// Ends the whole process instead of skipping one benchmark, because the fixture's constructor and
// Parse also call it and have no benchmark state to report to. Being noreturn, it lets callers
// carry on below a failed check without a return.
[[noreturn]] void FailCharactersNodes(const char* what)
{
    std::fprintf(stderr, "bench_model_characters_nodes: %s\n", what);
    std::abort();
}

std::string Name(int i)
{
    return "CHARACTER " + std::to_string(i);
}

// The characters pane's set of two traits with their attributes and the minimum count.
SVFilterSet PaneSet(const std::string& trait1, const std::string& trait2, int count)
{
    SVFilterSet set;
    set.insert(SVFilter("Trait", 0, trait1, std::make_shared<SVFilter>("Value 1")));
    set.insert(SVFilter("Trait", 1, trait2, std::make_shared<SVFilter>("Value 2")));
    // The minimum count is kept as text in the nested filter, so a count of 3 becomes "3" under
    // "MIN", just as a trait's chosen value is nested under the trait's name.
    set.insert(SVFilter("Count", 0, "MIN", std::make_shared<SVFilter>(std::to_string(count))));
    return set;
}

// Each write gets a fresh document, so nothing from an earlier round is left in the tree. The
// root's attributes are the same each time, which lets two written texts be compared as whole
// strings.
std::unique_ptr<SVXML> NewTree()
{
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("DocumentType", "Script");
    xml->SetAttribute("Version", "6");
    return xml;
}

std::unique_ptr<SVXML> Parse(const std::string& text)
{
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    if (!xml->ParseText(text))
        FailCharactersNodes("a written tree does not parse");
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

// Joins names, ids and the number of values into one string for a quick comparison. It holds
// counts, not the values themselves; those are compared through the written text. Both stores have
// to list their entries in the same order for the dumps to match.
std::string TraitsDump(const SVCharacterTraits& traits)
{
    std::string dump;
    for (const auto& [name, id] : traits.GetTraits())
        dump += name + id.ToString() + std::to_string(traits.GetTraitValueMap(name).size());
    for (const auto& [holder, values] : traits.GetHolders())
        dump += holder + std::to_string(values.size());
    return dump;
}

// A script of 10 scenes in which 80 characters speak, with 7 traits of 20 values, every character
// holding one value of each, and 10 filter sets; its cast is custom-ordered and half the
// characters are highlighted.
struct CharactersScript {
    std::unique_ptr<SVScript> script = MakeBenchScript();

    CharactersScript()
    {
        SVSPText& text = *script->GetText();
        const SVElementList& list = script->GetElementList();
        std::string all;
        std::vector<SVElement::ClassType> types;
        // Adds 17 paragraphs a scene, a heading and eight pairs of cue and line, with one entry in
        // types for each paragraph. The factor 8 in the name has to equal kCharacters / 10, or
        // names would repeat or be left out: scene 3 with i = 5 gives CHARACTER 29, and the last
        // pair gives CHARACTER 79.
        for (int scene = 0; scene < 10; ++scene) {
            all += "INT. ROOM " + std::to_string(scene) + " - DAY\r";
            types.push_back(SVElement::kSceneHeading);
            for (int i = 0; i < kCharacters / 10; ++i) {
                all += Name(scene * 8 + i) + "\rA line.\r";
                types.push_back(SVElement::kCharacter);
                types.push_back(SVElement::kDialogue);
            }
        }
        // Drops the last return, which would otherwise open an empty paragraph that has no entry
        // in types.
        all.pop_back();
        text.BeginUpdate();
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        int start = 0;
        // Walks the text paragraph by paragraph, so types must be in text order. The first heading
        // with its return takes positions 0 to 18, and the next lookup at 18 lands on the first
        // cue.
        for (const SVElement::ClassType type : types) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            text.SetStyleSheetID(list.FindElement(type)->GetParagraphSpec()->GetStyleSheetID(),
                                 SVRangeSpec(paragraph.start, paragraph.end));
            start = paragraph.end;
        }
        text.EndUpdate(0);
        // The scene list is built once the headings and cues have their styles, and the cast lists
        // follow because they belong to its scenes.
        script->ForceBuildSceneList();
        script->RefreshAllCastLists();

        SVCharacterTraits& traits = *script->GetCharacterTraits();
        const auto& builtIn = SVCharacterTraits::GetBuiltInTraits();
        for (const auto& [trait, id] : builtIn) {
            traits.AddTraitWithId(trait, SVUUID(id));
            // The trait's name is part of each value, which keeps the values distinct from one
            // trait to the next.
            for (int v = 0; v < 20; ++v)
                traits.AddValue(trait + " value " + std::to_string(v), trait);
        }
        std::vector<std::string> order;
        SVCharacterHighlightList highlights;
        for (int i = 0; i < kCharacters; ++i) {
            // Shifts the value by the trait's index, so one character holds different numbers in
            // different traits: character 79 gets value 19 of the first trait and, as 85 % 20,
            // value 5 of the seventh. Within a trait each value has four holders.
            for (std::size_t t = 0; t < builtIn.size(); ++t)
                traits.SetCharacterValue(builtIn[t].first + " value " + std::to_string((i + static_cast<int>(t)) % 20),
                                         builtIn[t].first, Name(i));
            // Pushes the names backwards, from CHARACTER 79 down to CHARACTER 0, so the custom
            // order differs from the order of speaking. The colour stays within 16 bits: at i = 79
            // red is 63200 and green 2335. More than 81 characters would pass 0xFFFF.
            order.push_back(Name(kCharacters - 1 - i));
            highlights.Append(Name(i), i % 2 == 0, SVColor(i * 800, 0xFFFF - i * 800, 0));
        }
        script->SetCastListSortOption(2);
        script->SetCustomCastOrder(order);
        script->SetCharacterHighlights(highlights);

        std::unique_ptr<SVFilterSetManagerBase> manager =
            std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
        // Gives ten different pairs of traits, never the same trait twice in a pair. The first
        // seven pair a trait with its neighbour; from i = 7 the term i / 7 widens the step to two,
        // so i = 7 gives traits 0 and 2, not 0 and 1 again.
        for (int i = 0; i < 10; ++i)
            manager->Add(PaneSet(builtIn[static_cast<std::size_t>(i % 7)].first,
                                 builtIn[static_cast<std::size_t>((i / 7 + i + 1) % 7)].first, i));
        script->AddFilterSetManager(kChart, manager);
        if (script->GetCharacterHighlights().GetCount() != kCharacters)
            FailCharactersNodes("the script does not have its speaking characters");
    }
    // The script is released by hand before the engine shuts down; left to the member's own
    // destruction it would go after this body, when the engine is already down.
    ~CharactersScript()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    CharactersScript(const CharactersScript&) = delete;
    CharactersScript& operator=(const CharactersScript&) = delete;
};

// Built on the first call and destroyed at process exit, so a run filtered to the filter set
// search alone never makes the script.
CharactersScript& CharactersFixture()
{
    static CharactersScript fixture;
    return fixture;
}

std::string WriteCharacters(SVScript& script)
{
    auto xml = NewTree();
    sv::xml::v6::SVXMLCharactersNode(*xml, script).Write();
    return xml->WriteToString();
}

void BM_CharactersNodeWrite(benchmark::State& state)
{
    SVScript& script = *CharactersFixture().script;
    if (WriteCharacters(script).find("<Holder Name=\"CHARACTER 79\">") == std::string::npos)
        FailCharactersNodes("the characters node does not write every holder");
    // Times making, filling and freeing the tree; turning it into text is left out.
    for (auto _ : state) {
        auto xml = NewTree();
        sv::xml::v6::SVXMLCharactersNode(*xml, script).Write();
        benchmark::DoNotOptimize(xml.get());
    }
}
// The function runs anew for each repetition, so its check is repeated too, outside the timed
// loop.
BENCHMARK(BM_CharactersNodeWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CharactersNodeRead(benchmark::State& state)
{
    SVScript& source = *CharactersFixture().script;
    const std::string saved = WriteCharacters(source);
    const auto xml = Parse(saved);
    auto target = MakeBenchScript();
    sv::xml::v6::SVXMLCharactersNode(*xml, *target).Read();
    if (TraitsDump(*target->GetCharacterTraits()) != TraitsDump(*source.GetCharacterTraits()) ||
        WriteCharacters(*target) != saved || target->GetFilterSetManager(kChart)->GetAll().size() != 10)
        FailCharactersNodes("the characters node does not read back what it wrote");
    for (auto _ : state) {
        // Only the traits store is emptied, with the clock stopped; the filter sets from earlier
        // reads are not cleared here.
        state.PauseTiming();
        target->GetCharacterTraits()->Clear();
        state.ResumeTiming();
        // The same parsed tree serves every round, so its current node goes back to the root,
        // where Parse left it for the checked read.
        xml->SetCurrentNode(xml->GetRootNode());
        benchmark::DoNotOptimize(sv::xml::v6::SVXMLCharactersNode(*xml, *target).Read());
    }
}
BENCHMARK(BM_CharactersNodeRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FilterSetManagerFind(benchmark::State& state)
{
    SVFilterSetManager<SVNavCharacterFilterSetHasher> manager;
    // The digits of i name the two traits, which makes 100 different pairs.
    for (int i = 0; i < 100; ++i)
        manager.Add(PaneSet("Trait " + std::to_string(i % 10), "Trait " + std::to_string(i / 10), i));
    if (manager.GetCount() != 100)
        FailCharactersNodes("the manager does not hold 100 sets");
    // The pane's set of the current trait names, built in another order, with other attributes.
    SVFilterSet probe;
    // This matches the set added at i = 47, "Trait 7" first and "Trait 4" second. The nested
    // filters are null here, so the search has to succeed on types, positions and names without
    // the attributes.
    probe.insert(SVFilter("Count", 0, "MIN", nullptr));
    probe.insert(SVFilter("Trait", 1, "Trait 4", nullptr));
    probe.insert(SVFilter("Trait", 0, "Trait 7", nullptr));
    if (!manager.Find(probe))
        FailCharactersNodes("the set is not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Find(probe));
}
BENCHMARK(BM_FilterSetManagerFind)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CastAndHighlightNodes(benchmark::State& state)
{
    SVScript& script = *CharactersFixture().script;
    const auto write = [&] {
        auto xml = NewTree();
        SVXMLCastListNode(*xml, script).Write();
        SVXMLCharacterHighlightingNode(*xml, script).Write();
        return xml;
    };
    const std::string saved = write()->WriteToString();
    const auto parsed = Parse(saved);
    SVXMLCastListNode(*parsed, script).Read();
    SVXMLCharacterHighlightingNode(*parsed, script).Read();
    if (write()->WriteToString() != saved || script.GetCustomCastOrder().size() != kCharacters)
        FailCharactersNodes("the cast list and highlighting nodes do not read back what they wrote");
    for (auto _ : state) {
        // The temporary tree is freed at the end of this statement, so its release is timed along
        // with both writes and both reads.
        benchmark::DoNotOptimize(write().get());
        parsed->SetCurrentNode(parsed->GetRootNode());
        SVXMLCastListNode(*parsed, script).Read();
        SVXMLCharacterHighlightingNode(*parsed, script).Read();
    }
}
BENCHMARK(BM_CastAndHighlightNodes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
