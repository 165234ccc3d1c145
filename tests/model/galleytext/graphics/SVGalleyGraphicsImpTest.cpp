/*
 * Checks the graphics that the engine's documents draw with, using a target that logs each call in
 * place of a real surface. A document finds its target through the port attached to it, and takes
 * its scale from its own record. Drawing calls lend that scale to the target and give the old one
 * back, while the bracketing functions surround a callback with the port hook, or with a raised
 * printing flag and a saved state. Both brackets must also close when the callback throws.
 */
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVException.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "model/galleytext/graphics/SVGalleyFactory.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class EngineGraphics : public GraphicsTestEngine {
protected:
    EngineGraphics() : mTarget(std::make_shared<SVRecordingGraphicsImp>()) {
        mTarget->SetBounds({0, 0, 300, 200});
        mDocument = NewDocument();
        SVGraphicsSwapper::AttachPort(mDocument, SVGraphics(mTarget));
        // Drops whatever attaching logged, so that a test sees only the calls it caused.
        mTarget->ClearLog();
    }

    // The port hook verbs of the document, recorded in order.
    static std::vector<int64_t>& Verbs() {
        // The hook is a plain function without room for test data, so the list is static and
        // shared by the tests. RecordPortHook empties it for that reason.
        static std::vector<int64_t> verbs;
        return verbs;
    }
    static void RecordingPortHook(galley_rec* doc, int64_t verb, gal_port* port, const color_value* background) {
        Verbs().push_back(verb);
        // Passes the call on to the engine's own procedure, so recording does not replace the real
        // port work.
        gal_port_proc(doc, verb, port, background);
    }
    void RecordPortHook() {
        Verbs().clear();
        gal_hook_table hooks{};
        gal_get_hooks(mDocument, &hooks);
        // Only this entry of the table just read is changed; the other hooks are written back as
        // they were.
        hooks.port_proc = RecordingPortHook;
        gal_set_hooks(mDocument, &hooks, false);
    }

    std::shared_ptr<SVRecordingGraphicsImp> mTarget;
    memory_ref mDocument = nullptr;
};

// The expected value is a thousand times numerator over denominator, so 3 over 4 gives 750. The
// document keeps that last scale after the loop, and the log below therefore shows 750 lent to the
// target. The target's scale and mode are read first and put back in reverse order, mode before
// scale.
TEST_F(EngineGraphics, ScaleComesFromTheDocumentAndIsLentToTheTargetPerCall) {
    struct Case {
        int16_t numerator, denominator;
        int thousandths;
    };
    for (const Case& c : {Case{1, 1, 1000}, Case{2, 1, 2000}, Case{3, 4, 750}}) {
        const scale_record scale{co_ordinate{0, 0}, (int64_t(c.numerator) << 16) | c.denominator};
        gal_set_scale(mDocument, &scale, gal_draw_none);
        SVGalleyGraphics graphics(mDocument);
        EXPECT_EQ(graphics.GetScale(), c.thousandths);
        EXPECT_EQ(graphics.GetMode(), 1);
    }

    SVGalleyGraphics graphics(mDocument);
    mTarget->ClearLog();
    graphics.FillRect({1, 2, 3, 4}, SVColor::Black());
    const std::vector<std::string> expected{"GetScale", "GetMode", "SetScale 750", "SetMode 1",
                                            "FillRect {1,2,3,4} rgb(0,0,0)", "SetMode 1", "SetScale 1000"};
    EXPECT_EQ(mTarget->GetLog(), expected);
    EXPECT_EQ(mTarget->GetScale(), 1000);
}

// The bare document never had a port attached. Its fill must vanish quietly and not end up on the
// target of the fixture's document, whose log stays empty.
TEST_F(EngineGraphics, WithoutAPortContextNothingIsDrawnAndTheFactoryMakesNothing) {
    const memory_ref bare = NewDocument();
    EXPECT_EQ(SVGalleyFactory::GetInstance()->CreateGraphicsImp(bare), nullptr);
    EXPECT_EQ(SVGalleyFactory::GetInstance()->CreateGraphicsImp(nullptr), nullptr);

    SVGalleyGraphics graphics(bare);
    EXPECT_FALSE(graphics.GetGalleyImp().HasTarget());
    EXPECT_FALSE(graphics.CanDraw());
    graphics.FillRect({0, 0, 5, 5}, SVColor::Black());
    EXPECT_EQ(graphics.GetBounds(), SVGenericRect<int>());
    EXPECT_TRUE(mTarget->GetLog().empty());

    std::unique_ptr<SVGraphicsImp> made = SVGalleyFactory::GetInstance()->CreateGraphicsImp(mDocument);
    ASSERT_NE(dynamic_cast<SVGalleyGraphicsImp*>(made.get()), nullptr);
    EXPECT_TRUE(made->CanDraw());
}

TEST_F(EngineGraphics, DrawInPortBracketsTheFunctionWithThePortHook) {
    RecordPortHook();
    SVGalleyGraphicsImp imp(mDocument);
    // Without a function to run, the hook is not called at all.
    imp.DrawInPort(mDocument, nullptr);
    EXPECT_TRUE(Verbs().empty());

    gal_port* const current = Globals()->current_port;
    bool ran = false;
    // Verb 0 comes before the function and verb 1 after it. In between, the engine's current port
    // is the document's own; afterwards the earlier one is current again.
    imp.DrawInPort(mDocument, [&] {
        EXPECT_EQ(Verbs(), std::vector<int64_t>{0});
        EXPECT_EQ(Globals()->current_port->context, Port(mDocument).context);
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Verbs(), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(Globals()->current_port, current);

    Verbs().clear();
    // The closing verb has to come even when drawing fails, or the port would stay open; the
    // exception itself still reaches the caller.
    EXPECT_THROW(imp.DrawInPort(mDocument, [] { throw std::runtime_error("drawing failed"); }), std::runtime_error);
    EXPECT_EQ(Verbs(), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(mTarget->GetSaveDepth(), 0);
}

TEST_F(EngineGraphics, EngineDrawingRaisesThePrintingFlagAndSavesTheTargetState) {
    SVGalleyGraphics graphics(mDocument);
    // Starting from both values shows that the flag returns to what it was before and is not
    // simply cleared.
    for (const bool before : {false, true}) {
        SVGraphics::SetPrintingFlag(before);
        EXPECT_EQ(graphics.IsPrinting(), before);
        graphics.GetGalleyImp().DrawForEngine([&] {
            EXPECT_TRUE(graphics.IsPrinting());
            EXPECT_EQ(mTarget->GetSaveDepth(), 1);
        });
        EXPECT_EQ(SVGraphics::GetPrintingFlag(), before);
        EXPECT_EQ(mTarget->GetSaveDepth(), 0);

        EXPECT_THROW(graphics.GetGalleyImp().DrawForEngine([] { throw SVException("failed", 1); }), SVException);
        EXPECT_EQ(SVGraphics::GetPrintingFlag(), before);
        EXPECT_EQ(mTarget->GetSaveDepth(), 0);
    }
    // The flag is static, so it is put down here for the tests that follow, and so that the next
    // check depends on the target alone.
    SVGraphics::SetPrintingFlag(false);
    // The target's own answer counts as well.
    mTarget->SetPrinting(true);
    EXPECT_TRUE(graphics.IsPrinting());
}

} // namespace
