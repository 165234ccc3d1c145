/*
 * Exercises the tag manager over a nineteen-character text and checks its model of categories,
 * definitions, links and numbered instances together with the numbers on the text's runs and the
 * change codes given to the undo recorder. The fixture builds a small tagged text, and the tests
 * compare instance lists and run descriptions after each call, so later expectations depend on the
 * numbers earlier calls used up. The manager reaches the tagged text through a fake script
 * attached with SetScript, and two tests detach it to show what then stays as it is. Dialogs,
 * notifications and navigator calls are captured where a call has side effects outside the model.
 */
#include "model/tags/SVTagManager.h"

#include "TagTestSupport.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/tags/SVBuiltInTagCategories.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/SVTagNotifications.h"
#include "model/tags/SVTaggerImportData.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tagtest;

namespace {

// Fixed identifiers keep snapshots the same from run to run. They also order GUN before KNIFE
// before ANNA, so an instance that lists ANNA ahead of KNIFE shows the order of adding, not of
// identifiers.
const SVUUID kProps = SVUUID::Repeated('a');
const SVUUID kCast = SVUUID::Repeated('b');
const SVUUID kGun = SVUUID::Repeated('1');
const SVUUID kKnife = SVUUID::Repeated('2');
const SVUUID kAnna = SVUUID::Repeated('3');
// Stands for a definition that is not added to a manager, so calls that use it have to be refused.
const SVUUID kUnknown = SVUUID::Repeated('9');

SVFontDesc Red()
{
    SVFontDesc style = SVFontDesc::StylesOn(1);
    style.SetTextColor(SVColor(0x9400, 0x1100, 0));
    return style;
}

// "aaaa bbbb cccc dddd" with [5, 9) a run of its own; Props holds GUN (linked to KNIFE) and
// KNIFE, Cast holds ANNA; "aaaa " carries GUN (number 1) and "bbbb" ANNA (number 2).
class SVTagManagerTest : public GalleyEngineFixture {
protected:
    // EXPECT is used because the fatal ASSERT macros return from the function and do not compile
    // in a constructor.
    SVTagManagerTest() : manager(&text, &undoable), script(manager, text)
    {
        wrappertest::Insert(text, u"aaaa bbbb cccc dddd");
        // The revision slot cuts the formatting at 5 and 9 before anything is tagged, so a range
        // across these offsets meets separate runs.
        styleslots::SetSlot(text, 5, 9, styleslots::kRevisionSet, 2);
        manager.SetScript(&script);
        // A sort number of 0 asks for the next one, which gives Props 1 and Cast 2. Definitions
        // have a count of their own: GUN 1, KNIFE 2, ANNA 3.
        EXPECT_TRUE(manager.AddTagCategory("Props", kProps, Red(), 0));
        EXPECT_TRUE(manager.AddTagCategory("Cast", kCast, Red(), 0));
        EXPECT_TRUE(manager.AddTagDefinition("GUN", kGun, kProps, 0));
        EXPECT_TRUE(manager.AddTagDefinition("KNIFE", kKnife, kProps, 0));
        EXPECT_TRUE(manager.AddTagDefinition("ANNA", kAnna, kCast, 0));
        EXPECT_TRUE(manager.AddDefinitionLink(kGun, kKnife));
        EXPECT_EQ(manager.AddTag(kGun, {0, 5}, false), 1);
        EXPECT_EQ(manager.AddTag(kAnna, {5, 9}, false), 2);
    }

    // Gives each run as [start,end)=number, with 0 for untagged text. Neighbours that are both
    // cleared read as one: [0,2) and [2,5) come back as [0,5)=0.
    std::string Runs() { return DescribeRuns(text); }

