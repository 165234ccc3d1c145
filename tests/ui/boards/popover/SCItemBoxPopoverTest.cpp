#include "ui/boards/BoardViewFixture.h"

#include "platform/graphics/SCGraphicsFactory.h"
#include "support/SVQtTry.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include <QImage>
#include <QTest>

#include <vector>

namespace {

namespace a = sv::attributes;

// Three beats stacked at one spot below the Plotwall's rows, with page goals 7, 2 and 4.5, under a
// view whose clicks show the stack in a popover of the window.
class ItemBoxPopoverTest : public BoardViewFixture {
protected:
    void SetUp() override
    {
        sv::platform::InstallGraphics();
        sv::ui::InstallItemBoxTextControls();
        BoardViewFixture::SetUp();
        for (const auto& [title, page] : {std::pair{"Late", 7.0}, {"Early", 2.0}, {"Middle", 4.5}}) {
            stacked.push_back(AddBeat(kSpot, title));
            board->FindListItem(stacked.back())->FindAttribute(a::PageGoal)->SetValue(page);
        }
        popover = new SCItemBoxPopoverController(window.get());
        view->setItemBoxPopoverController(popover);
        QApplication::processEvents();
    }

    // A click on the stack, sent to the widget under the pointer (a box on the viewport once the
    // click made one).
    void ClickStack() const
    {
        const QPoint at = At(kSpot.x + 120, kSpot.y + 60);
        QWidget* under = Viewport()->childAt(at) ? Viewport()->childAt(at) : Viewport();
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(Viewport(), at));
    }
    std::vector<SVUUID> Shown() const
    {
        std::vector<SVUUID> ids;
        for (const SCItemBox* box : popover->boxes())
            ids.push_back(box->getID());
        return ids;
    }
    std::vector<bool> Editing() const
    {
        std::vector<bool> marks;
        for (const SVUUID& id : stacked)
            marks.push_back(board->FindItem(id)->IsEditing());
        return marks;
    }
    // Whether the box's picture in the popover holds dark pixels (its title's ink).
    bool HoldsText(const QImage& image, const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.valid(x, y) && qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }

    static constexpr SVGenericRect<int> kSpot{40, 500, 240, 100};
    std::vector<SVUUID> stacked;
    SCItemBoxPopoverController* popover = nullptr;
};

// A click on the stack opens the popover with a box per stacked beat, top to bottom in page order,
// as wide as the beats, each drawing its beat's title, and every stacked beat marked as being
// edited. Escape in a box closes the popover and no beat stays marked; a second click on the stack
// while it shows leaves it closed.
TEST_F(ItemBoxPopoverTest, ThreeStackedBeatsOpenInPageOrderAndClosingClearsTheirEditing)
{
    ClickStack();
    QTRY_VERIFY(popover->isShown());
    EXPECT_EQ(Shown(), (std::vector<SVUUID>{stacked[1], stacked[2], stacked[0]}));
    EXPECT_EQ(Editing(), (std::vector<bool>{true, true, true}));
    const std::vector<SCItemBox*> boxes = popover->boxes();
    ASSERT_EQ(boxes.size(), 3U);
    QTRY_VERIFY(boxes[2]->geometry().top() > boxes[1]->geometry().bottom() &&
                boxes[1]->geometry().top() > boxes[0]->geometry().bottom());
    const QImage picture = popover->grab().toImage();
    for (const SCItemBox* box : boxes) {
        EXPECT_EQ(box->width(), kSpot.width);
        EXPECT_TRUE(HoldsText(picture, box->geometry())) << box->getID().ToString();
    }
    EXPECT_GE(popover->width(), kSpot.width);

    QTest::keyClick(boxes[0], Qt::Key_Escape);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(Editing(), (std::vector<bool>{false, false, false}));

    ClickStack();
    QTRY_VERIFY(popover->isShown());
    ClickStack();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(Editing(), (std::vector<bool>{false, false, false}));
}

// A click on a beat without a page goal shows no popover.
TEST_F(ItemBoxPopoverTest, ABeatWithoutAPageOpensNothing)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[5]));
    QApplication::processEvents();
    EXPECT_FALSE(popover->isShown());
    EXPECT_TRUE(popover->boxes().empty());
}

} // namespace
