#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

using namespace collab_actions;

namespace {

class SVCollabConvergenceTest : public CollabScriptFixture {};

// Seeds of the property run: 40 by default, enough for every kind of edit to meet every other
// under every delivery order many times while the run stays short under the sanitizers on a
// loaded machine; SCRIVORA_COLLAB_SEEDS asks for more (200 for the full run).
int SeedCount()
{
    if (const char* asked = std::getenv("SCRIVORA_COLLAB_SEEDS"))
        return std::max(1, std::atoi(asked));
    return 40;
}

// One random edit on the writer's own current copy: typing, deleting, replacing, Enter, Backspace, pasting.
void RandomEdit(std::mt19937& random, SVSPText& text, int serial)
{
    const int size = text.GetTextSize();
    const int at = std::uniform_int_distribution<int>(0, size)(random);
    const int span = std::min(size - at, std::uniform_int_distribution<int>(0, 4)(random));
    const std::string letters(1, static_cast<char>('a' + serial % 26));
    const int kind = std::uniform_int_distribution<int>(0, 6)(random);
    switch (kind) {
    case 0:
    case 1:
        Select(text, at);
        Type(text, letters + letters);
        break;
    case 2:
        if (span > 0)
            text.DeleteText(SVRangeSpec(at, at + span), 0);
        break;
    case 3:
        text.SetSVText(sv::ToUTF16(letters + "#"), SVRangeSpec(at, at + span), false, false);
        break;
    case 4:
        Select(text, at);
        Press(text, "Enter");
        break;
    case 5:
        Select(text, at);
        Press(text, "Delete");
        break;
    default: {
        ScriptBuilder other(std::vector<ScriptRow>{{"A", "pq" + letters}});
        text.PasteText(&other.Text(), SVRangeSpec(at, at + span), true, true, 0);
        break;
    }
    }
}

} // namespace

// Three writers make random edits on their own copies while the bus delivers in a random
// order: after each seed's edits every copy is the same.
TEST_F(SVCollabConvergenceTest, ThreeWritersConvergeUnderRandomDelivery)
{
    StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls on the roof."}, {"C", "ANNA"}, {"D", "Hello there."}}, 2,
                 LoopbackBus::Order::Random, 11);
    const int seeds = SeedCount();
    int serial = 0;
    for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed) * 7919u + 1u);
        for (int edit = 0; edit < 50; ++edit) {
            ScriptWriter& writer = *writers[std::uniform_int_distribution<std::size_t>(0, writers.size() - 1)(random)];
            RandomEdit(random, writer.Text(), serial++);
            const int steps = std::uniform_int_distribution<int>(0, 6)(random);
            for (int step = 0; step < steps && loopback.Step(); ++step) {
            }
        }
        Deliver();
        ASSERT_TRUE(Converged()) << "seed " << seed;
        for (const auto& writer : writers)
            ASSERT_EQ(writer->Delegate().GetDroppedCount(), 0) << "seed " << seed;
        // The script stays small: what the seed added goes again.
        SVSPText& host = Host().Text();
        if (host.GetTextSize() > 400) {
            host.DeleteText(SVRangeSpec(60, host.GetTextSize() - 20), 0);
            Deliver();
        }
    }
}
