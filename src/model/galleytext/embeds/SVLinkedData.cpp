/*
 * Delivers a change notice to the item's own hook first and then to its listeners, on the main
 * thread whichever thread reports the change. A worker's notice waits in the main-thread queue
 * with a weak pointer, so waiting does not keep the item alive. The listener list has its own
 * mutex, which is not held while listeners run.
 */
#include "model/galleytext/embeds/SVLinkedData.h"

#include "core/kernel/SVUUID.h"
#include "core/services/loop/SVMainThread.h"

#include <stdexcept>

SVLinkedDataBase::~SVLinkedDataBase() = default;

void SVLinkedDataBase::DataChanged(const SVUUID& id)
{
    if (sv::IsMainThread()) {
        DeliverDataChanged(id);
        return;
    }
    std::weak_ptr<SVLinkedDataBase> item = weak_from_this();
    if (item.expired())
        throw std::logic_error("A linked data item told of a change on another thread must be held by a shared pointer");
    RunOnMainThreadAsync([item, id] {
        if (std::shared_ptr<SVLinkedDataBase> alive = item.lock())
            alive->DeliverDataChanged(id);
    });
}

int SVLinkedDataBase::AddChangeListener(ChangeListener listener)
{
    std::scoped_lock lock(mListenerMutex);
    // Keys only grow, so the key of a removed listener is not handed to a later one.
    const int key = mNextListenerKey++;
    mListeners.emplace_back(key, std::move(listener));
    return key;
}

void SVLinkedDataBase::RemoveChangeListener(int key)
{
    std::scoped_lock lock(mListenerMutex);
    std::erase_if(mListeners, [key](const auto& entry) { return entry.first == key; });
}

void SVLinkedDataBase::OnDataChanged(const SVUUID&) {}

void SVLinkedDataBase::DeliverDataChanged(const SVUUID& id)
{
    OnDataChanged(id);
    // A copy: a listener may add or remove listeners while it runs.
    std::vector<std::pair<int, ChangeListener>> listeners;
    {
        std::scoped_lock lock(mListenerMutex);
        listeners = mListeners;
    }
    // A listener removed by an earlier one in this round is still called, because the copy holds
    // it.
    for (const auto& [key, listener] : listeners) {
        if (listener)
            listener(id);
    }
}
