/*
 * Covers how the Cuewise lists change and are read: learning names from a finished paragraph,
 * replacing a list with edited names, rebuilding lists from the script, carrying a rename through
 * them, and filtering them for what was typed. The tests start from the fixture's seeded lists,
 * call one operation and read the lists back in order. Comparison ignores case, for accented
 * letters too, while the stored spelling is mostly kept as entered. A character tally can be
 * passed along, to be counted up while learning or to order the filtered names.
 */
#include "model/cuewise/CuewiseFixture.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/cast/SVCastList.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/SVCuewiseFilter.h"
#include "model/cuewise/SVCuewiseListOps.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

#include <string>
#include <vector>

namespace {

class SVCuewiseListOpsTest : public CuewiseFixture {
protected:
    // Copies one list in its stored order, so the comparisons check position as well as content.
    std::vector<std::string> Names(SVCuewiseListIndex index) const {
        std::vector<std::string> names;
        for (int i = 0; i < Lists().GetCount(index); ++i)
            names.push_back(Lists().GetName(index, i));
        return names;
    }

    SVScopedProgramStrings strings;
};

} // namespace

TEST_F(SVCuewiseListOpsTest, LearningAHeadingAddsEachNewPartOnceAndReportsOnlyIdentifiers) {
    std::vector<const SVAnalyticsMessage*> messages;
    std::vector<std::string> seen;
    SVRecordingObserver observer;
    // Messages of other types posted under the same name are passed over. The fields of an
    // analytics message are joined into one string, so that a whole report is compared at once.
    observer.SetReaction([&](const SVNotification& notification) {
        if (const auto* message = dynamic_cast<const SVAnalyticsMessage*>(notification.GetMessage()))
            seen.push_back(message->GetEventID() + "|" + message->GetDocumentID() + "|" + message->GetPropertyName() +
                           "=" + message->GetPropertyValue());
    });
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Writing Activity");

    // The first heading brings in GARDEN and DUSK. The second differs from it only in case and
    // spacing and adds nothing. In the third, "(No Location)" is a placeholder that must not
    // become a location, and DAY is already listed.
    for (const char* heading : {"INT. GARDEN - DUSK", "int. garden   - dusk", "EXT. (No Location) - DAY"})
        SVCuewiseListOps::LearnParagraph(heading, Text(), SVElement::kSceneHeading, nullptr);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");

    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations), (std::vector<std::string>{"HOUSE", "KITCHEN", "STRAßE", "CAFÉ", "GARDEN"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kTimesOfDay), (std::vector<std::string>{"DAY", "NIGHT", "DUSK"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kSceneIntros), (std::vector<std::string>{"INT", "EXT"}));
    // Each of the three paragraphs is reported, including the two that added nothing to the lists.
    ASSERT_EQ(seen.size(), 3u);
    // The caret paragraph's and the text's identifiers, nothing of the heading's words.
    const std::string paragraph =
        Text().GetParagraphDesc(SVParagraphRangeSpec(1, SVSelectionRangeSpec())).GetIdentifier().ToString();
    EXPECT_EQ(seen[0], paragraph + "|" + Text().GetUUID().ToString() + "|Element=Scene Heading");
    EXPECT_EQ(seen[0].find("GARDEN"), std::string::npos);
}

