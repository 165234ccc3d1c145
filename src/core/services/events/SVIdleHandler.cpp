#include "core/services/events/SVIdleHandler.h"

#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kIdleHandlerFailure = 5002;

// The handlers in registration order. While a pass walks the list, a removed handler leaves a
// null in its place and new handlers are appended, so the positions the pass walks stay valid;
// the nulls are swept when the outermost pass ends.
struct IdleList {
    std::vector<SVIdleHandler*> handlers;
    int walking = 0;
};

// Never destroyed: handlers with static storage may unregister late in the exit.
IdleList& GetList() {
    static IdleList* const list = new IdleList();
    return *list;
}

class WalkScope {
public:
    explicit WalkScope(IdleList& list) : mList(list), mCount(list.handlers.size()) { ++mList.walking; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope() {
        if (--mList.walking == 0) {
            auto& handlers = mList.handlers;
            handlers.erase(std::remove(handlers.begin(), handlers.end(), nullptr), handlers.end());
        }
    }
    // The handlers registered when the walk began.
    std::size_t Count() const { return mCount; }

private:
    IdleList& mList;
    std::size_t mCount;
};

} // namespace

SVIdleHandler::SVIdleHandler() { Register(); }

SVIdleHandler::SVIdleHandler(const SVIdleHandler&) { Register(); }

void SVIdleHandler::Register() {
    auto& handlers = GetList().handlers;
    if (std::find(handlers.begin(), handlers.end(), this) == handlers.end())
        handlers.push_back(this);
}

SVIdleHandler::~SVIdleHandler() {
    IdleList& list = GetList();
    auto found = std::find(list.handlers.begin(), list.handlers.end(), this);
    if (found == list.handlers.end())
        return;
    if (list.walking > 0)
        *found = nullptr;
    else
        list.handlers.erase(found);
}

void SVIdleHandler::RunIdleHandlers() {
    IdleList& list = GetList();
    const WalkScope walk(list);
    for (std::size_t i = 0; i < walk.Count(); ++i) {
        SVIdleHandler* handler = list.handlers[i];
        if (!handler)
            continue;
        try {
            handler->DoIdle();
        } catch (const std::exception& e) {
            throw SVException(std::string("Idle handler exception: ") + e.what(), kIdleHandlerFailure);
        } catch (...) {
            throw SVException("Idle handler unknown exception", kIdleHandlerFailure);
        }
    }
}

bool SVIdleHandler::AnyIdleWork() {
    IdleList& list = GetList();
    const WalkScope walk(list);
    for (std::size_t i = 0; i < walk.Count(); ++i) {
        if (list.handlers[i] && list.handlers[i]->HasIdleWork())
            return true;
    }
    return false;
}

std::uint64_t SVIdleHandler::GetIdleTicks() { return SVEvent::GetCurrentTicks() / 10; }
