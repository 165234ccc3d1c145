#include "model/dialogs/styles/SVFontDialogDataSource.h"

#include "FontDialogFixture.h"
#include "model/textpanes/TestTextPane.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using Type = SVFontDialogItemType;

class SVFontDialogDataSourceTest : public FontDialogFixture {
protected:
    // Identifier → type of every row but the headings.
    static std::map<std::uint64_t, Type> Types(SVFontDialogDataSource& source)
    {
        std::map<std::uint64_t, Type> types;
        for (std::size_t i = 0; i < source.GetItemCount(); ++i) {
            if (source.GetItem(i).GetIdentifier() != 0)
                types[source.GetItem(i).GetIdentifier()] = source.GetItem(i).GetType();
        }
        return types;
    }
    SVFontDialogItem& Row(SVFontDialogDataSource& source, std::uint64_t id)
    {
        return source.GetItem(source.IndexForIdentifier(id));
    }
    SVFontDesc Selection() { return Text().GetFontDesc(sv::textinterface::range::SELECTION); }
    SVFontSpec ElementFont(const std::string& name) { return Elements().FindElement(name)->GetFontSpec(); }

    TestTextPane pane{Text()};
};

// The request decides which rows can be edited: every row with a target for the script view,
// the selected text alone for request 1, the named row alone (bound to the caller's format) for
// the others.
TEST_F(SVFontDialogDataSourceTest, TheRequestMakesEditableAndDisabledRows)
{
    const std::uint64_t element3 = SVFontDialogItem::kFirstElementID + 3;
    SVFontDesc mine = SVFontDesc::OnlySize(30);
    struct Case {
        std::uint64_t request;
        SVFontDesc* desc;
        std::map<std::uint64_t, Type> some;
    };
    const Case cases[] = {
        {2, nullptr, {{2, Type::Editable}, {4, Type::Editable}, {5, Type::Editable}, {6, Type::Disabled}, {9, Type::Editable}, {element3, Type::Editable}}},
        {1, &mine, {{1, Type::Editable}, {4, Type::Disabled}, {5, Type::Disabled}, {6, Type::Disabled}, {9, Type::Disabled}}},
        {4, &mine, {{2, Type::Disabled}, {4, Type::Editable}, {5, Type::Disabled}, {9, Type::Disabled}}},
        {element3, &mine, {{2, Type::Disabled}, {4, Type::Disabled}, {9, Type::Disabled}, {element3, Type::Editable}}},
    };
    for (const Case& c : cases) {
        SVFontDialogDataSource source(&document, c.request, c.desc, &pane);
        const std::map<std::uint64_t, Type> types = Types(source);
        for (const auto& [id, type] : c.some)
            EXPECT_EQ(types.at(id), type) << "request " << c.request << " row " << id;
        EXPECT_EQ(types.size(), 4u + static_cast<std::size_t>(Elements().GetCount())) << "request " << c.request;
    }
    // Bound to the caller's format, the row reads it; the scene numbers keep their enabler.
    SVFontDialogDataSource numbers(&document, 4, &mine, &pane);
    EXPECT_EQ(Row(numbers, 4).GetFontDesc().GetSize(), 30);
    EXPECT_FALSE(Row(numbers, 4).IsControlEnabled(SVFontDialogControlID::ColorWell));
    EXPECT_FALSE(Row(numbers, 4).IsControlEnabled(SVFontDialogControlID::CapitalizationPopup));
    EXPECT_TRUE(Row(numbers, 4).IsControlEnabled(SVFontDialogControlID::BoldButton));
    EXPECT_TRUE(Row(numbers, 4).IsControlEnabled(SVFontDialogControlID::HighlightWell));
    // No focused display: a disabled "Selected Text".
    SVFontDialogDataSource unfocused(&document, 2, nullptr, nullptr);
    EXPECT_EQ(Types(unfocused).at(2), Type::Disabled);
}

// A request for one row without the format it edits is refused at once.
TEST_F(SVFontDialogDataSourceTest, ARowBoundToNothingIsRefused)
{
    EXPECT_THROW(SVFontDialogDataSource(&document, 4, nullptr, &pane), std::invalid_argument);
    EXPECT_THROW(SVFontDialogDataSource(&document, 12, nullptr, &pane), std::invalid_argument);
    EXPECT_NO_THROW(SVFontDialogDataSource(&document, 2, nullptr, &pane));
    SVFontDialogDataSource source(&document, 2, nullptr, &pane);
    EXPECT_THROW(source.GetItem(source.GetItemCount()), std::runtime_error);
}

