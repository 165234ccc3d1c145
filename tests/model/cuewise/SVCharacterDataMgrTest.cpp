/*
 * Exercises the tally that counts how many cues each character has and in which scenes the
 * character speaks or is present. Most tests build a tally from the fixture's script, change it
 * through counting, sorting, synchronising or stepwise gathering, and compare its entries with an
 * expected list. Order matters in those comparisons as much as the numbers do. Two tests also let
 * the script die first, since a tally may outlive the text it was made from.
 */
#include "model/cuewise/CuewiseFixture.h"

#include "model/cast/SVCastList.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// MARY, josé and ÆON appear in that order; ÆON speaks most; BUTLER is in the first scene's cast
// without a line.
const std::vector<ScriptRow> kRows = {
    {"SH", "INT. HOUSE - DAY"}, {"C", "MARY"},         {"D", "Hello."},  {"C", "josé"},
    {"D", "Hola."},             {"SH", "EXT. STRAßE - NIGHT"}, {"C", "ÆON (V.O.)"}, {"D", "One."},
    {"C", "Æon (CONT’D)"},      {"D", "Two."},         {"C", " ÆON"},    {"D", "Three."},
};

class SVCharacterDataMgrTest : public CuewiseFixture {
protected:
    // Offset 0 is the first scene heading, so the run set there gives that scene a cast of BUTLER,
    // who has no cue. The rows must be set first, because the run belongs to a paragraph of the
    // new text.
    SVCharacterDataMgrTest() {
        built.SetRows(kRows);
        SVSPParagraphRun& run = Text().GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), 0);
        run.SetCastList(SVCastList({"BUTLER"}, false));
        run.SetCastListBuilt(true);
    }

    std::shared_ptr<SVSPText> Shared() const { return built.Script().GetSharedText(); }

    // Renders each entry as name and dialogue count, for example "MARY 1", so that one comparison
    // covers order, spelling and count.
    static std::vector<std::string> Names(const SVCharacterDataMgr& tally) {
        std::vector<std::string> names;
        for (int i = 0; i < tally.GetCount(); ++i)
            names.push_back(tally.GetEntry(i).name + " " + std::to_string(tally.GetEntry(i).dialogues));
        return names;
    }

    static SVCuewisePreferences Order(bool byDialogues, int listSortOrder) {
        SVCuewisePreferences preferences;
        preferences.sortCharactersByDialogues = byDialogues;
        preferences.listSortOrder = listSortOrder;
        return preferences;
    }
};

} // namespace

TEST_F(SVCharacterDataMgrTest, TheTallyCountsCuesAndOrdersItselfByThePreferences) {
    // With no manager installed its default preferences hold: by number of dialogues.
    const SVCharacterDataMgr defaults(Shared());
    // JOSÉ and MARY tie at 1 and stand by name, although MARY has the earlier cue. The three
    // spellings of ÆON's cue, with an extension, with a continued marker and with a leading space,
    // fall into one entry.
    EXPECT_EQ(Names(defaults), (std::vector<std::string>{"ÆON 3", "JOSÉ 1", "MARY 1", "BUTLER 0"}));

    const SVCharacterDataMgr byName(Shared(), Order(false, SVCuewisePreferences::kSortByName));
    // By name, ÆON follows MARY: Æ sorts after the ASCII letters and is not treated as A.
    EXPECT_EQ(Names(byName), (std::vector<std::string>{"BUTLER 0", "JOSÉ 1", "MARY 1", "ÆON 3"}));
    const SVCharacterDataMgr asMet(Shared(), Order(false, 1));
    // BUTLER leads because the cast of the heading at offset 0 is met before the first cue.
    EXPECT_EQ(Names(asMet), (std::vector<std::string>{"BUTLER 0", "MARY 1", "JOSÉ 1", "ÆON 3"}));

    const SVCharacterDataMgr::Entry* aeon = defaults.Find("æon");
    ASSERT_NE(aeon, nullptr);
    // Paragraph 5 is the second heading, "EXT. STRAßE - NIGHT". Scenes are identified by the
    // offset where their heading starts, and ÆON's three cues in this one scene give a single
    // element.
    const int secondScene = built.ParagraphStart(5);
    EXPECT_EQ(aeon->speakingScenes, (std::set<std::int32_t>{secondScene}));
    const SVCharacterDataMgr::Entry* butler = defaults.Find("Butler");
    ASSERT_NE(butler, nullptr);
    EXPECT_TRUE(butler->speakingScenes.empty());
    EXPECT_EQ(butler->presentScenes, (std::set<std::int32_t>{0}));
    // After a full count the current scene is the last heading passed.
    EXPECT_EQ(defaults.GetCurrentScene(), secondScene);
}

