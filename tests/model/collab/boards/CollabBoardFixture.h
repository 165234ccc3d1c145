#pragma once

#include "model/collab/scripttext/CollabScriptHarness.h"

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "model/script/SVScriptBoardKinds.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SVArcwayDisplayBoard;
class SVBeatDisplayBoard;
class SVDisplayBoard;

// Harness A with boards: every writer's script has the real Plotwall (kind 1) and Arcway
// (kind 0), entered in the board-kind registry for the fixture's life, so the host's script and
// every copy made from it carry both.
class CollabBoardFixture : public CollabScriptFixture {
public:
    CollabBoardFixture();
    ~CollabBoardFixture() override;

    // A session of a short script with the host and the guests, the bus scheduling every packet.
    void StartBoards(int guests, LoopbackBus::Order order = LoopbackBus::Order::RoundRobin, unsigned seed = 1);

    static SVBeatDisplayBoard& Plotwall(const ScriptWriter& writer);
    static SVArcwayDisplayBoard& Arcway(const ScriptWriter& writer);
    // A beat the host adds to its Plotwall at the rectangle (sent to every copy), its id.
    SVUUID HostBeat(const SVGenericRect<int>& rect);
    // The "command" packets the writer sent since they were last looked at, by name.
    static std::vector<std::string> SentNames(ScriptWriter& writer);

private:
    std::optional<SVScriptBoardKind> mPlotwallBefore;
    std::optional<SVScriptBoardKind> mArcwayBefore;
};