TEST_F(SVCuewiseListOpsTest, LearningCuesAndTransitions) {
    const std::shared_ptr<SVSPText> shared = built.Script().GetSharedText();
    SVCharacterDataMgr tally(shared, SVCuewisePreferences());
    // "Mary" and "mary" match the seeded MARY, and "(v.o.)" matches "(V.O.)", so just two names
    // and one extension are new. New names keep the case they were typed in, without the extension
    // or the trailing space.
    for (const char* cue : {"Mary (CONT’D)", "bob (v.o.)", "Zoë (whispering) ", "mary"})
        SVCuewiseListOps::LearnParagraph(cue, Text(), SVElement::kCharacter, &tally);
    // The transition is stored without the blanks around it; the action paragraph after it leaves
    // these lists as they are.
    SVCuewiseListOps::LearnParagraph("  SMASH CUT TO:  ", Text(), SVElement::kTransition, &tally);
    SVCuewiseListOps::LearnParagraph("Just action.", Text(), SVElement::kAction, &tally);

    EXPECT_EQ(Names(SVCuewiseListIndex::kCharacters),
              (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA", "bob", "Zoë"}));
    // The continued marker, curly or straight, is never an extension.
    EXPECT_EQ(Names(SVCuewiseListIndex::kExtensions), (std::vector<std::string>{"(V.O.)", "(O.S.)", "(whispering)"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kTransitions), (std::vector<std::string>{"CUT TO:", "FADE OUT.", "SMASH CUT TO:"}));
    ASSERT_NE(tally.Find("MARY"), nullptr);
    // The fixture's script has no cue for MARY, so both counts come from the two learned cues,
    // with and without the marker.
    EXPECT_EQ(tally.Find("MARY")->dialogues, 2);

    // The lookup ignores leading blanks, the extension and case, but not accents: JOSE is a
    // different name from JOSÉ.
    EXPECT_TRUE(SVCuewiseListOps::HasCharacter(Text(), "  josé (V.O.)"));
    EXPECT_TRUE(SVCuewiseListOps::HasCharacter(Text(), "ZOË"));
    EXPECT_FALSE(SVCuewiseListOps::HasCharacter(Text(), "JOSE"));
}

TEST_F(SVCuewiseListOpsTest, ReplacingAListDropsCaseDuplicatesAndKeepsCharacterRecords) {
    // Index 2 is MARY in the seeded list. The actor serves to show whether her record survives the
    // replacement or is made anew.
    Lists().Characters()[2].SetActor("mary's voice");
    // "mary" finds the existing record, which keeps its spelling MARY and its actor; "MARY" is
    // then a duplicate. Bob has no record yet, so the first of his two spellings is stored.
    SVCuewiseListOps::ReplaceList(Text(), {"mary", "MARY", "Bob", "bob"}, SVCuewiseListNumber::kCharacters, nullptr);
    ASSERT_EQ(Lists().GetCharacters().size(), 2u);
    EXPECT_EQ(Lists().GetCharacters()[0].GetName(), "MARY");
    EXPECT_EQ(Lists().GetCharacters()[0].GetActor(), "mary's voice");
    EXPECT_EQ(Lists().GetCharacters()[1], SVCharacter("Bob"));

    // The location placeholder and the empty name are left out, whatever the case of the
    // placeholder.
    SVCuewiseListOps::ReplaceList(Text(), {"Barn", "BARN", "(no location)", ""}, SVCuewiseListNumber::kLocations, nullptr);
    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations), (std::vector<std::string>{"Barn"}));
    // The continued marker is refused here as it is when learning.
    SVCuewiseListOps::ReplaceList(Text(), {"(CONT'D)", "(V.O.)"}, SVCuewiseListNumber::kExtensions, nullptr);
    EXPECT_EQ(Names(SVCuewiseListIndex::kExtensions), (std::vector<std::string>{"(V.O.)"}));
    // Replacement needs one particular list; given kAll, it leaves the extensions as they were.
    SVCuewiseListOps::ReplaceList(Text(), {"X"}, SVCuewiseListNumber::kAll, nullptr);
    EXPECT_EQ(Names(SVCuewiseListIndex::kExtensions), (std::vector<std::string>{"(V.O.)"}));
}

TEST_F(SVCuewiseListOpsTest, RebuildingOrdersPartsByFrequencyWithSilentCastLast) {
    // MARY has three cues, JOSÉ and ÆON one each, and BUTLER will have none. GARDEN and NIGHT
    // occur in two headings, HOUSE and DAY in one, so a rebuild has to reverse their order of
    // appearance.
    built.SetRows({{"SH", "INT. HOUSE - DAY"}, {"C", "MARY"},  {"D", "a"},    {"C", "JOSÉ (V.O.)"},
                   {"D", "b"},                {"C", "MARY"},  {"D", "c"},    {"SH", "EXT. GARDEN - NIGHT"},
                   {"C", "ÆON (O.S.)"},       {"D", "d"},     {"C", "MARY"}, {"SH", "INT. GARDEN - NIGHT"},
                   {"T", "CUT TO:"}});
    SVSPParagraphRun& run = Text().GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), 0);
    run.SetCastList(SVCastList({"BUTLER"}, false));
    run.SetCastListBuilt(true);
    Lists().Characters()[2].SetActor("kept");

    SVCuewiseListOps::RebuildLists(Text(), SVCuewiseListNumber::kAll);
    // Equal counts stay in order of appearance, JOSÉ before ÆON. MARTHA was seeded but is not in
    // the script, so she is gone.
    EXPECT_EQ(Names(SVCuewiseListIndex::kCharacters), (std::vector<std::string>{"MARY", "JOSÉ", "ÆON", "BUTLER"}));
    // MARY moved from index 2 to 0 and her actor came with her: a rebuild reuses existing records
    // by name, not by position.
    EXPECT_EQ(Lists().GetCharacters()[0].GetActor(), "kept");
    EXPECT_EQ(Names(SVCuewiseListIndex::kExtensions), (std::vector<std::string>{"(V.O.)", "(O.S.)"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kSceneIntros), (std::vector<std::string>{"INT", "EXT"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations), (std::vector<std::string>{"GARDEN", "HOUSE"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kTimesOfDay), (std::vector<std::string>{"NIGHT", "DAY"}));
    // The seeded "FADE OUT." is not used in the script and does not survive.
    EXPECT_EQ(Names(SVCuewiseListIndex::kTransitions), (std::vector<std::string>{"CUT TO:"}));

    // One list alone leaves the others.
    Lists().Names(SVCuewiseListIndex::kTransitions).clear();
    SVCuewiseListOps::RebuildLists(Text(), SVCuewiseListNumber::kLocations);
    EXPECT_TRUE(Names(SVCuewiseListIndex::kTransitions).empty());
}

TEST_F(SVCuewiseListOpsTest, ARenameReachesTheOtherListsOnce) {
    // Two of these characters contain Bob. The new name contains the old one as well, so a second
    // pass over the locations would give "BOB SMITH SMITH'S BAR".
    std::vector<SVCharacter> characters = {SVCharacter("bob jr"), SVCharacter("Ann"), SVCharacter("BOB")};
    Lists().Names(SVCuewiseListIndex::kLocations) = {SVNameObject("BOB'S BAR")};
    // The characters are a vector of the caller's, changed in place, while the location is changed
    // in the lists of the text.
    SVCuewiseMgr::ReplaceInCharacterList("Bob", "BOB SMITH", Text(), characters);
    std::vector<std::string> names;
    for (const SVCharacter& character : characters)
        names.push_back(character.GetName());
    // The vector comes back sorted by name. Only the matching part of "bob jr" is replaced, and
    // "jr" keeps its case.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "BOB SMITH", "BOB SMITH jr"}));
    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations), (std::vector<std::string>{"BOB SMITH'S BAR"}));

    // Non-ASCII names are found whatever their case.
    std::vector<SVCharacter> accented = {SVCharacter("josé"), SVCharacter("ÆON")};
    SVCuewiseMgr::ReplaceInCharacterList("JOSÉ", "Joseph", Text(), accented);
    EXPECT_EQ(accented[0].GetName(), "Joseph");
    // An empty search name and a name that no entry contains both change nothing.
    SVCuewiseMgr::ReplaceInCharacterList("", "X", Text(), accented);
    SVCuewiseMgr::ReplaceInCharacterList("NOBODY", "X", Text(), accented);
    EXPECT_EQ(accented[0].GetName(), "Joseph");
    EXPECT_EQ(accented[1].GetName(), "ÆON");

    SVCuewiseMgr::ReplaceInLists("NIGHT", "EVENING", Text());
    // The new name takes the place of the old one, so the list keeps its order.
    EXPECT_EQ(Names(SVCuewiseListIndex::kTimesOfDay), (std::vector<std::string>{"DAY", "EVENING"}));
}

