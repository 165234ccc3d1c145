/*
 * Exercises the registry that maps ids to shared data items and counts how often each owner uses
 * them. Uses arrive either directly or through engine records, from which the embedded data class
 * reads the id. When the last use of an item is removed, the registry drops its pointer and
 * forgets the id. The last test leaves the registry aside and follows change notices from worker
 * threads to the main thread.
 */
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/galleytext/embeds/SVLinkedData.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A data item that leaves traces: it bumps an outside counter when destroyed, which shows when the
// last pointer went, and it notes the id and the thread of each change notice.
class Item : public SVLinkedData<kEmbeddedImage> {
public:
    explicit Item(std::atomic<int>* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Item() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    std::vector<SVUUID> told;
    std::thread::id toldOn;

protected:
    void OnDataChanged(const SVUUID& id) override
    {
        told.push_back(id);
        toldOn = std::this_thread::get_id();
    }

private:
    std::atomic<int>* mDestroyed;
};

// An engine record of a data object naming the id.
class DataRecord {
public:
    explicit DataRecord(const SVUUID& id)
    {
        SVEmbeddedData data(kEmbeddedImage, 0, 0);
        data.SetDataId(id);
        SVMemObject block;
        {
            // The stream is closed by its scope before the block's bytes and size are read for the
            // record.
            SVOStream out(block);
            out.WriteObject(data);
        }
        mRecord = gal_new_embed_ref(GalleyEngine::GetMemoryManager(), gal_embed_data_block, block.GetData(),
                                    block.GetSize(), 0, gal_embed_app_descent, 0, false);
    }
    ~DataRecord() { gal_dispose_embed_ref(mRecord); }
    // The destructor disposes of the record, so a copy would dispose of it a second time.
    DataRecord(const DataRecord&) = delete;
    DataRecord& operator=(const DataRecord&) = delete;
    const gal_embed_rec& operator*() const { return *static_cast<gal_embed_rec*>(gal_get_memory_record(mRecord, 0, false)); }

private:
    memory_ref mRecord;
};

class SVLinkedDataRegistryTest : public GalleyEngineFixture {
protected:
    // The registry is one instance shared by all tests. Newly generated ids keep the entries of
    // one test from meeting those of another.
    SVLinkedDataRegistry& registry = SVLinkedDataRegistry::GetInstance();
    const SVUUID id = SVUUID::Generate();
    const SVUUID owner = SVUUID::Generate();
    const SVUUID other = SVUUID::Generate();
};

TEST_F(SVLinkedDataRegistryTest, AddKeepsTheFirstItem)
{
    auto first = std::make_shared<Item>();
    EXPECT_EQ(registry.Add(id, first), first);
    // A second item under a taken id is refused with null, and the first one stays.
    EXPECT_EQ(registry.Add(id, std::make_shared<Item>()), nullptr);
    EXPECT_EQ(registry.Find(id), first);
    // 0 means registered but unused; an id that the registry does not know answers -1.
    EXPECT_EQ(registry.GetUseCount(id), 0);
    EXPECT_EQ(registry.Find(SVUUID::Generate()), nullptr);
    // An unused item stays until a use comes and goes.
    registry.AddUse(owner, id);
    registry.RemoveUse(owner, id);
    // The entry goes although the test still holds the item: uses decide, not the number of
    // pointers.
    EXPECT_EQ(registry.Find(id), nullptr);
}

// Two uses by one owner and one by the other make 3. Unregistering one leaves 2, releasing the
// other owner leaves 1, and the last unregistering removes the entry, so the count jumps from 1 to
// -1 and never shows 0.
TEST_F(SVLinkedDataRegistryTest, UsesOfRecordsCountPerOwner)
{
    std::atomic<int> destroyed = 0;
    registry.Add(id, std::make_shared<Item>(&destroyed));
    const DataRecord record(id);

    SVEmbeddedData::RegisterUse(owner, *record);
    SVEmbeddedData::RegisterUse(owner, *record);
    SVEmbeddedData::RegisterUse(other, *record);
    EXPECT_EQ(registry.GetUseCount(id), 3);
    EXPECT_EQ(registry.CountUses(owner, id), 2);

    SVEmbeddedData::UnregisterUse(owner, *record);
    EXPECT_EQ(registry.GetUseCount(id), 2);
    // Unknown owners and ids change nothing.
    SVEmbeddedData::UnregisterUse(SVUUID::Generate(), *record);
    registry.RemoveUse(owner, SVUUID::Generate());
    registry.RemoveOwner(SVUUID::Generate());
    // A use of an unregistered id is not remembered, neither as a count nor for a later Add.
    registry.AddUse(owner, SVUUID::Generate());
    EXPECT_EQ(registry.GetUseCount(id), 2);

    SVEmbeddedData::ReleaseOwner(other);
    EXPECT_EQ(registry.GetUseCount(id), 1);
    EXPECT_EQ(destroyed, 0);
    SVEmbeddedData::UnregisterUse(owner, *record);
    EXPECT_EQ(registry.GetUseCount(id), -1);
    EXPECT_EQ(destroyed, 1) << "the registry held the last pointer";
    // A use of an item that has gone changes nothing.
    SVEmbeddedData::RegisterUse(owner, *record);
    EXPECT_EQ(registry.CountUses(owner, id), 0);
}

// The owner holds the first id twice and the second once. Releasing it removes all three uses at
// once: the first id disappears, while the second keeps the other owner's single use. Repeating
// the release must not take that one away.
TEST_F(SVLinkedDataRegistryTest, ReleasingAnOwnerDropsEveryUse)
{
    const SVUUID second = SVUUID::Generate();
    registry.Add(id, std::make_shared<Item>());
    registry.Add(second, std::make_shared<Item>());
    registry.AddUse(owner, id);
    registry.AddUse(owner, id);
    registry.AddUse(owner, second);
    registry.AddUse(other, second);
    registry.RemoveOwner(owner);
    EXPECT_EQ(registry.Find(id), nullptr);
    EXPECT_EQ(registry.GetUseCount(second), 1);
    registry.RemoveOwner(owner);
    EXPECT_EQ(registry.GetUseCount(second), 1);
    registry.RemoveOwner(other);
    EXPECT_EQ(registry.Find(second), nullptr);
    EXPECT_FALSE(SVEmbeddedData::GetProcessOwner().is_nil());
    EXPECT_EQ(SVEmbeddedData::GetProcessOwner(), SVEmbeddedData::GetProcessOwner());
}

TEST_F(SVLinkedDataRegistryTest, WorkersShareTheRegistry)
{
    std::vector<SVUUID> ids(64);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            // Worker 1 takes slots 1, 5, 9 and so on up to 61, so no two workers fill the same
            // slot, but all of them change the same registry and the same owner's uses at once.
            for (std::size_t i = std::size_t(w); i < ids.size(); i += 4) {
                registry.Add(ids[i], std::make_shared<Item>());
                registry.AddUse(owner, ids[i]);
                EXPECT_NE(registry.Find(ids[i]), nullptr);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (const SVUUID& each : ids)
        EXPECT_EQ(registry.GetUseCount(each), 1);
    registry.RemoveOwner(owner);
    for (const SVUUID& each : ids)
        EXPECT_EQ(registry.Find(each), nullptr);
}

TEST_F(SVLinkedDataRegistryTest, DataChangeNoticesReachTheMainThread)
{
    ScopedManualMainThreadQueue queue;
    auto item = std::make_shared<Item>();
    std::vector<SVUUID> heard;
    const int key = item->AddChangeListener([&](const SVUUID& changed) { heard.push_back(changed); });

    // On the main thread at once.
    item->DataChanged(id);
    EXPECT_EQ(item->told.size(), 1u);
    EXPECT_EQ(heard.size(), 1u);

    // From a worker: queued until the main thread runs it.
    std::thread([&] {
        // The worker raises the notice while holding the data mutex. The callbacks run from the
        // queue later, when the lock has been released.
        std::scoped_lock lock(item->GetDataMutex());
        item->DataChanged(id);
    }).join();
    EXPECT_EQ(item->told.size(), 1u);
    EXPECT_EQ(queue->RunPending(), 1u);
    ASSERT_EQ(item->told.size(), 2u);
    EXPECT_EQ(item->toldOn, std::this_thread::get_id());
    EXPECT_EQ(heard.size(), 2u);

    // A notice for an item that went away meanwhile is dropped.
    item->RemoveChangeListener(key);
    std::thread([&] { item->DataChanged(id); }).join();
    item.reset();
    // The queued notice still counts as run, even though its item no longer exists.
    EXPECT_EQ(queue->RunPending(), 1u);
    EXPECT_EQ(heard.size(), 2u);

    // An item not held by a shared pointer cannot be told from elsewhere.
    Item loose;
    // The check sits inside the thread because an exception leaving a thread function would end
    // the whole process.
    std::thread([&] { EXPECT_THROW(loose.DataChanged(id), std::logic_error); }).join();
}

} // namespace
