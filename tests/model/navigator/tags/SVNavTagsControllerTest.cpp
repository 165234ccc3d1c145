/*
 * Runs the tags pane's controller on a small two-scene script: category and tag edits, deletion,
 * import, the heading and the tag-list menu. A controller subclass stands in for the pane's
 * controls and records what it is told, and a dialog factory answers alerts as the test has set
 * beforehand. The fixture builds the script, its tags and the display lists and selects the first
 * scene. The tests then pick rows, run edits and compare snapshots, tagged words, undo steps and
 * alerts. Alerts and undo steps pile up within a test, so several loops clear the alerts and undo
 * or count the steps for each case.
 */
#include "model/tags/display/TagDisplayTestSupport.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include "core/files/SVFileSpec.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/navigator/tags/SVNavTagsController.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagListMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tagtest::Line;

// The tests depend on this wording. "gun" occurs once in each scene, "knife" only in the first,
// and "Rain" with a capital only in the second; the later "rain" is not found by a case-sensitive
// search. In text order the tagged words are gun, knife, Rain, gun.
const std::vector<Line> kPaneScript{
    {"Scene Heading", "INT. HOUSE - DAY"},
    {"Action", "A gun and a knife lie on the table."},
    {"Scene Heading", "EXT. GARDEN - NIGHT"},
    {"Action", "Rain. A gun in the rain."},
};

// The pane's controls: the heading and the rows as the active script pane keeps them.
class TestTagsPane : public SVNavTagsController {
public:
    void SetHeadingEnabled(bool enabled) override { headingEnabled = enabled; }
    void SetHeadingText(const std::string& text) override { heading = text; }
    // There are no list controls to read rows from, so the rows the controller already holds are
    // handed back as the ones on show.
    SVNavTagCtlrSettings GetSettings() const override { return GetCurrentSettings(); }
    void ApplySettings(const SVNavTagCtlrSettings& settings) override { applied.push_back(settings); }
    void TagDataChanged() override { ++reloads; }
    // An empty path stands for a cancelled chooser and gives a default file spec. The run is
    // counted even then, so a count of zero proves that the chooser was not reached.
    SVFileSpec ChooseImportFile() override
    {
        ++chooserRuns;
        return chosen.empty() ? SVFileSpec() : SVFileSpec(chosen);
    }

    bool headingEnabled = true;
    // Starts with a word no scene of the script is called, so a heading that was not set cannot
    // pass for an empty one.
    std::string heading = "unset";
    // Kept in order of arrival: a test can clear the list and look at the first settings sent by
    // the next call.
    std::vector<SVNavTagCtlrSettings> applied;
    int reloads = 0;
    int chooserRuns = 0;
    std::string chosen;
};

// Records every alert; a sheet's enabled flags too. An asynchronous question waits for the test
// to answer it when asked to.
class PaneDialogs : public SVRecordingDialogFactory {
public:
    int RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent,
                      SheetCompletion completion) override
    {
        // The parameters come as second, first, third, but the flags are stored as first, second,
        // third. A sheet with only its first button off gives {false, true, true}.
        sheetEnabled = {firstEnabled, secondEnabled, thirdEnabled};
        return SVRecordingDialogFactory::RunSheetAlert(caption, message, informative, secondTitle, firstTitle,
                                                       thirdTitle, secondEnabled, firstEnabled, thirdEnabled, parent,
                                                       std::move(completion));
    }
    void RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                       const std::shared_ptr<SVDialogTypeImp>& type, SVWindow* parent, const std::string& first,
                       const std::string& second, AlertCompletion completion) override
    {
        // The qualified call runs SVDialogFactory's version without virtual dispatch, so it does
        // not come back into this override. The import tests then get their question answered at
        // once with the preset answer.
        if (!holdQuestions) {
            SVDialogFactory::RunAlertAsync(message, informative, kind, type, parent, first, second,
                                           std::move(completion));
            return;
        }
        // A held question is recorded too, but its completion is only stored, and the caller gets
        // control back with nothing decided. There is one slot, so a second held question replaces
        // the completion of the first.
        alerts.push_back({message, informative, kind, false, false, first, second, std::string(), std::string()});
        waiting = std::move(completion);
    }

    std::vector<bool> sheetEnabled;
    bool holdQuestions = false;
    AlertCompletion waiting;
};

