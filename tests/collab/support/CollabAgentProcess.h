#pragma once

#include "support/runtime/SVPipedProcess.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One event line of an agent, its members by name (strings as they are, numbers and flags as
// their JSON text).
struct AgentLine {
    std::map<std::string, std::string> members;

    const std::string& Event() const { return Get("event"); }
    const std::string& Get(const std::string& name) const;
    long long Number(const std::string& name) const;
};

// A scrivora-collab-agent child process: commands go to its standard input, its events are read
// from its standard output as they come. The process is killed by its pid when the object goes,
// whatever state the test ended in.
class CollabAgentProcess {
public:
    using Clock = std::chrono::steady_clock;
    using Match = std::function<bool(const AgentLine&)>;

    // Starts the agent with the arguments after its program path.
    explicit CollabAgentProcess(const std::string& name, const std::vector<std::string>& arguments);
    ~CollabAgentProcess();
    CollabAgentProcess(const CollabAgentProcess&) = delete;
    CollabAgentProcess& operator=(const CollabAgentProcess&) = delete;

    const std::string& GetName() const { return mName; }
    void Send(const std::string& line);
    // The first event of the name (that matches) from the read mark on, waiting at most the
    // limit; the mark moves past it. None when it did not come, or the agent ended first.
    std::optional<AgentLine> Next(const std::string& event, const Match& match = {},
                                  std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The latest event of the name so far, whatever the read mark; none when there was none.
    std::optional<AgentLine> Last(const std::string& event) const;
    // The raw lines (for a failure's report).
    std::string GetTranscript() const;
    // Waits at most the limit for the agent to close its output and end; its exit status (as
    // waitpid gives it), or none when it did not end in time.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Kills the process and waits for it.
    void Kill();

private:
    void TakeLine(std::string text);

    std::string mName;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<AgentLine> mEvents;
    std::string mTranscript;
    std::size_t mMark = 0;
    bool mEnded = false;
    // Last: its reader thread calls into the members above until it is killed.
    std::unique_ptr<SVPipedProcess> mProcess;
};

// A line diff of two texts for a failure's message: the lines only in the first with "-",
// only in the second with "+", the common ones with two spaces.
std::string LineDiff(const std::string& first, const std::string& second);
