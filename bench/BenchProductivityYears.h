#pragma once

#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "support/productivity/ProductivityFixture.h"

#include "BenchTempFolder.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

// A productivity database at a path of the benchmark's choosing.
class BenchProductivityDatabase : public SVProductivityDatabaseMgr {
public:
    explicit BenchProductivityDatabase(std::string path) : mPath(std::move(path)) {}
    std::string GetPath() const override { return mPath; }

private:
    std::string mPath;
};

// A productivity file of some years of writing up to today (15 writing sessions and one or two
// app sessions a day, by the tests' generator), with a manager over it.
struct BenchProductivityYears {
    explicit BenchProductivityYears(int years)
        : folder("sv-bench-productivity"), database(folder.PathOf("productivity.db")) {
        if (!database.Initialize())
            std::abort();
        sv::productivity::test::SeedPlan plan;
        plan.days = 365 * years;
        plan.sessionsPerDay = 15;
        plan.gapEvery = 23;
        plan.appOnlyEvery = 0;
        plan.firstDay = sv::productivity::DayStart(SVProductivityClock::GetCurrent().GetLocalNow()) -
                        static_cast<std::int64_t>(plan.days - 1) * sv::productivity::kSecondsPerDay;
        if (!sv::productivity::test::SeedProductivityFile(database, plan))
            std::abort();
        manager = std::make_unique<SVProductivityMgr>(database);
    }
    BenchTempFolder folder;
    BenchProductivityDatabase database;
    std::unique_ptr<SVProductivityMgr> manager;
};

// The file of that many years, made once per run.
inline BenchProductivityYears& BenchYearsOfWriting(int years) {
    static std::map<int, std::unique_ptr<BenchProductivityYears>> files;
    auto& file = files[years];
    if (!file)
        file = std::make_unique<BenchProductivityYears>(years);
    return *file;
}