// Members are destroyed in reverse order of declaration: the pane and the display manager go
// before the window they work on, and the window goes before the front-window scope, the dialogs
// and the preferences. Keep that order when adding a member.
class SVNavTagsControllerTest : public ::testing::Test {
protected:
    SVNavTagsControllerTest() : window(tagtest::ScriptContent(kPaneScript))
    {
        front.display->front = &window;
        SVTagManager& tags = Tags();
        // The IDs are gathered first, so that no category is removed while the loop still walks
        // the categories. Starting from none also fixes the indexes the tests use: Props is 0 and
        // Weapons is 1.
        std::vector<SVUUID> builtIn;
        for (const auto& [id, category] : tags.GetTagCategories())
            builtIn.push_back(id);
        for (const SVUUID& id : builtIn)
            tags.RemoveTagCategory(id);
        props = tags.CreateTagCategory("Props", SVFontDesc());
        weapons = tags.CreateTagCategory("Weapons", SVFontDesc());
        gun = tags.CreateTagDefinition("GUN", props);
        rain = tags.CreateTagDefinition("Rain", props);
        knife = tags.CreateTagDefinition("Knife", weapons);
        axe = tags.CreateTagDefinition("Axe", weapons);
        // Tagging goes straight to the tag manager and leaves the undo stack empty, which the
        // tests that expect zero steps count on. The second search starts at "Rain" and so finds
        // the gun of the second scene.
        Tag(gun, "gun", 0);
        Tag(gun, "gun", Find("Rain"));
        Tag(knife, "knife", 0);
        Tag(rain, "Rain", 0);
        // The scene list is built before the pane picks scene 0, and the pane refreshes last, when
        // the scene and the tags it is to show are in place.
        window.document.Script().BuildSceneList();
        manager = std::make_unique<tagtest::RecordingTagDisplayMgr>(window);
        pane = std::make_unique<TestTagsPane>();
        pane->SelectScene(0);
        pane->Refresh();
    }

    SVTagManager& Tags() const { return window.document.Tags(); }
    SVSPText& Text() const { return window.document.Text(); }
    SVUndoMgr& Undo() const { return window.document.Undo(); }
    std::string Snapshot() const { return window.document.Snapshot(); }
    std::vector<std::string> Words() const { return window.document.TaggedWords(); }
    // With nothing to undo the result is an empty string, so a comparison with a step name fails
    // cleanly instead of following a null pointer.
    std::string TopStep() const { return Undo().GetTopUndoObject() ? Undo().GetTopUndoObject()->GetName() : ""; }
    // A miss is reported with EXPECT, because the ASSERT macros of gtest return without a value
    // and cannot be used in a function that returns one.
    int Find(const std::string& what, int from = 0) const
    {
        const std::string all = Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0);
        const std::size_t at = all.find(what, static_cast<std::size_t>(from));
        EXPECT_NE(at, std::string::npos) << what;
        return static_cast<int>(at);
    }
    // The end of the range is one past the last character: "gun" found at 40 is tagged as 40 to
    // 43. If AddTag gives 0, the ASSERT leaves this helper only, and the caller goes on.
    void Tag(const SVUUID& definition, const std::string& word, int from)
    {
        const int at = Find(word, from);
        ASSERT_NE(Tags().AddTag(definition, {at, at + static_cast<int>(word.size())}, false), 0);
    }
    // The rows are stored in the window's script pane, and the refresh makes the controller take
    // them up. The settings hold the category row, the scene tag row and the script tag row, with
    // -1 for no selection. Category row 0 is "All", so the category with index 0 is on row 1.
    void Select(const SVNavTagCtlrSettings& settings)
    {
        window.pane->SetTagsPaneSettings(settings);
        pane->Refresh();
    }
    std::vector<std::string> CategoryNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < pane->GetCategoryCount(); ++i)
            names.push_back(pane->GetCategoryAt(i)->GetName());
        return names;
    }
    // The stream is a temporary that is destroyed at the end of its statement, so the file is
    // written and closed before the path is returned.
    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::string path = folder.File(name);
        std::ofstream(path) << content;
        return path;
    }

    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    SVScopedDialogFactory<PaneDialogs> dialogs;
    SVTempFolder folder;
    tagtest::ScopedFrontWindow front;
    tagtest::TagDisplayWindow window;
    std::unique_ptr<tagtest::RecordingTagDisplayMgr> manager;
    std::unique_ptr<TestTagsPane> pane;
    SVUUID props, weapons, gun, rain, knife, axe;
};

} // namespace

