/*
 * Checks that a multi-page text keeps its paper, margins, headers, page labels, colours and saved
 * data consistent while it moves between page, normal and speed view. Tests build a text, change
 * it through its setters and read the result back from the text and, where there is one, from its
 * linked text. Speed view is the state to watch: pagination, paper and margins are then answered
 * by a linked paginated copy, while the text keeps its stored margins. Pagination is therefore
 * also read from the engine's own flags. Theme, locale and observer changes are undone within the
 * tests that make them.
 */
#include "model/galleytext/pages/SVMultiPageText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/PagesTestSupport.h"
#include "model/galleytext/pages/SVGalleyTextPaginated.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Paper sizes are in inches and page rectangles in whole points, 72 to the inch: 8.5 x 11 becomes
// 612 x 792.
const SVPaper kLetterPaper{"US Letter", 8.5, 11.0};
// 8.26 x 11.69 inches is 594.72 x 841.68 points, which page rectangles round to 595 x 842.
const SVPaper kA4{"A4", 8.26, 11.69};

std::int64_t InfoFlags(const SVGalleyText& text)
{
    gal_doc_info info{};
    gal_get_doc_info(text.GetGalleyRef(), &info);
    return info.info_flags;
}

// Asks the engine about this very text, whereas IsPaginated() may answer for a linked copy. Both
// bits must be set: flags of 0x45 pass, but 0x41 fails because masking leaves 0x1.
bool OwnBitsPaginated(const SVGalleyText& text)
{
    return (InfoFlags(text) & 0x5) == 0x5;
}

} // namespace

class SVMultiPageTextTest : public GalleyEngineFixture {
protected:
    std::shared_ptr<SVMultiPageText> Make(const SVPaper* paper = &kLetterPaper)
    {
        return std::make_shared<SVMultiPageText>(nullptr, 0, paper);
    }

    // The accessibility test sets preferences and does not reset them itself; this member is there
    // to confine such changes to one test.
    SVScopedPreferences mPreferences;
};

TEST_F(SVMultiPageTextTest, ANewTextIsPaginatedInPageViewWithItsPaperAndDefaultMargins)
{
    auto text = Make(&kA4);
    EXPECT_TRUE(text->IsPaginated());
    EXPECT_EQ(InfoFlags(*text) & 0x40, 0);
    EXPECT_TRUE(text->IsPageView());
    EXPECT_FALSE(text->IsNormalView());
    EXPECT_FALSE(text->IsSpeedView());
    EXPECT_EQ(text->GetPaperName(), "A4");
    EXPECT_FLOAT_EQ(text->GetPageWidth(), 8.26f);
    EXPECT_FLOAT_EQ(text->GetPageHeight(), 11.69f);
    EXPECT_EQ(text->GetTopMargin(), 72);
    EXPECT_EQ(text->GetBottomMargin(), 72);
    EXPECT_EQ(text->GetHeaderMargin(), 36);
    EXPECT_EQ(text->GetFooterMargin(), 36);
    ASSERT_NE(text->GetWatermarkSettings(), nullptr);
    EXPECT_EQ(text->GetWatermarkText(), "");
    EXPECT_EQ(SVMultiPageText::GetStandardPageGap(), 14);

    // A paginated copy is paginated from birth, bit 0x40 cleared.
    auto copy = std::make_shared<SVGalleyTextPaginated>(nullptr, 0, &kLetterPaper);
    EXPECT_TRUE(OwnBitsPaginated(*copy));
    EXPECT_EQ(InfoFlags(*copy) & 0x40, 0);
}

TEST_F(SVMultiPageTextTest, WithoutPaperTheTextTakesThePrintersPaper)
{
    {
        const pagestest::ScopedPrinter printer(SVGenericDimension<double>{595, 842});
        // The printer reports whole points, 595 x 842, while the table's A4 is 594.72 x 841.68.
        // This lookup has to accept the rounded size, unlike SetPageSize, which keeps 595 x 842 as
        // a nameless custom paper.
        EXPECT_EQ(Make(nullptr)->GetPaperName(), "A4");
    }
    {
        const pagestest::ScopedPrinter printer(std::nullopt);
        auto text = Make(nullptr);
        EXPECT_EQ(text->GetPaperName(), "US Letter");
        EXPECT_FLOAT_EQ(text->GetPageHeight(), 11.0f);
    }
}

