/*
 * Drives SVRTText through the headless engine and checks what it adds to a plain SVGalleyText:
 * pasteboard types, paragraph runs, zoom, colours, printing, paragraph identifiers and the pass
 * after a paste. Most tests fill one fixture text, act on it through its public calls and read the
 * result back by character offset. The zoom and colour tests also install process-wide services, a
 * graphics factory and a display manager, and must reset them before they end. The paste tests add
 * a second, formatted text from which scraps are copied.
 */
#include "model/galleytext/pages/SVRTText.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVParagraphDataMgr.h"
#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/GalleyTextTestSteps.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/scoped/SVScopedPreferences.h"

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// Exposes the key hook, which the text runs after handling a key.
class KeyedRTText : public SVRTText {
public:
    KeyedRTText() : SVRTText(nullptr, 0, nullptr) {}
    using SVRTText::DidHandleKey;
};

class SVRTTextTest : public GalleyEngineFixture {
protected:
    // Replaces the whole content, so the offsets in a test count from the start of the string
    // given here.
    void Fill(const char* chars) { text.SetText(chars, SVRangeSpec(0, text.GetTextSize()), false, false); }
    // Any offset inside a paragraph will do: the identifier belongs to the paragraph, not to the
    // character.
    SVUUID IdAt(int offset) const { return text.GetParagraphDesc(SVRangeSpec(offset)).GetIdentifier(); }
    SVParagraphDesc FormatAt(const SVGalleyText& of, int offset) const
    {
        return of.GetParagraphDesc(SVRangeSpec(offset));
    }

    KeyedRTText text;
};

// The expected list is derived from a plain text's own list, so a type added to the engine does
// not break this test. Only the declined type's absence and the own type's place at the front are
// fixed.
TEST_F(SVRTTextTest, TakesItsOwnPasteboardTypeFirstAndNeverRTF)
{
    SVGalleyText plain;
    std::list<std::string> expected = plain.GetTypeList();
    expected.remove(SVRTText::kDeclinedPasteboardType);
    expected.push_front(SVRTText::kOwnPasteboardType);
    EXPECT_EQ(text.GetTypeList(), expected);
    EXPECT_FALSE(text.SupportsHiddenText());
}

TEST_F(SVRTTextTest, TheRunsFollowTheTextsShiftsAndOutliveItUnbound)
{
    Fill("aaaa\rbbbb\rcccc");
    const std::shared_ptr<SVAbstractParagraphDataMgr> manager = text.GetParagraphDataMgr();
    ASSERT_EQ(manager, text.GetRunManager());
    EXPECT_EQ(manager->GetText(), &text);
    for (int start : {0, 5, 10})
        text.GetRunManager()->SetRunData(SVTextParagraphRun(), start);
    // Reads the runs afresh at each call, so the same lambda serves before and after an edit.
    const auto ranges = [&] {
        std::vector<Range> all;
        for (const SVTextParagraphRun& run : text.GetRunManager()->GetRuns())
            all.push_back(run.GetRange());
        return all;
    };
    // The two characters land in the second paragraph, so its run grows from {5, 10} to {5, 12}
    // and the third moves from {10, 14} to {12, 16}. No call to the manager is made here: the text
    // passes the shift on itself.
    text.SetText("xy", SVRangeSpec(6, 6), false, false);
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 5}, {5, 12}, {12, 16}}));
    // This removes the second paragraph with its break, and its run goes too. The third run moves
    // back by 7, from {12, 16} to {5, 9}.
    text.DeleteText(SVRangeSpec(5, 12), 0);
    EXPECT_EQ(ranges(), (std::vector<Range>{{0, 5}, {5, 9}}));

    std::shared_ptr<SVParagraphDataMgr<SVTextParagraphRun>> kept;
    {
        // The shared pointer keeps the manager alive after its text is destroyed. The text must
        // clear the manager's back pointer on the way out, or GetText would dangle.
        KeyedRTText gone;
        kept = gone.GetRunManager();
    }
    EXPECT_EQ(kept->GetText(), nullptr);
}

