#include "model/dialogs/styles/SVElementsDialog.h"

#include "FontDialogFixture.h"
#include "support/scoped/SVTempFolder.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "model/dialogs/styles/SVReplaceElementsUndo.h"
#include "model/elements/SVElement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The model without a window; it counts its beeps and alerts.
class ElementsModel : public SVElementsDialog {
public:
    using SVElementsDialog::SVElementsDialog;
    void Beep() override { ++beeps; }
    void ShowDuplicateNameAlert() override { ++alerts; }
    void SetElementName(const std::string& name) override { field = name; }
    std::string GetElementName() const override { return field; }
    std::string field;
    int beeps = 0;
    int alerts = 0;
};

class SVElementsDialogTest : public FontDialogFixture {
protected:
    ElementsModel& Model()
    {
        model.Initialize();
        return model;
    }
    SVElement& At(int index) { return *model.GetElementList().GetElement(index); }

    ElementsModel model{document.GetScript()->GetElementList()};
};

TEST(SVElementsDialogNamesTest, ANewNameFollowsTheHighestNumber)
{
    const auto named = [](std::vector<std::string> names) {
        SVElementList list;
        for (const std::string& name : names)
            list.Append(SVElement(name));
        return SVElementsDialog::MakeUniqueName(list, "Style");
    };
    EXPECT_EQ(named({"Action"}), "Style");
    EXPECT_EQ(named({"Style"}), "Style 2");
    EXPECT_EQ(named({"Style", "Style 7"}), "Style 8");
    EXPECT_EQ(named({"Styled"}), "Style 2");
    EXPECT_EQ(named({"Style 99999999999999999999999"}), "Style 9223372036854775807");
    EXPECT_EQ(named({"Style 2147483647"}), "Style 2147483648");
}

TEST(SVElementsDialogNamesTest, ShortcutLabelsAndFieldTexts)
{
    EXPECT_EQ(SVElementsDialog::ShortcutLabel("5"), "Ctrl+5");
    EXPECT_EQ(SVElementsDialog::ShortcutLabel("Ctrl+5"), "Ctrl+Alt+5");
    EXPECT_EQ(SVElementsDialog::ShortcutLabel(""), "");
    EXPECT_EQ(SVElementsDialog::ShortcutFieldText("Ctrl+7"), "7");
    EXPECT_EQ(SVElementsDialog::ShortcutFieldText("7"), "7");
    EXPECT_TRUE(SVElementsDialog::IsSpaceBeforeText("30"));
    EXPECT_TRUE(SVElementsDialog::IsSpaceBeforeText(""));
    EXPECT_FALSE(SVElementsDialog::IsSpaceBeforeText("31"));
    EXPECT_FALSE(SVElementsDialog::IsSpaceBeforeText("1a"));
}

// A shortcut is compared with the other elements only (case ignored), and clearing one is always
// allowed, however many elements have none.
TEST_F(SVElementsDialogTest, ShortcutsAreUniqueAmongTheOtherElements)
{
    ElementsModel& dialog = Model();
    dialog.SelectElement(2);
    const std::string own = At(2).GetShortcut();
    const std::string taken = At(3).GetShortcut();
    ASSERT_FALSE(taken.empty());
    dialog.OnShortcutChanged(own);
    EXPECT_EQ(dialog.beeps, 0);
    dialog.OnShortcutChanged(taken);
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(At(2).GetShortcut(), own);
    dialog.OnShortcutChanged("");
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(At(2).GetShortcut(), "");
    dialog.OnShortcutChanged("Ctrl+q");
    dialog.SelectElement(4);
    dialog.OnShortcutChanged("CTRL+Q");
    EXPECT_EQ(dialog.beeps, 2);
}

// The left indent keeps a line of at least 1 inch, the right one a line wider than 0.875 inch;
// inches become the nearest whole point.
TEST_F(SVElementsDialogTest, IndentsStayWithinTheirLimits)
{
    ElementsModel& dialog = Model();
    dialog.SelectElement(2);
    ASSERT_FALSE(dialog.OnRightIndentChanged(6.0));
    EXPECT_EQ(At(2).GetParagraphSpec()->GetRightIndent(), 432);
    EXPECT_FALSE(dialog.OnLeftIndentChanged(5.0));
    EXPECT_TRUE(dialog.OnLeftIndentChanged(5.001));
    EXPECT_EQ(At(2).GetParagraphSpec()->GetLeftIndent(), 360);
    ASSERT_FALSE(dialog.OnLeftIndentChanged(1.5));
    EXPECT_TRUE(dialog.OnRightIndentChanged(2.375));
    EXPECT_FALSE(dialog.OnRightIndentChanged(2.376));
    EXPECT_EQ(At(2).GetParagraphSpec()->GetRightIndent(), 171);
    EXPECT_FALSE(dialog.OnLeftIndentChanged(1.1));
    EXPECT_EQ(At(2).GetParagraphSpec()->GetLeftIndent(), 79);
}

