#include "model/galleytext/textutils/GetFitCount.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

namespace {

class GetFitCountTest : public GalleyEngineFixture {};

// The headless graphics give every unit 7 points and keep width / 7 - 1 units and an ellipsis
// of a text too wide.
TEST_F(GetFitCountTest, CountsTheUnitsTruncationKeeps)
{
    SVScopedGraphicsFactory factory;
    SVGalleyText text;
    wrappertest::Insert(text, u"abcdefghij");
    SVGraphics graphics;
    const SVFontSpec& spec = SVFontSpec::DefaultGuiFont();
    EXPECT_EQ(GetFitCount(text, graphics, {0, 0, 70, 20}, spec), 10);
    EXPECT_EQ(GetFitCount(text, graphics, {5, 5, 700, 20}, spec), 10);
    EXPECT_EQ(GetFitCount(text, graphics, {0, 0, 35, 20}, spec), 4);
    EXPECT_EQ(GetFitCount(text, graphics, {0, 0, 63, 20}, spec), 8);
    // No offscreen context for an empty frame: the graphics given measure.
    EXPECT_EQ(GetFitCount(text, graphics, {0, 0, 0, 0}, spec), 0);
    SVGalleyText empty;
    EXPECT_EQ(GetFitCount(empty, graphics, {0, 0, 70, 20}, spec), 0);
}

} // namespace
