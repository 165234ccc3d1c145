// The script-level data of the 120-page screenplay of BenchScriptScreenplay.h (a script with the
// built-in elements, a paragraph run on every paragraph with the scene headings numbered, laid
// out through the engine's real font glue with the project's fonts, checked before it is timed):
// - BM_ReadScriptTextData120Pages: its stream data block (paragraph runs, element list, Cuewise
//   lists, revision sets, locked pages, notes and the rest) read back into the script's text, as
//   opening a binary document does, the trial read on temporaries included (target: 3 ms).
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using BenchScript = bench_script::screenplay;

std::string WriteData(const SVSPText& text)
{
    SVMemObject block;
    SVOStream out(block);
    out.WriteObject(text.GetTextData());
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

void ReadData(SVSPText& text, SVMemObject& block)
{
    block.SetPosition(0);
    SVIStream in(block);
    in.ReadObject(text.GetTextData());
}

void BM_ReadScriptTextData120Pages(benchmark::State& state)
{
    BenchScript bench;
    SVSPText& text = bench.Text();
    // A first read settles what reading maps (an empty font name, say) and keeps only the runs
    // that hold something (the others are not written); its bytes are timed.
    SVMemObject settling;
    const std::string first = WriteData(text);
    settling.Write(first.data(), static_cast<int>(first.size()));
    ReadData(text, settling);
    const int runs = text.GetScriptParagraphDataMgr()->GetRunCount();
    const std::string written = WriteData(text);
    SVMemObject block;
    block.Write(written.data(), static_cast<int>(written.size()));
    for (auto _ : state)
        ReadData(text, block);
    // What was read writes the same bytes again, the header placeholder's document included, with
    // every run.
    if (WriteData(text) != written ||
        text.GetScriptParagraphDataMgr()->GetRunCount() != runs) {
        std::fprintf(stderr, "The script data did not read back as written\n");
        std::abort();
    }
    state.counters["runs"] = double(runs);
    state.counters["bytes"] = double(written.size());
}
BENCHMARK(BM_ReadScriptTextData120Pages)->Unit(benchmark::kMillisecond);

} // namespace
