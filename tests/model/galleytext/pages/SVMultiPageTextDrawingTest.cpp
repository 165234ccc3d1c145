// The page drawing of the multi-page text: desk, band and outline, the end-of-page line, the
// margin bands and the colours of header copies, drawn through real Qt graphics into images.

#include "model/galleytext/pages/SVMultiPageText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "core/graphics/SVOffscreenGraphicsImp.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/pages/MultiPageTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using pagestest::Border;
using pagestest::Desk;

// Stands for a pixel the drawing left alone. A check against it next to a coloured pixel pins the
// exact row or column where a fill stops.
const QColor kWhite(Qt::white);

// A multi-page text whose band, output and print answers the test chooses.
class ColouredPages : public SVMultiPageText {
public:
    using SVMultiPageText::SVMultiPageText;
    // Falls back to the base answer while band is empty, so one class serves both a page with a
    // band colour of its own and a page whose band matches its background.
    SVColor GetPageBandColor(int pageIndex) const override {
        return band ? *band : SVMultiPageText::GetPageBandColor(pageIndex);
    }
    bool IsOutputColorMode() const override { return output; }
    bool HasRevisionPageColors() const override { return revisionColours; }
    bool IsPrinting() const override { return printing; }
    SVColor GetPrintPageColor(int) const override { return printPage; }

    std::optional<SVColor> band;
    bool output = false;
    bool revisionColours = false;
    bool printing = false;
    // Pure red differs from the page colour the header test sets, so a copy's background tells
    // which of the two sources it was taken from.
    SVColor printPage = SVColor(65535, 0, 0);
};

class SVMultiPageTextDrawingTest : public pagestest::ImageFixture {};

// Page 0 of the view, 60 across and 20 down: its zone runs from 30 to 232 across and 19 to 129
// down, its outline from 59 to 205 across.
const SVGenericRect<int> kPage{60, 20, 144, 108};

TEST_F(SVMultiPageTextDrawingTest, PageViewPutsThePageInItsBandOnTheDeskFromTheViewTopAndToTheViewBottom)
{
    // All three pages are drawn through one text into the same image. Each later drawing therefore
    // starts with Clear(); without it, desk pixels left from the previous page could satisfy the
    // checks.
    auto text = MakeText();
    ASSERT_TRUE(text->IsPageView());
    text->DrawPageOutline(*mGraphics, 0, kPage, false);
    // The first page's desk starts at the top of the view and ends one gap below the page.
    EXPECT_EQ(At(100, 2), Desk());
    EXPECT_EQ(At(10, 60), Desk());
    EXPECT_EQ(At(260, 60), Desk());
    EXPECT_EQ(At(100, 140), Desk());
    // The page ends at 20 + 108 = 128, and with the standard gap of 14 the next page would start
    // at row 142, which must stay untouched.
    EXPECT_EQ(At(100, 142), kWhite);
    // The band takes the fallback (desk) colour, the page's outline the border colour; the zone
    // is not framed, and the page itself is left alone.
    EXPECT_EQ(At(45, 60), Desk());
    EXPECT_EQ(At(30, 60), Desk());
    EXPECT_EQ(At(59, 60), Border());
    EXPECT_EQ(At(100, 19), Border());
    EXPECT_EQ(At(100, 60), kWhite);

    // The last page's desk reaches the bottom of the view and starts one gap above the page.
    Clear();
    const SVGenericRect<int> last{60, 142, 144, 108};
    // The last argument marks the final page. With it set, the desk runs on to row 399, the bottom
    // row of the 400-high image, instead of stopping a gap below the page.
    text->DrawPageOutline(*mGraphics, 2, last, true);
    EXPECT_EQ(At(100, 126), kWhite);
    EXPECT_EQ(At(100, 130), Desk());
    EXPECT_EQ(At(100, 399), Desk());
    EXPECT_EQ(At(59, 200), Border());

    // A middle page has desk one gap above and below only.
    Clear();
    text->DrawPageOutline(*mGraphics, 1, last, false);
    // The page fills rows 142 to 249. Desk is expected from 129 to 141 above it and from 250 to
    // 262 below, thirteen rows on either side, so these four checks sit right on the borders.
    EXPECT_EQ(At(100, 128), kWhite);
    EXPECT_EQ(At(100, 129), Desk());
    EXPECT_EQ(At(100, 262), Desk());
    EXPECT_EQ(At(100, 263), kWhite);
}

