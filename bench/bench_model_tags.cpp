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

#include "BenchTaggedScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchScript = bench_script::screenplay;
using bench_tags::Fail;
using bench_tags::kTaggedRuns;
using bench_tags::TagScreenplay;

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