TEST_F(SVCharacterDataMgrTest, ADualDialogueCountsBothSpeakers) {
    // The left column has a second cue to show that only its first speaker is counted.
    ScriptBuilder left({{"C", "MARY"}, {"D", "Hi."}, {"C", "NOT COUNTED"}});
    ScriptBuilder right({{"C", "Zoë"}, {"D", "Hey."}});
    built.SetRows({{"SH", "INT. HOUSE - DAY"}, {"G", ""}, {"C", "MARY"}, {"D", "Again."}});
    const int general = built.ParagraphStart(1);
    // Supplies the two columns for the general paragraph of the main text and none for any other
    // paragraph or text.
    Text().SetDualDialogueColumns([&](SVGalleyText& text, int offset) {
        if (&text == &Text() && offset == general)
            return std::vector<SVGalleyText*>{&left.Text(), &right.Text()};
        return std::vector<SVGalleyText*>{};
    });
    const SVCharacterDataMgr tally(Shared(), Order(true, 1));
    // MARY has one cue in the left column and one in the paragraphs after it, hence 2.
    EXPECT_EQ(Names(tally), (std::vector<std::string>{"MARY 2", "ZOË 1"}));
    // The function refers to left, right and general, so it is taken out before those locals go
    // out of scope.
    Text().SetDualDialogueColumns(nullptr);
}

TEST_F(SVCharacterDataMgrTest, CountingSynchronisingAndOrderingTheListWindow) {
    SVCharacterDataMgr tally(Shared(), Order(true, 1));
    tally.CountDialogue("mary");
    tally.CountDialogue("Mary");
    // MARY starts at 1 and gains 2, which ties with ÆON at 3; the tie is settled by name.
    EXPECT_EQ(Names(tally), (std::vector<std::string>{"MARY 3", "ÆON 3", "JOSÉ 1", "BUTLER 0"}));

    // Non-ASCII names meet the tally's upper-case spelling; the unknown come last by name.
    std::vector<SVCuewiseListItem> items = {SVCuewiseListItem("josé"), SVCuewiseListItem("martha"),
                                            SVCuewiseListItem("æon"), SVCuewiseListItem("Mary"),
                                            SVCuewiseListItem("MARY"), SVCuewiseListItem("ida")};
    tally.OrderItems(items);
    std::vector<std::string> shown;
    for (const SVCuewiseListItem& item : items)
        shown.push_back(item.GetName());
    // Six items become five, as "Mary" and "MARY" merge, and the names come back in upper case.
    // The counts 3, 3 and 1 order the first three.
    EXPECT_EQ(shown, (std::vector<std::string>{"MARY", "ÆON", "JOSÉ", "IDA", "MARTHA"}));
    // Ordering the items also entered the unknown MARTHA into the tally, with no dialogues and
    // therefore at the end.
    EXPECT_NE(tally.Find("MARTHA"), nullptr);
    EXPECT_EQ(tally.GetEntry(tally.GetCount() - 1).name, "MARTHA");

    // The fixture's Characters list: JOSÉ, ÆON, MARY, MARTHA; IDA and BUTLER are not in it.
    tally.Synchronize();
    // Synchronising drops the entries that the Characters list lacks and keeps the counts of the
    // rest.
    EXPECT_EQ(Names(tally), (std::vector<std::string>{"MARY 3", "ÆON 3", "JOSÉ 1", "MARTHA 0"}));
}

TEST_F(SVCharacterDataMgrTest, CountingOneByOneKeepsTheOrderAFullSortGives) {
    SVCharacterDataMgr tally(Shared(), Order(true, 1));
    // The cues mix new names, known names and different cases, so entries are inserted as well as
    // moved past others with equal counts.
    const char* const cues[] = {"BUTLER", "mary", "ZED", "butler", "JOSÉ", "ann", "ann", "ZED", "mary", "Ann", "ÆON",
                                "butler", "ZED", "ZED"};
    for (const char* cue : cues) {
        tally.CountDialogue(cue);
        // The order is captured before Sort runs. If CountDialogue had put an entry in the wrong
        // place, the sort would move it and the comparison would fail at that cue.
        const std::vector<std::string> counted = Names(tally);
        tally.Sort();
        ASSERT_EQ(Names(tally), counted) << cue;
    }
    // The script's own cues count too: ÆON starts at 3 and gains 1, while ZED starts from nothing
    // and is counted four times.
    EXPECT_EQ(Names(tally), (std::vector<std::string>{"ZED 4", "ÆON 4", "ANN 3", "BUTLER 3", "MARY 3", "JOSÉ 2"}));
}