TEST_F(SVRTTextTest, TheZoomIsGivenForA96DpiScreen)
{
    struct Case {
        float resolution; // 0: no graphics factory, which answers 72
        int engineScale;
        int headerScale;
    };
    // 1333 is 1000 * 96 / 72 and 2000 is 1000 * 144 / 72, so a resolution of 72 is treated as 96
    // while 144 counts in full. GetScale must undo the factor and return the number that was set.
    for (const Case& c : {Case{0, 1333, 1333}, Case{72, 1333, 1333}, Case{144, 2000, 2000}}) {
        if (c.resolution > 0)
            SVGraphicsFactory::GetInstance(std::make_unique<SVHeadlessGraphicsFactory>(c.resolution));
        text.SetScale(1000);
        EXPECT_EQ(text.GetEngineScale(), c.engineScale) << c.resolution;
        EXPECT_EQ(text.GetScale(), 1000) << c.resolution;
        EXPECT_EQ(text.GetHeaderMgr().GetHeaderTextRef().GetScale(), c.headerScale) << c.resolution;
        EXPECT_EQ(text.GetHeaderMgr().GetFooterTextRef().GetScale(), c.headerScale) << c.resolution;
        text.SetScale(1500);
        EXPECT_EQ(text.GetScale(), 1500) << c.resolution;
        // The factory is process-wide. Without the reset, this resolution would still be in force
        // for whatever runs next.
        SVGraphicsFactory::Reset();
    }
}

// Makes a theme current for the test and puts "Day Mode" back afterwards.
class CurrentTheme {
public:
    explicit CurrentTheme(const std::string& name) { SVThemes::GetInstance()->SetCurrentTheme(name); }
    ~CurrentTheme() { SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kDayMode); }
    CurrentTheme(const CurrentTheme&) = delete;
    CurrentTheme& operator=(const CurrentTheme&) = delete;
};

// Counts refreshes, so a test can tell that a notification led to exactly one redraw request.
class CountingPane : public SVDisplayPane {
public:
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class PaneDisplayMgr : public SVDisplayMgr {
public:
    // The pane is borrowed, not owned, so it must outlive this manager.
    explicit PaneDisplayMgr(SVDisplayPane* pane) : mPane(pane) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDisplayPane* GetCurrentDisplay() override { return mPane; }

private:
    SVDisplayPane* mPane;
};

TEST_F(SVRTTextTest, ColoursComeFromTheThemeAndFollowAThemeChange)
{
    const SVColor paper = SVColor::FromRGB8(250, 240, 200);
    const SVColor ink = SVColor::FromRGB8(20, 30, 90);
    text.SetBackgroundColor(paper);
    text.SetTextColor(ink);
    EXPECT_EQ(text.GetBackgroundColor(), paper);
    // The qualified call reads the base class's value, which shows that the colour reached the
    // engine and not just the override.
    EXPECT_EQ(text.SVGalleyText::GetBackgroundColor(), paper); // the engine's
    EXPECT_EQ(text.GetDefaultBackgroundColor(), paper);
    EXPECT_EQ(text.GetHeaderMgr().GetHeaderTextRef().GetTextColor(), ink);
    // The reference theme itself is left alone.
    EXPECT_NE(SVThemes::GetInstance()->GetThemeColor(sv::themes::kDayMode, sv::themes::kPageColor), paper);
    // An invalid colour is refused before anything changes, so the ink set above is still there
    // afterwards.
    EXPECT_THROW(text.SetTextColor(SVColor::InvalidColor()), std::invalid_argument);
    EXPECT_EQ(text.GetTextColor(), ink);

    CountingPane pane;
    SVDisplayMgr::GetInstance(std::make_unique<PaneDisplayMgr>(&pane));
    {
        // Making the theme current does not refresh the pane by itself; the posted notification
        // does, which is why the count is 1 below. The end of this block puts Day Mode back, again
        // without a refresh, so a second notification has to follow.
        const CurrentTheme night(sv::themes::kNightMode);
        SVNotificationCenter::GetInstance().PostNotification("Theme changed");
        // The expected colours come from a theme built here from the stock night colours. The
        // paper and ink set above belong to Day Mode and must not show at night.
        const SVThemes::SVTheme nightColors(sv::themes::kNightMode, SVThemes::SVTheme::NightModeColors());
        EXPECT_EQ(text.SVGalleyText::GetBackgroundColor(), nightColors.GetColor(sv::themes::kPageColor));
        EXPECT_EQ(text.SVGalleyText::GetTextColor(), nightColors.GetColor(sv::themes::kTextColor));
        EXPECT_EQ(text.GetDeskColor(), nightColors.GetColor(sv::themes::kBackgroundColor));
        EXPECT_EQ(text.GetPageBorderColor(), nightColors.GetColor(sv::themes::kBorderStrokeColor));
        EXPECT_EQ(text.GetPageBandFallbackColor(0), nightColors.GetColor(sv::themes::kBackgroundColor));
        EXPECT_EQ(pane.refreshes, 1);
    }
    SVNotificationCenter::GetInstance().PostNotification("Theme changed");
    // The paper colour set before the switch was remembered and returns with Day Mode.
    EXPECT_EQ(text.SVGalleyText::GetBackgroundColor(), paper);
    EXPECT_EQ(pane.refreshes, 2);
    // Only the notice that follows a change counts; the one announcing it must not refresh the
    // pane.
    SVNotificationCenter::GetInstance().PostNotification("Theme changing");
    EXPECT_EQ(pane.refreshes, 2);
    // The installed manager still points at the local pane, so it has to go before the pane leaves
    // scope.
    SVDisplayMgr::Reset();

    // No colour puts the reference theme's page colour back.
    text.SetBackgroundColor(SVColor::NoColor());
    EXPECT_EQ(text.GetBackgroundColor(),
              SVThemes::GetInstance()->GetThemeColor(sv::themes::kDayMode, sv::themes::kPageColor));
}

TEST_F(SVRTTextTest, PrintsColouredTextWhenThePrintOptionSaysSo)
{
    const SVScopedPreferences preferences;
    EXPECT_FALSE(text.ShouldPrintColoredText());
    // The same text object answers differently afterwards, so the option is looked up when asked
    // and not stored at construction.
    SVPreferences().SetBool("Print Colored Text", true);
    EXPECT_TRUE(text.ShouldPrintColoredText());
}

TEST_F(SVRTTextTest, EnterGivesTheNewParagraphAnIdentifierOfItsOwn)
{
    Fill("first line");
    const SVUUID original = SVUUID::Generate();
    text.SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(original), SVRangeSpec(0));
    // With the caret at 5, Enter puts the break there and the new paragraph starts at 6. The first
    // half keeps the original identifier.
    text.SetSelection(SVRangeSpec(5, 5), false);
    ASSERT_TRUE(text.CharTyped(SVKeyEvent(SVKey(SVKey::kEnter))));
    ASSERT_EQ(text.GetTextSize(), 11);
    EXPECT_EQ(IdAt(0), original);
    EXPECT_FALSE(IdAt(6).is_nil());
    EXPECT_NE(IdAt(6), original);
    EXPECT_TRUE(text.IsParagraphIDRegistered(IdAt(6)));
}

