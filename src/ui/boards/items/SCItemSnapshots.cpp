/*
 * Keeps one image per item id with a fresh flag, and hands an image out only while the flag is
 * set. Calls meet in ensure: a hidden item loses its entry, a fresh image is returned as it is,
 * and otherwise the grabber runs and its result is stored.
 */
#include "ui/boards/items/SCItemSnapshots.h"

#include "model/boards/SVItem.h"

#include <utility>

const QImage* SCItemSnapshots::find(const SVUUID& id) const
{
    const auto found = mEntries.find(id);
    return found != mEntries.end() && found->second.fresh && !found->second.image.isNull() ? &found->second.image
                                                                                           : nullptr;
}

void SCItemSnapshots::store(const SVUUID& id, QImage image)
{
    Entry& entry = mEntries[id];
    entry.image = std::move(image);
    entry.fresh = true;
}

void SCItemSnapshots::invalidate(const SVUUID& id)
{
    if (const auto found = mEntries.find(id); found != mEntries.end())
        found->second.fresh = false;
}

void SCItemSnapshots::invalidateAll()
{
    for (auto& [id, entry] : mEntries)
        entry.fresh = false;
}

void SCItemSnapshots::drop(const SVUUID& id) { mEntries.erase(id); }

void SCItemSnapshots::prune(const std::function<const SVItem*(const SVUUID&)>& lookup)
{
    for (auto entry = mEntries.begin(); entry != mEntries.end();) {
        const SVItem* item = lookup(entry->first);
        // erase returns the entry after the removed one, so the loop header must not advance the
        // iterator itself.
        entry = !item || !item->IsVisible() ? mEntries.erase(entry) : std::next(entry);
    }
}

const QImage* SCItemSnapshots::ensure(const SVItem& item, const Grabber& grab)
{
    const SVUUID& id = item.GetID();
    if (!item.IsVisible()) {
        drop(id);
        return nullptr;
    }
    if (const QImage* fresh = find(id))
        return fresh;
    QImage image = grab ? grab(id) : QImage();
    // Counted before the result is checked, so a grab that gives a null image counts too.
    ++mGrabs;
    if (image.isNull()) {
        drop(id);
        return nullptr;
    }
    store(id, std::move(image));
    // The pointer leads into the map and dies with the entry.
    return find(id);
}
