#include "model/boards/BoardFixture.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/colors/SVThemes.h"
#include "model/boards/base/SVBoundaryLocation.h"
#include "model/boards/base/SVDisplayDataDelegate.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <climits>

namespace {

using ItemTest = BoardFixture;

// The selected bit moves into the focus mark at each allowed change; an item another writer holds
// keeps its state.
TEST(SVItem, SelectionCarriesTheFocusMarkAndHonoursTheLock)
{
    SVItem item(SVItemType::Item);
    EXPECT_TRUE(item.SetSelected(true));
    EXPECT_FALSE(item.HasFocusMark());
    item.SetSelected(true);
    EXPECT_TRUE(item.HasFocusMark());
    EXPECT_FALSE(item.SetSelected(false));
    EXPECT_FALSE(item.IsSelected());
    EXPECT_TRUE(item.HasFocusMark());
    item.SetSelected(false);
    EXPECT_FALSE(item.HasFocusMark());

    auto lock = std::make_shared<SVDisplayDataDelegate>();
    lock->mayEdit = [](const SVDisplayData&) { return false; };
    item.SetDelegate(lock);
    EXPECT_FALSE(item.SetSelected(true));
    EXPECT_FALSE(item.IsSelected());
    lock.reset();
    EXPECT_TRUE(item.IsEditable());

    item.SetLayoutValid();
    item.SetEditing(true);
    EXPECT_FALSE(item.IsLayoutValid());
    item.SetLayoutValid();
    item.SetEditing(true);
    EXPECT_TRUE(item.IsLayoutValid());
}

// Ending the editing keeps the last control and the last valid selection; a new control resets the
// selection; unset and empty selections are not kept as valid.
TEST(SVItem, TheLastValidSelectionSurvivesTheEndOfEditing)
{
    SVItem item(SVItemType::Item);
    EXPECT_FALSE(item.IsControlActive());
    item.SetActiveControlID(0);
    item.SetSavedSelection({2, 5});
    item.SetSavedSelection(SVItem::kUnsetSelection);
    item.SetSavedSelection({0, 0});
    EXPECT_EQ(item.GetSavedSelection(), (SVGenericRange<int>{0, 0}));
    EXPECT_EQ(item.GetLastValidSelection(), (SVGenericRange<int>{2, 5}));
    item.EndEditing();
    EXPECT_EQ(item.GetLastActiveControl(), 0);
    EXPECT_EQ(item.GetLastValidSelection(), (SVGenericRange<int>{2, 5}));
    item.SetActiveControlID(1);
    EXPECT_EQ(item.GetLastValidSelection().start, INT_MAX);
    item.ClearLastValidSelection();
    EXPECT_EQ(item.GetLastActiveControl(), -1);
}

// Tab walks the editable labels round the item, skipping the others; one editable label stays.
TEST(SVItem, TabWalksTheEditableLabels)
{
    SVItem item(SVItemType::Item);
    const auto label = [&item](const std::string& name, int id, int kind) {
        SVLabelSpec& spec = item.GetOrAddLabel(name);
        spec.controlID = id;
        spec.kind = kind;
        spec.frame = {0, id * 20, 100, 20};
    };
    label("Title", 0, SVLabelSpec::kSingleLine);
    label("Goal", 1, SVLabelSpec::kReadOnly);
    label("Content", 2, SVLabelSpec::kMultiLine);
    item.ActivateNextControl();
    EXPECT_EQ(item.GetActiveControlID(), 0);
    item.ActivateNextControl();
    EXPECT_EQ(item.GetActiveControlID(), 2);
    item.ActivateNextControl();
    EXPECT_EQ(item.GetActiveControlID(), 0);
    item.ActivatePreviousControl();
    EXPECT_EQ(item.GetActiveControlID(), 2);
    EXPECT_EQ(item.GetControlIDAt({5, 25}), 1);
    EXPECT_EQ(item.GetControlIDAt({5, 95}), -1);

    SVItem single(SVItemType::Item);
    SVLabelSpec& only = single.GetOrAddLabel("Title");
    only.kind = SVLabelSpec::kSingleLine;
    only.frame = {0, 0, 10, 10};
    single.ActivateFirstControl();
    single.ActivateNextControl();
    EXPECT_EQ(single.GetActiveControlID(), 0);
}

// The edges near a point, in the item's own bits, as far as its handles allow; a selected item of
// a multiple selection reports no edges.
TEST_F(ItemTest, EdgeHitsFollowTheHandlesAndTheSelection)
{
    class Handles : public SVItem {
    public:
        using SVItem::SVItem;
        const std::vector<int>& GetResizeHandles() const override { return handles; }
        std::vector<int> handles;
    };
    Handles some(SVItemType::Item);
    some.SetRect({0, 0, 240, 100});
    some.handles = {sv::display::kBoundaryLeftEdge, sv::display::kBoundaryRightEdge, sv::display::kBoundaryMovable};
    SVItem all(SVItemType::Item);
    all.SetRect({0, 0, 240, 100});
    const struct {
        SVGenericPoint<int> point;
        int every;
        int some;
    } hits[] = {{{5, 5}, 16 | 4, 4}, {{235, 95}, 32 | 8, 8}, {{120, 50}, 0, 0}, {{-1, 5}, 0, 0}, {{120, 95}, 32, 0}};
    for (const auto& hit : hits) {
        EXPECT_EQ(all.HitTestEdges(hit.point), hit.every) << hit.point.x << "," << hit.point.y;
        EXPECT_EQ(some.HitTestEdges(hit.point), hit.some) << hit.point.x << "," << hit.point.y;
    }
    EXPECT_EQ(all.HitTest({120, 50}), 2);

    const SVUUID a = Beat("a", {0, 0, 240, 100});
    const SVUUID b = Beat("b", {300, 0, 240, 100});
    board->SelectItem(a);
    EXPECT_EQ(Item(a).HitTest({5, 5}), 20);
    board->SelectItem(b);
    EXPECT_FALSE(Item(a).CanResize());
    EXPECT_EQ(Item(a).HitTest({5, 5}), 1 | 2); // fixed size and movable, no edges
}

// An item's colour is its list item's, the theme's for no colour; it draws through the graphics.
TEST_F(ItemTest, TheItemTakesItsColourFromItsListItemAndTheTheme)
{
    const SVUUID a = Beat("a", {0, 0, 240, 100});
    SVItem& item = Item(a);
    ListItem(a)->SetColor(SVColor::NoColor());
    const SVThemes* themes = SVThemes::GetInstance().get();
    ASSERT_TRUE(themes);
    EXPECT_EQ(item.GetBackgroundColor(), themes->GetColor(nullptr, sv::themes::kBeatBkgColor));
    EXPECT_TRUE(item.HasDefaultColor());
    EXPECT_FALSE(item.ColorDiffersFromTheme());
    ListItem(a)->SetColor(SVColor::Red());
    EXPECT_EQ(item.GetBackgroundColor(), SVColor::Red());
    EXPECT_EQ(SVItem(SVItemType::Item).GetBackgroundColor(), SVColor::Black());

    const auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    item.InvalidateLayout();
    item.Draw(graphics, item.GetBounds());
    EXPECT_TRUE(item.IsLayoutValid());
    ASSERT_FALSE(imp->GetLog().empty());
}

} // namespace