TEST_F(SVMultiPageTextDrawingTest, ABandColourOfItsOwnFillsAndFramesTheZoneAroundThePage)
{
    const SVColor yellow(65535, 65535, 0);
    // SVColor channels run to 65535 and QColor's to 255, so the same yellow has to be written
    // twice: once to set it and once to compare pixels.
    const QColor shownYellow(255, 255, 0);
    struct Case {
        const char* name;
        std::optional<SVColor> band;
        bool output;
        bool revisionColours;
        QColor bandPixel;
        QColor outlinePixel;
        QColor zoneEdgePixel;
    };
    // Three answers combine here. Row two sets a yellow band, but output without revision colours
    // ignores it and even the outline turns desk-coloured. Row three brings back the yellow and
    // the page outline, yet the zone edge stays yellow because output does not frame the zone as
    // the screen does.
    const Case cases[] = {
        {"screen, own band", yellow, false, false, shownYellow, Border(), Border()},
        {"output without revision colours", yellow, true, false, Desk(), Desk(), Desk()},
        {"output with revision colours", yellow, true, true, shownYellow, Border(), shownYellow},
        {"output, band as the page", std::nullopt, true, true, Desk(), Border(), Desk()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        auto text = MakeText<ColouredPages>();
        text->band = c.band;
        text->output = c.output;
        text->revisionColours = c.revisionColours;
        text->DrawPageOutline(*mGraphics, 0, kPage, false);
        // The probes run across row 60: 45 lies in the band between zone edge and page, 59 on the
        // outline, 30 on the zone's left edge, 10 on the desk beyond the zone and 100 inside the
        // page.
        EXPECT_EQ(At(45, 60), c.bandPixel);
        EXPECT_EQ(At(59, 60), c.outlinePixel);
        EXPECT_EQ(At(30, 60), c.zoneEdgePixel);
        EXPECT_EQ(At(10, 60), Desk());
        EXPECT_EQ(At(100, 60), kWhite);
    }
}

TEST_F(SVMultiPageTextDrawingTest, OutsidePageViewTheGapBelowThePageTakesThePageColourAndNormalViewMarksTheEnd)
{
    auto text = MakeText();
    // Blue differs from the desk, the border and the untouched white, so a blue pixel in the gap
    // can come from nothing but the text's own background colour.
    text->SetBackgroundColor(SVColor(0, 0, 65535));
    text->SetNormalView();
    ASSERT_TRUE(text->IsNormalView());
    text->DrawPageOutline(*mGraphics, 0, kPage, false);
    const QColor blue(0, 0, 255);
    EXPECT_EQ(At(10, 133), blue);
    EXPECT_EQ(At(100, 141), blue);
    EXPECT_EQ(At(100, 142), kWhite);
    EXPECT_EQ(At(100, 60), kWhite) << "no desk or band outside page view";
    // The rectangle holds two rows of 143 pixels, 286 in all. More than 140 dark ones means about
    // one full row, which leaves room for the line to fall on either row and for its ends to vary
    // slightly.
    EXPECT_GT(Dark(QRect(60, 127, 143, 2)), 140) << "the end-of-page line across the page";
    // Part of the blue gap lies inside this rectangle, so the zero count relies on blue not
    // counting as dark. It shows that the line stops at the page's sides.
    EXPECT_EQ(Dark(QRect(0, 120, 59, 30)), 0);
    EXPECT_EQ(Dark(QRect(206, 120, 94, 30)), 0);

    Clear();
    text->SetSpeedView();
    ASSERT_TRUE(text->IsSpeedView());
    text->DrawPageOutline(*mGraphics, 0, kPage, false);
    EXPECT_EQ(At(100, 133), blue);
    EXPECT_EQ(Dark(QRect(0, 0, 300, 400)), 0) << "speed view draws no end-of-page line";
}

TEST_F(SVMultiPageTextDrawingTest, TheOutlineIsDrawnAtUnitScaleAndTheGraphicsGetTheirScaleAndAntialiasingBack)
{
    auto text = MakeText();
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    // Scales are in thousandths: 1500 is 3/2 and 1000 is unit scale. Starting from a scale and an
    // antialiasing setting that the outline does not use makes the restoring visible.
    graphics.SetScale(1500);
    graphics.SetAntialias(true);
    // Drops the calls made by the two setters above. Otherwise the test's own "SetScale 1500"
    // would be in the log alongside what the drawing did.
    recording->ClearLog();
    text->DrawPageOutline(graphics, 0, {40, 20, 100, 60}, false);
    const SVRecordingGraphicsImp::Log log = recording->GetLog();
    EXPECT_EQ(graphics.GetScale(), 1500);
    EXPECT_EQ(recording->GetSaveDepth(), 0) << "the saved state brings the antialiasing back";
    const auto has = [&log](const std::string& part) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("SetScale 1000"));
    EXPECT_TRUE(has("SetAntialias false"));
    // The page at 3/2 is {60, 30, 150, 90}; its outline one unit outside, framed.
    EXPECT_TRUE(has("DrawRect {59,29,152,92} pen 1x1 rgb(50886,50886,50886) style 0 brush transparent"));
    // Must stop the test on a short log: size() is unsigned, so size() - 2 would wrap to a huge
    // index on the next line.
    ASSERT_GE(log.size(), 2u);
    // The order matters here: the saved state is restored first and the scale set after it, as the
    // very last call.
    EXPECT_NE(log[log.size() - 2].find("RestoreState"), std::string::npos);
    EXPECT_NE(log.back().find("SetScale 1500"), std::string::npos);
}

