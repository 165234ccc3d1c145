#include "model/galleytext/graphics/SVGalleyGraphics.h"

#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "support/SVRecordingGraphicsImp.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The position of the first glyph of each glyph run of the log.
std::vector<std::pair<double, double>> FirstGlyphs(const SVRecordingGraphicsImp::Log& log) {
    std::vector<std::pair<double, double>> points;
    for (const std::string& line : log) {
        if (line.rfind("DrawGlyphRun", 0) != 0)
            continue;
        const size_t at = line.find('@');
        if (at == std::string::npos)
            continue;
        char* end = nullptr;
        const double x = std::strtod(line.c_str() + at + 1, &end);
        const double y = std::strtod(end + 1, nullptr);
        points.emplace_back(x, y);
    }
    return points;
}

class TextObjects : public GraphicsTestEngine {
protected:
    TextObjects() : mTarget(std::make_shared<SVRecordingGraphicsImp>()) { mTarget->SetBounds({0, 0, 400, 300}); }

    void ExpectDrawnIn(const SVGenericRect<int>& rect) {
        const auto glyphs = FirstGlyphs(mTarget->GetLog());
        ASSERT_FALSE(glyphs.empty());
        for (const auto& [x, y] : glyphs) {
            EXPECT_GE(x, rect.x);
            EXPECT_LT(x, rect.x + rect.width);
            EXPECT_GT(y, rect.y);
            EXPECT_LT(y, rect.y + rect.height);
        }
    }

    std::shared_ptr<SVRecordingGraphicsImp> mTarget;
};

TEST_F(TextObjects, DrawnIntoPlainGraphicsThroughAPortOfItsOwn) {
    SVGalleyWrapper text;
    Fill(text.GetGalleyRef(), u"Hello");
    SVGraphics graphics(mTarget);
    const SVGenericRect<int> rect{50, 40, 200, 100};
    SVGalleyGraphics::DrawTextObject(graphics, text, rect);
    ExpectDrawnIn(rect);
    EXPECT_EQ(mTarget->GetSaveDepth(), 0);
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
    // The text's own port and areas are untouched.
    EXPECT_EQ(Port(text.GetGalleyRef()).context, nullptr);
    EXPECT_FALSE(gal_is_port_set(text.GetGalleyRef()));
}

TEST_F(TextObjects, DrawnIntoTheGraphicsOfAnEnginePort) {
    const memory_ref page = NewDocument();
    SVGraphicsSwapper::AttachPort(page, SVGraphics(mTarget));
    SVGalleyWrapper header;
    Fill(header.GetGalleyRef(), u"Header");
    SVGalleyGraphics graphics(page);
    const SVGenericRect<int> rect{10, 120, 280, 60};
    mTarget->ClearLog();
    SVGalleyGraphics::DrawTextObject(graphics, header, rect);
    ExpectDrawnIn(rect);
    EXPECT_FALSE(gal_is_port_set(page));

    // An empty rectangle draws nothing.
    mTarget->ClearLog();
    SVGalleyGraphics::DrawTextObject(graphics, header, {10, 10, 0, 30});
    EXPECT_TRUE(mTarget->GetLog().empty());
}

} // namespace
