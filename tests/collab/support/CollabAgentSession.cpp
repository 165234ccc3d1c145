/*
 * Drives a host and its guests as child processes and checks that their copies of the script
 * agree. StartHost has to come first: it fills the room that StartGuest joins, and the host is
 * taken to be the first entry of agents. Questions to an agent are a command sent and a wait for
 * the event of the same name, which moves that agent's read mark forward. Converged builds on this
 * by waiting for quiet and then comparing dumps.
 */
#include "collab/support/CollabAgentSession.h"

#include "support/SVBuildTreePaths.h"

#include <sstream>

std::unique_ptr<CollabAgentProcess> CollabAgentSession::Spawn(const std::string& name, std::vector<std::string> role,
                                                              const std::vector<std::string>& extra)
{
    CollabRouter& router = CollabRouter::Get();
    std::vector<std::string> arguments{sv::buildtree::Path("collab_agent"), "--name", name, "--port",
                                       std::to_string(router.GetPort()), "--authority",
                                       router.GetCertificates().GetAuthorityFile()};
    arguments.insert(arguments.end(), role.begin(), role.end());
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<CollabAgentProcess>(name, arguments);
}

CollabAgentProcess& CollabAgentSession::StartHost(const Rows& rows, const std::vector<std::string>& extra)
{
    std::vector<std::string> role{"--host"};
    for (const auto& [element, text] : rows) {
        role.push_back("--row");
        role.push_back(element);
        role.push_back(text);
    }
    // Stored before the wait, so that an agent which fails to join is still printed and ended by
    // TearDown. The reference below stays valid as agents grows, since the vector holds pointers.
    agents.push_back(Spawn("Hana", role, extra));
    CollabAgentProcess& host = *agents.back();
    const std::optional<AgentLine> joined = host.Next("joined", {}, std::chrono::seconds(30));
    if (!joined)
        throw std::runtime_error("the host did not get into its room:\n" + host.GetTranscript());
    // Without this room a guest would be started with an empty --join value, which the agent's
    // argument check refuses.
    room = joined->Get("room");
    return host;
}

CollabAgentProcess& CollabAgentSession::StartGuest(const std::string& name, const std::vector<std::string>& extra)
{
    agents.push_back(Spawn(name, {"--join", room}, extra));
    CollabAgentProcess& guest = *agents.back();
    if (!guest.Next("joined", {}, std::chrono::seconds(30)))
        throw std::runtime_error(name + " did not join:\n" + guest.GetTranscript());
    return guest;
}

void CollabAgentSession::TearDown()
{
    if (HasFailure())
        for (const auto& agent : agents)
            std::cerr << "--- " << agent->GetName() << " said:\n" << agent->GetTranscript();
    // The agents go after their transcripts are printed and before the base class tears down its
    // part.
    agents.clear();
    CollabRouterTest::TearDown();
}

::testing::AssertionResult CollabAgentSession::Quiet()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string last;
    while (std::chrono::steady_clock::now() < end) {
        // All agents have to be quiet in the same round, since a command from one can wake
        // another. The round goes on after a busy agent, so that last describes each of them.
        bool quiet = true;
        last.clear();
        for (const auto& agent : agents) {
            agent->Send("quiet");
            // This moves the read mark past events that came before the answer. A test that needs
            // one of those through Next has to fetch it before calling Quiet or Converged; Last
            // still finds it.
            const std::optional<AgentLine> answer = agent->Next("quiet", {}, std::chrono::seconds(5));
            if (!answer)
                return ::testing::AssertionFailure() << agent->GetName() << " did not answer";
            last += agent->GetName() + ": idle " + answer->Get("idle") + " ms, queue " + answer->Get("queue") + "\n";
            // An agent idle for 250 ms with an empty queue costs another round, as does one idle
            // for 900 ms with a command still waiting.
            if (answer->Number("idle") < 300 || answer->Number("queue") != 0)
                quiet = false;
        }
        if (quiet)
            return ::testing::AssertionSuccess();
        // The next round waits for the agents' own answers, a round trip each, so the loop
        // does not spin; quiet takes 300 ms at the least anyway.
    }
    return ::testing::AssertionFailure() << "the agents did not fall quiet within 20 s:\n" << last;
}

std::string CollabAgentSession::Dump(CollabAgentProcess& agent)
{
    agent.Send("dump");
    const std::optional<AgentLine> dump = agent.Next("dump", {}, std::chrono::seconds(20));
    return dump ? dump->Get("dump") : std::string("(no dump)");
}

::testing::AssertionResult CollabAgentSession::Converged()
{
    if (::testing::AssertionResult quiet = Quiet(); !quiet)
        return quiet;
    // The host's copy is the reference; guests are not compared with each other. With a host alone
    // the loop has nothing to check and the result is success.
    const std::string host = Dump(Host());
    for (std::size_t index = 1; index < agents.size(); ++index) {
        const std::string copy = Dump(*agents[index]);
        if (copy != host)
            return ::testing::AssertionFailure() << agents[index]->GetName() << "'s copy differs from the host's:\n"
                                                 << LineDiff(host, copy);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CollabAgentSession::DumpUntil(CollabAgentProcess& agent,
                                                         const std::function<bool(const std::string&)>& holds,
                                                         std::chrono::milliseconds limit)
{
    // The limit is looked at between dumps, so at least one dump is tested even with a limit of
    // zero, and a slow answer can carry the call past the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string dump;
    do {
        dump = Dump(agent);
        if (holds(dump))
            return ::testing::AssertionSuccess();
    } while (std::chrono::steady_clock::now() < end);
    return ::testing::AssertionFailure() << agent.GetName() << "'s copy never showed it:\n" << dump;
}

std::uint64_t CollabAgentSession::SessionIdOf(const CollabAgentProcess& agent)
{
    // Uses Last, so it works wherever the read mark stands and gives the id of the latest join; 0
    // means the agent has not joined.
    const std::optional<AgentLine> joined = agent.Last("joined");
    return joined ? std::stoull(joined->Get("id")) : 0;
}

std::string DumpText(const std::string& dump)
{
    std::stringstream in(dump);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        // Only the first bar separates the mark from the text, so "A|x|y" yields "x|y". Lines
        // without a bar are dropped, as are those starting with "note " or "writer ", even when
        // they contain one.
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos || line.rfind("note ", 0) == 0 || line.rfind("writer ", 0) == 0)
            continue;
        text += line.substr(bar + 1) + "\n";
    }
    return text;
}