TEST_F(SVMultiPageTextTest, PaperSizeAndNameMatchTheTableExactlyElseTheDefaultPaper)
{
    // With a Letter printer in place, the fallback for an unknown size or name comes out as US
    // Letter, so the expectations do not depend on the machine's own printer.
    const pagestest::ScopedPrinter printer(SVGenericDimension<double>{612, 792});
    auto text = Make();
    text->SetPaperSize(8.26, 11.69);
    EXPECT_EQ(text->GetPaperName(), "A4");
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{0, 0, 595, 842}));
    EXPECT_EQ(text->ComputePageRect(), (SVGenericRect<int>{0, 0, 595, 842}));

    text->SetPaperSize(8.27, 11.69); // no row has exactly this size
    EXPECT_EQ(text->GetPaperName(), "US Letter");
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{0, 0, 612, 792}));

    text->SetPaperName("A4");
    EXPECT_FLOAT_EQ(text->GetPageWidth(), 8.26f);
    // An unknown name does not leave the A4 chosen just before in force; it switches to the
    // default paper, and pagination survives the change.
    text->SetPaperName("Tabloid");
    EXPECT_EQ(text->GetPaperName(), "US Letter");
    EXPECT_TRUE(text->IsPaginated());
}

TEST_F(SVMultiPageTextTest, PageSizesInPointsKeepAnUnknownSizeAsACustomPaper)
{
    auto text = Make();
    struct Case {
        double width;
        double height;
        const char* name;
        SVGenericRect<int> page;
    };
    // Names are found by converting back to inches: 594.72 / 72 is 8.26 and matches A4, while 595
    // / 72 is about 8.264 and matches no row, so the paper has no name but the page rectangle is
    // the same.
    const Case cases[] = {
        {594.72, 841.68, "A4", {0, 0, 595, 842}},
        {612.0, 792.0, "US Letter", {0, 0, 612, 792}},
        {595.0, 842.0, "", {0, 0, 595, 842}}, // near A4 but not A4: kept as it is
        {396.0, 612.0, "", {0, 0, 396, 612}},
    };
    for (const Case& c : cases) {
        text->SetPageSize(c.width, c.height);
        EXPECT_EQ(text->GetPaperName(), c.name) << c.width;
        EXPECT_EQ(text->GetPageRect(), c.page) << c.width;
        // Widths are held in inches at limited precision, so the way back to points is compared
        // within a hundredth of a point.
        EXPECT_NEAR(text->GetPageWidth() * 72.0, c.width, 0.01);
        EXPECT_NEAR(text->GetPageHeight() * 72.0, c.height, 0.01);
    }
    // Zero, negative, not-a-number and absurdly large sizes must all be refused, whichever of the
    // two sides is wrong.
    for (const auto& [width, height] : {std::pair{0.0, 792.0}, std::pair{612.0, -1.0},
                                        std::pair{std::nan(""), 792.0}, std::pair{612.0, 1e9}}) {
        EXPECT_THROW(text->SetPageSize(width, height), std::invalid_argument) << width << " x " << height;
    }
    // The last valid case, 396 x 612, is still in force: a refused size throws before it changes
    // the page.
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{0, 0, 396, 612}));
}

TEST_F(SVMultiPageTextTest, MarginSettersReachTheLinkedTextAndGettersAnswerFromIt)
{
    auto text = Make();
    auto linked = Make();
    text->SetLinkedText(linked);
    text->SetTopMargin(100);
    // One setter call writes both texts, so the value is still in this text's own store if the
    // link goes away.
    EXPECT_EQ(linked->GetStoredTopMargin(), 100);
    EXPECT_EQ(text->GetStoredTopMargin(), 100);
    linked->SetTopMargin(50);
    // Setting the linked text directly does not travel back. The getter follows the link and says
    // 50, while the stored value stays at 100.
    EXPECT_EQ(text->GetTopMargin(), 50);
    EXPECT_EQ(text->GetStoredTopMargin(), 100);

    text->SetBottomMargin(61);
    text->SetHeaderMargin(22);
    text->SetFooterMargin(23);
    EXPECT_EQ(linked->GetBottomMargin(), 61);
    EXPECT_EQ(linked->GetHeaderMargin(), 22);
    EXPECT_EQ(linked->GetFooterMargin(), 23);

    // A linked text of another kind leaves the margins to this text.
    auto plain = std::make_shared<SVGalleyText>();
    text->SetLinkedText(plain);
    EXPECT_EQ(text->GetTopMargin(), 100);
}