// A category name is checked before any step opens: a taken name (trimmed, any case) or a blank
// one is refused with the error text or the alert and leaves no step; a category may keep its
// own name; a new category comes last.
TEST_F(SVNavTagsControllerTest, CategoryNamesAreCheckedBeforeAStepOpens)
{
    // errorText chooses how a refusal is told: given a string, the edit fills it; given null, it
    // shows the alert. EditCategory is called without a string, so its refusal comes as an alert.
    // step is compared for accepted cases only.
    struct Case {
        const char* name;
        std::function<bool(std::string*)> edit;
        bool errorText;
        bool accepted;
        const char* step;
    };
    // The cases run in turn on one script, and nothing is undone between them. "  props\t" trims
    // to "props" and meets "Props" once case is ignored. Index 1 is Weapons, so naming it "PROPS"
    // collides, while index 0 may take "Props" again.
    const std::vector<Case> cases{
        {"taken, with error text", [&](std::string* e) { return pane->AddCategory("  props\t", SVFontDesc(), e); },
         true, false, ""},
        {"blank, alert", [&](std::string* e) { return pane->AddCategory(" \t\r", SVFontDesc(), e); }, false, false,
         ""},
        {"rename onto another", [&](std::string*) { return pane->EditCategory(1, "PROPS", SVFontDesc()); }, false,
         false, ""},
        {"own name", [&](std::string*) { return pane->EditCategory(0, "Props", SVFontDesc()); }, false, true,
         "Edit Tag Category"},
        {"new", [&](std::string* e) { return pane->AddCategory(" Vehicles ", SVFontDesc(), e); }, true, true,
         "Add Tag Category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->alerts.clear();
        // Counted anew for each case, because accepted edits leave their steps on the stack.
        const std::size_t steps = Undo().GetUndoCount();
        std::string error;
        EXPECT_EQ(c.edit(c.errorText ? &error : nullptr), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
            EXPECT_EQ(TopStep(), c.step);
            EXPECT_TRUE(dialogs->alerts.empty());
            continue;
        }
        EXPECT_EQ(Undo().GetUndoCount(), steps);
        if (c.errorText) {
            EXPECT_EQ(error, "Duplicate category");
            EXPECT_TRUE(dialogs->alerts.empty());
        } else {
            ASSERT_EQ(dialogs->alerts.size(), 1u);
            EXPECT_EQ(dialogs->alerts[0].message, "Duplicate category");
            EXPECT_EQ(dialogs->alerts[0].informative,
                      "A category with that name already exists.\nCreate a unique category name.");
        }
    }
    // " Vehicles " is stored without its spaces, and Weapons kept its name after the refused
    // rename.
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Weapons", "Vehicles"}));
}

// Deleting a category asks first, naming the tags that go with it; "Delete" takes the category
// with its tags out of the text in one step that undo takes back whole. "All" asks nothing.
TEST_F(SVNavTagsControllerTest, DeleteCategoryAsksWithItsTagsAndUndoes)
{
    Select({0, -1, -1});
    pane->DeleteCategory();
    EXPECT_TRUE(dialogs->alerts.empty());

    // This category is made directly in the tag manager, so the display lists are rebuilt by hand.
    // The rows are then "All", Props, Weapons and Empty, which puts it on row 3.
    const SVUUID empty = Tags().CreateTagCategory("Empty", SVFontDesc());
    ASSERT_FALSE(empty.is_nil());
    manager->Rebuild();
    struct Case {
        int row;
        const char* message;
        const char* informative;
    };
    // Weapons lists its tags by name, Axe before Knife, although Knife was created first. A
    // category without tags gets a plain question and no informative text.
    const std::vector<Case> cases{
        {2, "Deleting Weapons will also delete the following Tags:", "\n\nAxe,\r\nKnife\r\n"},
        {3, "Are you sure you want to delete the Category\nEmpty?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Select({c.row, -1, -1});
        const std::string before = Snapshot();
        dialogs->alerts.clear();
        dialogs->answer = kAlertResultCancel;
        pane->DeleteCategory();
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, c.message);
        EXPECT_EQ(dialogs->alerts[0].informative, c.informative);
        EXPECT_EQ(dialogs->alerts[0].firstTitle, "Delete");
        EXPECT_EQ(Snapshot(), before);

        dialogs->answer = kAlertResultOK;
        pane->DeleteCategory();
        EXPECT_EQ(TopStep(), "Delete Tag Category");
        EXPECT_NE(Snapshot(), before);
        // Undo brings the rows back as well, so row 3 is still Empty in the next round and row 2
        // is still Weapons after the loop.
        Undo().Undo();
        EXPECT_EQ(Snapshot(), before);
    }
    // The answer is still OK from the last round. This deletion is not undone: the word "knife"
    // loses its tag, while both guns and Rain keep theirs.
    Select({2, -1, -1});
    pane->DeleteCategory();
    EXPECT_EQ(Words(), (std::vector<std::string>{"gun=GUN;", "Rain=Rain;", "gun=GUN;"}));
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Empty"}));
}

// A tag edited to the text of another tag of its target category offers the merge: "Cancel"
// changes nothing and leaves no step; "Merge" moves the uses onto the other tag, and undo puts
// everything back. A plain edit is one "Edit Tag" step; a blank text is refused before a step.
TEST_F(SVNavTagsControllerTest, EditTagMergesAfterAskingAndUndoes)
{
    const std::string before = Snapshot();
    dialogs->answer = kAlertResultCancel;
    // " gun " matches GUN once it is trimmed and case is ignored, yet the question quotes the text
    // as typed, spaces included.
    EXPECT_FALSE(pane->EditTag(rain, " gun ", props, {}));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Duplicate tag:");
    EXPECT_EQ(dialogs->alerts[0].informative, "This tag already exists in the selected category.\nWould you like to "
                                              "merge \"Rain\" with \" gun \"?");
    EXPECT_EQ(dialogs->alerts[0].firstTitle, "Merge");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);

    dialogs->answer = kAlertResultOK;
    ASSERT_TRUE(pane->EditTag(rain, " gun ", props, {}));
    EXPECT_EQ(TopStep(), "Merge Tags");
    // The edited tag is the one that goes. Its word stays in the text as a use of the other tag,
    // so "Rain=Rain;" becomes "Rain=GUN;".
    EXPECT_EQ(Tags().FindTagDefinition(rain), nullptr);
    EXPECT_EQ(Words(), (std::vector<std::string>{"gun=GUN;", "knife=Knife;", "Rain=GUN;", "gun=GUN;"}));
    Undo().Undo();
    EXPECT_EQ(Snapshot(), before);

    // The undo above emptied the stack, so a count of zero here shows that the refused edit opened
    // no step.
    EXPECT_FALSE(pane->EditTag(knife, " \t", weapons, {}));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    ASSERT_TRUE(pane->EditTag(knife, "Dagger", props, {axe}));
    EXPECT_EQ(TopStep(), "Edit Tag");
    // One step changes text, category and links together, but the definition keeps its ID: it is
    // still found under knife, now called "Dagger" and placed in Props. The linked Axe belongs to
    // Weapons, so a link may cross categories.
    const SVTagDefinition* dagger = Tags().FindTagDefinition(knife);
    ASSERT_NE(dagger, nullptr);
    EXPECT_EQ(dagger->GetText(), "Dagger");
    EXPECT_EQ(dagger->GetCategory(), props);
    EXPECT_EQ(dagger->GetLinks().count(axe), 1u);
}

