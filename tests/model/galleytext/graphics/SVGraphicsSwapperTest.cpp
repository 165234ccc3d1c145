/*
 * Checks how a document's port is pointed at graphics, for good through the static attach and
 * detach calls, and for a scope through swapper objects. The tests read the port record back and
 * compare its context, height and origin with the graphics attached. The recorder's count of live
 * objects shows when a port's context lets go of its graphics.
 */
#include "model/galleytext/graphics/SVGraphicsSwapper.h"

#include "core/graphics/SVGraphics.h"
#include "galley/glue/gal_context.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <memory>

namespace {

// Recording graphics with the bounds given.
SVGraphics Recording(int width, int height) {
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetBounds({0, 0, width, height});
    return SVGraphics(imp);
}

using Swapping = GraphicsTestEngine;

TEST_F(Swapping, AttachingPointsThePortAtTheGraphicsAndKeepsTheDocumentsValues) {
    const memory_ref document = NewDocument();
    // The vertical part comes first: v is 7 and h is 9.
    const co_ordinate origin{7, 9};
    gal_set_port_origin(document, &origin);
    gal_set_port_value(document, 42);
    const SVGraphics graphics = Recording(300, 200);

    SVGraphicsSwapper::AttachPort(document, graphics);
    // A copy of the record as it stands now, kept for comparison after the second attachment.
    const gal_port port = Port(document);
    ASSERT_NE(port.context, nullptr);
    EXPECT_EQ(port.context->graphics().GetImp(), graphics.GetImp());
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, graphics));
    EXPECT_EQ(port.height, 200);
    EXPECT_EQ(port.origin.v, 7);
    EXPECT_EQ(port.origin.h, 9);
    EXPECT_EQ(gal_get_port_value(document), 42);

    // The same graphics again leaves the port record as it is.
    SVGraphicsSwapper::AttachPort(document, SVGraphics(graphics));
    EXPECT_EQ(Port(document).port_stack, port.port_stack);

    const SVGraphics other = Recording(50, 60);
    SVGraphicsSwapper::AttachPort(document, other);
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, other));
    EXPECT_FALSE(SVGraphicsSwapper::UsesGraphics(document, graphics));
    EXPECT_EQ(Port(document).height, 60);

    // Detaching clears the context only; the origin set at the start is still there afterwards.
    SVGraphicsSwapper::DetachPort(document);
    EXPECT_EQ(Port(document).context, nullptr);
    EXPECT_EQ(Port(document).origin.h, 9);
}

TEST_F(Swapping, SwappersRestoreThePortTheyFoundInNestingOrder) {
    const memory_ref document = NewDocument();
    const SVGraphics view = Recording(100, 100);
    SVGraphicsSwapper::AttachPort(document, view);
    {
        const SVGraphics page = Recording(40, 40);
        // Not const, unlike the inner swapper, because it is moved from further down.
        SVGraphicsSwapper outer(document, page);
        EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, page));
        {
            const SVGraphics header = Recording(20, 20);
            const SVGraphicsSwapper inner(document, header);
            EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, header));
        }
        // The inner swapper has ended and put back what it found, which is the page and not the
        // view.
        EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, page));
        EXPECT_EQ(Port(document).height, 40);
        // A moved swapper restores once, when its new holder ends.
        SVGraphicsSwapper moved(std::move(outer));
        // Declared last, the new holder is destroyed first and brings the view back; the emptied
        // outer swapper ends after it and must leave the port alone.
        EXPECT_EQ(moved.GetGalleyRef(), document);
    }
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, view));
    EXPECT_EQ(Port(document).height, 100);

    // A swapper onto the graphics in use changes nothing, now or at its end.
    { const SVGraphicsSwapper same(document, view); }
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(document, view));
}

TEST_F(Swapping, TheContextOfADisposedDocumentIsFreedAtTheNextAttachment) {
    // The count covers live recorders beyond this test's own, so the checks compare against its
    // starting value.
    const int before = SVRecordingGraphicsImp::GetLiveCount();
    const memory_ref gone = NewDocument();
    // The temporary graphics end with this statement, so a recorder still alive afterwards is held
    // by the port.
    SVGraphicsSwapper::AttachPort(gone, Recording(10, 10));
    // The port's context keeps the platform graphics alive.
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), before + 1);
    Dispose(gone);

    const memory_ref kept = NewDocument();
    SVGraphicsSwapper::AttachPort(kept, Recording(10, 10));
    // The second attachment adds one recorder and frees that of the disposed document. Had the old
    // context stayed, the count would be before + 2.
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), before + 1);
    SVGraphicsSwapper::DetachPort(kept);
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), before);
}

} // namespace
