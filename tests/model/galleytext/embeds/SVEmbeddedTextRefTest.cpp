/*
 * Checks that an embedded text reference owns a separate text with its own window frame, and that
 * setting its text makes a copy whose scale depends on the screen resolution. The resolution comes
 * from a process-wide graphics factory that is installed and reset around the calls.
 */
#include "model/galleytext/embeds/SVEmbeddedTextRef.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

namespace {

using wrappertest::Insert;
using wrappertest::TextOf;

class SVEmbeddedTextRefTest : public GalleyEngineFixture {};

TEST_F(SVEmbeddedTextRefTest, EachReferenceHoldsANewTextAndAWindowFrame)
{
    // Equal constructor arguments must still give two distinct texts.
    const SVEmbeddedTextRef first(4, 1, 0);
    const SVEmbeddedTextRef second(4, 1, 0);
    EXPECT_NE(&first.GetText(), &second.GetText());
    EXPECT_TRUE(TextOf(first.GetText()).empty());
    EXPECT_NE(first.GetText().GetScroller(), nullptr);
    EXPECT_EQ(first.GetText().GetChangeTracker(), nullptr);
    EXPECT_LT(first.GetWindowRect().width, 1) << "never shown";
    EXPECT_EQ(first.GetText(0), "hidden");

    SVEmbeddedTextRef shown(4, 0, 0);
    shown.SetWindowRect(SVGenericRect<int>(10, 20, 300, 200));
    EXPECT_EQ(shown.GetWindowRect(), SVGenericRect<int>(10, 20, 300, 200));
}

TEST_F(SVEmbeddedTextRefTest, SettingTheTextCopiesItAndScalesItOnDenseScreens)
{
    SVGalleyText source;
    Insert(source, u"An omitted scene.");
    struct Case {
        float resolution; // 0: no graphics factory (72)
        int scale;
    };
    // Resolutions up to 125 here keep the scale of 1000; 144 brings it to 180.
    for (const Case& c : {Case{0, 1000}, Case{125, 1000}, Case{144, 180}}) {
        if (c.resolution > 0)
            SVGraphicsFactory::GetInstance(std::make_unique<SVHeadlessGraphicsFactory>(c.resolution));
        SVEmbeddedTextRef ref(4, 0, 0);
        ref.SetText(source);
        // Without the reset, the fake factory would carry over into the next case and into the
        // reference made after the loop.
        SVGraphicsFactory::Reset();
        EXPECT_EQ(TextOf(ref.GetText()), u"An omitted scene.") << c.resolution;
        EXPECT_EQ(ref.GetText().GetScale(), c.scale) << c.resolution;
    }
    // The copy is the reference's own.
    SVEmbeddedTextRef ref(4, 0, 0);
    ref.SetText(source);
    // Changes the source after the copy; a shared text would show "More. " in the reference too.
    Insert(source, u"More. ");
    EXPECT_EQ(TextOf(ref.GetText()), u"An omitted scene.");
}

} // namespace
