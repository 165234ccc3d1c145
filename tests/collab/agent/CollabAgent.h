#pragma once

#include "model/ScriptBuilder.h"

#include "core/services/documents/SVWriter.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class AgentDialogs;
class AgentDocuments;
class AgentTimers;
class ManualMainThreadQueue;
class SVCollabContext;
class SVCollabController;
class SVBeatDisplayBoard;
class SVCollabPacket;
class SVDisplayBoardCollabCmdDelegate;
class SVSPDocument;
class SVScrivoraCollabDelegate;

// What the agent is to be: its writer, its role, the router and the host's script.
struct AgentOptions {
    std::string name = "Agent";
    bool host = false;
    std::string room;      // the session a guest joins
    std::string authority; // the PEM file of the authority the router's certificate comes from
    std::string address = "127.0.0.1";
    int port = 0;
    int expiryMs = 2000; // a host heard from less recently than this is lost
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}};
};

// One writer of a session in a process of its own: it hosts or joins through the router, takes
// one command per line (see README.md) and reports what happens as JSON events on one line each.
// Everything runs on the agent's main thread, which its loop pumps.
class CollabAgent {
public:
    using Clock = std::chrono::steady_clock;

    CollabAgent(const AgentOptions& options, ManualMainThreadQueue& mainThread, AgentTimers& timers,
                AgentDialogs& dialogs);
    ~CollabAgent();
    CollabAgent(const CollabAgent&) = delete;
    CollabAgent& operator=(const CollabAgent&) = delete;

    // Runs until "quit" or the end of the input; the process's exit status.
    int Run();

    // --- what the session's document side reports ---
    void DidOpenDocument(bool opened);
    void DidHandleCommand();
    void NoteActivity() { mLastActivity = Clock::now(); }
    void Broadcast(const std::string& text);

private:
    void Start();
    void ReadInput();
    // Runs the waiting commands that can run now; a command on the text waits for the script.
    void RunCommands();
    // False when the command has to wait.
    bool Execute(const std::string& line);
    void ReportQuiet();
    void ReportDump();
    void Watch();
    std::size_t QueueLength() const;
    // The board commands; false when the command is none of them.
    bool ExecuteBoardCommand(const std::string& verb, std::istringstream& in);
    // The session script's Plotwall; null without one.
    SVBeatDisplayBoard* Plotwall() const;
    // The item locks, "index:holder" in the order of the item ids, for the dump event.
    std::string LockText() const;

    AgentOptions mOptions;
    ManualMainThreadQueue& mMainThread;
    AgentTimers& mTimers;
    AgentDialogs& mDialogs;
    SVWriter mOwn;
    std::unique_ptr<SVCollabContext> mContext;
    // The windows of the scripts; they outlive the controller and its document side.
    std::shared_ptr<AgentDocuments> mWindows;
    std::shared_ptr<SVCollabController> mController;
    std::shared_ptr<SVSPDocument> mDocument;
    // The controller owns the document side and the document side the boards' part.
    SVScrivoraCollabDelegate* mDelegate = nullptr;
    SVDisplayBoardCollabCmdDelegate* mBoards = nullptr;
    std::deque<std::string> mCommands;
    std::string mPartial;
    bool mInputEnded = false;
    bool mQuit = false;
    Clock::time_point mLastActivity = Clock::now();
    // What was last reported, so that each change is reported once.
    int mReportedState = -100;
    bool mReportedJoined = false;
    bool mReportedControl = false;
    int mDocuments = 0;
    // A guest's copy reflects a known sequence, and its edits may go, once the host's first
    // command after the script arrived; until then the text refuses them.
    bool mHostHeard = false;
};
