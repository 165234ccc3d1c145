#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

using namespace collab_actions;

namespace {

class SVCollabTypingTest : public CollabScriptFixture {};

} // namespace

// The host and two guests type at different places and at the same caret, before any relay
// arrives: every copy ends with the same text, each writer's letters together and in order.
TEST_F(SVCollabTypingTest, WritersTypeAtOncePlacesAndOrderKept)
{
    StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}}, 2);
    SVSPText& host = Host().Text();
    Select(host, 0);
    Type(host, "XY");
    Select(Guest(0).Text(), 17);
    Type(Guest(0).Text(), "abc");
    Select(Guest(1).Text(), 17);
    Type(Guest(1).Text(), "def");
    // Nothing of a guest's typing shows in its own copy before the host's relay.
    EXPECT_EQ(Guest(0).Text().GetText(SVRangeSpec(17, 21), 0, 0, 0, 0), "Rain");
    Deliver();
    EXPECT_TRUE(Converged());
    const std::string text = host.GetText(SVRangeSpec(0, host.GetTextSize()), 0, 0, 0, 0);
    EXPECT_EQ(text.substr(0, 2), "XY");
    EXPECT_NE(text.find("abc"), std::string::npos) << text;
    EXPECT_NE(text.find("def"), std::string::npos) << text;
    EXPECT_EQ(Guest(0).Delegate().GetUnansweredRequestCount(), 0u);
}

// Enter and Tab travel as keys wherever they are pressed, at a paragraph's end too, where the
// key makes a new paragraph and picks its element by the copy's own rules: the host's and a
// guest's keys give the same script everywhere.
TEST_F(SVCollabTypingTest, EnterAndTabTravelAsKeys)
{
    StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls on the roof."}, {"C", "ANNA"}, {"D", "Hello."}}, 1);
    for (const int at : {40, 16, 20, 0, 45}) {
        for (ScriptWriter* writer : {&Host(), &Guest(0)}) {
            Select(writer->Text(), std::min(at, writer->Text().GetTextSize()));
            Press(writer->Text(), "Enter");
            Press(writer->Text(), "Tab");
            Type(writer->Text(), "k");
            Deliver();
            ASSERT_TRUE(Converged()) << "at " << at;
        }
    }
}
