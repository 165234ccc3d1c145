// Memory blocks and buffered file streams. Targets (Release build): a 10 MB file written in
// 4-byte writes and read in small reads, < 100 ms each way, with about one system call per
// 10,240 bytes; 16 MB appended to a memory block in 4-byte writes, < 100 ms.
#include "BenchTempFolder.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTenMegabytes = 10 << 20;

// A folder of its own for the run, removed at exit.
class BenchFolder : public BenchTempFolder {
public:
    BenchFolder() : BenchTempFolder("bench-storage") {}
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

const std::string& TenMegabyteFile() {
    static const std::string path = [] {
        std::string p = Folder().PathOf("ten.bin");
        std::string bytes(static_cast<std::size_t>(kTenMegabytes), '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131);
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

void FileStreamRead4(benchmark::State& state) {
    const SVFile file{SVFileSpec(TenMegabyteFile())};
    for (auto _ : state) {
        SVFileStream stream(file, SVFileStream::kRead);
        unsigned sum = 0;
        unsigned char value[4];
        while (stream.Read(value, 4) == 4)
            sum += value[0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kTenMegabytes);
}
BENCHMARK(FileStreamRead4)->Unit(benchmark::kMillisecond);

void FileStreamWrite4(benchmark::State& state) {
    const std::string path = Folder().PathOf("written.bin");
    std::ofstream(path, std::ios::binary).flush(); // folders make files, streams only open them
    const SVFile file{SVFileSpec(path)};
    const unsigned char value[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        SVFileStream stream(file, SVFileStream::kWrite);
        stream.SetSize(0);
        for (int i = 0; i < kTenMegabytes / 4; ++i)
            stream.Write(value, 4);
        stream.Close();
    }
    state.SetBytesProcessed(state.iterations() * kTenMegabytes);
}
BENCHMARK(FileStreamWrite4)->Unit(benchmark::kMillisecond);

// Appending to a memory block in 16-byte writes: the time per byte stays flat as the block
// grows from 1 MB to 16 MB.
void MemObjectAppend16(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const unsigned char chunk[16] = {};
    for (auto _ : state) {
        SVMemObject block(0, 256);
        for (int written = 0; written < total; written += 16)
            block.Write(chunk, 16);
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetBytesProcessed(state.iterations() * total);
    state.SetComplexityN(total);
}
BENCHMARK(MemObjectAppend16)
    ->Arg(1 << 20)
    ->Arg(2 << 20)
    ->Arg(4 << 20)
    ->Arg(8 << 20)
    ->Arg(kTenMegabytes)
    ->Arg(16 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// 16 MB appended in 4-byte writes, as a stream writes integers.
void MemObjectAppend4(benchmark::State& state) {
    constexpr int kTotal = 16 << 20;
    const unsigned char value[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        SVMemObject block(0, 256);
        for (int written = 0; written < kTotal; written += 4)
            block.Write(value, 4);
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(MemObjectAppend4)->Unit(benchmark::kMillisecond);

} // namespace