// Deleting a tag asks for the scope. "Scene Only" is offered for a tag the current scene uses and
// takes it out of that scene alone (the tag goes when nothing uses it any more); "Entire Script"
// deletes it everywhere; "Cancel" changes nothing.
TEST_F(SVNavTagsControllerTest, DeleteTagFromTheSceneOrTheScript)
{
    // In this mode the second list also holds tags that no scene uses, which is why Axe is on its
    // row 0 and GUN on row 1. The script rows in the cases rely on it.
    sv::tags::StoreTagListMode(SVTagDisplayMgr::kAllTags);
    struct Case {
        const char* name;
        SVNavTagCtlrSettings rows; // scene list: GUN, Knife, Rain; all tags: Axe, GUN, Knife, Rain
        bool fromSceneList;
        int answer;
        bool sceneOnlyOffered;
        std::vector<std::string> words;
        bool definitionKept;
    };
    // The first scene is current. "Scene Only" on the gun drops one use and leaves the one in the
    // second scene, so the definition stays; the knife has no other use, so its definition goes
    // too. Axe has no use at all: the first button is disabled, and even that answer must leave
    // everything as it was.
    const std::vector<Case> cases{
        {"cancel", {0, 0, -1}, true, kSheetThirdButton, true, {"gun=GUN;", "knife=Knife;", "Rain=Rain;", "gun=GUN;"},
         true},
        {"gun, scene only", {0, 0, -1}, true, kSheetFirstButton, true, {"knife=Knife;", "Rain=Rain;", "gun=GUN;"}, true},
        {"knife, scene only", {0, 1, -1}, true, kSheetFirstButton, true, {"gun=GUN;", "Rain=Rain;", "gun=GUN;"}, false},
        {"gun from the script list", {0, -1, 1}, false, kSheetSecondButton, true, {"knife=Knife;", "Rain=Rain;"},
         false},
        {"axe is in no scene", {0, -1, 0}, false, kSheetFirstButton, false,
         {"gun=GUN;", "knife=Knife;", "Rain=Rain;", "gun=GUN;"}, true},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.rows);
        // Read before the deletion, after which the same row may stand for another tag or for
        // none.
        const SVUUID chosen = c.fromSceneList ? pane->GetSelectedSceneTagId() : pane->GetSelectedScriptTagId();
        dialogs->alerts.clear();
        dialogs->sheetAnswer = c.answer;
        pane->DeleteTag(c.fromSceneList);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, "Delete Tag in the entire script or only in selected scene?");
        EXPECT_EQ(dialogs->alerts[0].firstTitle, "Scene Only");
        EXPECT_EQ(dialogs->alerts[0].secondTitle, "Entire Script");
        EXPECT_EQ(dialogs->alerts[0].thirdTitle, "Cancel");
        EXPECT_EQ(dialogs->sheetEnabled, (std::vector<bool>{c.sceneOnlyOffered, true, true}));
        EXPECT_EQ(Words(), c.words);
        EXPECT_EQ(Tags().FindTagDefinition(chosen) != nullptr, c.definitionKept);
        // Only cases that changed something have a step to take back. The undo matters for the
        // next case too, as its rows are counted in the full set of tags.
        if (Snapshot() != before) {
            EXPECT_EQ(TopStep(), "Delete Tag");
            Undo().Undo();
        }
        EXPECT_EQ(Snapshot(), before);
    }
}

