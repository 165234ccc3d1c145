#include "model/tags/display/TagDisplayTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tagtest::Line;

const std::vector<Line> kEditScript{
    {"Scene Heading", "INT. HOUSE - DAY"},
    {"Action", "A gun and a knife lie on the table. The GUN is old."},
    {"Character", "ANNA"},
    {"Dialogue", "Put the Gun down."},
    {"Action", "Straße. STRASSE. straße."},
};

// A controller whose Tag All confirmation answers as the test says and records its text.
class ConfirmingController : public tagtest::RecordingTagEditController {
public:
    using RecordingTagEditController::RecordingTagEditController;
    bool ConfirmTagAll(const std::string& text, int count, const std::string& target) const override
    {
        confirmations.push_back(TagAllMessage(text, count, target));
        return answer;
    }
    bool answer = true;
    mutable std::vector<std::string> confirmations;
};

class ConfirmingDisplayMgr : public SVTagDisplayMgr {
public:
    explicit ConfirmingDisplayMgr(SVSPWindow& window) : SVTagDisplayMgr(window)
    {
        auto made = std::make_unique<ConfirmingController>(this);
        controller = made.get();
        SetTagEditController(std::move(made));
        Rebuild();
    }
    ConfirmingController* controller;
};

class SVTagEditControllerTest : public ::testing::Test {
protected:
    SVTagEditControllerTest() : window(tagtest::ScriptContent(kEditScript)), manager(window)
    {
        front.display->front = &window;
        props = Tags().CreateTagCategory("Gadgets", SVFontDesc());
        manager.Rebuild();
    }
    SVTagManager& Tags() const { return window.document.Tags(); }
    ConfirmingController& Controller() const { return *manager.controller; }
    int Find(const std::string& what) const
    {
        const SVSPText& text = window.document.Text();
        const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const std::size_t at = all.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return static_cast<int>(sv::ToUTF16(all.substr(0, at)).size());
    }
    std::vector<std::string> Tagged() const { return window.document.TaggedWords(); }

    SVScopedPreferences preferences;
    tagtest::ScopedFrontWindow front;
    tagtest::ScopedTagMode tagMode;
    tagtest::TagDisplayWindow window;
    ConfirmingDisplayMgr manager;
    SVUUID props;
};

} // namespace

// Tag All finds the target in any letter case, asks with the count, and tags every occurrence in
// one step "Tag All": undo gives back the tag model as it was, redo the tagged one.
TEST_F(SVTagEditControllerTest, TagAllIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    const std::string before = window.document.Snapshot();
    ASSERT_TRUE(Controller().TagAll("GUN", props, "gun"));
    EXPECT_EQ(Controller().confirmations,
              (std::vector<std::string>{"Tag: \"GUN\"\r\nwill be applied to 3 instances of\r\n\"gun\""}));
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"gun=GUN;", "GUN=GUN;", "Gun=GUN;"}));
    EXPECT_EQ(manager.GetAllTagCount(), 1); // the lists were rebuilt
    const std::string after = window.document.Snapshot();
    SVUndoMgr& undo = window.document.Undo();
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(undo.GetTopUndoObject()->GetName(), "Tag All");
    undo.Undo();
    EXPECT_EQ(window.document.Snapshot(), before);
    undo.Redo();
    EXPECT_EQ(window.document.Snapshot(), after);
    undo.Undo();
    EXPECT_EQ(window.document.Snapshot(), before);
}

// The tag text is trimmed as tagging the selection trims it, so Tag All with the blanks of a
// selection finds the existing tag instead of failing.
TEST_F(SVTagEditControllerTest, TagAllTrimsTheTagTextLikeTagging)
{
    const SVUUID gun = Tags().CreateTagDefinition("GUN", props);
    ASSERT_TRUE(Controller().TagAll(" GUN\r", props, "gun"));
    EXPECT_EQ(Tags().GetTagDefinitionCount(), 1);
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"gun=GUN;", "GUN=GUN;", "Gun=GUN;"}));
    EXPECT_NE(Tags().FindTagDefinition(gun), nullptr);
}

