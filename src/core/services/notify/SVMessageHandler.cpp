#include "core/services/notify/SVMessageHandler.h"

#include "core/services/notify/SVMessageDispatcher.h"

#include <utility>

SVMessageHandler::SVMessageHandler() : mLife(std::make_shared<char>(0)) {}

SVMessageHandler::SVMessageHandler(std::vector<std::string> messageNames)
    : mMessageNames(std::move(messageNames)), mLife(std::make_shared<char>(0)) {}

SVMessageHandler::~SVMessageHandler() {
    mLife.reset();
    if (mDispatcher)
        mDispatcher->RemoveHandler(this);
}

void SVMessageHandler::SetDispatcher(SVMessageDispatcher* dispatcher) {
    if (dispatcher == mDispatcher)
        return;
    if (mDispatcher)
        mDispatcher->RemoveHandler(this);
    mDispatcher = dispatcher;
    if (mDispatcher)
        mDispatcher->Insert(this);
}