// The import replaces the script's tags by the categories of the chosen file, in one step that
// undo takes back. A file that cannot be opened or that brings no categories changes nothing
// and says why; cancelling the question or the chooser changes nothing either.
TEST_F(SVNavTagsControllerTest, ImportTakesOnlyAFileWithCategories)
{
    // The text stops inside the open root element, so each file adds its own tag data, if it has
    // any, and the closing tag.
    const std::string head = R"(<?xml version="1.0" encoding="UTF-8"?><Scrivora DocumentType="Script" Template="No" Version="6">)"
                             R"(<Content><Paragraph Type="Action"><Text>x</Text></Paragraph></Content>)";
    const std::string crew = WriteFile(
        "crew.svx", head + R"(<TagData><TagCategories><TagCategory Id="a1a1a1a1-0000-4000-8000-000000000001" )"
                           R"(Name="Crew" Number="1"/></TagCategories></TagData></Scrivora>)");
    struct Case {
        const char* name;
        std::string file;
        int answer;
        const char* error; // null: nothing said
    };
    // The cases stop the import at different points. The cancelled question uses the good crew
    // file, so only the answer can hold the import back; the empty path makes the chooser report a
    // cancel after the question was accepted.
    const std::vector<Case> cases{
        {"no tag data", WriteFile("plain.svx", head + "</Scrivora>"), kAlertResultOK,
         "File does not contain any tag categories."},
        {"cannot be opened", WriteFile("broken.svx", "<Scrivora"), kAlertResultOK, "Could not open the file"},
        {"tag data without categories",
         WriteFile("defs.svx", head + "<TagData><TagDefinitions/></TagData></Scrivora>"), kAlertResultOK,
         "File does not contain any tag categories."},
        {"question cancelled", crew, kAlertResultCancel, nullptr},
        {"chooser cancelled", "", kAlertResultOK, nullptr},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->alerts.clear();
        dialogs->answer = c.answer;
        pane->chosen = c.file;
        pane->ImportCategoriesFromFile();
        ASSERT_FALSE(dialogs->alerts.empty());
        EXPECT_EQ(dialogs->alerts[0].message, "Import Categories from another file?");
        EXPECT_EQ(dialogs->alerts[0].informative, "Importing will overwrite existing categories and delete all tags.");
        EXPECT_EQ(dialogs->alerts[0].firstTitle, "Continue");
        if (c.error) {
            // The question is the first alert and the error the second, so a count of one means
            // that the import ended without a word.
            ASSERT_EQ(dialogs->alerts.size(), 2u);
            EXPECT_EQ(dialogs->alerts[1].message, "Error");
            EXPECT_EQ(dialogs->alerts[1].informative, c.error);
        } else {
            EXPECT_EQ(dialogs->alerts.size(), 1u);
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Undo().GetUndoCount(), 0u);
    }

    dialogs->answer = kAlertResultOK;
    pane->chosen = crew;
    pane->ImportCategoriesFromFile();
    EXPECT_EQ(TopStep(), "Import Categories From File");
    // The file brings one category and no tag definitions, so nothing of the old tags may remain,
    // neither in the lists nor on the words of the text.
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Crew"}));
    EXPECT_EQ(Tags().GetTagDefinitionCount(), 0);
    EXPECT_TRUE(Words().empty());
    Undo().Undo();
    EXPECT_EQ(Snapshot(), before);
}

