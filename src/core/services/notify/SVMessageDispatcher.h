#pragma once

#include <map>
#include <set>
#include <string>

class SVMessage;
class SVMessageHandler;

// Routes messages by name to the handlers attached to this object, and only to those.
// Neither side owns the other: the dispatcher keeps plain pointers to its handlers, a handler
// a plain pointer to its dispatcher, and each detaches from the other when it is destroyed.
class SVMessageDispatcher {
public:
    // Name to the handlers attached under it, ordered by address. An entry stays (possibly
    // empty) once its handlers have gone.
    using HandlerMap = std::map<std::string, std::set<SVMessageHandler*>>;

    SVMessageDispatcher() = default;
    SVMessageDispatcher(const SVMessageDispatcher&) = delete;
    SVMessageDispatcher& operator=(const SVMessageDispatcher&) = delete;
    virtual ~SVMessageDispatcher();

    // Registers the handler under every name it takes (read now) and attaches it here, taking
    // it away from any other dispatcher. A null handler does nothing.
    void AddHandler(SVMessageHandler* handler);
    // Takes the handler out of every name's set and detaches it. A null handler does nothing.
    void RemoveHandler(SVMessageHandler* handler);

    // Calls HandleMessage on the handlers of the message's name, in address order, on the set
    // as it stood when the dispatch began. A handler destroyed by an earlier handler of the same
    // dispatch is not called.
    void Dispatch(const SVMessage& message);

    const HandlerMap& GetHandlerMap() const { return mHandlers; }

private:
    friend class SVMessageHandler;
    void Insert(SVMessageHandler* handler);
    void Erase(SVMessageHandler* handler);

    HandlerMap mHandlers;
};
