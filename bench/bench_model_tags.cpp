// The tags of the 120-page screenplay of BenchScriptScreenplay.h (checked before it is timed),
// with 3,000 tagged runs (five words of every action paragraph) of 200 definitions in 10
// categories:
// - BM_WriteTagData120Pages: its "TagData" element written, as a save does: the categories, the
//   definitions with their links, and the instances that some text carries, found in one walk
//   over the text (target: 20 ms).
// - BM_TagAllCharacters120Pages: Script → Tag All Characters over the whole script, every scene's
//   cues, in one update batch (target: 200 ms). The tags it made are taken off untimed.
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/tags/SVXMLTagDataNode.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/commands/SVTagAllCharactersCommand.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;

constexpr int kTaggedRuns = 3000;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "The tagged screenplay is not sound: %s\n", why);
    std::abort();
}

// The five words of the action line that are tagged, as offsets in its paragraph.
constexpr std::pair<int, int> kWords[5] = {{0, 4}, {5, 12}, {17, 23}, {25, 33}, {35, 42}};

// 10 categories of 20 definitions each, every second one linked to the next; five words of each
// action paragraph tagged, the definitions taken in turn.
void TagScreenplay(BenchScript& bench)
{
    SVScript& script = *bench.script;
    SVTagManager& tags = *script.GetTagManager();
    std::vector<SVUUID> definitions;
    for (int c = 0; c < 10; ++c) {
        const SVUUID category = tags.CreateTagCategory("Category " + std::to_string(c),
                                                       SVFontDesc::OnlyTextColor(SVColor(c * 6000, 0, 0)));
        for (int d = 0; d < 20; ++d) {
            definitions.push_back(tags.CreateTagDefinition("THING " + std::to_string(c) + "-" + std::to_string(d), category));
            if (d % 2 == 1)
                tags.AddDefinitionLink(definitions[definitions.size() - 2], definitions.back());
        }
    }
    int tagged = 0;
    for (const int start : bench.paragraphStarts) {
        if (tagged == kTaggedRuns)
            break;
        if (script.GetElementTypeAt(SVRangeSpec(start)) != SVElement::kAction)
            continue;
        for (const auto& [from, to] : kWords) {
            if (tagged == kTaggedRuns)
                break;
            const SVUUID& definition = definitions[static_cast<std::size_t>(tagged) % definitions.size()];
            if (tags.AddTag(definition, {start + from, start + to}, false) == 0)
                Fail("a word could not be tagged");
            ++tagged;
        }
    }
    if (tags.GetTagDefinitionCount() != 200 || tagged != kTaggedRuns ||
        script.CountTaggedRuns(SVRangeSpec(0, bench.Text().GetTextSize())) != kTaggedRuns)
        Fail("the tags are not all there");
}

void BM_WriteTagData120Pages(benchmark::State& state)
{
    BenchScript bench;
    TagScreenplay(bench);
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
        xml->NewDocument("Scrivora");
        state.ResumeTiming();
        SVXMLTagDataNode(*xml, *bench.script).Write();
        state.PauseTiming();
        written = xml->WriteToString().size();
        state.ResumeTiming();
    }
    // Every instance the text carries is written; the manager keeps them all.
    std::unique_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    SVXMLTagDataNode(*xml, *bench.script).Write();
    const std::string text = xml->WriteToString();
    std::size_t tags = 0;
    for (std::size_t at = text.find("<Tag "); at != std::string::npos; at = text.find("<Tag ", at + 1))
        ++tags;
    if (tags != static_cast<std::size_t>(kTaggedRuns) || written != text.size())
        Fail("the written tag data misses tags");
}
BENCHMARK(BM_WriteTagData120Pages)->Unit(benchmark::kMillisecond);

void BM_TagAllCharacters120Pages(benchmark::State& state)
{
    BenchScript bench;
    TagScreenplay(bench);
    SVScript& script = *bench.script;
    SVTagManager& tags = *script.GetTagManager();
    script.BuildSceneList();
    const int scenes = script.GetSceneCount();
    if (scenes < 100)
        Fail("the screenplay has too few scenes");
    for (auto _ : state) {
        if (!SVTagAllCharactersCommand(&script).Execute())
            Fail("the command did not run");
        state.PauseTiming();
        // One cue per scene is tagged, with the one cast definition.
        const SVTagCategory* cast = tags.GetCastMembersCategory(false);
        const SVTagDefinition* margaret = cast ? tags.FindTagDefinitionByText(cast->GetIdentifier(), "MARGARET", false) : nullptr;
        if (!margaret || script.CountTaggedRuns(SVRangeSpec(0, bench.Text().GetTextSize())) != kTaggedRuns + scenes)
            Fail("Tag All Characters tagged the wrong cues");
        tags.DeleteTagDefinition(margaret->GetIdentifier());
        tags.RemoveUnusedTagInstances();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TagAllCharacters120Pages)->Unit(benchmark::kMillisecond);

} // namespace
