#pragma once

#include "model/collab/wamp/SVCollabTimings.h"

#include "core/kernel/SVMonotonicClock.h"
#include "core/services/documents/SVWriter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class SVCollabChatControllerBase;
class SVCollabClientBase;
class SVCollabController;
class SVCollabPacketHandler;

// Everything one writer's collaboration needs beside the controller: the hosting flag, the clock,
// the timings, the way to the main thread, and the makers of the client and the chat
// controller. The collaboration factory makes one; a test makes one for each writer it plays.
// The context owns its controller and ends the controller's worker before it goes.
class SVCollabContext {
public:
    using Task = std::function<void()>;
    using ClientMaker = std::function<std::shared_ptr<SVCollabClientBase>(SVCollabPacketHandler*)>;
    using ChatMaker = std::function<std::shared_ptr<SVCollabChatControllerBase>(SVCollabController&)>;
    using VersionSource = std::function<std::string()>;
    using WriterSource = std::function<SVWriter()>;

    // Production defaults: real clients with the timings, no chat controller until one is
    // installed, the factory's version text, the program's main-thread queue.
    SVCollabContext();
    ~SVCollabContext();
    SVCollabContext(const SVCollabContext&) = delete;
    SVCollabContext& operator=(const SVCollabContext&) = delete;

    // The controller, made on first use.
    const std::shared_ptr<SVCollabController>& GetController();
    // Null until the first GetController.
    SVCollabController* GetExistingController() const { return mController.get(); }

    // Set while this writer hosts a session.
    std::atomic<bool> hostFlag{false};
    SVCollabTimings timings;
    ClientMaker makeClient;
    ChatMaker makeChat;
    VersionSource versionText;
    // This writer's identity in the session's writer lists: the program's current writer unless
    // set (a test that plays several writers in one process gives each its own).
    WriterSource localWriter;
    SVWriter GetLocalWriter() const { return localWriter ? localWriter() : SVWriter::GetCurrentWriter(); }

    SVMonotonicClock::TimePoint Now() const { return SVMonotonicClock::GetNow(); }
    // Queues the task on the main thread and returns.
    void PostToMain(const Task& task) const;
    bool IsMainThread() const;

private:
    std::shared_ptr<SVCollabController> mController;
};
