/*
 * Gives each listed writer a number, its position in the list plus one, and keeps the current
 * writer's entry up to date. The nested observer registers while the manager is constructed; on a
 * reset message it looks up the old ID and overwrites that entry in place, so numbers already
 * handed out stay valid.
 */
#include "core/services/documents/SVWriterManager.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <algorithm>
#include <limits>

SVWriterManagerDelegate::~SVWriterManagerDelegate() = default;

SVWriterManager::NotificationObserver::NotificationObserver(SVWriterManager& manager) : mManager(manager) {
    SVNotificationCenter::GetInstance().AddObserver(this, kWriterResetMessageName);
}

SVWriterManager::NotificationObserver::~NotificationObserver() {
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

// The message carries the identity before the change: its entry now holds the current writer.
void SVWriterManager::NotificationObserver::Notify(const SVNotification& notification) {
    // A null message or one of another type gives null here and is ignored.
    const auto* message = dynamic_cast<const SVWriterResetMessage*>(notification.GetMessage());
    if (!message)
        return;
    const std::int16_t number = mManager.FindWriterNumber(message->GetOldWriter().GetID());
    if (number > 0)
        mManager.ReplaceWithCurrentWriter(number);
}

// The observer receives a manager still under construction, but only stores the reference and
// registers; the tracker and the list are declared before it and already exist.
SVWriterManager::SVWriterManager(SVChangeTracker* tracker) : mTracker(tracker), mObserver(*this) {}

const SVWriter& SVWriterManager::GetWriter(int number) const {
    static const SVWriter kDefaultWriter;
    if (number < 1 || static_cast<std::size_t>(number) > mWriters.size())
        return kDefaultWriter;
    // Number 1 is index 0. The reference holds only until the list grows or is replaced.
    return mWriters[static_cast<std::size_t>(number) - 1];
}

void SVWriterManager::AddWriter(const SVWriter& writer) {
    // Equality compares IDs alone, so adding a listed writer under a new name or colour leaves the
    // old entry as it is.
    if (std::find(mWriters.begin(), mWriters.end(), writer) == mWriters.end())
        mWriters.push_back(writer);
}

std::int16_t SVWriterManager::FindWriterNumber(const std::string& id) const {
    // Capped at 32767, the largest number the return type holds; a writer listed beyond that is
    // not found.
    const std::size_t count = std::min<std::size_t>(mWriters.size(), std::numeric_limits<std::int16_t>::max());
    for (std::size_t i = 0; i < count; ++i) {
        if (mWriters[i].GetID() == id)
            return static_cast<std::int16_t>(i + 1);
    }
    return -1;
}

std::int16_t SVWriterManager::GetCurrentWriterNumber() const {
    if (mTracker && mTracker->GetState() == SVChangeTracker::kTrackingSuspended)
        return 0;
    // Locking keeps the delegate alive during the call; an expired one falls through to the list.
    if (const std::shared_ptr<SVWriterManagerDelegate> delegate = mDelegate.lock()) {
        const std::int16_t number = delegate->GetCurrentWriterNumber();
        if (number != -1)
            return number;
    }
    return FindWriterNumber(SVWriter::GetCurrentWriter().GetID());
}

void SVWriterManager::ReplaceWithCurrentWriter(int number) {
    if (number == 0)
        number = GetCurrentWriterNumber();
    // Also catches what the lookup for 0 may answer: 0 while suspended, -1 when unlisted, or a
    // delegate's number beyond this list.
    if (number < 1 || static_cast<std::size_t>(number) > mWriters.size())
        return;
    mWriters[static_cast<std::size_t>(number) - 1] = SVWriter::GetCurrentWriter();
}
