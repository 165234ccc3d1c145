#include "model/cuewise/manager/CuewiseTyping.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/services/events/SVKey.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A script text shown through a recording port, with a pane's drawing queue.
class SVCuewiseInlineMatchTest : public CuewiseMgrFixture {
protected:
    SVCuewiseInlineMatchTest()
    {
        Text().SetPaintSurface(viewtest::Surface({0, 0, 800, 1000}, recording.get()), true);
        Text().SetDrawPrepMgr(&drawing);
    }
    ~SVCuewiseInlineMatchTest() override
    {
        Text().SetDrawPrepMgr(nullptr);
        Text().SetPaintSurface(SVPaintSurface(nullptr), true);
    }
    // The logged lines that begin with the call's name.
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : recording->GetLog())
            if (line.rfind(name, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    std::shared_ptr<SVRecordingGraphicsImp> recording = std::make_shared<SVRecordingGraphicsImp>();
    viewtest::CountingPrepMgr drawing;
};

} // namespace

// While matching, each key queues the inline match on the pane's drawing queue; when it runs it
// covers the place after the typed part in the page colour and draws the rest of the match there,
// bottom-aligned with the caret line. Accepting drops what is still queued.
TEST_F(SVCuewiseInlineMatchTest, TheRestOfTheMatchIsQueuedAndDrawnAfterTheTypedPart)
{
    SetParagraph("C", "|");
    typing->Type("jos");
    ASSERT_GE(drawing.GetDrawOperationCount(), 1u);
    recording->ClearLog();
    drawing.RunDrawOperations();
    const std::vector<std::string> texts = Calls("DrawTextInRect");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("\"É\""), std::string::npos) << texts.back();
    ASSERT_FALSE(Calls("DrawRect").empty());
    EXPECT_EQ(drawing.begun, drawing.ended);

    // The rectangle: at the end of the typed name, as wide and high as "É" measures, its bottom on
    // the bottom of the position's rectangle.
    const SVGenericRect<int> at = Text().GetPositionRect(1, 0, SVPositionSpec(3));
    SVGraphics graphics = Text().CreateGraphics();
    const SVGenericDimension<int> size = graphics.MeasureText("É", Text().GetFontDesc(SVRangeSpec(3, 3)));
    ASSERT_GT(size.width, 0);
    const std::string rect = "{" + std::to_string(at.x) + "," + std::to_string(at.y + at.height - size.height) + "," +
                             std::to_string(size.width) + "," + std::to_string(size.height) + "}";
    EXPECT_NE(texts.back().find(rect), std::string::npos) << texts.back();
    EXPECT_NE(Calls("DrawRect").back().find(rect), std::string::npos) << Calls("DrawRect").back();

    SetParagraph("C", "|");
    typing->Type("jo");
    EXPECT_GE(drawing.GetDrawOperationCount(), 1u);
    typing->Key(SVKey::kRightArrow);
    EXPECT_EQ(drawing.GetDrawOperationCount(), 0u);
    EXPECT_EQ(Shown(), "JOSÉ|");
}
