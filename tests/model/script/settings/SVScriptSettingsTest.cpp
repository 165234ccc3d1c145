#include "model/script/SVScript.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/strings/SVDocumentIgnoreWords.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVTextProcessor.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps the words in order of arrival, repeats included, so a test can check the count as well as
// the first and last word.
class RecordingIgnoreSink : public SVDocumentIgnoreWords {
public:
    void IgnoreWord(const std::string& word) override { words.push_back(word); }
    std::vector<std::string> words;
};

// An automatic CONT'D processor that counts how often it is asked to take its marks out.
class ClearCountingProcessor : public SVTextProcessor {
public:
    // The counter belongs to the test and is held by reference, so it has to outlive the script
    // that owns this processor.
    ClearCountingProcessor(SVTextInterface* text, int& clears) : SVTextProcessor(text, false), mClears(clears) {}
    void ProcessRange(const SVGenericRange<int>&, std::vector<SVGenericRange<int>>*) override {}
    void ClearAll() override { ++mClears; }

private:
    int& mClears;
};

class ScriptSettings : public GalleyEngineFixture {};

} // namespace

TEST_F(ScriptSettings, TableSettingsAreStoredByIdentityAndAnswerNeutrallyWhenAbsent)
{
    SVScript script;
    const SVUUID scenes = SVUUID::Generate();
    SVTableSettings record;
    record.mTableKey = "NavDynScenes";
    record.mColumns = {{"Scene", 40, ""}, {"Title", 120, ""}};
    // A new panel without sort column sorts by its first column and takes the identity.
    EXPECT_TRUE(script.SetTableSettings(scenes, record));
    // The lookup gives a pointer to the stored record, so edits below are made on a copy and take
    // effect only through SetTableSettings.
    const SVTableSettings* stored = script.FindTableSettings(scenes);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mSortColumn, "Scene");
    EXPECT_EQ(stored->mID, scenes);

    SVTableSettings same = *stored;
    // The result tells whether anything changed: storing an equal record answers false.
    EXPECT_FALSE(script.SetTableSettings(scenes, same));
    same.mAuxView = 2;
    EXPECT_TRUE(script.SetTableSettings(scenes, same));
    EXPECT_EQ(script.FindTableSettings(scenes)->mAuxView, 2);
    // One column width going from 120 to 121 must count as a change, so the comparison has to
    // reach into the columns.
    same.mColumns[1].mWidth = 121;
    EXPECT_TRUE(script.SetTableSettings(scenes, same));
    EXPECT_EQ(script.GetTableSettings(scenes, "ignored").mColumns[1].mWidth, 121);

    const SVUUID unknown = SVUUID::Generate();
    EXPECT_EQ(script.FindTableSettings(unknown), nullptr);
    // An unknown identity yields a record by value with a nil ID and the key passed in, while the
    // pointer lookup above yields null.
    const SVTableSettings fresh = script.GetTableSettings(unknown, "NavDynTags");
    EXPECT_EQ(fresh.mID, SVUUID::Nil());
    EXPECT_EQ(fresh.mTableKey, "NavDynTags");
    EXPECT_TRUE(fresh.mSortAscending);

    // Three successful stores under one identity and one query for an unknown one must leave a
    // single record: stores replace, and a query adds nothing.
    int visited = 0;
    script.VisitTableSettings([&visited](const SVTableSettings&) { ++visited; });
    script.VisitTableSettings({});
    EXPECT_EQ(visited, 1);

    EXPECT_TRUE(script.IsTableSortAscending("NavDynScenes"));
    script.SetTableSortAscending("NavDynScenes", false);
    EXPECT_FALSE(script.IsTableSortAscending("NavDynScenes"));
    // Settings asked for by key are separate from the records stored by identity: the record above
    // has this key, sort column "Scene" and two columns, yet the answers here are empty.
    EXPECT_EQ(script.GetTableSortColumn("NavDynScenes"), "");
    EXPECT_TRUE(script.GetTableColumns("NavDynScenes").empty());
}

TEST_F(ScriptSettings, TheCustomCastOrderIsSavedOnlyUnderTheCustomSortOption)
{
    SVScript script;
    // A recognizable earlier order makes it visible if the first save, made before the custom
    // option is set, overwrites it.
    script.SetCustomCastOrder({"OLD"});
    const SVCastList castList({"ZED", "ANN"}, true);
    script.SaveCustomCastOrder(castList);
    EXPECT_EQ(script.GetCustomCastOrder(), std::vector<std::string>{"OLD"});
    script.SetCastListSortOption(SVCastList::kCustomOrder);
    script.SaveCustomCastOrder(castList);
    // The saved order replaces the old one entirely and stays as given, with ZED before ANN.
    EXPECT_EQ(script.GetCustomCastOrder(), (std::vector<std::string>{"ZED", "ANN"}));
}

