#include "model/tags/display/TagDisplayTestSupport.h"

#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagsPickerDlgFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picker factory whose dialog answers as the test says and records what it was shown.
class ScriptedPickerFactory : public SVTagsPickerDlgFactory {
public:
    std::string RunTagsPicker(const std::string& title, const std::string& prompt,
                              const std::vector<SVTagsPickerEntry>& entries) override
    {
        shown.push_back(title + " / " + prompt);
        offered.clear();
        for (const SVTagsPickerEntry& entry : entries)
            offered.push_back(entry.text + (entry.style && entry.style->IsTextColorValid() ? " (styled)" : ""));
        return answer < 0 || answer >= static_cast<int>(entries.size()) ? std::string()
                                                                          : entries[static_cast<std::size_t>(answer)].text;
    }
    int answer = 0;
    std::vector<std::string> shown;
    std::vector<std::string> offered;
};

const std::vector<tagtest::Line> kPickerScript{{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "A gun."}};

class SVTagsPickerDlgFactoryTest : public ::testing::Test {
protected:
    SVTagsPickerDlgFactoryTest() : window(tagtest::ScriptContent(kPickerScript))
    {
        std::vector<SVUUID> ids;
        for (const auto& [id, category] : Tags().GetTagCategories())
            ids.push_back(id);
        for (const SVUUID& id : ids)
            Tags().RemoveTagCategory(id);
    }
    SVTagManager& Tags() const { return window.document.Tags(); }

    SVScopedPreferences preferences;
    tagtest::ScopedFrontWindow front;
    tagtest::TagDisplayWindow window;
    ScriptedPickerFactory picker;
};

} // namespace

// A text that more than one definition has, ignoring case, is offered with " : " and the
// category's name; a text of its own is offered bare; each entry keeps its category's style.
TEST_F(SVTagsPickerDlgFactoryTest, RepeatedTextsAreOfferedWithTheirCategory)
{
    const SVUUID props = Tags().CreateTagCategory("Props", SVFontDesc::OnlyTextColor(SVColor(0xFFFF, 0, 0)));
    const SVUUID weapons = Tags().CreateTagCategory("Weapons", SVFontDesc());
    Tags().CreateTagDefinition("GUN", props);
    Tags().CreateTagDefinition("gun", weapons);
    Tags().CreateTagDefinition("Knife", weapons);
    front.display->front = &window;
    tagtest::RecordingTagDisplayMgr manager(window);
    picker.answer = 1;
    EXPECT_EQ(picker.PickTag(), "gun : Weapons");
    EXPECT_EQ(picker.shown, (std::vector<std::string>{"Show Tag / Choose a Tag"}));
    EXPECT_EQ(picker.offered, (std::vector<std::string>{"GUN : Props (styled)", "gun : Weapons", "Knife"}));
    picker.answer = 0;
    EXPECT_EQ(picker.PickCategory(), "Props");
    EXPECT_EQ(picker.offered, (std::vector<std::string>{"Props (styled)", "Weapons"}));
    picker.answer = -1;
    EXPECT_EQ(picker.PickCategory(), "");
}

// Without a front script or without its tag display the pickers answer empty at once.
TEST_F(SVTagsPickerDlgFactoryTest, WithoutAFrontScriptWindowNothingIsPicked)
{
    Tags().CreateTagCategory("Props", SVFontDesc());
    tagtest::RecordingTagDisplayMgr manager(window);
    EXPECT_EQ(picker.PickTag(), "");
    EXPECT_EQ(picker.PickCategory(), "");
    tagtest::TagDisplayWindow other(tagtest::ScriptContent(kPickerScript));
    front.display->front = &other;
    EXPECT_EQ(picker.PickCategory(), "");
    EXPECT_TRUE(picker.shown.empty());
    // A script without categories offers an empty list.
    front.display->front = &window;
    Tags().RemoveTagCategory(manager.GetCategoryIdAt(0));
    manager.Rebuild();
    EXPECT_EQ(picker.PickCategory(), "");
    EXPECT_EQ(picker.shown, (std::vector<std::string>{"Show Category / Choose a Category"}));
    EXPECT_TRUE(picker.offered.empty());
}