TEST_F(SVMultiPageTextTest, SpeedViewHandsThePagesToAPaginatedCopyMadeOnce)
{
    auto text = Make(&kA4);
    text->SetPageView();
    wrappertest::Insert(*text, u"Some words\rand more");
    text->SetTopMargin(100);
    text->GetHeaderMgr().SetFooterVisible(true);
    text->SetSpeedView();

    EXPECT_TRUE(text->IsSpeedView());
    auto copy = std::dynamic_pointer_cast<SVGalleyTextPaginated>(text->GetLinkedText());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(wrappertest::TextOf(*copy), wrappertest::TextOf(*text));
    // Speed view is unpaginated, the copy's pagination included, until its paper is set again.
    EXPECT_FALSE(OwnBitsPaginated(*text));
    EXPECT_FALSE(OwnBitsPaginated(*copy));
    EXPECT_FALSE(text->IsPaginated());
    // The copy has this text's pages.
    EXPECT_EQ(copy->GetPaperName(), "A4");
    EXPECT_EQ(text->GetTopMargin(), 100);
    EXPECT_TRUE(copy->GetHeaderMgr().IsFooterVisible());

    // Again: no second copy and no second copy of the text.
    copy->SetText("changed", SVRangeSpec(0, copy->GetTextSize()), false, false);
    text->SetSpeedView();
    EXPECT_EQ(text->GetLinkedText(), copy);
    EXPECT_EQ(wrappertest::TextOf(*copy).substr(0, 7), u"changed");

    // Without the copy, speed view has no margins; the stored ones stay.
    text->ReleaseLinkedText();
    EXPECT_EQ(text->GetTopMargin(), 0);
    EXPECT_EQ(text->GetFooterMargin(), 0);
    EXPECT_EQ(text->GetStoredTopMargin(), 100);
    EXPECT_EQ(text->GetHeaderFooterHeights(), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(text->IsHeaderShown());
}

TEST_F(SVMultiPageTextTest, PaginationAndPaperGoToThePaginatedCopy)
{
    auto text = Make();
    text->SetSpeedView();
    auto copy = std::dynamic_pointer_cast<SVGalleyTextPaginated>(text->GetLinkedText());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsPaginated()); // speed view switched the copy's pagination off too
    // In speed view the call lands on the copy: its bits are set and this text's stay clear, yet
    // IsPaginated() is true because it reports the copy's state.
    text->SetPaginated(true);
    EXPECT_TRUE(OwnBitsPaginated(*copy));
    EXPECT_FALSE(OwnBitsPaginated(*text));
    EXPECT_TRUE(text->IsPaginated());

    // Taken before the paper changes, to show that the new size reaches the copy's page rectangle
    // and leaves this text's own alone. GetRootPageRect() is the call that follows the link.
    const SVGenericRect<int> ownPage = text->GetPageRect();
    text->SetPaperName("A4");
    EXPECT_EQ(copy->GetPaperName(), "A4");
    EXPECT_EQ(copy->GetPageRect(), (SVGenericRect<int>{0, 0, 595, 842}));
    EXPECT_EQ(text->GetPageRect(), ownPage);
    EXPECT_EQ(text->GetRootPageRect(), copy->GetPageRect());

    // The paper chosen in speed view is the one page view lays the pages out in.
    text->SetPageView();
    EXPECT_EQ(text->GetLinkedText(), nullptr);
    EXPECT_EQ(text->GetPaperName(), "A4");
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{0, 0, 595, 842}));
    EXPECT_TRUE(OwnBitsPaginated(*text));
}

TEST_F(SVMultiPageTextTest, PageAndNormalViewEndPaginatedUnlessTheAccessibilityModeAsksForSpeedView)
{
    auto text = Make();
    text->SetNormalView();
    EXPECT_TRUE(text->IsNormalView());
    EXPECT_TRUE(OwnBitsPaginated(*text));
    EXPECT_EQ(text->GetPageRect(), (SVGenericRect<int>{0, 0, 612, 792}));

    // With this preference alone, a request for page view ends in speed view, linked copy
    // included. Setting the second one further down makes the same request give page view and
    // removes the copy.
    SVPreferences().SetBool("Accessibility:Is Running", true);
    text->SetPageView();
    EXPECT_TRUE(text->IsSpeedView());
    EXPECT_NE(text->GetLinkedText(), nullptr);

    SVPreferences().SetBool("Accessibility:Other Script Views", true);
    text->SetPageView();
    EXPECT_TRUE(text->IsPageView());
    EXPECT_EQ(text->GetLinkedText(), nullptr);
}