    // The order of these members matters: the manager points to the text and the undo recorder,
    // and the script refers to the manager and the text. Each is built after what it refers to and
    // destroyed before it.
    SVGalleyText text;
    RecordingUndoable undoable;
    SVTagManager manager;
    FakeTagScript script;
};

// Each case runs on a new model, has its codes compared in order and is then undone. A missing or
// wrong record shows either in the code list or in a snapshot that does not come back.
TEST_F(SVTagManagerTest, EveryOperationAnnouncesItsChangesAndUndoingThemRestoresTheModel)
{
    using Codes = std::vector<int>;
    // The operations drop their return values, since the codes and the snapshots carry the check.
    // An empty code list means that the call must leave no record at all.
    struct Case {
        const char* what;
        std::function<void(SVTagManager&)> operation;
        // Codes stand in the order of recording, repeats included. Tagging [3, 7) with KNIFE meets
        // [3, 5) with GUN and [5, 7) with ANNA: each run gives 1095 for its new instance and 1093
        // twice, for the earlier definition and KNIFE. The two 1099 writes to the text follow once
        // both instances exist.
        Codes codes;
    };
    // Deleting ANNA records the definition (1092), its entry in number 2 (1094), the emptied
    // instance (1096) and last the text (1099). KNIFE is listed by no instance, so deleting it
    // records 1092 and the link from GUN (1097). Merging GUN into KNIFE adds KNIFE to number 1
    // before GUN is taken out, so the instance is not emptied and no 1096 appears. Removing GUN
    // from [0, 2) gives a single 1099, because [2, 5) still carries number 1.
    const Case cases[] = {
        {"create category", [](SVTagManager& m) { m.CreateTagCategory("Vehicles", Red()); }, {1077}},
        {"update category", [](SVTagManager& m) { m.UpdateTagCategory(kProps, " Requisites ", SVFontDesc(), -1); },
         {1078}},
        {"swap sort order", [](SVTagManager& m) { m.SwapCategorySortOrder(kProps, kCast); }, {1078, 1078}},
        {"create definition", [](SVTagManager& m) { m.CreateTagDefinition("ROPE", kProps); }, {1090}},
        {"update definition", [](SVTagManager& m) { m.UpdateTagDefinition("Pistol", kGun, kProps, {kAnna}); },
         {1091}},
        {"add link", [](SVTagManager& m) { m.AddDefinitionLink(kAnna, kGun); }, {1098}},
        {"add a link that is there", [](SVTagManager& m) { m.AddDefinitionLink(kGun, kKnife); }, {}},
        {"remove link", [](SVTagManager& m) { m.RemoveDefinitionLink(kGun, kKnife); }, {1097}},
        {"tag over two tagged runs", [](SVTagManager& m) { m.AddTag(kKnife, {3, 7}, false); },
         {1095, 1093, 1093, 1095, 1093, 1093, 1099, 1099}},
        {"tag a number with links", [](SVTagManager& m) { m.AddTag(0, kGun, true); }, {1095, 1093, 1093}},
        {"write a number", [](SVTagManager& m) { m.ApplyTagNumber({7, {10, 14}, nullptr}); }, {1099}},
        {"delete unused definition", [](SVTagManager& m) { m.DeleteTagDefinition(kKnife); }, {1092, 1097}},
        {"delete used definition", [](SVTagManager& m) { m.DeleteTagDefinition(kAnna); }, {1092, 1094, 1096, 1099}},
        {"delete category", [](SVTagManager& m) { m.DeleteTagCategory(kProps); },
         {1080, 1092, 1094, 1096, 1092, 1099}},
        {"merge definitions", [](SVTagManager& m) { m.MergeTagDefinitions(kGun, kKnife); }, {1093, 1094, 1092}},
        {"remove tag from range", [](SVTagManager& m) { m.RemoveTagFromRange({0, 5}, kGun); },
         {1094, 1096, 1099, 1092}},
        {"remove tag from part of a run", [](SVTagManager& m) { m.RemoveTagFromRange({0, 2}, kGun); }, {1099}},
        {"remove tag from scene", [](SVTagManager& m) { m.RemoveTagFromScene(0, kAnna); }, {1094, 1096, 1099, 1092}},
        {"clear", [](SVTagManager& m) { m.Clear(); },
         {1094, 1096, 1094, 1096, 1099, 1099, 1092, 1092, 1092, 1080, 1080}},
        {"unknown definition", [](SVTagManager& m) { m.AddTag(kUnknown, {0, 9}, false); m.AddTag(0, kUnknown, false); },
         {}},
        {"refused names", [](SVTagManager& m) { m.AddTagCategory(" props\t", SVUUID::Generate(), Red(), 0);
                                                m.AddTagDefinition("gun", SVUUID::Generate(), kProps, 0); },
         {}},
    };
    // Sharing one model would let the numbers and definitions left by one case change the codes
    // and snapshots of the next.
    for (const Case& c : cases) {
        // A fresh model for each case, as the fixture builds it.
        SVGalleyText caseText;
        wrappertest::Insert(caseText, u"aaaa bbbb cccc dddd");
        styleslots::SetSlot(caseText, 5, 9, styleslots::kRevisionSet, 2);
        RecordingUndoable caseUndoable;
        SVTagManager m(&caseText, &caseUndoable);
        FakeTagScript caseScript(m, caseText);
        // Scene 0 is exactly the run tagged ANNA, so removing ANNA from it empties number 2 and
        // leaves the definition unused.
        caseScript.scenes = {{5, 9}};
        m.SetScript(&caseScript);
        m.AddTagCategory("Props", kProps, Red(), 0);
        m.AddTagCategory("Cast", kCast, Red(), 0);
        m.AddTagDefinition("GUN", kGun, kProps, 0);
        m.AddTagDefinition("KNIFE", kKnife, kProps, 0);
        m.AddTagDefinition("ANNA", kAnna, kCast, 0);
        m.AddDefinitionLink(kGun, kKnife);
        m.AddTag(kGun, {0, 5}, false);
        m.AddTag(kAnna, {5, 9}, false);

        // Taken after the setup. Revert has to land exactly here, so the log it gets must hold the
        // records of the operation alone and not those of the setup.
        const std::string before = Snapshot(m, &caseText);
        EXPECT_EQ(caseUndoable.Record([&] { c.operation(m); }), c.codes) << c.what;
        // Catches an operation that records changes but makes none. For an empty code list the
        // comparison after Revert does the reverse and catches a change that was not recorded.
        if (!c.codes.empty()) {
            EXPECT_NE(Snapshot(m, &caseText), before) << c.what;
        }
        Revert(m, caseUndoable.log);
        EXPECT_EQ(Snapshot(m, &caseText), before) << c.what;
    }
}

// Each run that the range touches gets a new instance instead of a change to its old one, because
// text outside the range may share the old number. The expectations build on each other as the
// numbers climb from 3 to 7.
TEST_F(SVTagManagerTest, TaggingGivesEveryRunAFreshNumber)
{
    // Over an untagged run and a run of another format: a number each, the result the last.
    EXPECT_EQ(manager.AddTag(kKnife, {9, 19}, false), 3) << "one run [9, 19): the next number";
    EXPECT_EQ(Runs(), "[0,5)=1 [5,9)=2 [9,19)=3 ");
    // This writes 0 straight to the text and leaves instance 3 in the manager, so the next two
    // numbers are 4 and 5, not 3 and 4.
    manager.ApplyTagNumber({0, {9, 19}, nullptr});
    EXPECT_EQ(manager.AddTag(kKnife, {3, 7}, false), 5);
    // The runs [0, 5) and [5, 9) are each cut in two: the parts inside [3, 7) get 4 and 5, while
    // [0, 3) and [7, 9) keep 1 and 2.
    EXPECT_EQ(Runs(), "[0,3)=1 [3,5)=4 [5,7)=5 [7,9)=2 [9,19)=0 ");
    // The old instances stay; the new ones list the earlier definitions, then the new one.
    EXPECT_EQ(manager.GetTagInstanceDefinitions(1), (std::vector<SVUUID>{kGun}));
    EXPECT_EQ(manager.GetTagInstanceDefinitions(4), (std::vector<SVUUID>{kGun, kKnife}));
    EXPECT_EQ(manager.GetTagInstanceDefinitions(5), (std::vector<SVUUID>{kAnna, kKnife}));

    // A run whose number has no instance is tagged like an untagged one.
    manager.ApplyTagNumber({40, {10, 14}, nullptr});
    // A 40 that stands only in the text does not raise the highest number, since no instance has
    // it. The new instance is therefore 6 and not 41.
    EXPECT_EQ(manager.AddTag(kAnna, {10, 14}, false), 6);
    EXPECT_EQ(manager.GetTagInstanceDefinitions(6), (std::vector<SVUUID>{kAnna}));

    // Links first, depth first, each once: ANNA -> GUN -> KNIFE -> ANNA (a cycle).
    manager.AddDefinitionLink(kAnna, kGun);
    manager.AddDefinitionLink(kKnife, kAnna);
    // The walk lists GUN and then KNIFE as it meets them and puts ANNA, the definition asked for,
    // last. KNIFE leads back to ANNA, so ANNA must count as visited from the start or the walk
    // would list it twice or not end.
    EXPECT_EQ(manager.AddTag(kAnna, {15, 19}, true), 7);
    EXPECT_EQ(manager.GetTagInstanceDefinitions(7), (std::vector<SVUUID>{kGun, kKnife, kAnna}));
    // Nothing to tag, and definitions the manager does not have.
    EXPECT_EQ(manager.AddTag(kGun, {4, 4}, false), 0);
    EXPECT_EQ(manager.AddTag(kUnknown, {0, 4}, false), 0);
    EXPECT_FALSE(manager.AddTag(3, kUnknown, false));
    // The seven are numbers 1 to 7: the refused calls above made no instance, and neither did
    // writing 40 to the text.
    EXPECT_EQ(manager.GetTagInstanceCount(), 7);

    // The category shown for a number is the one with the lowest sort number.
    EXPECT_EQ(manager.GetTagNumberCategory(5)->GetIdentifier(), kProps);
    // Number 5 lists ANNA before KNIFE, yet Props with sort number 1 wins over Cast with 2.
    // Exchanging the sort numbers turns the answer round without a change to the instance.
    manager.SwapCategorySortOrder(kProps, kCast);
    EXPECT_EQ(manager.GetTagNumberCategory(5)->GetIdentifier(), kCast);
    EXPECT_EQ(manager.GetTagNumberStyle(99), nullptr);
    EXPECT_EQ(manager.FindTagDefinition(kGun)->GetLinksText(manager), "KNIFE");
    manager.AddDefinitionLink(kGun, kAnna);
    manager.CreateTagDefinition("ROPE", kProps);
    manager.AddDefinitionLink(kGun, manager.FindTagDefinitionByText(kProps, "rope", true)->GetIdentifier());
    // Links into one category share a line with bullets between them, and each category has its
    // own line. ROPE's identifier is generated, so either order within the Props line is accepted.
    // Props comes first although Cast now has the lower sort number.
    const std::string links = manager.FindTagDefinition(kGun)->GetLinksText(manager);
    EXPECT_TRUE(links == "KNIFE \u2022 ROPE\nANNA" || links == "ROPE \u2022 KNIFE\nANNA") << links;
}

TEST_F(SVTagManagerTest, LocatedDefinitionsJoinNeighbouringRunsThatCarryThem)
{
    manager.AddTag(kGun, {5, 9}, false); // "bbbb": ANNA and GUN (number 3)
    // The range only picks the run, here number 3 with ANNA and GUN. GUN also stands on the run
    // before it under number 1, so its stretch grows to [0, 9) across two different numbers, while
    // ANNA's stays [5, 9).
    const SVTagManager::LocatedDefinitions located = manager.LocateDefinitionsInRange({6, 7});
    const SVTagManager::LocatedDefinitions expected = {{{0, 9}, kGun}, {{5, 9}, kAnna}};
    EXPECT_EQ(located.size(), expected.size());
    // Equal sizes and a lookup of each entry compare the two without regard to order, and a
    // failure names the stretch that is missing.
    for (const auto& entry : expected)
        EXPECT_EQ(located.count(entry), 1U) << entry.first.start << "," << entry.first.end;
    EXPECT_TRUE(manager.LocateDefinitionsInRange({12, 14}).empty());
    manager.SetScript(nullptr);
    EXPECT_TRUE(manager.LocateDefinitionsInRange({6, 7}).empty()) << "nothing without a script";
}

TEST_F(SVTagManagerTest, WithoutAScriptNothingIsClearedFromTheText)
{
    manager.SetScript(nullptr);
    // Without a script the call leaves the instance alone as well as the text, so number 1 still
    // lists GUN.
    manager.RemoveTagFromRange({0, 5}, kGun);
    EXPECT_EQ(manager.GetTagInstanceDefinitions(1), (std::vector<SVUUID>{kGun}));
    // Deleting still works on the model: number 1 loses its only definition and goes, while the
    // text carries on with a 1 that names no instance.
    manager.DeleteTagDefinition(kGun);
    EXPECT_EQ(manager.GetTagInstanceCount(), 1) << "the instance goes";
    EXPECT_EQ(Runs(), "[0,5)=1 [5,9)=2 [9,19)=0 ") << "the text keeps its numbers without a script";
    manager.RemoveUnusedTagInstances();
    EXPECT_EQ(manager.GetTagInstanceCount(), 1);
}

TEST_F(SVTagManagerTest, DeletingByTheRecordsOwnIdentifierReadsNothingFreed)
{
    // Callers pass the identifier of the record they hold; it is erased before the instances and
    // links are cleared (the sanitizers catch a dangling read).
    manager.DeleteTagDefinition(manager.FindTagDefinition(kGun)->GetIdentifier());
    EXPECT_EQ(manager.FindTagDefinition(kGun), nullptr);
    EXPECT_TRUE(manager.GetTagInstanceDefinitions(1).empty());
    EXPECT_EQ(manager.FindTagDefinition(kKnife)->GetLinks().count(kGun), 0U);
    // The same for a category, whose definitions go with it. GUN is gone by now, so KNIFE is the
    // one that Props takes along.
    EXPECT_TRUE(manager.DeleteTagCategory(manager.FindTagCategory(kProps)->GetIdentifier()));
    EXPECT_EQ(manager.FindTagCategory(kProps), nullptr);
    EXPECT_EQ(manager.FindTagDefinition(kKnife), nullptr);
}

TEST_F(SVTagManagerTest, CategoryAndDefinitionNamesAreTrimmedAndUniqueIgnoringCase)
{
    // Trimming comes before the comparison: " props " becomes "props", which equals "Props"
    // ignoring case. The name " \t" trims to nothing, and an empty name is refused too.
    EXPECT_FALSE(manager.AddTagCategory(" props ", SVUUID::Generate(), Red(), 0));
    EXPECT_FALSE(manager.AddTagCategory(" \t", SVUUID::Generate(), Red(), 0));
    // An existing identifier renames and restyles, keeping the sort number.
    EXPECT_TRUE(manager.AddTagCategory(" Requisites\r", kProps, SVFontDesc(), 9));
    EXPECT_EQ(manager.FindTagCategory(kProps)->GetName(), "Requisites");
    EXPECT_EQ(manager.FindTagCategory(kProps)->GetSortNumber(), 1);
    // An existing category can be renamed, but not to a name that another category holds.
    EXPECT_FALSE(manager.AddTagCategory("cast", kProps, SVFontDesc(), 0));

    // A category from outside with a clashing name gets a suffix.
    SVTagCategory incoming("Cast", SVUUID::Generate(), Red(), 0);
    EXPECT_TRUE(manager.AddTagCategoryWithUniqueName(incoming));
    EXPECT_EQ(manager.FindTagCategory(incoming.GetIdentifier())->GetName(), "Cast_1");
    // "CAST_1" would equal "Cast_1" ignoring case, so the suffix moves on to 2.
    SVTagCategory another("CAST", SVUUID::Generate(), Red(), 0);
    EXPECT_TRUE(manager.AddTagCategoryWithUniqueName(another));
    EXPECT_EQ(manager.FindTagCategory(another.GetIdentifier())->GetName(), "CAST_2");
    // "Cast" still clashes with the fixture's category, but "Cast_1" is held by this very
    // identifier, so the name is kept and no new suffix is tried.
    EXPECT_TRUE(manager.AddTagCategoryWithUniqueName(incoming)) << "its own name is no clash";
    EXPECT_EQ(manager.FindTagCategory(incoming.GetIdentifier())->GetName(), "Cast_1");

    EXPECT_TRUE(manager.AddTagDefinition("\t rope ", SVUUID::Repeated('4'), kProps, 0));
    EXPECT_EQ(manager.FindTagDefinition(SVUUID::Repeated('4'))->GetText(), "rope");
    EXPECT_FALSE(manager.AddTagDefinition("ROPE", SVUUID::Generate(), kProps, 0));
    // Definition texts are unique within their category only: "ROPE" is refused in Props, which
    // has "rope", and accepted in Cast.
    EXPECT_TRUE(manager.AddTagDefinition("ROPE", SVUUID::Generate(), kCast, 0));
    // Neither the definition nor its category may have the nil identifier.
    EXPECT_FALSE(manager.AddTagDefinition("Saw", SVUUID::Nil(), kProps, 0));
    EXPECT_FALSE(manager.AddTagDefinition("Saw", SVUUID::Generate(), SVUUID::Nil(), 0));
    // An update follows the same rule as an addition: GUN cannot take the text of KNIFE in the
    // same category, whatever the case.
    EXPECT_FALSE(manager.UpdateTagDefinition("knife", kGun, kProps, {}));
    EXPECT_TRUE(manager.IsCategoryInUse(kCast));
    EXPECT_FALSE(manager.IsCategoryInUse(incoming.GetIdentifier()));
}

TEST_F(SVTagManagerTest, SortNumbersFromFilesAreClampedAndAllocatedAfterTheHighest)
{
    // The cases run in order on one manager, so each depends on the highest number so far. A
    // request that cannot be used is not moved to the nearest bound but gets the highest plus one:
    // with 11 as the highest, 2147483647 gives 12, and -5 then gives 13. Taken as it stands, the
    // largest 32-bit value would leave no next number without overflow. A lower number such as 4
    // is taken as given.
    struct Case {
        std::int32_t requested;
        std::int32_t expected;
    };
    // Props and Cast took 1 and 2.
    const Case cases[] = {
        {0, 3}, {10, 10}, {0, 11}, {2147483647, 12}, {-5, 13}, {1 << 30, 1 << 30}, {0, (1 << 30) + 1}, {4, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        const SVUUID id = SVUUID::Generate();
        // The running count keeps the names apart, since a repeated name would be refused.
        ASSERT_TRUE(manager.AddTagCategory("C" + std::to_string(++n), id, Red(), c.requested));
        EXPECT_EQ(manager.FindTagCategory(id)->GetSortNumber(), c.expected) << c.requested;
    }
    // Definitions count on their own.
    const SVUUID rope = SVUUID::Generate();
    // GUN, KNIFE and ANNA took 1 to 3 across both categories, and -1 asks for the next number just
    // as 0 does.
    ASSERT_TRUE(manager.AddTagDefinition("ROPE", rope, kProps, -1));
    EXPECT_EQ(manager.FindTagDefinition(rope)->GetSortNumber(), 4);
}

// Below the limit the next number is the highest plus one. Once the limit is in use, the gaps are
// filled from the lowest up, and a gap counts as free only if neither an instance nor the text has
// the number.
TEST_F(SVTagManagerTest, AtTheLimitFreedNumbersAreReusedAndThenTaggingIsRefused)
{
    // Captures the alerts, so that refusals can be counted.
    SVScopedDialogFactory<> dialogs;
    // Every number in use but 100, 200 and 300; the text carries 100 without an instance.
    for (int number = 3; number <= SVTagManager::kHighestTagNumber; ++number) {
        if (number != 100 && number != 200 && number != 300) {
            // Tagging a number that has no instance yet creates it and leaves the text alone.
            ASSERT_TRUE(manager.AddTag(static_cast<std::uint16_t>(number), kGun, false));
        }
    }
    // If 100 were handed out after this, [15, 19) would at once carry whatever the new instance
    // lists.
    manager.ApplyTagNumber({100, {15, 19}, nullptr});
    EXPECT_EQ(manager.GetHighestTagNumber(), SVTagManager::kHighestTagNumber);
    // Asking for the next number reserves nothing: the tag below still gets 200.
    EXPECT_EQ(manager.NextTagNumber(), 200);

    EXPECT_EQ(manager.AddTag(kKnife, {10, 12}, false), 200);
    EXPECT_EQ(manager.NextTagNumber(), 300);
    // Two runs need two numbers, and one is left: nothing is tagged.
    const std::string before = Snapshot(manager, &text);
    // The supply has to be checked for the whole range before the first run is tagged, or [3, 5)
    // would take 300 and [5, 7) would get nothing.
    EXPECT_EQ(manager.AddTag(kKnife, {3, 7}, false), 0);
    EXPECT_EQ(Snapshot(manager, &text), before);
    ASSERT_EQ(dialogs->alerts.size(), 1U);
    EXPECT_EQ(dialogs->alerts[0].message, "There are no tag numbers left in this script.");

    // Number 0 asks for a fresh number and here takes the last one, 300.
    EXPECT_TRUE(manager.AddTag(0, kAnna, false));
    EXPECT_EQ(manager.GetTagInstanceDefinitions(300), (std::vector<SVUUID>{kAnna}));
    // A result of 0 means that no number is left, which cannot be mistaken for a tag because 0
    // marks untagged text.
    EXPECT_EQ(manager.NextTagNumber(), 0);
    EXPECT_EQ(manager.AddTag(kKnife, {12, 14}, false), 0);
    EXPECT_FALSE(manager.AddTag(0, kKnife, false));
    EXPECT_EQ(manager.CopyTagInstance(1), 0);
    // One alert came from the range above and one from each of the three calls refused since.
    // NextTagNumber raises none by itself.
    EXPECT_EQ(dialogs->alerts.size(), 4U);
    EXPECT_EQ(Snapshot(manager, &text).find("instance 0"), std::string::npos) << "no number wrapped to 0";
}

TEST_F(SVTagManagerTest, AnInstanceMadeWithItsOwnNumberIsNeverHandedOutAgain)
{
    ASSERT_TRUE(manager.AddTagInstance(40));
    ASSERT_TRUE(manager.AddDefinitionToTagNumber(40, kKnife));
    // An instance made with a chosen number must raise the highest number too. Were it still 2,
    // counting on would in time reach 40 and put a new definition on KNIFE's instance. The numbers
    // 3 to 39 are passed over instead.
    EXPECT_EQ(manager.GetHighestTagNumber(), 40);
    EXPECT_EQ(manager.AddTag(kGun, {10, 14}, false), 41);
    EXPECT_EQ(manager.GetTagInstanceDefinitions(40), (std::vector<SVUUID>{kKnife})) << "not merged with GUN";
}

TEST_F(SVTagManagerTest, BuiltInCategoriesFillAManagerWithoutCategories)
{
    SVGalleyText other;
    // Filling in the built-in categories needs neither a script nor an undo recorder.
    SVTagManager fresh(&other, nullptr);
    fresh.FinishLoading();
    ASSERT_EQ(fresh.GetTagCategoryCount(), 29);
    int expectedSort = 0;
    for (const SVBuiltInTagCategory& record : GetBuiltInTagCategories()) {
        const SVTagCategory* category = fresh.FindTagCategory(SVUUID(record.identifier));
        ASSERT_NE(category, nullptr) << record.name;
        EXPECT_EQ(category->GetName(), record.name);
        // The sort numbers follow the order of the table and start at 1.
        EXPECT_EQ(category->GetSortNumber(), ++expectedSort);
        EXPECT_EQ(category->GetDisplayStyle()->GetValidStyles(), 1U);
        EXPECT_EQ(category->GetDisplayStyle()->GetTextColor(), record.textColor);
    }
    EXPECT_EQ(fresh.FindTagCategory(SVUUID("01fc9642-84ff-4366-b37c-a3068dee57e8"))->GetDisplayStyle()->GetTextColor(),
              SVColor(0, 0x3600, 0xB700));

    // A manager with any category gets none; the cast category is found ignoring case, or made
    // under a new identifier.
    manager.FinishLoading();
    EXPECT_EQ(manager.GetTagCategoryCount(), 2);
    // The fixture's "Cast" is not taken for "Cast Members", and with false the call only looks, so
    // it returns null.
    EXPECT_EQ(manager.GetCastMembersCategory(false), nullptr);
    const SVTagCategory* made = manager.GetCastMembersCategory(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Cast Members");
    EXPECT_NE(made->GetIdentifier(), SVUUID("01fc9642-84ff-4366-b37c-a3068dee57e8"));
    EXPECT_EQ(made->GetDisplayStyle()->GetTextColor(), SVColor(0, 0x3600, 0xB700));
    // The new category comes after Props and Cast as any other would, whatever its place among the
    // built-in ones.
    EXPECT_EQ(made->GetSortNumber(), 3);
    manager.UpdateTagCategory(made->GetIdentifier(), "cast members", *made->GetDisplayStyle(), -1);
    // The same pointer shows that the rename changed the record in place and that the lower-case
    // name is still recognised.
    EXPECT_EQ(manager.GetCastMembersCategory(true), made);
    EXPECT_EQ(manager.GetTagCategoryCount(), 3);
}

TEST_F(SVTagManagerTest, NumbersLandInTheTextThatHoldsTheRunAndUndoThere)
{
    // A second text, as a dual-dialogue column is one: its runs and their records name it.
    SVGalleyText column;
    wrappertest::Insert(column, u"gun play");
    const std::string scriptRuns = Runs();
    // The column draws on the same count as the script text, whose numbers are 1 and 2, so one
    // number cannot mean different instances in the two texts.
    const std::vector<int> codes =
        undoable.Record([&] { EXPECT_EQ(manager.AddTagInText(&column, kGun, {0, 3}, false), 3); });
    EXPECT_EQ(codes, (std::vector<int>{1095, 1093, 1099}));
    // Undo depends on this pointer: without it, Revert would write the old number over [0, 3) of
    // the script text.
    EXPECT_EQ(undoable.log.back().written.text, &column);
    EXPECT_EQ(DescribeRuns(column), "[0,3)=3 [3,8)=0 ");
    EXPECT_EQ(Runs(), scriptRuns);
    EXPECT_EQ(manager.GetTargetText(), &text) << "the target text is the script text again";
    Revert(manager, undoable.log);
    EXPECT_EQ(DescribeRuns(column), "[0,8)=0 ");
    EXPECT_EQ(Runs(), scriptRuns);
}

// Older tagger data: one category of its own, and a number the text no longer carries.
class ImportedTaggerData : public SVTaggerImportData {
public:
    // The manager takes ownership of this object, so the count lives with the test, where it can
    // be read after loading.
    explicit ImportedTaggerData(int* applied) : mApplied(applied) {}
    void Apply(SVTagManager& manager) override
    {
        ++*mApplied;
        manager.AddTagCategory("Imported", SVUUID::Repeated('c'), Red(), 0);
        manager.AddTag(50, kAnna, false);
    }

private:
    int* mApplied;
};

TEST_F(SVTagManagerTest, LoadingAppliesOlderTaggerDataOnce)
{
    SVGalleyText other;
    SVTagManager loaded(&other, nullptr);
    FakeTagScript otherScript(loaded, other);
    loaded.SetScript(&otherScript);
    loaded.AddTagDefinition("ANNA", kAnna, kCast, 0);
    int applied = 0;
    loaded.SetTaggerImportData(std::make_unique<ImportedTaggerData>(&applied));
    // The results below fix the order inside FinishLoading. The import comes before the check for
    // categories, or the built-in ones would be added, and the sweep of unused instances comes
    // after it, or number 50 would stay.
    loaded.FinishLoading();
    loaded.FinishLoading();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(loaded.GetTagCategoryCount(), 1) << "a category arrived, so no built-in ones";
    EXPECT_EQ(loaded.GetTagInstanceCount(), 0) << "instances the text does not carry go";
}

TEST_F(SVTagManagerTest, TagModePostsOnceAndTheScopedToggleIsSilent)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, sv::tags::kTagModeChanged, nullptr);
    ScopedNavigator navigator;

    SetTaggingEnabled(false);
    // The call above may post or not, depending on the mode that was set before, so the count
    // starts here.
    log.clear();
    SetTagMode(true);
    EXPECT_FALSE(IsTagModeOn());
    EXPECT_TRUE(log.empty());
    SetTaggingEnabled(true);
    SetTagMode(true);
    EXPECT_TRUE(IsTagModeOn());
    EXPECT_EQ(log.size(), 2U);

    {
        // The toggle switches tag mode off when built and restores it when destroyed, so the
        // braces decide how long it lasts.
        SVTagModeStackToggle off;
        EXPECT_FALSE(IsTagModeOn());
        manager.AddTag(kKnife, {10, 12}, false);
    }
    EXPECT_TRUE(IsTagModeOn());
    EXPECT_EQ(log.size(), 2U) << "the scope switches silently";
    EXPECT_TRUE(navigator.calls.empty()) << "instances made inside the scope do not open the table";
    manager.AddTag(kKnife, {12, 14}, false);
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"show NavDynScenes shown active"}))
        << "the first new instance after tag mode went on opens the table";
    manager.AddTag(kKnife, {13, 14}, false);
    EXPECT_EQ(navigator.calls.size(), 1U);
    {
        SVTagModeStackToggle off;
    }
    manager.AddTag(kKnife, {14, 16}, false);
    EXPECT_EQ(navigator.calls.size(), 1U) << "the scope does not re-arm the navigator";

    // Disabling tagging while tag mode is on switches it off with one notification.
    log.clear();
    SetTaggingEnabled(false);
    EXPECT_FALSE(IsTagModeOn());
    EXPECT_EQ(log.size(), 1U);
    SetTaggingEnabled(true);
    // The first toggle switches the mode on and the second off again, so the test ends with tag
    // mode off.
    ToggleTagMode();
    ToggleTagMode();
    EXPECT_FALSE(IsTagModeOn());
    // The notification centre is a singleton and outlives this local observer, which therefore has
    // to be removed before the test returns.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