TEST_F(SVMultiPageTextDrawingTest, TheMarginBandsCoverTheTopAndBottomExtentsAtTheGraphicsScale)
{
    auto text = MakeText();
    text->SetTopMargin(20);
    text->SetBottomMargin(12);
    text->SetHeaderMargin(4);
    text->SetFooterMargin(4);
    const int top = text->GetTopMarginExtent();
    const int bottom = text->GetBottomMarginExtent();
    // The top extent has just a lower bound, so the rows below are computed from the measured
    // value. The bottom one must be exactly its margin of 12.
    ASSERT_GE(top, 20);
    ASSERT_EQ(bottom, 12);
    const SVColor red(65535, 0, 0);
    const QColor shownRed(255, 0, 0);
    text->FillMarginBands(*mGraphics, kPage, red);
    // The top band begins one row above the page and ends one row beyond the extent: with an
    // extent of 20 it fills rows 19 to 40. The bottom band has no such overlap and fills rows 116
    // to 127.
    EXPECT_EQ(At(100, 19), shownRed);
    EXPECT_EQ(At(100, 19 + top + 1), shownRed);
    EXPECT_EQ(At(100, 19 + top + 2), kWhite);
    EXPECT_EQ(At(100, 128 - bottom), shownRed);
    EXPECT_EQ(At(100, 128 - bottom - 1), kWhite);
    EXPECT_EQ(At(100, 127), shownRed);
    EXPECT_EQ(At(100, 128), kWhite);
    EXPECT_EQ(At(59, 25), kWhite);
    EXPECT_EQ(At(204, 25), kWhite);

    // At 3/2 the page is {90, 30, 216, 162}.
    Clear();
    mGraphics->SetScale(1500);
    text->FillMarginBands(*mGraphics, kPage, red);
    EXPECT_EQ(mGraphics->GetScale(), 1500);
    // Integer arithmetic rounds down, so an extent of 21 becomes 31 rows. The bottom margin of 12
    // becomes 18, which puts the last untouched row at 192 - 18 - 1 = 173.
    const int scaledTop = top * 3 / 2;
    EXPECT_EQ(At(150, 29), shownRed);
    EXPECT_EQ(At(150, 29 + scaledTop + 1), shownRed);
    EXPECT_EQ(At(150, 29 + scaledTop + 2), kWhite);
    EXPECT_EQ(At(150, 191), shownRed);
    EXPECT_EQ(At(150, 192 - bottom * 3 / 2 - 1), kWhite);
    EXPECT_EQ(At(89, 40), kWhite);
}

TEST_F(SVMultiPageTextDrawingTest, OnlyAPaginatedTextDrawsItsPagesAndNotWhileAPageIsPrinted)
{
    auto text = MakeText();
    text->SetPageView();
    ASSERT_TRUE(text->IsPaginated());
    EXPECT_TRUE(text->DrawPage(*mGraphics, 0, kPage, false));
    EXPECT_EQ(At(10, 60), Desk());
    EXPECT_EQ(At(100, 25), kWhite) << "the top band in the page's own colour";

    Clear();
    const memory_ref doc = text->GetGalleyRef();
    gal_set_attributes(doc, gal_get_attributes(doc) | gal_attr_printing);
    // The return value answers whether the text is paginated, not whether anything was drawn:
    // during printing it is still true although the desk pixel stays white.
    EXPECT_TRUE(text->DrawPage(*mGraphics, 0, kPage, false));
    EXPECT_EQ(At(10, 60), kWhite);
    // The printing bit has to go before the next check, or the white pixel there could be due to
    // printing instead of the missing pagination.
    gal_set_attributes(doc, gal_get_attributes(doc) & ~gal_attr_printing);

    text->SetPaginated(false);
    EXPECT_FALSE(text->DrawPage(*mGraphics, 0, kPage, false));
    EXPECT_EQ(At(10, 60), kWhite);
}

// Offscreen drawing that counts the passes it is asked for and draws into the target.
class CountingOffscreenFactory : public SVOffscreenGraphicsFactory {
public:
    class Imp : public SVOffscreenGraphicsImp {
    public:
        // Keeps a plain pointer to the caller's graphics without owning it. Handing the same
        // graphics back means the pass lands directly in the test image, with no copying step.
        explicit Imp(SVGraphics* target) : mTarget(target) {}
        SVGraphics* GetGraphics() override { return mTarget; }

