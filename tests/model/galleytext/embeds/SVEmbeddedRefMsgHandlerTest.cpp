/*
 * Checks how texts get their handler for embedded objects and how a handler sets up double clicks.
 * A new text asks the default maker for its handler. That maker is shared by all texts, so the
 * fixture saves it and puts it back. The mark on the handler made here tells which instance a text
 * holds.
 */
#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedMsgHandler.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MarkedHandler : public SVEmbeddedMsgHandler {
public:
    explicit MarkedHandler(int mark) : mark(mark) {}
    bool InitializeDblClickHandler(SVGalleyText& text, const SVGenericPoint<int>& point) override
    {
        // The base call comes first because it clears the function of the last press; a press with
        // x of 0 or less then leaves none.
        SVEmbeddedMsgHandler::InitializeDblClickHandler(text, point);
        if (point.x > 0)
            SetDblClickFunction([](SVGalleyText&, const SVGenericPoint<int>&) { return true; });
        return HasDblClickHandler();
    }
    int mark;
};

// Puts the maker the test found back.
class SVEmbeddedRefMsgHandlerTest : public GalleyEngineFixture {
protected:
    ~SVEmbeddedRefMsgHandlerTest() override { SVEmbeddedRefMsgHandler::SetDefaultMaker(std::move(saved)); }
    // Read while the fixture is constructed, before a test body can replace the maker.
    SVEmbeddedRefMsgHandler::Maker saved = SVEmbeddedRefMsgHandler::GetDefaultMaker();
};

int MarkOf(const SVGalleyText& text)
{
    const auto* handler = dynamic_cast<const MarkedHandler*>(text.GetEmbeddedMsgHandler());
    // 0 stands both for no handler and for one of another type.
    return handler ? handler->mark : 0;
}

TEST_F(SVEmbeddedRefMsgHandlerTest, TextsInstallTheDefaultMakersHandlerAndExchangeHandlersWhole)
{
    SVEmbeddedRefMsgHandler::SetDefaultMaker([] { return std::make_unique<MarkedHandler>(1); });
    SVGalleyText text;
    EXPECT_EQ(MarkOf(text), 1);

    std::unique_ptr<SVEmbeddedRefMsgHandler> other = std::make_unique<MarkedHandler>(2);
    // The call exchanges the two: the text takes mark 2, and the caller's pointer gets the former
    // handler.
    text.SetEmbeddedMsgHandler(other);
    EXPECT_EQ(MarkOf(text), 2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(static_cast<MarkedHandler&>(*other).mark, 1);
    // Setting the text up again keeps the handler it holds.
    text.Init();
    EXPECT_EQ(MarkOf(text), 2);

    SVEmbeddedRefMsgHandler::SetDefaultMaker(nullptr);
    EXPECT_EQ(SVEmbeddedRefMsgHandler::MakeDefault(), nullptr);
    SVGalleyText bare;
    EXPECT_EQ(bare.GetEmbeddedMsgHandler(), nullptr);
}

TEST_F(SVEmbeddedRefMsgHandlerTest, EveryFirstPressClearsTheDoubleClickFunction)
{
    SVGalleyText text;
    MarkedHandler handler(1);
    EXPECT_TRUE(handler.InitializeDblClickHandler(text, {5, 5}));
    EXPECT_TRUE(handler.HasDblClickHandler());
    EXPECT_TRUE(handler.GetDblClickFunction()(text, {5, 5}));
    // The same handler had a function from the press before, so this shows the clearing.
    EXPECT_FALSE(handler.InitializeDblClickHandler(text, {-1, 5}));
    EXPECT_FALSE(handler.HasDblClickHandler());
    EXPECT_EQ(handler.HandleRightClick(text, {7, 9}), (SVGenericPoint<int>{7, 9}));
}

} // namespace
