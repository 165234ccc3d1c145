/*
 * Checks the readers and writers for the continued texts, locked pages and scene numbers against
 * small scripts built in memory. The round-trip tests write one script's settings, read them into
 * a second and compare, while the table tests read short fragments and check single fields. A
 * missing element is not treated alike: the (MORE) and (CONT'D) settings go back to the document
 * defaults, while locked pages stay as they are. Scene number offsets are held in points and
 * written in inches, 72 points to the inch.
 */
#include "../../xml/XMLSnippets.h"

#include "core/text/formats/SVFontSpec.h"
#include "model/ScriptBuilder.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/settings/SVXMLLockedPages.h"
#include "model/scriptxml/settings/SVXMLMoresAndContinuedsNode.h"
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xmlsnippets;

// Scripts built here have the same text and so the same length, which the locked-page test relies
// on when it reads into a second script with the first one's size. The heading alone has 16
// characters, so the positions 9 and 12 used there lie within the text.
ScriptBuilder SmallScript() {
    return ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}});
}

TEST(SVXMLMoresAndContinuedsNode, AbsentOrPartialNodesTakeTheDocumentDefaults) {
    ScriptBuilder script = SmallScript();
    SVSPText& text = script.Text();
    // Three fields differ from the defaults, so a read that left the old settings in place would
    // show in the bottom text, the scene flag or the automatic flag.
    SVMoreContinued odd = SVMoreContinued::DocumentDefaults();
    odd.SetDialogueBottomText("more...");
    odd.SetSceneBottom(true);
    odd.SetAutomaticCharacterContinueds(false);
    text.SetMoreContinued(odd);

    auto none = ReadSnippet(6, "");
    SVXMLMoresAndContinuedsNode(*none, text).Read();
    const SVMoreContinued& read = *text.GetMoreContinued();
    EXPECT_EQ(read.GetDialogueBottomText(), "(MORE)");
    EXPECT_EQ(read.GetDialogueTopText(), "(CONT'D)");
    EXPECT_EQ(read.GetSceneBottomText(), "(CONTINUED)");
    EXPECT_EQ(read.GetSceneTopText(), "CONTINUED:");
    EXPECT_TRUE(read.GetDialogueBottom() && read.GetDialogueTop() && read.GetAutomaticCharacterContinueds());
    EXPECT_FALSE(read.GetSceneBottom() || read.GetSceneTop() || read.GetContinuedNumber());
    // The font depends on whether the element exists. Without it the script font is used; with the
    // element but no FontSpec, as in the cases below, it is the default font name.
    EXPECT_EQ(read.GetFont().GetName(), SVFontSpec::kScriptFontName);
    EXPECT_EQ(read.GetFont().GetSize(), 12);

    // Present without "FontSpec": the application's default font at 12 points. Flags read in
    // any letter case, other words keep the defaults; a text the file empties stays empty.
    struct Case {
        const char* dialogue;
        bool bottom, top, automatic;
        const char* bottomText;
    };
    // In the second row "maybe" is no flag word, so the bottom stays on, the top is on because it
    // is not named, and the empty text replaces "(MORE)". Rows one and three expect the automatic
    // flag on though odd has it off: an attribute left out takes the document default, not the
    // script's current value.
    const Case cases[] = {
        {"BottomOfPage=\"YES\" TopOfNext=\"no\"", true, false, true, "(MORE)"},
        {"BottomOfPage=\"maybe\" AutomaticCharacterContinueds=\"No\" DialogueBottom=\"\"", true, true, false, ""},
        {"BottomOfPage=\"nO\" DialogueBottom=\"(MOAR)\"", false, true, true, "(MOAR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogue);
        text.SetMoreContinued(odd);
        // SceneBreaks comes first here, the reverse of the order Write produces, so the reader
        // must not depend on the order of the children.
        auto xml = ReadSnippet(6, std::string("<MoresAndContinueds><SceneBreaks ContinuedNumber=\"Yes\"/>"
                                              "<DialogueBreaks ") +
                                      c.dialogue + "/></MoresAndContinueds>");
        SVXMLMoresAndContinuedsNode(*xml, text).Read();
        const SVMoreContinued& partial = *text.GetMoreContinued();
        EXPECT_EQ(partial.GetDialogueBottom(), c.bottom);
        EXPECT_EQ(partial.GetDialogueTop(), c.top);
        EXPECT_EQ(partial.GetAutomaticCharacterContinueds(), c.automatic);
        EXPECT_EQ(partial.GetDialogueBottomText(), c.bottomText);
        EXPECT_TRUE(partial.GetContinuedNumber()) << "the children are found in either order";
        EXPECT_FALSE(partial.GetSceneBottom());
        EXPECT_EQ(partial.GetFont().GetName(), SVFontSpec::GetDefaultFontName());
        EXPECT_EQ(partial.GetFont().GetSize(), 12);
    }
}

TEST(SVXMLMoresAndContinuedsNode, WriteReadWriteKeepsEverySetting) {
    ScriptBuilder first = SmallScript();
    ScriptBuilder second = SmallScript();
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    // An empty text is not a missing one: it has to be written and read back as empty and not fall
    // back to "(MORE)".
    settings.SetDialogueBottomText("");
    settings.SetDialogueTopText("(cont.)");
    settings.SetSceneBottomText("CONT.");
    settings.SetSceneTopText("CONT:");
    settings.SetDialogueTop(false);
    settings.SetSceneBottom(true);
    settings.SetSceneTop(true);
    settings.SetContinuedNumber(true);
    settings.SetAutomaticCharacterContinueds(false);
    settings.GetFont().SetSize(10);
    settings.GetFont().SetStyle(SVFontSpec::kBold);
    first.Text().SetMoreContinued(settings);
    const std::string saved = RoundTrip([&](SVXML& xml) { SVXMLMoresAndContinuedsNode(xml, first.Text()).Write(); },
                                        [&](SVXML& xml) { SVXMLMoresAndContinuedsNode(xml, second.Text()).Read(); });
    // Comparing the second script's output with the first covers the settings that get no check of
    // their own below, such as the scene bottom text.
    EXPECT_EQ(Written([&](SVXML& xml) { SVXMLMoresAndContinuedsNode(xml, second.Text()).Write(); }), saved);
    const SVMoreContinued& read = *second.Text().GetMoreContinued();
    EXPECT_EQ(read.GetSceneTopText(), "CONT:");
    EXPECT_EQ(read.GetDialogueBottomText(), "") << "an emptied text stays empty";
    EXPECT_TRUE(read.GetContinuedNumber());
    EXPECT_FALSE(read.GetDialogueTop());
    EXPECT_EQ(read.GetFont().GetSize(), 10);
    EXPECT_EQ(read.GetFont().GetStyle(), static_cast<std::uint64_t>(SVFontSpec::kBold));
    const auto font = saved.find("<FontSpec"), dialogue = saved.find("<DialogueBreaks"),
               scene = saved.find("<SceneBreaks");
    EXPECT_TRUE(font < dialogue && dialogue < scene) << saved;
}

TEST(SVXMLLockedPages, PagesRoundTripAndUnusableStartsAreDropped) {
    ScriptBuilder script = SmallScript();
    SVSPText& text = script.Text();
    const int size = text.GetTextSize();
    // The last valid start is the text length itself: an entry at size is kept and one at size + 1
    // is dropped.
    const std::string end = std::to_string(size);
    // Eleven entries leave four pages. Six have an unusable position: past the end, -555, -2,
    // empty, missing and "x". The two equal entries at 9 become one. The entry at the end of the
    // text is listed first, yet the runs come out ordered by start: 0, 9, 12, size.
    auto xml = ReadSnippet(
        6, "<LockedPages>"
           "<LockedPage Position=\"" + end + "\" LockLevel=\"0\" LevelIndex=\"2\" PageNumber=\"7\" Deleted=\"0\"/>"
           "<LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" PageNumber=\"5\" Deleted=\"0\"/>"
           "<LockedPage Position=\"9\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"5A\" RevisionIDAtPageCreation=\"2\" "
           "Deleted=\"1\"/>"
           "<LockedPage Position=\"9\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"5A\" RevisionIDAtPageCreation=\"2\" "
           "Deleted=\"1\"/>"
           "<LockedPage Position=\"12\" LockLevel=\"1\" LevelIndex=\"1\" PageNumber=\"5B\" Deleted=\"\"/>"
           "<LockedPage Position=\"" + std::to_string(size + 1) + "\" PageNumber=\"past\"/>"
           "<LockedPage Position=\"-555\" LockLevel=\"-1\" LevelIndex=\"-1\"/>"
           "<LockedPage Position=\"-2\" PageNumber=\"neg\"/><LockedPage Position=\"\" PageNumber=\"empty\"/>"
           "<LockedPage PageNumber=\"missing\"/><LockedPage Position=\"x\" PageNumber=\"nan\"/>"
           "</LockedPages>");
    ReadLockedPages(*xml, text.GetLockedPageMgr(), size);
    const std::vector<SVPageRun>& runs = text.GetLockedPageMgr().GetRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].GetLabel(), "5");
    EXPECT_EQ(runs[1].GetLabel(), "5A");
    EXPECT_EQ(runs[1].GetRevision(), 2);
    // Deleted is read as the number of merged pages. It stays 1, so the repeated entry at 9 is
    // dropped and not added up.
    EXPECT_EQ(runs[1].GetMergedPages(), 1);
    EXPECT_EQ(runs[2].GetLabel(), "5B");
    // This entry has no RevisionIDAtPageCreation, which reads as -1 and makes the writer leave the
    // attribute out.
    EXPECT_EQ(runs[2].GetRevision(), -1);
    EXPECT_EQ(runs[3].GetStart(), size);

    ScriptBuilder other = SmallScript();
    const std::string saved =
        RoundTrip([&](SVXML& out) { WriteLockedPages(out, text.GetLockedPageMgr()); },
                  [&](SVXML& in) { ReadLockedPages(in, other.Text().GetLockedPageMgr(), size); });
    EXPECT_EQ(other.Text().GetLockedPageMgr().GetRuns(), runs);
    EXPECT_NE(saved.find("<LockedPage Position=\"9\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"5A\" "
                         "RevisionIDAtPageCreation=\"2\" Deleted=\"1\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<LockedPage Position=\"12\" LockLevel=\"1\" LevelIndex=\"1\" PageNumber=\"5B\" Deleted=\"0\""),
              std::string::npos)
        << "no revision at creation is written without it: " << saved;

    // Without "LockedPages" the pages stay; an empty manager still writes the element.
    auto none = ReadSnippet(6, "");
    ReadLockedPages(*none, text.GetLockedPageMgr(), size);
    EXPECT_EQ(text.GetLockedPageMgr().GetRuns().size(), 4u);
    ScriptBuilder empty = SmallScript();
    EXPECT_NE(Written([&](SVXML& out) { WriteLockedPages(out, empty.Text().GetLockedPageMgr()); }).find("<LockedPages"),
              std::string::npos);
}

