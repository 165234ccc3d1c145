/*
 * Holds the row model and row cache of each script and delegate pair in one process-wide map.
 * SlotFor creates or resets an entry, FindSlot looks without creating one, and Forget drops a
 * delegate's entries.
 */
#include "model/tables/delegates/SVNavDynamicTableDelegateData.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <map>
#include <utility>

namespace {

struct StoredSlot {
    std::weak_ptr<SVSPText> text;
    SVNavDynamicTableDelegateData::Slot slot;
};

using Store = std::map<std::pair<const void*, const SVScript*>, StoredSlot>;

Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

SVNavDynamicTableDelegateData::Slot& SVNavDynamicTableDelegateData::SlotFor(const SVScript& script,
                                                                           const void* delegate)
{
    // The key is a pair of addresses, which a later script can reuse. The weak reference to the
    // text tells the two apart without keeping the text alive.
    StoredSlot& stored = TheStore()[{delegate, &script}];
    const std::shared_ptr<SVSPText> text = script.GetSharedText();
    // A script made where another one was is another script.
    if (stored.text.lock() != text) {
        stored.slot = Slot();
        stored.text = text;
    }
    return stored.slot;
}

SVNavDynamicTableDelegateData::Slot* SVNavDynamicTableDelegateData::FindSlot(const SVScript& script,
                                                                            const void* delegate)
{
    const auto found = TheStore().find({delegate, &script});
    if (found == TheStore().end() || found->second.text.lock() != script.GetSharedText())
        return nullptr;
    return &found->second.slot;
}

void SVNavDynamicTableDelegateData::Forget(const void* delegate)
{
    Store& store = TheStore();
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    for (auto it = store.begin(); it != store.end();)
        it = it->first.first == delegate ? store.erase(it) : std::next(it);
}