TEST_F(SVTagManagerTest, DeletingAndRemovingClearTheTextThroughTheScript)
{
    ScopedNavigator navigator;
    // Removing a tag from a range leaves the text outside the range that shares the number as it
    // is; a number used only inside the range loses the definition itself; a definition left
    // unused goes.
    manager.AddDefinitionLink(kAnna, kGun);
    manager.AddTag(kGun, {10, 14}, false); // number 3
    manager.RemoveTagFromRange({0, 2}, kGun);
    EXPECT_EQ(Runs(), "[0,2)=0 [2,5)=1 [5,9)=2 [9,10)=0 [10,14)=3 [14,19)=0 ");
    EXPECT_EQ(manager.GetTagInstanceDefinitions(1), (std::vector<SVUUID>{kGun}));
    manager.RemoveTagFromRange({2, 5}, kGun);
    EXPECT_EQ(Runs(), "[0,5)=0 [5,9)=2 [9,10)=0 [10,14)=3 [14,19)=0 ");
    EXPECT_NE(manager.FindTagDefinition(kGun), nullptr) << "number 3 still lists it";
    manager.RemoveTagFromRange({10, 14}, kGun);
    EXPECT_EQ(manager.FindTagDefinition(kGun), nullptr);
    EXPECT_TRUE(manager.FindTagDefinition(kAnna)->GetLinks().empty()) << "links to it go too";
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"redraw", "redraw", "redraw"}));

    // A category with two definitions in use clears the text once.
    manager.AddTag(kKnife, {0, 5}, false);
    manager.AddTag(kKnife, {15, 19}, false);
    navigator.calls.clear();
    EXPECT_TRUE(manager.DeleteTagCategory(kProps));
    EXPECT_EQ(navigator.calls.size(), 1U);
    EXPECT_EQ(manager.GetTagDefinitionCount(), 1);
    EXPECT_EQ(Runs(), "[0,5)=0 [5,9)=2 [9,19)=0 ");
    EXPECT_FALSE(manager.DeleteTagCategory(kProps));

    // Instances whose numbers the text no longer carries go.
    manager.AddTag(0, kAnna, false);
    EXPECT_EQ(manager.GetTagInstanceCount(), 2);
    manager.RemoveUnusedTagInstances();
    EXPECT_EQ(manager.GetTagInstanceCount(), 1);
}

