/*
 * Plays a press, drag and release on the resize handle of a picture and checks the picture's size,
 * the text's change notices and the engine hooks. A press on the handle yields a pair of mouse
 * actions and starts a tracker that is reached through a static accessor; the release ends it. The
 * fixture fills in the click that the engine would otherwise supply, so each test begins with a
 * press at a chosen point.
 */
#include "model/galleytext/embeds/SVImageResize.h"

#include "core/kernel/SVUUID.h"
#include "core/services/events/SVEvent.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVImageResizeTracker.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

SVMouseEvent MouseAt(int x, int y)
{
    return SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, {x, y}, 1);
}

} // namespace

// A text with a 200 x 100 picture after "ab", its paragraph 400 wide.
class SVImageResizeTest : public GalleyEngineFixture {
protected:
    SVImageResizeTest()
    {
        text->SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 0, 400), SVRangeSpec(0));
        record = text->InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {200, 100}), SVPositionSpec(2));
        // The picture follows "ab", so it begins at offset 2.
        first.offset = 2;
        click.first_point = &first;
        click.current_point = &first;
        // The object rectangle (10, 20, 200, 100) in the engine's (top, left, bottom, right).
        click.object_rect = rectangle{{20, 10}, {120, 210}};
    }
    // Stops a tracker left over when an assertion ends a test in mid-drag, so the next test starts
    // with none. The body runs before the members are destroyed, while the text still exists.
    ~SVImageResizeTest() override { SVImageResizeTracker::Stop(); }

    void PressAt(int x, int y)
    {
        // The engine's point takes the vertical coordinate first.
        click.mouse_point = co_ordinate{y, x};
        actions = BeginImageResize(*text, record, click);
    }

    // Builds the image from the record again at each call, so it reports the stored size and not
    // one remembered from before the drag.
    SVGenericDimension<int> DisplaySize() const { return SVEmbeddedImage(record).GetSize(nullptr); }

    std::shared_ptr<SVGalleyText> text = viewtest::MakeText(u"ab cd", 500, 700);
    memory_ref record = nullptr;
    t_select first{};
    gal_embed_click click{};
    // Empty when the press missed the handle.
    std::optional<SVImageResizeActions> actions;
};

TEST_F(SVImageResizeTest, APressOffTheHandleStartsNothing)
{
    ASSERT_NE(record, nullptr);
    PressAt(100, 60);
    EXPECT_FALSE(actions.has_value());
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), nullptr);
    // The handle is the 5-point square centred on the picture rectangle's corner: (14 + 192 - 2,
    // 23 + 92 - 2, 5, 5), so (203, 112) lies just outside and (209, 118) just past it.
    PressAt(203, 112);
    EXPECT_FALSE(actions.has_value());
    PressAt(209, 118);
    EXPECT_FALSE(actions.has_value());
}

TEST_F(SVImageResizeTest, ADragAndReleaseResizesThePictureKeepingItsRatio)
{
    viewtest::Recorder changes("Text Changed", text.get());
    // The handle's top left point, the first that counts as a hit.
    PressAt(204, 113);
    ASSERT_TRUE(actions.has_value());
    ASSERT_NE(SVImageResizeTracker::GetCurrent(), nullptr);

    // The new width is the mouse's x less the picture's left edge: 160 - 10 = 150. The height
    // follows from the 2:1 ratio as 75, whatever the mouse's y.
    actions->mouseDrag(MouseAt(160, 0));
    EXPECT_TRUE(SVImageResizeTracker::GetCurrent()->HasMoved());
    EXPECT_EQ(SVImageResizeTracker::GetCurrent()->GetRect().width, 150);
    EXPECT_EQ(SVImageResizeTracker::GetCurrent()->GetRect().height, 75);

    // The release point decides the final size, not the last drag: 110 - 10 = 100 wide, so 50
    // high.
    actions->mouseUp(MouseAt(110, 0)); // w' 100
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), nullptr);
    EXPECT_EQ(DisplaySize(), SVGenericDimension<int>(100, 50));
    {
        const gal_locked<gal_embed_rec> object(record);
        EXPECT_EQ(object->width, 100);
        EXPECT_EQ(object->height, 50);
    }
    // Drag and release together announce a single change.
    EXPECT_EQ(changes.Count(), 1u);

    // The tracker is gone: a late release changes nothing.
    actions->mouseUp(MouseAt(300, 0));
    EXPECT_EQ(DisplaySize(), SVGenericDimension<int>(100, 50));
}

TEST_F(SVImageResizeTest, AReleaseWithoutADragLeavesThePictureAndRestoresTheHooks)
{
    // Taken before the press, because the hooks are compared with this state once the tracker has
    // ended.
    gal_hook_table before{};
    gal_get_hooks(text->GetGalleyRef(), &before);
    // Turned on first so that both the switch to off during tracking and the return to on
    // afterwards can be seen.
    text->SetVerticalAutoScroll(true);
    viewtest::Recorder changes("Text Changed", text.get());
    PressAt(208, 117);
    ASSERT_TRUE(actions.has_value());
    EXPECT_FALSE(text->GetVerticalAutoScroll());

    // The release is far from the press, yet with no drag before it the size stays 200 x 100 and
    // no change is announced.
    actions->mouseUp(MouseAt(300, 300));
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), nullptr);
    EXPECT_EQ(DisplaySize(), SVGenericDimension<int>(200, 100));
    EXPECT_EQ(changes.Count(), 0u);
    gal_hook_table after{};
    gal_get_hooks(text->GetGalleyRef(), &after);
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.highlight_region, before.highlight_region);
    EXPECT_EQ(after.draw_highlight, before.draw_highlight);
    EXPECT_TRUE(text->GetVerticalAutoScroll());
}
