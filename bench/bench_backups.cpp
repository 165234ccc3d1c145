// Pruning a backup folder from 1,000 backups down to a limit of 10: the folder is listed once.
#include "BenchTempFolder.h"
#include "core/files/SVDirectorySpec.h"
#include "core/services/documents/SVDocumentBackup.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Points XDG_DATA_HOME at a temporary folder, refills the backup folder to 1,000 empty files with
// the clock paused, and times one PruneBackups call per iteration.
void BM_PruneThousandBackupsToTen(benchmark::State& state) {
    const BenchTempFolder root("bench-backups");
    ::setenv("XDG_DATA_HOME", root.Path().c_str(), 1);
    const std::string folder = sv::backup::GetDefaultBackupFolder().GetPath();
    sv::backup::SetMaxBackups(10);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) {
            char name[64];
            // Zero-padding keeps the names in the order of i: 7 gives 20240000000007Draft.svx.
            std::snprintf(name, sizeof(name), "2024%010dDraft.svx", i);
            // Without O_EXCL, files that survived the last prune open again, so the names are the
            // same 1,000 each time.
            const int file = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (file >= 0)
                ::close(file);
        }
        state.ResumeTiming();
        sv::backup::PruneBackups();
    }
}
BENCHMARK(BM_PruneThousandBackupsToTen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