// Automatic CONT'Ds are taken out before their text changes or they are switched off; while they
// are on, the document's spell checking accepts their text, and the stored text keeps its case.
TEST_F(ScriptSettings, MoreContinuedChangesResetAutomaticContinuedsAndFeedTheSpellIgnoreSet)
{
    int clears = 0;
    // The maker is static and so shared by all scripts; it is kept here to be put back.
    const SVScript::ProcessorMaker kept = SVScript::GetProcessorMaker(SVScript::ProcessorKind::AutoContinueds);
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, [&clears](SVScript& owner) {
        return std::make_unique<ClearCountingProcessor>(owner.GetText(), clears);
    });
    SVScript script;
    // The script must have made its processor during construction, since the counting maker is
    // gone from here on. Restoring it before the first assertion means a failing check cannot
    // leave it installed for other tests.
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, kept);
    auto sink = std::make_shared<RecordingIgnoreSink>();
    script.SetSpellIgnoreWords(sink);

    SVMoreContinued settings = *script.GetMoreContinued();
    settings.SetAutomaticCharacterContinueds(false);
    script.SetMoreContinued(settings);
    // Switching off may itself clear marks, depending on the initial settings, so counting starts
    // only now.
    clears = 0;
    settings.SetAutomaticCharacterContinueds(true);
    settings.SetDialogueTopText("(CONT'D)");
    script.SetMoreContinued(settings);
    // Automatic marks were off until this change, so there are none to take out even though the
    // text is set as well.
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(script.GetMoreContinued()->GetDialogueTopText(), "(CONT'D)");
    // The count covers everything received since the sink was set. The last word is the lower-case
    // form, while the settings above still return the text in capitals.
    ASSERT_EQ(sink->words.size(), 4u);
    EXPECT_EQ(sink->words.front(), "(CONT'D)");
    EXPECT_EQ(sink->words.back(), "(cont'd)");

    struct Step {
        const char* change;
        bool automatic;
        const char* continuedText;
        const char* moreText;
        int clears;
    };
    // Each row is applied on top of the one before. Row two changes the CONT'D text while marks
    // are on and clears once; row three goes from on to off and clears once; row four changes both
    // texts but was off already, so it clears nothing.
    const std::vector<Step> steps = {
        {"only the MORE text", true, "(CONT'D)", "(MORE!)", 0},
        {"the CONT'D text", true, "(CONTINUED)", "(MORE!)", 1},
        {"switched off", false, "(CONTINUED)", "(MORE!)", 1},
        {"changed while off", false, "(CONT)", "(MORE)", 0},
    };
    for (const Step& step : steps) {
        clears = 0;
        settings.SetAutomaticCharacterContinueds(step.automatic);
        settings.SetDialogueTopText(step.continuedText);
        settings.SetDialogueBottomText(step.moreText);
        script.SetMoreContinued(settings);
        EXPECT_EQ(clears, step.clears) << step.change;
        EXPECT_EQ(*script.GetMoreContinued(), settings) << step.change;
    }
}

TEST_F(ScriptSettings, NewElementsTakeAFreeNameAndStylesOfTheirOwn)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Go."}});
    SVScript& script = built.Script();
    SVElementList& list = script.GetElementList();
    // Taken as a copy, so the template stays usable while elements are added to the list.
    const SVElement action = *list.FindElement(SVElement::kAction);
    std::vector<std::string> posted;
    class ElementsObserver : public SVObserver {
    public:
        explicit ElementsObserver(std::vector<std::string>& seen) : mSeen(seen) {}
        void Notify(const SVNotification& notification) override { mSeen.push_back(notification.GetName()); }

    private:
        std::vector<std::string>& mSeen;
    } observer(posted);
    // Only this script's notifications of this name are asked for.
    SVNotificationCenter::GetInstance().AddObserver(&observer, "elements changed", &script);

    // The names in use before the addition, against which the chosen name is checked.
    std::set<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.insert(list.GetElement(i)->GetName());
    const SVElement* added = script.AddElement(action, "");
    ASSERT_NE(added, nullptr);
    // With an empty name the script picks one itself; finding "Action" at position 0 means the new
    // name begins with the template's.
    EXPECT_EQ(added->GetName().rfind("Action", 0), 0u);
    EXPECT_EQ(names.count(added->GetName()), 0u) << added->GetName();
    EXPECT_TRUE(added->GetPaginateAs().empty());
    const SVStyleSheetID id = added->GetParagraphSpec()->GetStyleSheetID();
    EXPECT_FALSE(id == action.GetParagraphSpec()->GetStyleSheetID());
    // Comparing whole IDs is not enough, as they could differ while sharing this part.
    EXPECT_NE(id.GetStyleID(), action.GetParagraphSpec()->GetStyleSheetID().GetStyleID());
    EXPECT_TRUE(built.Text().HasParagraphStyle(id));
    EXPECT_EQ(list.FindElement(id), added);
    // Checked before the second addition, so exactly one notification is expected.
    EXPECT_EQ(posted, std::vector<std::string>{"elements changed"});
    // A second one from the same template is named apart from the first.
    EXPECT_NE(script.AddElement(action, "")->GetName(), list.FindElement(id)->GetName());
    // The observer is a local object and must be taken out of the shared center before it goes out
    // of scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());

    // Back to the built-in set, each element under a style of its own defined in the text.
    script.ResetElementsToDefaults();
    // The two elements added above are gone again.
    EXPECT_EQ(list.GetCount(), 17);
    std::set<int> styles;
    for (int i = 0; i < list.GetCount(); ++i) {
        const SVStyleSheetID style = list.GetElement(i)->GetParagraphSpec()->GetStyleSheetID();
        EXPECT_TRUE(built.Text().HasParagraphStyle(style)) << list.GetElement(i)->GetName();
        styles.insert(style.GetParagraphStyleID());
    }
    // A set drops repeats, so 17 entries for 17 elements prove that no two share a style.
    EXPECT_EQ(styles.size(), 17u);
    EXPECT_EQ(built.Dump(), "A|Go.");
}
