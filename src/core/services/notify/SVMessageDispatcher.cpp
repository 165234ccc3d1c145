#include "core/services/notify/SVMessageDispatcher.h"

#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"

#include <memory>
#include <utility>
#include <vector>

SVMessageDispatcher::~SVMessageDispatcher() {
    for (auto& [name, handlers] : mHandlers)
        for (SVMessageHandler* handler : handlers)
            if (handler->mDispatcher == this)
                handler->mDispatcher = nullptr;
}

void SVMessageDispatcher::AddHandler(SVMessageHandler* handler) {
    if (!handler)
        return;
    if (handler->mDispatcher != this) {
        handler->SetDispatcher(this); // inserts through Insert
        return;
    }
    Insert(handler);
}

void SVMessageDispatcher::RemoveHandler(SVMessageHandler* handler) {
    if (!handler)
        return;
    Erase(handler);
    if (handler->mDispatcher == this)
        handler->mDispatcher = nullptr;
}

void SVMessageDispatcher::Insert(SVMessageHandler* handler) {
    for (const std::string& name : handler->GetMessageNames())
        mHandlers[name].insert(handler);
}

void SVMessageDispatcher::Erase(SVMessageHandler* handler) {
    for (auto& [name, handlers] : mHandlers)
        handlers.erase(handler);
}

void SVMessageDispatcher::Dispatch(const SVMessage& message) {
    const auto entry = mHandlers.find(message.GetName());
    if (entry == mHandlers.end())
        return;
    // Work on a copy: handlers attached meanwhile are not called by this dispatch, and the
    // dispatcher itself may be destroyed by a handler.
    std::vector<std::pair<SVMessageHandler*, std::weak_ptr<void>>> targets;
    targets.reserve(entry->second.size());
    for (SVMessageHandler* handler : entry->second)
        targets.emplace_back(handler, handler->GetLifeToken());
    for (auto& [handler, life] : targets)
        if (!life.expired())
            handler->HandleMessage(message);
}
