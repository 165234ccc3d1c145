// scrivora-collab-agent: one writer of a collaboration session in a process of its own, for the
// tests that run a host and guests through the loopback router (see README.md).
#include "AgentDialogs.h"
#include "AgentEvent.h"
#include "AgentTimers.h"
#include "CollabAgent.h"

#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: scrivora-collab-agent --name NAME (--host | --join ROOM) --port PORT --authority PEM\n"
    "                             [--address HOST] [--expiry-ms N] [--row ELEMENT TEXT]...\n";

// False (with the reason on standard error) when the arguments make no agent.
bool Parse(int argc, char** argv, AgentOptions& options)
{
    // Remembers whether a --row has been seen: the first one throws out the two default rows of
    // AgentOptions, later ones append. Without a --row the defaults stay.
    bool rows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Looks ahead without moving i and gives null past the last argument, so a flag at the end
        // is noticed before anything reads beyond argv.
        const auto value = [&](int ahead = 1) -> const char* { return i + ahead < argc ? argv[i + ahead] : nullptr; };
        if (flag == "--host") {
            options.host = true;
            continue;
        }
        // With fewer than two values after it, --row falls through: as the last argument it ends
        // as a missing value, with one value as an unknown argument.
        if (flag == "--row" && value(1) && value(2)) {
            if (!rows)
                options.rows.clear();
            rows = true;
            options.rows.push_back({value(1), value(2)});
            // The loop's own ++i steps over the flag; this steps over the element and the text.
            i += 2;
            continue;
        }
        const char* next = value();
        if (!next) {
            std::cerr << "missing value of " << flag << "\n" << kUsage;
            return false;
        }
        if (flag == "--name")
            options.name = next;
        else if (flag == "--join")
            options.room = next;
        else if (flag == "--port")
            options.port = std::atoi(next);
        else if (flag == "--authority")
            options.authority = next;
        else if (flag == "--address")
            options.address = next;
        else if (flag == "--expiry-ms")
            options.expiryMs = std::atoi(next);
        else {
            std::cerr << "unknown argument " << flag << "\n" << kUsage;
            return false;
        }
        ++i;
    }
    // Exactly one of --host and --join must be given: with neither, both sides of the comparison
    // are false, with both they are true, and either way the arguments are refused. atoi gives 0
    // for text that is no number, so "--port abc" ends here too.
    if (options.port <= 0 || options.authority.empty() || options.host == !options.room.empty() ||
        options.expiryMs <= 0) {
        std::cerr << kUsage;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    AgentOptions options;
    if (!Parse(argc, argv, options))
        return 2;
    int status = 1;
    try {
        ScopedManualMainThreadQueue mainThread;
        SVScopedDialogFactory<AgentDialogs> dialogs;
        SVScopedProgramStrings strings;
        auto made = std::make_unique<AgentTimers>();
        // Taken before the move below, which leaves made empty; the agent is handed its timers
        // through this reference.
        AgentTimers& timers = *made;
        SVPeriodicActionFactory::GetInstance(std::move(made));
        GalleyEngineTestStartUp::Ensure();
        // Every script has its Plotwall and Arcway, as the program's scripts have.
        SVBeatDisplayBoard::RegisterBoardKind();
        SVArcwayDisplayBoard::RegisterBoardKind();
        {
            // The block ends the agent before the engine shuts down and the timer factory is
            // reset, because the agent keeps references to the timers, the queue and the dialogs
            // until its destructor has run.
            CollabAgent agent(options, *mainThread, timers, *dialogs);
            status = agent.Run();
        }
        GalleyEngineShutDown();
        SVPeriodicActionFactory::Reset();
    } catch (const std::exception& error) {
        // A failure during set-up or the run leaves as an event like the agent's others, with
        // status 1; refused arguments give 2.
        AgentEvent("error").Text("reason", error.what()).Print();
        return 1;
    }
    return status;
}