// The import's question belongs to the script it was asked about: answered after another
// window came to the front, or after the pane went, it does nothing.
TEST_F(SVNavTagsControllerTest, ImportAnsweredLateTouchesNoOtherScript)
{
    // This file has a category to import, so an unchanged script is due to the late answer and not
    // to the file.
    pane->chosen = WriteFile("crew.svx", R"(<?xml version="1.0" encoding="UTF-8"?><Scrivora DocumentType="Script" )"
                                         R"(Template="No" Version="6"><Content/><TagData><TagCategories><TagCategory )"
                                         R"(Id="a1a1a1a1-0000-4000-8000-000000000001" Name="Crew"/></TagCategories>)"
                                         R"(</TagData></Scrivora>)");
    dialogs->holdQuestions = true;
    tagtest::TagDisplayWindow other(tagtest::ScriptContent({{"Action", "Another script."}}));
    const std::string otherBefore = tagtest::Snapshot(other.document.Tags(), &other.document.Text());
    const std::string before = Snapshot();

    pane->ImportCategoriesFromFile();
    ASSERT_TRUE(dialogs->waiting);
    // The question was asked while the fixture's window was in front. With another one there, the
    // answer must stop before the chooser opens, and neither script may change.
    front.display->front = &other;
    dialogs->waiting(kAlertResultOK);
    EXPECT_EQ(pane->chooserRuns, 0);
    EXPECT_EQ(tagtest::Snapshot(other.document.Tags(), &other.document.Text()), otherBefore);
    EXPECT_EQ(Snapshot(), before);

    front.display->front = &window;
    pane->ImportCategoriesFromFile();
    // The completion is moved into a local and called after the pane is destroyed, so it must
    // notice that and not touch the pane. The first window is in front again, which leaves the
    // missing pane as the only reason to do nothing.
    const SVDialogFactory::AlertCompletion answer = std::move(dialogs->waiting);
    pane.reset();
    answer(kAlertResultOK);
    EXPECT_EQ(Snapshot(), before);
}

// No edit runs in a read-only script or while a collaboration session blocks the navigator's
// edits: nothing changes, nothing is asked.
TEST_F(SVNavTagsControllerTest, EveryEditRefusesInAReadOnlyOrBlockedScript)
{
    pane->chosen = WriteFile("any.svx", "<x/>");
    // Some edits set their own rows first. Moving uses row 1, Props, which does have a neighbour
    // below, so the move would succeed if it were let through.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"add category", [&] { pane->AddCategory("Vehicles", SVFontDesc(), nullptr); }},
        {"edit category", [&] { pane->EditCategory(0, "Things", SVFontDesc()); }},
        {"move category", [&] { Select({1, -1, -1}); pane->MoveCategory(false); }},
        {"delete category", [&] { Select({1, -1, -1}); pane->DeleteCategory(); }},
        {"edit tag", [&] { pane->EditTag(gun, "Pistol", props, {}); }},
        {"delete tag", [&] { Select({0, 0, -1}); pane->DeleteTag(true); }},
        {"import", [&] { pane->ImportCategoriesFromFile(); }},
    };
    const std::string before = Snapshot();
    // This is the "Entire Script" button: if the sheet did run, the gun would be deleted
    // everywhere and the snapshot would differ.
    dialogs->sheetAnswer = kSheetSecondButton;
    for (const bool readOnly : {true, false}) {
        Text().SetReadOnly(readOnly);
        // The block is added only in the second round, when read-only is off again, so each of the
        // two conditions is tested alone.
        if (!readOnly)
            app.blocked.insert(SVNavBottomPaneController::kNavigatorEditCommand);
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(std::string(name) + (readOnly ? " read-only" : " blocked"));
            edit();
            EXPECT_EQ(Snapshot(), before);
            EXPECT_TRUE(dialogs->alerts.empty());
            EXPECT_EQ(Undo().GetUndoCount(), 0u);
        }
    }
}

