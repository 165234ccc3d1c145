#pragma once

#include <memory>
#include <string>
#include <vector>

class SVMessage;
class SVMessageDispatcher;

// Takes the messages of the names it lists from the dispatcher it is attached to. The
// subclass fills the names before attaching: they are read at the time of attaching.
class SVMessageHandler {
public:
    SVMessageHandler();
    explicit SVMessageHandler(std::vector<std::string> messageNames);
    SVMessageHandler(const SVMessageHandler&) = delete;
    SVMessageHandler& operator=(const SVMessageHandler&) = delete;
    virtual ~SVMessageHandler();

    virtual std::vector<std::string> GetMessageNames() const { return mMessageNames; }
    virtual void HandleMessage(const SVMessage& message) = 0;

    // Attaches the handler to a dispatcher (null detaches), leaving the previous one first.
    // Setting the current dispatcher again does nothing.
    void SetDispatcher(SVMessageDispatcher* dispatcher);
    SVMessageDispatcher* GetDispatcher() const { return mDispatcher; }

protected:
    std::vector<std::string> mMessageNames;

private:
    friend class SVMessageDispatcher;

    // Expires when the handler is destroyed, so that a running dispatch can tell.
    std::weak_ptr<void> GetLifeToken() const { return mLife; }

    SVMessageDispatcher* mDispatcher = nullptr;
    std::shared_ptr<void> mLife;
};
