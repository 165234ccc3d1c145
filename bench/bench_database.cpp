// Speed of the database layer on a real file: bulk inserts in one transaction through one prepared
// statement, reads by primary key, per-call table inserts and row-map selects.
#include "BenchTempFolder.h"
#include "core/db/SVDatabaseMgr.h"
#include "core/db/Statement.h"
#include "core/db/Table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using sv::db::Column;
using sv::db::Param;
using sv::db::RowMap;
using sv::db::Statement;
using sv::db::Table;
using sv::db::Value;

namespace {

// Times the database layer on a file in a temporary folder, through a minimal manager that opens
// the path it is given. Each benchmark initialises the manager, adds the "rows" table and works
// through a pointer or reference obtained from FindTable, so the manager has to outlive that use.
// Writes run inside ExecuteTransaction, whose callback answers true when its work succeeded. The
// benchmarks differ in where the statement is prepared: once for all rows, or inside every
// Table::Insert call.
class BenchDatabaseMgr : public SVDatabaseMgr {
public:
    explicit BenchDatabaseMgr(std::string path) : mPath(std::move(path)) {}
    bool Initialize() override { return Open() != nullptr; }
    std::string GetPath() const override { return mPath; }
    std::string GetFileName() const override { return "bench.db"; }
    int GetSchemaVersion() const override { return 1; }

private:
    std::string mPath;
};

const sv::db::ColumnMap kRowColumns{
    {"id", Column("id", sv::db::kIntegerColumn, Column::kPrimaryKey | Column::kNotNull)},
    {"StartDate", Column("StartDate", sv::db::kIntegerColumn, Column::kNotNull)},
    {"Pages", Column("Pages", sv::db::kRealColumn, Column::kNotNull, Value(0.0))},
    {"Words", Column("Words", sv::db::kIntegerColumn)},
    {"Path", Column("Path", sv::db::kTextColumn)}};

// The length varies only with the digits of i: 32 characters for 4, 37 for 100000.
std::string PathOf(int i) { return "/home/writer/Scripts/Draft " + std::to_string(i) + ".svx"; }

// 100,000 rows of five columns inserted in one transaction and read back by primary key, each
// through one statement prepared once.
void BM_InsertAndReadByKey(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    double insertMs = 0;
    double readMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder per iteration means an empty table, which the explicit ids 1 to rows need:
        // a second run on the same file would repeat primary keys. The manager is declared after
        // the folder, so it is destroyed before the folder is removed.
        BenchTempFolder folder("scrivora-bench");
        BenchDatabaseMgr mgr(folder.PathOf("bench.db"));
        mgr.Initialize();
        mgr.AddTable(Table(&mgr, "rows", kRowColumns));
        const Table& table = *mgr.FindTable("rows");
        // The columns are looked up once here, which keeps the name lookups out of the timed
        // loops.
        const Column& id = table.GetColumn("id");
        const Column& start = table.GetColumn("StartDate");
        const Column& pages = table.GetColumn("Pages");
        const Column& words = table.GetColumn("Words");
        const Column& path = table.GetColumn("Path");
        state.ResumeTiming();

        const auto started = std::chrono::steady_clock::now();
        const bool inserted = mgr.ExecuteTransaction([&] {
            // Prepared inside the callback, the statement is destroyed when the callback returns.
            Statement insert = mgr.Prepare("INSERT INTO rows (id,StartDate,Pages,Words,Path) VALUES (?1,?2,?3,?4,?5)");
            for (int i = 1; i <= rows; ++i) {
                // The parameters follow the order of the column list, starting at ?1. Row 4 binds
                // id 4, StartDate 1700000004, Pages 1.0, Words 12 and the path ending in "Draft
                // 4.svx".
                if (!insert.BindAll({Param(id, Value(i)), Param(start, Value(std::int64_t{1700000000} + i)),
                                     Param(pages, Value(i * 0.25)), Param(words, Value(i * 3)),
                                     Param(path, Value(PathOf(i)))},
                                    1) ||
                    !insert.Execute())
                    return false;
            }
            return true;
        });

        const auto insertedAt = std::chrono::steady_clock::now();
        std::int64_t checksum = 0;
        const bool read = mgr.ExecuteTransaction([&] {
            Statement select = mgr.Prepare("SELECT StartDate, Pages, Words, Path FROM rows WHERE id = ?1");
            for (int i = 1; i <= rows; ++i) {
                // A key without a row counts as a failure too, so the read pass also proves that
                // the inserts arrived.
                if (!select.Bind(Param(id, Value(i)), 1) || !select.Execute() || !select.HasRow())
                    return false;
                // Indexes follow the SELECT list from 0, so Words is 2 and Pages is 1. Row 4 adds
                // 1700000004 + 12 + 1 + 32 = 1700000049; the sum over all rows needs 64 bits.
                checksum += select.ReadInteger(0) + select.ReadInteger(2) +
                            static_cast<std::int64_t>(select.ReadReal(1)) +
                            static_cast<std::int64_t>(select.ReadText(3).size());
                // The statement must be reset before the next key can be bound, and only after the
                // row's values have been read.
                select.Reset();
            }
            return true;
        });
        const auto readAt = std::chrono::steady_clock::now();
        // Taken after ExecuteTransaction returned, so the figure covers the whole transaction and
        // not just the loop.
        insertMs += std::chrono::duration<double, std::milli>(insertedAt - started).count();
        readMs += std::chrono::duration<double, std::milli>(readAt - insertedAt).count();
        if (!inserted || !read)
            state.SkipWithError("database work failed");
        benchmark::DoNotOptimize(checksum);

        state.PauseTiming();
        mgr.Close();
        state.ResumeTiming();
    }
    // One item is a row both inserted and read; the two counters below give the phases apart, as
    // means per iteration.
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["insert_ms"] = insertMs / static_cast<double>(state.iterations());
    state.counters["read_ms"] = readMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InsertAndReadByKey)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Table inserts that prepare their statement on every call, inside one transaction.