TEST_F(SVRTTextTest, AfterEnterOnlyACopiedIdentifierIsReplaced)
{
    Fill("one\rtwo\rthree");
    const SVUUID shared = SVUUID::Generate();
    // Give the second paragraph the first one's identifier, as a split that copies it leaves.
    par_info value;
    par_info mask;
    gal_fill_par_info(&value, 0);
    gal_fill_par_info(&mask, 0);
    SVGalleyWrapper::SetParagraphID(value, shared);
    // The value and mask start zeroed. Setting only these mask bytes limits the change to the
    // identifier and leaves the other paragraph values alone.
    std::memset(mask.par_values8, 0xFF, sizeof(mask.par_values8));
    // Paragraphs start at 0, 4 and 8, so a selection from 0 to 5 touches the first two and leaves
    // the third out.
    const gal_select_pair both{0, 5};
    gal_set_par_info(text.GetGalleyRef(), &both, &value, &mask, 0);
    ASSERT_EQ(IdAt(4), shared);
    ASSERT_EQ(IdAt(0), shared);

    const SVKeyEvent enter{SVKey(SVKey::kEnter)};
    text.SetSelection(SVRangeSpec(2, 2), false); // in the first paragraph: nothing before it
    // The hook is called directly, so no break is typed and the offsets stay valid through all the
    // steps below.
    text.DidHandleKey(enter);
    EXPECT_EQ(IdAt(4), shared);
    text.SetSelection(SVRangeSpec(5, 5), false);
    text.DidHandleKey(SVKeyEvent(SVKey(SVKey::kTab))); // another key
    EXPECT_EQ(IdAt(4), shared);
    // The caret is in the second paragraph, whose identifier equals the one before it. The later
    // paragraph gets a new identifier and the earlier keeps the shared one.
    text.DidHandleKey(enter);
    EXPECT_EQ(IdAt(0), shared);
    EXPECT_FALSE(IdAt(4).is_nil());
    EXPECT_NE(IdAt(4), shared);
    const SVUUID third = IdAt(8);
    text.SetSelection(SVRangeSpec(9, 9), false);
    text.DidHandleKey(enter); // different identifiers stay
    EXPECT_EQ(IdAt(8), third);
}