    private:
        SVGraphics* mTarget;
    };
    std::unique_ptr<SVOffscreenGraphicsImp> CreateOffscreen(SVGraphics* target) override {
        ++made;
        return std::make_unique<Imp>(target);
    }
    // Static because the factory object is given away as a unique_ptr when it is installed. The
    // count can still be read after Reset().
    static inline int made = 0;
};

TEST_F(SVMultiPageTextDrawingTest, TheViewDrawsItsPagesOnlyInsideAPortScopeAndNotForOutput)
{
    auto text = MakeText<ColouredPages>();
    text->SetTopMargin(20);
    text->SetBottomMargin(12);
    text->SetPageView();
    wrappertest::Insert(*text, u"Some text on the first page");
    viewtest::CountingPrepMgr manager;
    text->SetDrawPrepMgr(&manager);

    text->Draw(*mGraphics);
    EXPECT_EQ(manager.begun, 0) << "no port scope open";
    EXPECT_EQ(Dark(QRect(0, 0, 300, 400)), 0);
    EXPECT_EQ(At(5, 5), kWhite);
    Clear();

    CountingOffscreenFactory::made = 0;
    SVOffscreenGraphicsFactory::GetInstance(std::make_unique<CountingOffscreenFactory>());
    {
        const GalleyPortScope scope(text->GetGalleyRef());
        // The port scope is open now, so the output mode alone must account for the prep manager
        // not being started.
        text->output = true;
        text->Draw(*mGraphics);
        EXPECT_EQ(manager.begun, 0) << "drawing for output";
        text->output = false;
        text->Draw(*mGraphics);
    }
    // The factory is reached through a shared instance, so it is reset here to keep later drawing
    // from going through the counting one.
    SVOffscreenGraphicsFactory::Reset();
    // Two draws ran with this factory installed, and just the second, on-screen one may ask for an
    // offscreen pass.
    EXPECT_EQ(CountingOffscreenFactory::made, 1);
    EXPECT_EQ(manager.begun, 1);
    EXPECT_EQ(manager.ended, 1);
    const SVGenericRect<int> page = text->GetPageRect();
    EXPECT_EQ(At(page.x - 20, page.y + 20), Desk());
    EXPECT_GT(Dark(QRect(page.x, page.y, page.width, page.height)), 20) << "the text";
    // The manager is declared after the text and so is destroyed first. Detaching it keeps the
    // text from holding a pointer to a dead object.
    text->SetDrawPrepMgr(nullptr);
}

TEST_F(SVMultiPageTextDrawingTest, HeaderCopiesTakeTheScreenOrThePrintedPagesColours)
{
    auto text = MakeText<ColouredPages>();
    const SVColor pageColour(60000, 60000, 50000);
    text->SetBackgroundColor(pageColour);
    const SVColor themeText = SVThemes::GetInstance()->GetColor(text.get(), "TextColor");
    struct Case {
        const char* name;
        bool printing;
        bool colouredText;
        bool colouredRevisions;
        const char* theme;
        bool printColour;
    };
    // The print colour needs printing and coloured text together, and under a dark theme coloured
    // revisions as well. Night Mode with coloured text but without coloured revisions therefore
    // keeps the page colour, while Day Mode does not ask about revisions.
    const Case cases[] = {
        {"on screen", false, true, true, "Day Mode", false},
        {"printing coloured text", true, true, false, "Day Mode", true},
        {"printing plain text", true, false, true, "Day Mode", false},
        {"dark theme without coloured revisions", true, true, false, "Night Mode", false},
        {"dark theme with coloured revisions", true, true, true, "Midnight Mode", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->printing = c.printing;
        SVPreferences().SetBool("Print Colored Text", c.colouredText);
        SVPreferences().SetBool("Print Colored Revisions", c.colouredRevisions);
        const std::string previous = SVThemes::GetInstance()->GetCurrentThemeName();
        SVThemes::GetInstance()->SetCurrentTheme(c.theme);
        SVGalleyText copy;
        text->FillHeaderFooterFields(copy, 3);
        EXPECT_EQ(copy.GetBackgroundColor(), c.printColour ? text->printPage : pageColour);
        // The current theme is shared, so each round puts it back. The check before it is an
        // EXPECT, which lets this line run even after a mismatch.
        SVThemes::GetInstance()->SetCurrentTheme(previous);
    }
    SVGalleyText copy;
    text->printing = false;
    text->FillHeaderFooterFields(copy, 0);
    EXPECT_EQ(copy.GetTextColor(), themeText);
}

} // namespace

