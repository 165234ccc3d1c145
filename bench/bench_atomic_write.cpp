// The replacing write of documents: SVAtomicFileWriter on tmpfs (/dev/shm when there is one),
// and the fsync of the same bytes on its own, so that the sync's share is seen apart.

#include "BenchTempFolder.h"
#include "core/files/SVAtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string AtomicWriteBenchBytes() {
    std::string bytes(1 << 20, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// tmpfs where the machine has it; the temporary folder otherwise.
void UseTmpfsForAtomicWrite() {
    if (std::filesystem::is_directory("/dev/shm"))
        ::setenv("TMPDIR", "/dev/shm", 1);
}

void BM_AtomicWrite1MB(benchmark::State& state) {
    UseTmpfsForAtomicWrite();
    BenchTempFolder folder("scrivora-atomic");
    const std::string bytes = AtomicWriteBenchBytes();
    const std::string target = folder.PathOf("doc.svx");
    sv::WriteFileAtomically(target, bytes, 0644);
    for (auto _ : state) {
        SVAtomicFileWriter writer(target, 0644);
        writer.Write(bytes);
        writer.Commit();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_AtomicWrite1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fsync alone of a freshly written 1 MB file in the same folder (what the atomic write's
// commit spends on the sync of the file).
void BM_AtomicWrite1MBFsyncOnly(benchmark::State& state) {
    UseTmpfsForAtomicWrite();
    BenchTempFolder folder("scrivora-fsync");
    const std::string bytes = AtomicWriteBenchBytes();
    const std::string path = folder.PathOf("plain");
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        state.ResumeTiming();
        ::fsync(fd);
        state.PauseTiming();
        ::close(fd);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AtomicWrite1MBFsyncOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace
