/*
 * Feeds settings fragments with overflowing, negative or non-numeric values through the settings
 * readers and checks that the script ends up with usable ones. ReadSettings runs the eight readers
 * in turn over one parsed fragment, so a fragment naming one element also passes through the
 * readers whose element is absent. Each table row pairs a fragment with a check, and the loop
 * reads the fragment into a two-row script before it runs the check.
 */
#include "../../xml/XMLSnippets.h"

#include "model/ScriptBuilder.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"
#include "model/scriptxml/settings/SVXMLLockedPages.h"
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/nodes/SVXMLWatermarkingNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace xmlsnippets;

// Every settings node of this table read from the fragment into the script.
void ReadSettings(SVXML& xml, SVScript& script) {
    SVSPText& text = *script.GetText();
    // The length is taken once and handed to the three readers that deal in text positions
    // (ignored spelling ranges, locked pages, deleted text). It lets them tell a position inside
    // the script from one past its end.
    const int size = text.GetTextSize();
    SVXMLHeaderAndFooterNode(xml, text.GetHeaderMgr()).Read();
    SVXMLWatermarkingNode(xml, *text.GetWatermarkSettings()).Read();
    SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Read(size);
    ReadLockedPages(xml, text.GetLockedPageMgr(), size);
    SVXMLRevisionsNode(xml, text.GetRevisionMgr()).Read();
    SVXMLDeletedTextNode(xml, *script.GetDeletionMgr()).Read(size);
    SVXMLSceneNumberOptionsNode(xml, text.GetSceneNumberMgr()).Read();
    SVXMLTargetScriptLengthNode(xml, script).Read();
}

TEST(SVXMLHostileSettings, NumbersOutOfRangeKeepTheCurrentOrDefaultValue) {
    struct Case {
        const char* fragment;
        std::function<void(SVScript&)> check;
    };
    // This and the next three factories return a lambda that copies the expected number, since the
    // check runs after the factory's own parameter is gone.
    const auto target = [](int pages) {
        return [pages](SVScript& script) { EXPECT_EQ(script.GetTargetScriptLength(), pages); };
    };
    const auto sceneNumbers = [](int left, int right) {
        return [left, right](SVScript& script) {
            EXPECT_EQ(script.GetText()->GetSceneNumberMgr().GetLeftOffset(), left);
            EXPECT_EQ(script.GetText()->GetSceneNumberMgr().GetRightOffset(), right);
        };
    };
    const auto opacity = [](int value) {
        return [value](SVScript& script) { EXPECT_EQ(script.GetText()->GetWatermarkSettings()->GetOpacity(), value); };
    };
    const auto markLocation = [](int points) {
        return [points](SVScript& script) { EXPECT_EQ(script.GetText()->GetRevisionMgr().GetLocation(), points); };
    };
    // One check for three unusable starts: too large for 32 bits, negative, and past the end of
    // the short script.
    const auto noLockedPages = [](SVScript& script) {
        EXPECT_FALSE(script.GetText()->GetLockedPageMgr().HasLockedPages());
    };
    // Several numbers sit just beside a limit. 4294967336 is 2^32 + 40, so cutting it to 32 bits
    // would give a plausible opacity of 40 instead of 70; 2147483648 is one more than a signed
    // 32-bit integer holds; 10001 pages and 1000001 pt are one past the largest values accepted.
    // Opacity 100 is a row that must be taken, which shows that 70 comes from refusing a value and
    // not from skipping the attribute.
    const Case cases[] = {
        {"<TargetScriptLength>0</TargetScriptLength>", target(120)},
        {"<TargetScriptLength>-5</TargetScriptLength>", target(120)},
        {"<TargetScriptLength>10001</TargetScriptLength>", target(120)},
        {"<TargetScriptLength>2147483647</TargetScriptLength>", target(120)},
        {"<TargetScriptLength>99999999999999999999</TargetScriptLength>", target(120)},
        {"<SceneNumberOptions LeftLocation=\"1e300\" RightLocation=\"-1e300\"/>", sceneNumbers(54, 531)},
        {"<SceneNumberOptions LeftLocation=\"1000001 pt\" RightLocation=\"inf\"/>", sceneNumbers(54, 531)},
        {"<SceneNumberOptions LeftLocation=\"1e308 cm\" RightLocation=\"nan\"/>", sceneNumbers(54, 531)},
        {"<Revisions Location=\"1e300\"/>", markLocation(558)},
        {"<Revisions Location=\"-0.5 pt\"/>", markLocation(558)},
        {"<Watermarking Opacity=\"101\"/>", opacity(70)},
        {"<Watermarking Opacity=\"-1\"/>", opacity(70)},
        {"<Watermarking Opacity=\"abc\"/>", opacity(70)},
        {"<Watermarking Opacity=\"4294967336\"/>", opacity(70)},
        {"<Watermarking Opacity=\"100\"/>", opacity(100)},
        {"<LockedPages><LockedPage Position=\"2147483648\"/><LockedPage Position=\"-555\" LockLevel=\"-1\" "
         "LevelIndex=\"-1\"/><LockedPage Position=\"99999\"/></LockedPages>",
         noLockedPages},
        {"<LockedPages><LockedPage Position=\"0\" LockLevel=\"2147483647\" LevelIndex=\"2147483647\"/></LockedPages>",
         [](SVScript& script) {
             const SVLockedPageMgr& pages = script.GetText()->GetLockedPageMgr();
             // Stops before the index below if the page was dropped; ASSERT_EQ returns from this
             // lambda, not from the test.
             ASSERT_EQ(pages.GetRuns().size(), 1u);
             EXPECT_LT(pages.GetRuns()[0].GetLevel(), 2147483647) << "levels are bounded for the label walk";
         }},
        {"<SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"0\" End=\"2147483647\"/><Range Start=\"2147483646\" "
         "End=\"2147483647\"/></IgnoredRanges></SpellCheckIgnoreLists>",
         [](SVScript& script) { EXPECT_TRUE(script.GetText()->GetSpellCheckDocData().GetIgnoredRanges().empty()); }},
        {"<DeletedText><DeletedTextLocation RevisionID=\"1\" Offset=\"2147483647\"/></DeletedText>",
         [](SVScript& script) { EXPECT_TRUE(script.GetDeletionMgr()->GetRuns().empty()); }},
        {"<HeaderAndFooter StartingPage=\"99999999999\"/>",
         [](SVScript& script) { EXPECT_EQ(script.GetText()->GetHeaderMgr().GetStartingPage(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // A new script per row, because ReadSettings changes it in place: a value accepted in one
        // row would otherwise be the current value of the next.
        ScriptBuilder script(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}});
        auto xml = ReadSnippet(6, c.fragment);
        ASSERT_TRUE(xml);
        ReadSettings(*xml, script.Script());
        c.check(script.Script());
    }
}

} // namespace