void BM_TableInsertPerCall(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BenchTempFolder folder("scrivora-bench");
        BenchDatabaseMgr mgr(folder.PathOf("bench.db"));
        mgr.Initialize();
        mgr.AddTable(Table(&mgr, "rows", kRowColumns));
        Table& table = *mgr.FindTable("rows");
        state.ResumeTiming();

        const bool inserted = mgr.ExecuteTransaction([&] {
            for (int i = 1; i <= rows; ++i) {
                // No id is passed, so the key is left to the database. The GetColumn lookups are
                // repeated for each row and are part of the measured time. A negative answer means
                // the insert failed.
                if (table.Insert({Param(table.GetColumn("StartDate"), Value(i)),
                                  Param(table.GetColumn("Pages"), Value(i * 0.5)),
                                  Param(table.GetColumn("Words"), Value(i)),
                                  Param(table.GetColumn("Path"), Value(PathOf(i)))}) < 0)
                    return false;
            }
            return true;
        });
        if (!inserted)
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
// Two sizes show whether the cost per row stays level as the table grows.
BENCHMARK(BM_TableInsertPerCall)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every row of a table handed to a visitor as a row map.
void BM_SelectRowMaps(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BenchTempFolder folder("scrivora-bench");
    BenchDatabaseMgr mgr(folder.PathOf("bench.db"));
    mgr.Initialize();
    mgr.AddTable(Table(&mgr, "rows", kRowColumns));
    Table& table = *mgr.FindTable("rows");
    // Filled once before the timed loop, since the selects leave the table unchanged.
    mgr.ExecuteTransaction([&] {
        Statement insert = mgr.Prepare("INSERT INTO rows (StartDate,Pages,Words,Path) VALUES (?1,?2,?3,?4)");
        for (int i = 1; i <= rows; ++i) {
            insert.BindAll({Param("StartDate", Value(i)), Param("Pages", Value(i * 0.5)), Param("Words", Value(i)),
                            Param("Path", Value(PathOf(i)))},
                           1);
            insert.Execute();
        }
        return true;
    });

    for (auto _ : state) {
        std::int64_t words = 0;
        table.SelectAll([&](const RowMap& row) {
            // Reading a value from each map makes the visitor use the row; at() throws if the map
            // has no "Words" entry.
            words += row.at("Words").GetValue().GetInteger();
            return kVisitorContinue;
        });
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SelectRowMaps)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