// A source text whose paragraphs carry a style sheet and a format of their own.
class SVRTTextPasteTest : public SVRTTextTest {
protected:
    SVRTTextPasteTest()
    {
        // "Title\r" covers 0 to 6 and "Body\r" 6 to 11. Both carry sheet 7, but only the second
        // gets the alignment and indents set below, so a test can tell which paragraph a format
        // came from.
        source.SetText("Title\rBody\r", SVRangeSpec(0, 0), false, false);
        texttest::SetSheet(source, 0, source.GetTextSize(), 7);
        SVParagraphDesc centred = SVParagraphDesc::OnlyAlignment(1);
        centred.SetLeftIndent(36);
        centred.SetFirstIndent(18);
        source.SetParagraphDesc(centred, SVRangeSpec(6));
    }
    std::unique_ptr<SVGalleyScrapText> Copy(int start, int end)
    {
        std::unique_ptr<SVGalleyScrapText> scrap;
        source.CopyRangeToScrap(scrap, SVRangeSpec(start, end), 0);
        return scrap;
    }
    std::string Plain() const { return text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

    SVGalleyText source;
};

TEST_F(SVRTTextPasteTest, PastedParagraphsDropTheirStyleSheets)
{
    Fill("Hello world");
    std::unique_ptr<SVGalleyScrapText> scrap = Copy(0, 11);
    const Range pasted = text.ScrapPaste(*scrap, SVRangeSpec(0, 0), false, false);
    // Eleven characters were copied but the range reported is ten long: the scrap's closing break
    // is not counted in it.
    ASSERT_EQ(pasted, Range(0, 10));
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(0)).GetParagraphStyleID(), 0);
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(6)).GetParagraphStyleID(), 0);
    // The sheets are dropped in the receiving text only; the source keeps its own.
    EXPECT_EQ(source.GetStyleSheetID(SVRangeSpec(6)).GetParagraphStyleID(), 7);
}

TEST_F(SVRTTextPasteTest, APasteInsideAParagraphGetsItsClosingBreakAndFormatBack)
{
    Fill("Hello world");
    std::unique_ptr<SVGalleyScrapText> scrap = Copy(6, 11); // "Body\r"
    const Range pasted = text.ScrapPaste(*scrap, SVRangeSpec(6, 6), false, false);
    // The range covers "Body" alone. The break at 10 is put back after it and splits "world" off
    // into a paragraph starting at 11.
    EXPECT_EQ(pasted, Range(6, 10));
    EXPECT_EQ(Plain(), "Hello Body\rworld");
    // The paragraph the pasted text ends in has the format of the scrap's last paragraph; the
    // rest of the split paragraph keeps its own.
    const SVParagraphDesc ends = FormatAt(text, 0);
    EXPECT_EQ(ends.GetAlignment(), 1);
    EXPECT_EQ(ends.GetLeftIndent(), 36);
    EXPECT_EQ(ends.GetFirstIndent(), 18);
    EXPECT_EQ(FormatAt(text, 11).GetAlignment(), 0);
    EXPECT_EQ(FormatAt(text, 11).GetLeftIndent(), 0);
    EXPECT_EQ(FormatAt(text, 11).GetFirstIndent(), 0);
}

TEST_F(SVRTTextPasteTest, APasteAtAParagraphEndOrOfNoBreakAddsNoBreak)
{
    Fill("Hello \rworld");
    std::unique_ptr<SVGalleyScrapText> withBreak = Copy(6, 11);
    // Offset 6 stands just before an existing break, which already closes the pasted paragraph.
    // The text ends up as in the test above, but the paragraph keeps its own alignment of 0.
    EXPECT_EQ(text.ScrapPaste(*withBreak, SVRangeSpec(6, 6), false, false), Range(6, 10));
    EXPECT_EQ(Plain(), "Hello Body\rworld");
    EXPECT_EQ(FormatAt(text, 0).GetAlignment(), 0);

    std::unique_ptr<SVGalleyScrapText> noBreak = Copy(1, 3); // "it"
    // Offset 13 lies after "wo" in the second paragraph. With no break in the scrap, the two
    // characters simply join that paragraph.
    EXPECT_EQ(text.ScrapPaste(*noBreak, SVRangeSpec(13, 13), false, false), Range(13, 15));
    EXPECT_EQ(Plain(), "Hello Body\rwoitrld");

    // A scrap without text pastes nothing, and its post-paste pass changes nothing.
    SVGalleyScrapText empty;
    int offset = 3;
    text.FinishScrapPaste(empty, offset, false);
    // Now the scrap does hold a text, but an empty one, which is a separate case from holding
    // none.
    empty.SetText(std::make_shared<SVGalleyText>());
    text.FinishScrapPaste(empty, offset, false);
    EXPECT_EQ(Plain(), "Hello Body\rwoitrld");
}

} // namespace