// A bound element row writes the caller's format only: the element and the text stay.
TEST_F(SVFontDialogDataSourceTest, ABoundRowWritesOnlyTheCallersFormat)
{
    const SVFontSpec before = ElementFont("Action");
    SVFontDesc mine(before);
    SVFontDialogDataSource source(&document, SVFontDialogItem::kFirstElementID + 2, &mine, &pane);
    SVFontDialogItem& row = Row(source, SVFontDialogItem::kFirstElementID + 2);
    SVFontDesc changed = row.GetFontDesc();
    changed.SetSize(20);
    row.SetFontDesc(changed);
    source.Apply();
    EXPECT_EQ(mine.GetSize(), 20);
    EXPECT_TRUE(ElementFont("Action") == before);
    EXPECT_FALSE(Undo().CanUndo());
}

// One OK over the selected text, the scene numbers and an element is one step: Undo puts every
// target back as it was, Redo applies the change again, and Undo after Redo restores again.
TEST_F(SVFontDialogDataSourceTest, OneStepUndoesRedoesAndUndoesEveryTarget)
{
    const SVFontDesc selection = Selection();
    const SVFontSpec numbers = Text().GetSceneNumberMgr().GetFontSpec();
    const SVFontSpec dialogue = ElementFont("Dialogue");
    SVFontDialogDataSource source(&document, 2, nullptr, &pane);
    Row(source, 2).SetFontDesc(SVFontDesc::StylesOn(1));
    Row(source, 4).SetFontDesc(SVFontDesc::OnlySize(17));
    SVFontDesc bigger = Row(source, SVFontDialogItem::kFirstElementID + 5).GetFontDesc();
    bigger.SetSize(19);
    Row(source, SVFontDialogItem::kFirstElementID + 5).SetFontDesc(bigger);
    source.Apply();

    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    const auto changed = [&] {
        EXPECT_TRUE(Selection().HasStyles(1));
        EXPECT_EQ(Text().GetSceneNumberMgr().GetFontSpec().GetSize(), 17);
        EXPECT_EQ(ElementFont("Dialogue").GetSize(), 19);
    };
    const auto restored = [&] {
        EXPECT_TRUE(Selection() == selection);
        EXPECT_TRUE(Text().GetSceneNumberMgr().GetFontSpec() == numbers);
        EXPECT_TRUE(ElementFont("Dialogue") == dialogue);
    };
    changed();
    Undo().Undo();
    restored();
    Undo().Redo();
    changed();
    Undo().Undo();
    restored();
}

// The steps find their targets again: after the element list was replaced (the changed element
// gone), Undo restores what is still there and leaves the rest alone.
TEST_F(SVFontDialogDataSourceTest, UndoAfterTheElementsWereReplacedSkipsTheGoneElement)
{
    const SVFontSpec numbers = Text().GetSceneNumberMgr().GetFontSpec();
    const int count = Elements().GetCount();
    {
        SVFontDialogDataSource source(&document, 2, nullptr, &pane);
        Row(source, 4).SetFontDesc(SVFontDesc::OnlySize(17));
        SVFontDesc bigger = Row(source, SVFontDialogItem::kFirstElementID + count - 1).GetFontDesc();
        bigger.SetSize(21);
        Row(source, SVFontDialogItem::kFirstElementID + count - 1).SetFontDesc(bigger);
        source.Apply();
    }
    SVElementList fewer = Elements();
    fewer.RemoveAt(count - 1);
    document.ReplaceElements(fewer);
    ASSERT_EQ(Elements().GetCount(), count - 1);
    Undo().Undo();
    EXPECT_TRUE(Text().GetSceneNumberMgr().GetFontSpec() == numbers);
    EXPECT_EQ(Elements().GetCount(), count - 1);
}

// The selected text of a text other than the document's is its own step; the document's step
// leaves that row alone, so one OK changes the selection once.
TEST_F(SVFontDialogDataSourceTest, AnotherTextsSelectionIsAppliedOnce)
{
    auto other = std::make_shared<SVGalleyText>();
    other->SetText("Other words", sv::textinterface::range::SELECTION, false, false);
    other->SetSelection(SVRangeSpec(0, 5), false);
    other->SetOwnerUndoMgr(document.GetUndoMgr());
    TestTextPane otherPane(*other);
    {
        SVFontDialogDataSource source(&document, 1, nullptr, &otherPane);
        Row(source, 1).SetFontDesc(SVFontDesc::StylesOn(2));
        source.Apply();
    }
    EXPECT_TRUE(other->GetFontDesc(sv::textinterface::range::SELECTION).HasStyles(2));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_FALSE(other->GetFontDesc(sv::textinterface::range::SELECTION).HasStyles(2));
    other->SetOwnerUndoMgr(nullptr);
}

} // namespace