// The revision is the exception to the rule for empty values: an empty level, index or Deleted
// reads as 0, an empty RevisionIDAtPageCreation as -1, the same as a missing one. A revision of -2
// still reads as 0.
TEST(SVXMLLockedPages, IntegerFieldsKeepMinusOneAndReadLowerOrEmptyValuesAsZero) {
    struct Case {
        const char* attributes;
        std::int32_t level, index;
        std::int64_t merged;
        std::int32_t revision;
    };
    // -1 is a value of its own (a page not yet numbered, no revision); below it reads as 0.
    const Case cases[] = {
        {"LockLevel=\"-1\" LevelIndex=\"-1\" RevisionIDAtPageCreation=\"-1\"", -1, -1, 0, -1},
        {"LockLevel=\"-2\" LevelIndex=\"-7\" Deleted=\"-3\" RevisionIDAtPageCreation=\"-2\"", 0, 0, 0, 0},
        {"LockLevel=\"\" LevelIndex=\"\" Deleted=\"\" RevisionIDAtPageCreation=\"\"", 0, 0, 0, -1},
        {"LockLevel=\"2\" LevelIndex=\"3\" Deleted=\"4\" RevisionIDAtPageCreation=\"5\"", 2, 3, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ScriptBuilder script = SmallScript();
        SVSPText& text = script.Text();
        auto xml = ReadSnippet(6, std::string("<LockedPages><LockedPage Position=\"0\" PageNumber=\"1\" ") +
                                      c.attributes + "/></LockedPages>");
        ReadLockedPages(*xml, text.GetLockedPageMgr(), text.GetTextSize());
        ASSERT_EQ(text.GetLockedPageMgr().GetRunCount(), 1);
        const SVPageRun& run = text.GetLockedPageMgr().GetRuns()[0];
        EXPECT_EQ(run.GetLevel(), c.level);
        EXPECT_EQ(run.GetIndex(), c.index);
        EXPECT_EQ(run.GetMergedPages(), c.merged);
        EXPECT_EQ(run.GetRevision(), c.revision);
    }
}

TEST(SVXMLSceneNumberOptionsNode, OptionsRoundTripInInchesAndBadValuesKeepTheSettings) {
    ScriptBuilder first = SmallScript();
    ScriptBuilder second = SmallScript();
    SVSceneNumberMgr& numbers = first.Text().GetSceneNumberMgr();
    numbers.SetNumberScheme(SVSceneNumberMgr::kLetterThenNumber);
    numbers.SetShowNumbersOnLeft(false);
    numbers.SetAutoHideNumbersOnRight(true);
    // 90 / 72 = 1.25 and 540 / 72 = 7.50, the two lengths looked for in the saved text.
    numbers.SetLeftOffset(90);
    numbers.SetRightOffset(540);
    const std::string saved =
        RoundTrip([&](SVXML& xml) { SVXMLSceneNumberOptionsNode(xml, numbers).Write(); },
                  [&](SVXML& xml) { SVXMLSceneNumberOptionsNode(xml, second.Text().GetSceneNumberMgr()).Read(); });
    EXPECT_NE(saved.find("<SceneNumberOptions NumberScheme=\"A2\" ShowNumbersOnLeft=\"No\" ShowNumbersOnRight=\"Yes\" "
                         "AutoHideNumbersOnRight=\"Yes\" LeftLocation=\"1.25\" RightLocation=\"7.50\""),
              std::string::npos)
        << saved;
    const SVSceneNumberMgr& read = second.Text().GetSceneNumberMgr();
    EXPECT_EQ(Written([&](SVXML& xml) { SVXMLSceneNumberOptionsNode(xml, second.Text().GetSceneNumberMgr()).Write(); }),
              saved);
    EXPECT_EQ(read.GetLeftOffset(), 90);
    EXPECT_EQ(read.GetNumberScheme(), SVSceneNumberMgr::kLetterThenNumber);

    // A length without a unit is in inches: 1.25 gives 90 points, and 2.54 cm is one inch, so 72.
    // An unknown unit voids the length: "7.75 furlongs" keeps 531 and does not become 7.75 * 72 =
    // 558. Zero is a valid length, a negative one is not. The flag word must match exactly here:
    // "No" hides the left numbers and "no" changes nothing, though the MoresAndContinueds flags
    // accept any letter case.
    struct Case {
        const char* attributes;
        std::int32_t scheme, left, right;
        bool showLeft;
    };
    // The manager holds scheme 0, 54 and 531 points and shows left numbers before each read.
    const Case cases[] = {
        {"NumberScheme=\"1a\" LeftLocation=\"-1\" ShowNumbersOnLeft=\"no\"", 0, 54, 531, true},
        {"NumberScheme=\"A2\" LeftLocation=\"1.25\" RightLocation=\"2.54 cm\"", 1, 90, 72, true},
        {"ShowNumbersOnLeft=\"No\"", 0, 54, 531, false},
        {"LeftLocation=\"abc\" RightLocation=\"0\"", 0, 54, 0, true},
        {"LeftLocation=\"1000000 pt\" RightLocation=\"7.75 furlongs\"", 0, 1000000, 531, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SVSceneNumberMgr manager;
        auto xml = ReadSnippet(6, std::string("<SceneNumberOptions ") + c.attributes + "/>");
        SVXMLSceneNumberOptionsNode(*xml, manager).Read();
        EXPECT_EQ(manager.GetNumberScheme(), c.scheme);
        EXPECT_EQ(manager.GetLeftOffset(), c.left);
        EXPECT_EQ(manager.GetRightOffset(), c.right);
        EXPECT_EQ(manager.GetShowNumbersOnLeft(), c.showLeft);
    }

    // The largest length read is written in inches to two places and still reads back.
    {
        // 1000000 / 72 is 13888.888..., written as 13888.89, and 13888.89 * 72 is 1000000.08. The
        // reader has to accept that small excess and give 1000000 again, or the largest allowed
        // length could be saved but not loaded.
        SVSceneNumberMgr largest;
        auto xml = ReadSnippet(6, "<SceneNumberOptions LeftLocation=\"1000000 pt\"/>");
        SVXMLSceneNumberOptionsNode(*xml, largest).Read();
        ASSERT_EQ(largest.GetLeftOffset(), 1000000);
        SVSceneNumberMgr again;
        RoundTrip([&](SVXML& out) { SVXMLSceneNumberOptionsNode(out, largest).Write(); },
                  [&](SVXML& in) { SVXMLSceneNumberOptionsNode(in, again).Read(); });
        EXPECT_EQ(again.GetLeftOffset(), 1000000);
    }

    SVSceneNumberMgr manager;
    auto xml = ReadSnippet(6, "<SceneNumberOptions><FontSpec Font=\"No Such Family Anywhere\" Size=\"14\"/>"
                              "</SceneNumberOptions>");
    SVXMLSceneNumberOptionsNode(*xml, manager).Read();
    // An unknown family is replaced by the script font, but the size given beside it is still
    // used.
    EXPECT_EQ(manager.GetFontSpec().GetName(), SVFontSpec::kScriptFontName);
    EXPECT_EQ(manager.GetFontSpec().GetSize(), 14);
}

} // namespace
