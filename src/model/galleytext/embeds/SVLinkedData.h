#pragma once

#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SVUUID;

// A data item shared by the embedded objects that name it (kept in SVLinkedDataRegistry).
// Items are held by shared pointers. Workers may change an item's data: its own mutex guards that
// data, and the "data changed" notice always reaches the item and its listeners on the main
// thread.
class SVLinkedDataBase : public std::enable_shared_from_this<SVLinkedDataBase> {
public:
    using ChangeListener = std::function<void(const SVUUID& id)>;

    SVLinkedDataBase() = default;
    SVLinkedDataBase(const SVLinkedDataBase&) = delete;
    SVLinkedDataBase& operator=(const SVLinkedDataBase&) = delete;
    virtual ~SVLinkedDataBase();

    virtual EmbeddedType GetEmbeddedType() const = 0;

    // Guards the item's data (the subclasses' members that workers change).
    std::mutex& GetDataMutex() const { return mDataMutex; }

    // Tells the item that its data changed. From the main thread OnDataChanged and the listeners
    // run at once; from another thread the notice is queued to the main thread and reaches the
    // item only while it still exists (an item not held by a shared pointer throws
    // std::logic_error there).
    void DataChanged(const SVUUID& id);
    // Listeners are called on the main thread; answers a key for removal.
    int AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(int key);

protected:
    // Runs on the main thread before the listeners; empty here.
    virtual void OnDataChanged(const SVUUID& id);

private:
    void DeliverDataChanged(const SVUUID& id);

    mutable std::mutex mDataMutex;
    std::mutex mListenerMutex;
    std::vector<std::pair<int, ChangeListener>> mListeners;
    int mNextListenerKey = 1;
};

// The base of the data items of one kind.
template <EmbeddedType Kind>
class SVLinkedData : public SVLinkedDataBase {
public:
    static constexpr EmbeddedType kKind = Kind;
    EmbeddedType GetEmbeddedType() const override { return Kind; }
};
