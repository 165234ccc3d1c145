#pragma once

#include "galley/memory/gal_error.h"
#include "galley/records/gal_engine.h"

#include <utility>

// An error frame for the extent of a scope: pushed by the constructor and popped by the
// destructor on every path (gal_raise_error pops it itself before it throws). pop() is the
// normal path's explicit pop.
class gal_frame {
public:
    explicit gal_frame(memory_manager* manager) : mManager(manager)
    {
        if (mManager)
            gal_push_error_frame(mManager, &mFrame);
    }
    ~gal_frame() { release(); }
    gal_frame(const gal_frame&) = delete;
    gal_frame& operator=(const gal_frame&) = delete;

    void pop()
    {
        if (mManager && mManager->frame_stack == &mFrame)
            gal_pop_error_frame(mManager);
    }

private:
    void release() noexcept
    {
        if (mManager && mManager->frame_stack == &mFrame)
            mManager->frame_stack = mFrame.previous;
    }

    memory_manager* mManager;
    gal_error_frame mFrame{};
};

// The engine's frame pattern: push a frame, do the work, pop the frame; a failure inside is
// raised again with its code (and `ref` when one is given), so that it reaches the next outer
// frame or, when there is none, the fatal procedure. What the work made and locked is freed by
// its own RAII holders during the unwinding.
template <class Work>
decltype(auto) gal_with_frame(memory_manager* manager, memory_ref ref, Work&& work)
{
    gal_frame frame(manager);
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            frame.pop();
        } else {
            decltype(auto) result = work();
            frame.pop();
            return result;
        }
    } catch (const gal_error& error) {
        gal_raise_error(manager, error.code(), ref ? ref : error.reference());
    }
}

// A reference locked for the extent of a scope.
template <class T>
class gal_locked {
public:
    explicit gal_locked(memory_ref ref) : mRef(ref), mPtr(static_cast<T*>(gal_lock_memory(ref))) {}
    ~gal_locked()
    {
        if (mRef)
            gal_unlock_memory(mRef);
    }
    gal_locked(const gal_locked&) = delete;
    gal_locked& operator=(const gal_locked&) = delete;

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    T& operator[](int64_t index) const { return mPtr[index]; }
    memory_ref ref() const { return mRef; }

    // Unlocks now; the pointer must not be used afterwards.
    void unlock()
    {
        if (mRef)
            gal_unlock_memory(mRef);
        mRef = nullptr;
        mPtr = nullptr;
    }

private:
    memory_ref mRef;
    T* mPtr;
};

// A reference disposed of when the scope ends, unless it was released to its new owner.
class gal_owned_ref {
public:
    explicit gal_owned_ref(memory_ref ref = nullptr) : mRef(ref) {}
    ~gal_owned_ref()
    {
        if (mRef)
            gal_force_dispose_memory(mRef);
    }
    gal_owned_ref(const gal_owned_ref&) = delete;
    gal_owned_ref& operator=(const gal_owned_ref&) = delete;

    memory_ref get() const { return mRef; }
    memory_ref release() { return std::exchange(mRef, nullptr); }
    void reset(memory_ref ref)
    {
        if (mRef)
            gal_force_dispose_memory(mRef);
        mRef = ref;
    }

private:
    memory_ref mRef;
};

// Makes `id` the manager's current memory id for the extent of a scope; afterwards the current
// id goes back to the id counter, as after every allocation made for one document.
class gal_memory_id_scope {
public:
    gal_memory_id_scope(memory_manager* manager, int64_t id) : mManager(manager) { mManager->current_id = id; }
    ~gal_memory_id_scope() { mManager->current_id = mManager->id_counter; }
    gal_memory_id_scope(const gal_memory_id_scope&) = delete;
    gal_memory_id_scope& operator=(const gal_memory_id_scope&) = delete;

private:
    memory_manager* mManager;
};