TEST_F(SVCharacterDataMgrTest, ATallyWhoseTextIsGoneChangesNothing) {
    std::unique_ptr<SVCharacterDataMgr> tally;
    {
        // The script ends with this block while the tally lives on, so the tally must not be what
        // keeps the text alive.
        ScriptBuilder gone({{"C", "MARY"}, {"D", "Hi."}});
        tally = std::make_unique<SVCharacterDataMgr>(gone.Script().GetSharedText(), Order(true, 1));
    }
    tally->CountDialogue("MARY");
    tally->CountDialogue("BOB");
    tally->Synchronize();
    std::vector<SVCuewiseListItem> items = {SVCuewiseListItem("x")};
    tally->OrderItems(items);
    // MARY stays at 1 instead of rising to 2, BOB is not entered, and the item "x" is not even put
    // in upper case.
    EXPECT_EQ(Names(*tally), (std::vector<std::string>{"MARY 1"}));
    EXPECT_EQ(items.front().GetName(), "x");
}

TEST_F(SVCharacterDataMgrTest, TheCastReportOrders) {
    // BOB speaks in all three scenes, MARY only in the first and ANN only in the last.
    built.SetRows({{"SH", "INT. A"}, {"C", "MARY"}, {"C", "BOB"}, {"SH", "INT. B"}, {"C", "BOB"}, {"SH", "INT. C"},
                   {"C", "BOB"}, {"C", "ANN"}});
    SVCharacterDataMgr tally(Shared(), Order(false, 1));
    tally.SortBySpeakingScenesMostFirst();
    EXPECT_EQ(tally.GetEntry(0).name, "BOB");
    tally.SortBySpeakingScenesFewestFirst();
    EXPECT_EQ(tally.GetEntry(2).name, "BOB");
    tally.SortByPresentScenesMostFirst();
    EXPECT_EQ(tally.GetEntry(0).name, "BOB");
    tally.SortByPresentScenesFewestFirst();
    // MARY and ANN tie at one scene, and MARY stays in front, so the tie is not settled by name.
    EXPECT_EQ(Names(tally), (std::vector<std::string>{"MARY 1", "ANN 1", "BOB 3"}));
}

// Made again step by step, 100 paragraphs a step, the tally is the one made at once, in order
// of first appearance; its text gone, a step stays where it was.
TEST_F(SVCharacterDataMgrTest, GatheringInStepsGivesTheTallyMadeAtOnce) {
    std::vector<ScriptRow> rows;
    for (int i = 0; i < 55; ++i) {
        // Headings fall at i = 0, 20 and 40, which with 55 cue and dialogue pairs makes 113
        // paragraphs. ZED has the 19 values of i divisible by 3 and MARY the other 36.
        if (i % 20 == 0)
            rows.push_back({"SH", "INT. ROOM " + std::to_string(i) + " - DAY"});
        rows.push_back({"C", i % 3 ? "MARY" : "ZED"});
        rows.push_back({"D", "Line."});
    }
    built.SetRows(rows);
    const SVCharacterDataMgr whole(Shared(), Order(false, 1));
    SVCharacterDataMgr stepped(Shared(), Order(true, 1));
    ASSERT_EQ(Names(stepped), (std::vector<std::string>{"MARY 36", "ZED 19"}));
    std::vector<int> positions;
    // Each step returns the position where the next one starts, so the loop ends only if every
    // step advances. The first step, from 0, must discard the tally built by the constructor, or
    // all counts would double.
    for (int position = 0; position < Text().GetTextSize();) {
        position = stepped.GatherStep(position);
        positions.push_back(position);
    }
    EXPECT_EQ(positions.size(), 2u) << "113 paragraphs in steps of 100";
    EXPECT_EQ(positions.back(), Text().GetTextSize());
    EXPECT_EQ(Names(stepped), Names(whole));
    EXPECT_EQ(Names(whole), (std::vector<std::string>{"ZED 19", "MARY 36"}));
    EXPECT_EQ(stepped.GetEntry(1).speakingScenes, whole.GetEntry(1).speakingScenes);
    // Gathering left the entries in order of appearance, ZED first; sorting is a separate call
    // afterwards.
    stepped.SortByName();
    EXPECT_EQ(stepped.GetEntry(0).name, "MARY");

    std::unique_ptr<SVCharacterDataMgr> orphan;
    {
        ScriptBuilder gone({{"C", "MARY"}, {"D", "Hi."}});
        orphan = std::make_unique<SVCharacterDataMgr>(gone.Script().GetSharedText(), Order(true, 1));
    }
    EXPECT_EQ(orphan->GatherStep(0), 0);
    EXPECT_EQ(Names(*orphan), (std::vector<std::string>{"MARY 1"}));
}