// Cases where Tag All changes nothing and keeps no undo step.
TEST_F(SVTagEditControllerTest, TagAllThatTagsNothingKeepsNoStep)
{
    struct Case {
        const char* name;
        std::string text;
        bool known;
        std::string target;
        bool answer;
    };
    for (const Case& c : std::vector<Case>{{"cancelled", "GUN", true, "gun", false},
                                           {"no occurrence", "GUN", true, "pistol", true},
                                           {"unknown category", "GUN", false, "gun", true},
                                           {"blank text", " \t", true, "gun", true},
                                           {"empty target", "GUN", true, "", true}}) {
        SCOPED_TRACE(c.name);
        Controller().answer = c.answer;
        EXPECT_FALSE(Controller().TagAll(c.text, c.known ? props : SVUUID(), c.target));
        EXPECT_TRUE(Tagged().empty());
        EXPECT_EQ(window.document.Undo().GetUndoCount(), 0u);
    }
}

// A non-ASCII target is tagged over exactly the characters found; with one occurrence the
// confirmation says "instance".
TEST_F(SVTagEditControllerTest, TagAllTagsTheFoundCharactersOfANonAsciiTarget)
{
    ASSERT_TRUE(Controller().TagAll("STREET", props, "Straße"));
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"Straße=STREET;", "straße=STREET;"}));
    Controller().confirmations.clear();
    ASSERT_TRUE(Controller().TagAll("ANNA", props, "anna"));
    EXPECT_EQ(Controller().confirmations.at(0), "Tag: \"ANNA\"\r\nwill be applied to 1 instance of\r\n\"anna\"");
}

// Tagging the selection: the trimmed text, one step "Add Tag", refused without a category or
// outside tag mode; the covering tags are found for the popover, and deleting one is a step.
TEST_F(SVTagEditControllerTest, TagSelectionAndDeleteTagAreSteps)
{
    const int at = Find("knife");
    ASSERT_TRUE(Controller().TagSelection({at, at + 5}, "\tKnife \r", props));
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"knife=Knife;"}));
    EXPECT_EQ(window.document.Undo().GetTopUndoObject()->GetName(), "Add Tag");
    EXPECT_FALSE(Controller().TagSelection({at, at + 5}, "Knife", SVUUID::Nil()));
    EXPECT_FALSE(Controller().TagSelection({at, at + 5}, " \r", props));
    const std::vector<SVTagDefRangeSortable> covering = Controller().CollectOverlappingDefs({at + 1, at + 2});
    ASSERT_EQ(covering.size(), 1u);
    EXPECT_EQ(covering[0].entry.GetText(), "Knife");
    EXPECT_EQ(covering[0].range.start, at);
    EXPECT_EQ(window.document.Undo().GetUndoCount(), 1u);
    Controller().DeleteTag({at, at + 5}, covering[0].entry.GetDefinitionId());
    EXPECT_TRUE(Tagged().empty());
    EXPECT_EQ(window.document.Undo().GetTopUndoObject()->GetName(), "Delete Tag");
    {
        SetTagMode(false);
        EXPECT_FALSE(Controller().TagSelection({at, at + 5}, "Knife", props));
        SetTagMode(true);
    }
}

TEST_F(SVTagEditControllerTest, TheTagFieldAndTheScrollReach)
{
    EXPECT_EQ(SVTagEditController::TagFieldText("\t ANNA\rSPEAKS\r"), "ANNA SPEAKS");
    Controller().SetSavedScrollPosition({100, 200});
    EXPECT_TRUE(Controller().IsWithinScrollReach(149, 151));
    EXPECT_FALSE(Controller().IsWithinScrollReach(150, 200));
    EXPECT_FALSE(Controller().IsWithinScrollReach(100, 250));
    EXPECT_TRUE(Controller().IsTagAllAllowed("gun"));
    EXPECT_FALSE(Controller().IsTagAllAllowed(std::string(200, 'x')));
}
