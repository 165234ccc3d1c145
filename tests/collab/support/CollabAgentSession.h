#pragma once

#include "collab/support/CollabAgentProcess.h"
#include "collab/support/CollabRouter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A session of scrivora-collab-agent processes through the loopback router: a host, guests that
// join its room, concurrent commands, then quiescence and the comparison of every copy's dump.
// The agents are killed by pid when the test ends; a failing test prints what each one said.
class CollabAgentSession : public CollabRouterTest {
public:
    // A script as rows of element abbreviation and text.
    using Rows = std::vector<std::pair<std::string, std::string>>;

protected:

    void TearDown() override;

    // Starts the host on a script of the rows; it is in its room when this returns.
    CollabAgentProcess& StartHost(const Rows& rows, const std::vector<std::string>& extra = {});
    // Starts a guest of the host's room; it has the script when this returns.
    CollabAgentProcess& StartGuest(const std::string& name, const std::vector<std::string>& extra = {});
    CollabAgentProcess& Host() const { return *agents.front(); }
    CollabAgentProcess& Guest(int index) const { return *agents.at(static_cast<std::size_t>(index) + 1); }

    // Every agent idle for 300 ms with nothing waiting, within 20 s.
    ::testing::AssertionResult Quiet();
    // The agent's canonical dump now.
    std::string Dump(CollabAgentProcess& agent);
    // Quiet, then the same dump in every copy (a line diff against the host's when not).
    ::testing::AssertionResult Converged();
    // The agent's dump, asked again until it holds (at most the limit).
    ::testing::AssertionResult DumpUntil(CollabAgentProcess& agent, const std::function<bool(const std::string&)>& holds,
                                         std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The session id the agent joined with, last.
    static std::uint64_t SessionIdOf(const CollabAgentProcess& agent);

    std::vector<std::unique_ptr<CollabAgentProcess>> agents;
    std::string room;

private:
    std::unique_ptr<CollabAgentProcess> Spawn(const std::string& name, std::vector<std::string> role,
                                              const std::vector<std::string>& extra);
};

// The text of a dump: the paragraphs' texts after their element marks, joined by line breaks.
std::string DumpText(const std::string& dump);
