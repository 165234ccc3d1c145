#include "model/script/scenes/SVSPDualDialogueParagraph.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVSPDualDialogueParagraphTest : public GalleyEngineFixture {};

// The paragraphs of a dual dialogue are walked left column first, then right, then the end mark;
// each knows its column, its text and its element.
TEST_F(SVSPDualDialogueParagraphTest, WalksTheLeftColumnThenTheRightThenEnds)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "They talk."}, {"G", ""}});
    const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"P", "(low)"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    std::vector<std::string> walked;
    SVSPDualDialogueParagraph paragraph(at, script.Text());
    ASSERT_FALSE(paragraph.IsEnd());
    EXPECT_EQ(paragraph.GetPosition(), at);
    for (int guard = 0; !paragraph.IsEnd() && guard < 10; ++guard) {
        const SVElement* element = paragraph.GetElement();
        walked.push_back(std::to_string(paragraph.GetPartition()) + " " +
                         (element ? ScriptBuilder::Abbreviation(element->GetName()) : "?") + "|" + paragraph.GetText());
        const SVSPDualDialogueParagraph next = paragraph.Next();
        EXPECT_NE(next, paragraph);
        paragraph = next;
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"0 C|JOHN", "0 P|(low)", "0 D|Hi.", "1 C|MARY", "1 D|Yo."}));
    EXPECT_EQ(paragraph, SVSPDualDialogueParagraph());
    EXPECT_EQ(paragraph.GetPosition(), -1);
    // No dual dialogue at the position: the end mark at once.
    EXPECT_TRUE(SVSPDualDialogueParagraph(0, script.Text()).IsEnd());
}

} // namespace
