/*
 * Holds one process-wide list of picture identities behind a mutex, which each of the three
 * functions locks for its whole run.
 */
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"

#include <mutex>
#include <unordered_set>
#include <utility>

namespace {

struct WrittenPictureIds {
    std::mutex mutex;
    std::unordered_set<SVUUID, SVUUIDHash> seen;
    std::vector<SVUUID> order;
};

WrittenPictureIds& TheWrittenPictureIds() {
    static WrittenPictureIds ids;
    return ids;
}

} // namespace

namespace sv::xml {

void ClearWrittenPictureIds() {
    WrittenPictureIds& ids = TheWrittenPictureIds();
    const std::scoped_lock lock(ids.mutex);
    ids.seen.clear();
    ids.order.clear();
}

void AddWrittenPictureId(const SVUUID& id) {
    WrittenPictureIds& ids = TheWrittenPictureIds();
    const std::scoped_lock lock(ids.mutex);
    // The set decides whether the identity is new and the vector keeps the order, so adding A, B,
    // A leaves A, B.
    if (ids.seen.insert(id).second)
        ids.order.push_back(id);
}

std::vector<SVUUID> TakeWrittenPictureIds() {
    WrittenPictureIds& ids = TheWrittenPictureIds();
    const std::scoped_lock lock(ids.mutex);
    std::vector<SVUUID> order = std::move(ids.order);
    // A moved-from vector has no specified content, so it is cleared explicitly.
    ids.order.clear();
    ids.seen.clear();
    return order;
}

} // namespace sv::xml