// New, rename and delete: a new element is a copy of Action named by the base name; a rename
// re-links the follow-ons that named it; a duplicate name is refused with the alert; deleting an
// element turns the follow-ons naming it into Action.
TEST_F(SVElementsDialogTest, NewRenameAndDeleteKeepTheFollowOnsLinked)
{
    ElementsModel& dialog = Model();
    const int count = dialog.GetElementList().GetCount();
    dialog.NewElement();
    ASSERT_EQ(dialog.GetElementList().GetCount(), count + 1);
    EXPECT_EQ(dialog.GetSelectedElement(), count);
    EXPECT_EQ(At(count).GetName(), SVElementsDialog::NewElementBaseName());
    EXPECT_TRUE(At(count).GetShortcut().empty());
    At(0).SetReturnKey(At(count).GetName());
    dialog.field = "Flashback";
    EXPECT_TRUE(dialog.OnElementNameChanged());
    EXPECT_EQ(At(0).GetReturnKey(), "Flashback");
    dialog.field = "Action";
    EXPECT_FALSE(dialog.OnElementNameChanged());
    EXPECT_EQ(dialog.alerts, 1);
    EXPECT_EQ(At(count).GetName(), "Flashback");
    dialog.field = "";
    EXPECT_TRUE(dialog.OnElementNameChanged());
    EXPECT_EQ(At(count).GetName(), "Flashback");
    dialog.DeleteElement();
    EXPECT_EQ(dialog.GetElementList().GetCount(), count);
    EXPECT_EQ(At(0).GetReturnKey(), "Action");
    EXPECT_EQ(dialog.GetSelectedElement(), count - 1);
}

// Elements of another file: a namesake keeps the document's style sheet, an element only the file
// has starts without one, so the replacement gives it a style of its own.
TEST_F(SVElementsDialogTest, ElementsLoadedFromAFileMatchByName)
{
    const SVTempFolder folder;
    const std::string path = folder.File("Other.svx");
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora Version="6" DocumentType="Script" Template="No">
  <ElementSettings Type="Action">
    <FontSpec Font="Courier Scrivora" Size="14" Style="" />
    <ParagraphSpec Type="Action" Alignment="Left" Spacing="1" SpaceBefore="12" LeftIndent="1.50" RightIndent="7.50" />
    <Behavior PaginateAs="Action" Shortcut="2" ReturnKey="Action" />
  </ElementSettings>
  <ElementSettings Type="Flashback">
    <FontSpec Font="Courier Scrivora" Size="12" Style="Italic" />
    <ParagraphSpec Type="Action" Alignment="Left" Spacing="1" SpaceBefore="12" LeftIndent="1.50" RightIndent="7.50" />
    <Behavior PaginateAs="Action" Shortcut="" ReturnKey="Action" />
  </ElementSettings>
</Scrivora>
)";
    ElementsModel& dialog = Model();
    const SVStyleSheetID action = Elements().FindElement("Action")->GetParagraphSpec()->GetStyleSheetID();
    EXPECT_FALSE(dialog.LoadElementsFromFile(folder.File("missing.svx")));
    ASSERT_TRUE(dialog.LoadElementsFromFile(path));
    const SVElement* loadedAction = dialog.GetElementList().FindElement("Action");
    const SVElement* flashback = dialog.GetElementList().FindElement("Flashback");
    ASSERT_TRUE(loadedAction && flashback);
    EXPECT_EQ(loadedAction->GetFontSpec().GetSize(), 14);
    EXPECT_TRUE(loadedAction->GetParagraphSpec()->GetStyleSheetID() == action);
    EXPECT_TRUE(flashback->GetParagraphSpec()->GetStyleSheetID().IsNull());

    ASSERT_TRUE(SVReplaceElementsUndo::ReplaceElements(document, dialog.GetElementList()));
    std::set<std::int32_t> styles;
    for (int i = 0; i < Elements().GetCount(); ++i)
        styles.insert(Elements().GetElement(i)->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID());
    EXPECT_EQ(styles.size(), static_cast<std::size_t>(Elements().GetCount()));
    EXPECT_EQ(Elements().FindElement("Action")->GetFontSpec().GetSize(), 14);
}

// Replacing the elements is one undo step: the paragraphs of a deleted element come back on it.
TEST_F(SVElementsDialogTest, ReplacingTheElementsIsUndoneInOneStep)
{
    ElementsModel& dialog = Model();
    const int count = Elements().GetCount();
    dialog.SelectElement(1);
    // Scene Heading is built in; delete it as the model allows (the window keeps Delete off).
    dialog.DeleteElement();
    ASSERT_TRUE(SVReplaceElementsUndo::ReplaceElements(document, dialog.GetElementList()));
    EXPECT_EQ(Elements().GetCount(), count - 1);
    EXPECT_EQ(Text().GetParagraphElementAt(0)->GetName(), "Action");
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(Elements().GetCount(), count);
    EXPECT_EQ(Text().GetParagraphElementAt(0)->GetName(), "Scene Heading");
    Undo().Redo();
    EXPECT_EQ(Text().GetParagraphElementAt(0)->GetName(), "Action");
}

} // namespace
