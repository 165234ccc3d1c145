#pragma once

// The 120-page script bench/gen_svx writes, for the benchmarks of the dialogs over it: the Qt
// application made first (offscreen, without high-DPI scaling).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

// The script; null, with the run skipped, when it did not open with its 120 pages.
inline SVSPDocument* DialogScript120Pages(benchmark::State& state)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document || document->GetScriptText()->CountPages(0) < 120) {
        state.SkipWithError("the generated script did not open with its 120 pages");
        return nullptr;
    }
    return document;
}