TEST_F(SVMultiPageTextTest, MarginExtentsMakeRoomForVisibleHeadersAndFooters)
{
    auto text = Make();
    SVGalleyText tall;
    // Six paragraphs make the header taller than 36 points. With the header margin of 36 that
    // exceeds the top margin of 72, which is the case where the header decides the extent.
    wrappertest::Insert(tall, u"one\rtwo\rthree\rfour\rfive\rsix");
    text->GetHeaderMgr().SetHeaderText(tall);
    text->GetHeaderMgr().SetFooterText(tall);
    text->GetHeaderMgr().SetHeaderVisible(true);
    text->GetHeaderMgr().SetFooterVisible(false);

    const auto [header, footer] = text->GetHeaderFooterHeights();
    ASSERT_GT(header, 36);
    EXPECT_EQ(footer, 0);
    // The extent is the larger of the margin and header margin plus header height. A header 80
    // high would give 36 + 80 = 116, and a hidden one leaves the plain 72.
    EXPECT_EQ(text->GetTopMarginExtent(), 36 + header);
    EXPECT_EQ(text->GetBottomMarginExtent(), 72);
    const SVGenericRect<int> page = text->GetPageRect();
    EXPECT_EQ(text->GetHeaderRect(), (SVGenericRect<int>{page.x, page.y + 36, page.width, header}));

    text->GetHeaderMgr().SetHeaderVisible(false);
    text->GetHeaderMgr().SetFooterVisible(true);
    EXPECT_EQ(text->GetTopMarginExtent(), 72);
    const int footerHeight = text->GetHeaderFooterHeights().second;
    EXPECT_EQ(footerHeight, header);
    EXPECT_EQ(text->GetBottomMarginExtent(), 36 + footerHeight);
    // The footer is placed from the page's bottom upwards: on a page 792 high starting at 0, a
    // footer 80 high would begin at 792 - 80 - 36 = 676.
    EXPECT_EQ(text->GetFooterRect(),
              (SVGenericRect<int>{page.x, page.y + page.height - footerHeight - 36, page.width, footerHeight}));
    EXPECT_TRUE(text->IsFooterShown());
    EXPECT_FALSE(text->IsHeaderShown());
}

TEST_F(SVMultiPageTextTest, PageLabelsCountFromTheStartingPage)
{
    auto text = Make();
    text->SetPageView();
    wrappertest::Insert(*text, u"First page");
    EXPECT_EQ(text->GetPageLabel(0, 0), "1");
    // A label is the index plus one plus the starting page, with no lower limit: -2 gives -1. With
    // a starting page of 4, index 0 becomes "5".
    EXPECT_EQ(text->GetPageLabel(-2, 0), "-1");
    EXPECT_EQ(text->PageLabelToIndex("1"), 0);
    EXPECT_LT(text->PageLabelToIndex("none"), 0);
    text->GetHeaderMgr().SetStartingPage(4);
    EXPECT_EQ(text->GetPageLabel(0, 0), "5");
    EXPECT_EQ(text->PageLabelToIndex("5"), 0);
    EXPECT_EQ(text->GetPageLabelAt(SVPositionSpec(0), 0), "5");

    // Tally marks: page n is n strokes.
    text->SetPageLabelFunctions(
        [](std::string& out, const int& number) { out.assign(static_cast<std::size_t>(std::max(number, 0)), '|'); },
        [](const std::string& label) { return static_cast<int>(label.size()); });
    // Index 2 plus one plus the starting page of 4 makes seven strokes. Reading back counts the
    // seven and takes the same five off again.
    EXPECT_EQ(text->GetPageLabel(2, 0), "|||||||");
    EXPECT_EQ(text->PageLabelToIndex("|||||||"), 2);
    // Missing functions are refused without touching the pair already set, so the tally labels
    // still work afterwards.
    EXPECT_THROW(text->SetPageLabelFunctions(nullptr, nullptr), std::invalid_argument);
    EXPECT_EQ(text->GetPageLabel(2, 0), "|||||||");
}