// The heading names the one scene of the selection, says that several are selected, or is empty
// and disabled without a scene.
TEST_F(SVNavTagsControllerTest, TheHeadingFollowsTheSelectedScenes)
{
    struct Case {
        int start;
        int end;
        const char* heading;
        bool enabled;
    };
    // 3 to 5 lies inside the first heading. Ending two characters into the second heading touches
    // both scenes, and a bare caret there counts for the second scene alone.
    const int second = Find("EXT.");
    for (const Case& c : std::vector<Case>{{3, 5, "INT. HOUSE - DAY", true},
                                           {3, second + 2, "Multiple Scenes Selected", false},
                                           {second + 1, second + 1, "EXT. GARDEN - NIGHT", true}}) {
        SCOPED_TRACE(c.heading);
        Text().SetSelection(SVRangeSpec(c.start, c.end), false);
        pane->UpdateFromActivePane();
        EXPECT_EQ(pane->heading, c.heading);
        EXPECT_EQ(pane->headingEnabled, c.enabled);
    }
    // Another scene clears the scene list's selection.
    Select({0, 1, -1});
    // The loop left the second scene current, so picking scene 0 is a real change. Clearing the
    // list makes applied[0] the first settings that SelectScene sends.
    pane->applied.clear();
    pane->SelectScene(0);
    EXPECT_EQ(pane->GetCurrentSettings().sceneTagRow, -1);
    ASSERT_FALSE(pane->applied.empty());
    EXPECT_EQ(pane->applied[0].sceneTagRow, -1);
}

// The tag-list menu checks the stored mode (an invalid one counts as "Tags in Scene"); a choice
// stores its mode and clears the second list's selection.
TEST_F(SVNavTagsControllerTest, TheTagListMenuStoresTheModeAndClearsTheSelection)
{
    SVPickingContextMenus menus;
    // 7 is not a valid mode, so the menu has to fall back to "Tags in Scene".
    SVPreferences().SetIntAsData(sv::tags::kTagListModeKey, 7);
    Select({0, -1, 1});
    menus.choice = SVNavTagsController::kTagsWithCategoryCommand;
    pane->ShowTagListMenu(12, 34);
    EXPECT_EQ(menus.Titles(), (std::vector<std::string>{"All Tags", "Tags in Scene", "Tags with Category"}));
    // The check marks show the mode as it was when the menu opened, not the one just chosen, which
    // appears in the stored preference.
    EXPECT_TRUE(menus.Find(SVNavTagsController::kTagsInSceneCommand)->IsChecked());
    EXPECT_FALSE(menus.Find(SVNavTagsController::kAllTagsCommand)->IsChecked());
    EXPECT_EQ(menus.locations.at(0).x, 12);
    EXPECT_EQ(sv::tags::GetTagListMode(SVTagDisplayMgr::kDefaultScriptTagsMode), SVTagDisplayMgr::kTagsWithCategory);
    EXPECT_EQ(pane->GetCurrentSettings().scriptTagRow, -1);
}

// A category moves past its neighbour and stays selected; the first cannot go up nor the last down.
TEST_F(SVNavTagsControllerTest, MovingACategoryKeepsItSelected)
{
    // true moves up and false moves down. Row 1 is the first category and row 2 the last, so both
    // calls do nothing and leave no step.
    Select({1, -1, -1});
    pane->MoveCategory(true);
    Select({2, -1, -1});
    pane->MoveCategory(false);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    Select({1, -1, -1});
    pane->MoveCategory(false);
    EXPECT_EQ(TopStep(), "Reorder Tag Category");
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Weapons", "Props"}));
    // Props went from row 1 to row 2 and the selection went with it; the ID confirms that the row
    // still stands for the same category.
    EXPECT_EQ(pane->GetCurrentSettings().categoryRow, 2);
    EXPECT_EQ(pane->GetSelectedCategoryId(), props);
}