TEST_F(SVCuewiseListOpsTest, AddingIfAbsentIgnoresCase) {
    // The adapters let the same AddIfAbsent work on plain names and on character records. It
    // returns whether it added the name; an empty name is refused.
    SVCuewiseLists::NameAdapter intros = Lists().NamesAdapter(SVCuewiseListIndex::kSceneIntros);
    EXPECT_FALSE(SVCuewiseMgr::AddIfAbsent("int", intros));
    EXPECT_FALSE(SVCuewiseMgr::AddIfAbsent("", intros));
    EXPECT_TRUE(SVCuewiseMgr::AddIfAbsent("I/E", intros));
    SVCuewiseLists::CharacterAdapter characters = Lists().CharactersAdapter();
    EXPECT_FALSE(SVCuewiseMgr::AddIfAbsent("José", characters));
    // Whole names are compared, so the existing JOSÉ does not block "José Luis".
    EXPECT_TRUE(SVCuewiseMgr::AddIfAbsent("José Luis", characters));
    EXPECT_EQ(Lists().GetCharacters().back(), SVCharacter("José Luis"));
}

TEST_F(SVCuewiseListOpsTest, FilteringFindsNonASCIINamesAndOrdersThemAsAsked) {
    const auto names = [](const std::vector<SVCuewiseListItem>& items) {
        std::vector<std::string> result;
        for (const SVCuewiseListItem& item : items)
            result.push_back(item.GetName());
        return result;
    };
    using sv::cuewise::FilterList;
    const SVCuewiseListIndex characters = SVCuewiseListIndex::kCharacters;
    // With sort order 1 the matches keep the list's order, MARY before MARTHA; with 0 they are
    // sorted by name.
    EXPECT_EQ(names(FilterList(Lists(), characters, "ma", false, 1, nullptr)), (std::vector<std::string>{"MARY", "MARTHA"}));
    EXPECT_EQ(names(FilterList(Lists(), characters, "ma", false, 0, nullptr)), (std::vector<std::string>{"MARTHA", "MARY"}));
    EXPECT_EQ(names(FilterList(Lists(), characters, "jos", false, 1, nullptr)), (std::vector<std::string>{"JOSÉ"}));
    EXPECT_EQ(names(FilterList(Lists(), characters, "æ", false, 1, nullptr)), (std::vector<std::string>{"ÆON"}));
    // A name typed in full leaves nothing to complete, so the result is empty although the entry
    // exists.
    EXPECT_TRUE(FilterList(Lists(), characters, "JOSÉ", false, 1, nullptr).empty());
    // Empty input matches every character.
    EXPECT_EQ(FilterList(Lists(), characters, "", false, 1, nullptr).size(), 4u);

    // The tally puts the name with more dialogues first.
    built.SetRows({{"C", "MARTHA"}, {"D", "a"}, {"C", "MARTHA"}, {"D", "b"}, {"C", "MARY"}});
    SVCharacterDataMgr tally(built.Script().GetSharedText(), SVCuewisePreferences());
    EXPECT_EQ(names(FilterList(Lists(), characters, "m", false, 1, &tally)), (std::vector<std::string>{"MARTHA", "MARY"}));

    Lists().Names(SVCuewiseListIndex::kLocations) = {SVNameObject("O'Brien's"), SVNameObject("Café"), SVNameObject("Cabin")};
    // The curly apostrophe typed here matches the straight one in the list, and the matches come
    // back in upper case.
    EXPECT_EQ(names(FilterList(Lists(), SVCuewiseListIndex::kLocations, "o’b", true, 1, nullptr)),
              (std::vector<std::string>{"O'BRIEN'S"}));
    // CAFÉ precedes CABIN as in the list; sorting by name would put CABIN first.
    EXPECT_EQ(names(FilterList(Lists(), SVCuewiseListIndex::kLocations, "CA", true, 1, nullptr)),
              (std::vector<std::string>{"CAFÉ", "CABIN"}));
}