TEST_F(SVMultiPageTextTest, PageLabelsReadBackUnderALocaleThatGroupsDigits)
{
    std::locale grouping;
    try {
        grouping = std::locale("de_DE.utf8");
    } catch (const std::runtime_error&) {
        // The named locale constructor throws when the system lacks that locale, so the test is
        // skipped there and does not fail.
        GTEST_SKIP() << "no German locale on this machine";
    }
    // Under this locale a stream would write 1234 with a group separator, and such a label might
    // not read back as the same number. The old locale is restored before the checks, so a failed
    // one cannot leave it changed.
    const std::locale previous = std::locale::global(grouping);
    auto text = Make();
    const std::string label = text->GetPageLabel(1233, 0);
    const int index = text->PageLabelToIndex(label);
    std::locale::global(previous);
    EXPECT_EQ(label, "1234");
    EXPECT_EQ(index, 1233);
}

TEST_F(SVMultiPageTextTest, TheWatermarkTextIsReplacedAndAnnouncedOnRequest)
{
    auto text = Make();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("watermark", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Watermark Changed");
    std::string announced;
    observer.SetReaction([&](const SVNotification& notification) {
        // The cast gives null for any other message type, so the text is recorded from a watermark
        // message alone.
        if (const auto* message = dynamic_cast<const SVWatermarkChangedMessage*>(notification.GetMessage()))
            announced = message->GetText();
    });

    text->SetWatermarkText("DRAFT", false);
    EXPECT_EQ(text->GetWatermarkText(), "DRAFT");
    EXPECT_TRUE(log.empty());
    text->SetWatermarkText("CONFIDENTIEL \u00e9t\u00e9", true);
    EXPECT_EQ(text->GetWatermarkText(), "CONFIDENTIEL \u00e9t\u00e9");
    ASSERT_EQ(log.size(), 1u);
    // The announcement carries no sender, so an observer learns the new text from the message and
    // cannot tell from the sender which text changed.
    EXPECT_EQ(log[0].sender, nullptr);
    EXPECT_EQ(announced, "CONFIDENTIEL \u00e9t\u00e9");
    // The observer is a local object and must be taken off the shared centre before it goes out of
    // scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

TEST_F(SVMultiPageTextTest, ColoursReachTheHeaderAndFooterTextsAndAreKept)
{
    auto text = Make();
    const SVColor paper(0x1000, 0x2000, 0x3000);
    const SVColor ink(0xA000, 0xB000, 0xC000);
    text->SetBackgroundColor(paper);
    text->SetTextColor(ink);
    // The qualified call skips virtual dispatch and reads what the base text really holds, which
    // an overriding getter could hide.
    EXPECT_EQ(text->SVGalleyText::GetBackgroundColor(), paper);
    EXPECT_EQ(text->GetTextColor(), ink);
    EXPECT_EQ(text->GetHeaderMgr().GetHeaderTextRef().GetBackgroundColor(), paper);
    EXPECT_EQ(text->GetHeaderMgr().GetFooterTextRef().GetTextColor(), ink);
    EXPECT_EQ(text->GetStoredBackgroundColor(), paper);
    EXPECT_EQ(text->GetStoredTextColor(), ink);
    // Without an override the band has the page's own colour. The separate fallback is the desk
    // colour, which is what the drawing shows around such a page.
    EXPECT_EQ(text->GetPageBandColor(0), paper);
    EXPECT_EQ(text->GetPrintPageColor(3), paper);
    EXPECT_EQ(text->GetPageBandFallbackColor(0), text->GetDeskColor());
    EXPECT_EQ(text->GetDeskColor(), SVColor(0xECEC, 0xECEC, 0xECEC));
    EXPECT_EQ(text->GetPageBorderColor(), SVColor(0xC6C6, 0xC6C6, 0xC6C6));
}

namespace {

// A text whose colours come from elsewhere, as the themed texts' do.
class ThemedText : public SVMultiPageText {
public:
    // While the base constructor runs, the overrides below are not in effect yet, so the themed
    // colours can reach the stored values and the headers no earlier than ApplyColors().
    ThemedText() : SVMultiPageText(nullptr, 0, &kLetterPaper) {}
    SVColor GetBackgroundColor() const override { return SVColor(1, 2, 3); }
    SVColor GetTextColor() const override { return SVColor(4, 5, 6); }
};

} // namespace

TEST_F(SVMultiPageTextTest, ApplyColorsTakesTheOverriddenColoursEverywhere)
{
    auto text = std::make_shared<ThemedText>();
    text->ApplyColors();
    EXPECT_EQ(text->SVGalleyText::GetBackgroundColor(), SVColor(1, 2, 3));
    EXPECT_EQ(text->GetStoredBackgroundColor(), SVColor(1, 2, 3));
    EXPECT_EQ(text->GetStoredTextColor(), SVColor(4, 5, 6));
    EXPECT_EQ(text->GetHeaderMgr().GetHeaderTextRef().GetTextColor(), SVColor(4, 5, 6));

    const auto& themes = SVThemes::GetInstance();
    ASSERT_TRUE(themes);
    const std::string before = themes->GetCurrentThemeName();
    const std::string previous = text->SwitchTheme("Night Mode");
    EXPECT_EQ(previous, before);
    EXPECT_EQ(themes->GetCurrentThemeName(), "Night Mode");
    // SwitchTheme returns the name it replaces, so passing that back restores the shared theme and
    // returns "Night Mode" in turn.
    EXPECT_EQ(text->SwitchTheme(previous), "Night Mode");
    EXPECT_EQ(themes->GetCurrentThemeName(), before);
}

TEST_F(SVMultiPageTextTest, TheStreamKeepsThePageDataAfterTheText)
{
    auto text = Make();
    wrappertest::Insert(*text, u"Written text");
    text->SetTopMargin(99);
    text->GetHeaderMgr().SetStartingPage(2);
    // Saved in speed view on purpose: the margin of 99 must come from this text's stored value,
    // and the reader must not come up in speed view without a copy.
    text->SetSpeedView();
    SVMemObject block;
    {
        // The output stream lives in its own block so that it is gone before the same memory is
        // opened for reading.
        SVOStream out(block);
        text->Write(out);
    }
    auto read = Make();
    SVIStream in(block);
    read->Read(in);
    EXPECT_EQ(wrappertest::TextOf(*read).substr(0, 12), u"Written text");
    EXPECT_EQ(read->GetStoredTopMargin(), 99);
    EXPECT_EQ(read->GetHeaderMgr().GetStartingPage(), 2);
    EXPECT_TRUE(read->IsNormalView()); // a text saved in speed view reads back in normal view
}

TEST_F(SVMultiPageTextTest, ThePageViewSwitcherShowsANormalViewAsPagesForItsScope)
{
    auto text = Make();
    text->SetNormalView();
    {
        const SVPageViewSwitcher switcher(*text);
        EXPECT_TRUE(text->IsPageView());
    }
    EXPECT_TRUE(text->IsNormalView());

    // In speed view the switcher changes nothing, either on entry or on leaving, so its destructor
    // must not force another view.
    text->SetSpeedView();
    {
        const SVPageViewSwitcher switcher(*text);
        EXPECT_TRUE(text->IsSpeedView());
    }
    EXPECT_TRUE(text->IsSpeedView());
}

TEST_F(SVMultiPageTextTest, ScrollTowardsMovesHalfAViewTowardsThePoint)
{
    auto text = Make();
    text->SetPageView();
    std::u16string lines;
    // Two hundred lines make the text much taller than the 200-high view, so there is room to
    // scroll in both directions from the start position.
    for (int i = 0; i < 200; ++i)
        lines += u"A line of text\r";
    wrappertest::Insert(*text, lines);
    text->SetPaintSurface(viewtest::Surface({0, 0, 700, 200}), false);
    text->SetViewRect({0, 0, 700, 200});
    SVGalleyTextScroller(*text).SetScrollPosition({0, 1000});
    // Read back instead of assuming 1000, since the scroller may settle on another position. It
    // must be above 0 for the upward move at the end.
    const int start = text->GetScrollPosition().y;
    ASSERT_GT(start, 0);

    // Created after the initial scroll, so the count covers ScrollTowards() alone.
    viewtest::Recorder moved("Scroll Position Changed", text.get());
    text->ScrollTowards({0, start + 5000});
    // The step is half the view's height, 200 / 2 = 100, however far away the point is.
    EXPECT_EQ(text->GetScrollPosition().y, start + 100);
    EXPECT_EQ(moved.Count(), 1u);
    // This point is already at the top of the view, so nothing moves. The next call aims above the
    // view and goes back by the same 100.
    text->ScrollTowards({0, start + 100});
    EXPECT_EQ(text->GetScrollPosition().y, start + 100);
    text->ScrollTowards({0, 0});
    EXPECT_EQ(text->GetScrollPosition().y, start);
}