TEST_F(SVTagManagerTest, RemovingATagFromOneSceneLeavesTheOtherScenesThatShareTheNumberTagged)
{
    // Number 1 lists GUN and KNIFE and tags text in both scenes.
    script.scenes = {{0, 9}, {9, 19}};
    ASSERT_TRUE(manager.AddDefinitionToTagNumber(1, kKnife));
    // Number 1 now stands on [0, 5) in the first scene and on [10, 14) in the second, so its
    // instance cannot be changed for one scene without changing the other.
    manager.ApplyTagNumber({1, {10, 14}, nullptr});
    // Scenes count from 0, so this is [9, 19).
    manager.RemoveTagFromScene(1, kGun);
    EXPECT_EQ(Runs(), "[0,5)=1 [5,9)=2 [9,10)=0 [10,14)=3 [14,19)=0 ");
    EXPECT_EQ(manager.GetTagInstanceDefinitions(1), (std::vector<SVUUID>{kGun, kKnife})) << "the first scene's";
    EXPECT_EQ(manager.GetTagInstanceDefinitions(3), (std::vector<SVUUID>{kKnife})) << "a copy without GUN";
    // The last definition of the shared number leaves the scene untagged, the other scene not.
    manager.ApplyTagNumber({2, {15, 19}, nullptr});
    // ANNA is the only definition of number 2, so a copy without it would be empty. The run goes
    // back to 0 and no new number is used.
    manager.RemoveTagFromScene(1, kAnna);
    EXPECT_EQ(Runs(), "[0,5)=1 [5,9)=2 [9,10)=0 [10,14)=3 [14,19)=0 ");
    EXPECT_EQ(manager.GetTagInstanceDefinitions(2), (std::vector<SVUUID>{kAnna}));
    EXPECT_NE(manager.FindTagDefinition(kAnna), nullptr);
}

} // namespace
