// Writing and reading back 1,000,000 mixed named values (ints, doubles, short strings, UUIDs)
// through memory streams. Target: at least 100 MB/s each way.
#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark makes passes of this many values through a memory block, cycling by index through
// four kinds, so one pass holds 250,000 of each. WriteAll fills the block for both benchmarks, and
// the read loop repeats its cycle by hand, so the two switches must change together.
constexpr int kValues = 1'000'000;

struct Values {
    std::vector<std::string> texts;
    std::vector<SVUUID> ids;
};

const Values& TheValues() {
    // Built once, on the first call, so later passes pay for encoding and not for making strings
    // and IDs.
    static const Values values = [] {
        Values v;
        for (int i = 0; i < 64; ++i) {
            v.texts.push_back("Scene " + std::to_string(i * 37));
            v.ids.push_back(SVUUID::Generate());
        }
        return v;
    }();
    return values;
}

void WriteAll(SVOStream& out) {
    const Values& values = TheValues();
    for (int i = 0; i < kValues; ++i) {
        switch (i % 4) {
        case 0:
            WriteNamedValue(out, SVNamedValue(i, "Number"));
            break;
        case 1: {
            const double d = i * 0.5;
            WriteNamedValue(out, SVNamedValue(d, "Ratio"));
            break;
        }
        case 2:
            // Because i is 2 modulo 4 here, only 16 of the 64 texts are used: i = 66 picks index
            // 2, "Scene 74".
            WriteNamedValue(out, SVNamedValue(values.texts[static_cast<std::size_t>(i) % 64], "Name"));
            break;
        default:
            WriteNamedValue(out, SVNamedValue(values.ids[static_cast<std::size_t>(i) % 64], "ID"));
            break;
        }
    }
}

void BM_WriteNamedValues(benchmark::State& state) {
    SVMemObject block(0, 256);
    for (auto _ : state) {
        SVOStream out(block);
        WriteAll(out);
        benchmark::DoNotOptimize(block.GetData());
    }
    // The size after the last pass stands for every pass, so the rate relies on each pass leaving
    // the same number of bytes.
    state.SetBytesProcessed(state.iterations() * block.GetSize());
    state.counters["bytes"] = block.GetSize();
}
BENCHMARK(BM_WriteNamedValues)->Unit(benchmark::kMillisecond);

void BM_ReadNamedValues(benchmark::State& state) {
    SVMemObject block(0, 256);
    {
        // Filled before the timed loop, and the inner scope ends the writer before any reader
        // opens the block.
        SVOStream out(block);
        WriteAll(out);
    }
    int number = 0;
    double ratio = 0;
    std::string name;
    SVUUID id = SVUUID::Nil();
    for (auto _ : state) {
        SVIStream in(block);
        for (int i = 0; i < kValues; ++i) {
            // Must match WriteAll case by case: i = 5 was written as 2.5 under "Ratio" and is read
            // into ratio.
            switch (i % 4) {
            case 0:
                ReadNamedValue(in, SVNamedValue(number, "Number"));
                break;
            case 1:
                ReadNamedValue(in, SVNamedValue(ratio, "Ratio"));
                break;
            case 2:
                ReadNamedValue(in, SVNamedValue(name, "Name"));
                break;
            default:
                ReadNamedValue(in, SVNamedValue(id, "ID"));
                break;
            }
        }
        // Each variable keeps only its last value, such as 999,996 in number; using them here
        // stops the compiler from dropping the reads.
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(ratio);
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(id);
    }
    state.SetBytesProcessed(state.iterations() * block.GetSize());
}
BENCHMARK(BM_ReadNamedValues)->Unit(benchmark::kMillisecond);

} // namespace
