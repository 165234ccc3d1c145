#pragma once

#include "core/kernel/SVUUID.h"

#include <QImage>

#include <functional>
#include <unordered_map>
#include <utility>

class SVItem;

// The images of board items' editors, by item id: what the board pass paints in place of an item
// that has no editor on the screen. An image goes stale when its item changes and is taken again
// only when the item is next painted, so a rebuild of the whole board grabs what shows and no more.
// An image whose item is gone or hidden is dropped, never painted.
class SCItemSnapshots {
public:
    // Makes the image of the item's editor; a null image when it cannot.
    using Grabber = std::function<QImage(const SVUUID& id)>;

    // The fresh image of the item; null when there is none or it is stale.
    const QImage* find(const SVUUID& id) const;
    bool isFresh(const SVUUID& id) const { return find(id) != nullptr; }
    void store(const SVUUID& id, QImage image);
    // The image is taken again before the item is next painted.
    void invalidate(const SVUUID& id);
    void invalidateAll();
    void drop(const SVUUID& id);
    void clear() { mEntries.clear(); }
    std::size_t size() const { return mEntries.size(); }
    // Drops the entries whose item the lookup no longer finds, or finds hidden.
    void prune(const std::function<const SVItem*(const SVUUID&)>& lookup);
    // The fresh image of the item, grabbed now when it has none; null for a hidden item (whose
    // entry goes).
    const QImage* ensure(const SVItem& item, const Grabber& grab);
    // How many images were grabbed since the counter was last read (the cost of a pass).
    int takeGrabCount() { return std::exchange(mGrabs, 0); }

private:
    struct Entry {
        QImage image;
        bool fresh = false;
    };
    std::unordered_map<SVUUID, Entry, SVUUIDHash> mEntries;
    int mGrabs = 0;
};
