// Adding and removing board items in a keyed list: removal must not walk the order.
// Target: 10,000 Add followed by 10,000 Remove in at most 50 ms.
#include "core/kernel/SVKeyedItem.h"
#include "core/kernel/SVList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Item : public SVKeyedItem {
public:
    Item() : mID(SVUUID::Generate()) {}
    const SVUUID& GetID() const override { return mID; }

private:
    SVUUID mID;
};

class BenchList : public SVList {
public:
    bool GetFlag() const override { return mFlag; }
};

std::vector<std::shared_ptr<SVKeyedItem>> MakeItems(std::size_t count) {
    std::vector<std::shared_ptr<SVKeyedItem>> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(std::make_shared<Item>());
    return items;
}

// Removes in adding order, from the middle outwards, and from the end: the three shapes of
// a board being emptied.
void BM_AddThenRemove(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const auto items = MakeItems(count);
    std::vector<SVUUID> ids;
    for (const auto& item : items)
        ids.push_back(item->GetID());
    const int shape = static_cast<int>(state.range(1));
    for (auto _ : state) {
        BenchList list;
        for (const auto& item : items)
            list.Add(item);
        if (shape == 0) {
            for (const SVUUID& id : ids)
                list.Remove(id);
        } else if (shape == 1) {
            for (std::size_t i = 0; i < count; ++i)
                list.Remove(ids[(count / 2 + (i % 2 ? i / 2 + 1 : count - i / 2)) % count]);
        } else {
            for (auto it = ids.rbegin(); it != ids.rend(); ++it)
                list.Remove(*it);
        }
        benchmark::DoNotOptimize(list.GetOrder().size());
    }
}
BENCHMARK(BM_AddThenRemove)->Args({10000, 0})->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);

} // namespace
