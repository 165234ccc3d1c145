/*
 * Prints a plain text of three pages into a recording context and reads the log of drawing calls
 * to check what lies behind and around the page text: the white backdrop, the rotated watermark,
 * the theme in force and the page-number fields. A replacement printer factory notes the current
 * theme as each page is drawn and can make the page fail. The printer factory and the current
 * theme are shared by the whole process, so the fixture puts both back after each test. Jobs take
 * a page range as text, where an empty range prints the whole document.
 */
#include "model/pagination/printing/SVPageBackdrop.h"

#include "core/services/print/SVPrintContext.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/pagination/printing/SVPrintGalleyObject.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Printers that note the theme current while they draw, and can throw.
class ThemeNotingPrinterFactory : public SVGalleyPrinterFactory {
public:
    // Factory and printers keep a reference to the caller's list, so nothing may be printed
    // through them once that list is gone.
    ThemeNotingPrinterFactory(std::vector<std::string>& themes, bool fail) : mThemes(themes), mFail(fail) {}
    std::unique_ptr<SVGalleyPrinterImp> CreatePrinter() override {
        class Printer : public SVGalleyPrinter {
        public:
            Printer(std::vector<std::string>& themes, bool fail) : mThemes(themes), mFail(fail) {}
            int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) override {
                // Noted before the throw, so a failing page leaves an entry as well.
                mThemes.push_back(SVThemes::GetInstance()->GetCurrentThemeName());
                if (mFail)
                    throw std::runtime_error("the page could not be drawn");
                return SVGalleyPrinter::PrintPage(text, context, offset);
            }

        private:
            std::vector<std::string>& mThemes;
            bool mFail;
        };
        return std::make_unique<Printer>(mThemes, mFail);
    }

private:
    std::vector<std::string>& mThemes;
    bool mFail;
};

class SVPageBackdropTest : public GalleyEngineFixture {
protected:
    SVPageBackdropTest() {
        // The tests compute with 612 by 792 points, so they rely on the first paper in the table
        // being of that size.
        const SVPaper letter = SVPaper::GetTable().front();
        text = std::make_unique<SVRTText>(nullptr, 0, &letter);
        text->SetPageView();
        std::string lines;
        // The carriage return ends a paragraph; 130 of them fill the three pages that two tests
        // assert before they print.
        for (int line = 0; line < 130; ++line)
            lines += "Line " + std::to_string(line) + "\r";
        text->SetText(lines, SVRangeSpec(0, 0), false, false);
    }
    // Done in the destructor because a failed ASSERT leaves the test body early, and a factory or
    // theme left behind would reach the tests that follow.
    ~SVPageBackdropTest() override {
        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
        SVThemes::GetInstance()->SetCurrentTheme(theme);
    }

    // Searching backwards from position 0 can match only at the start of the line, so a word that
    // appears later in a logged call is not counted.
    static int Count(const SVRecordingGraphicsImp::Log& log, const std::string& start) {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }

    SVScopedProgramStrings strings;
    // Read while the fixture is built, before a test body can switch the theme; the destructor
    // returns to this name.
    std::string theme = SVThemes::GetInstance()->GetCurrentThemeName();
    std::unique_ptr<SVRTText> text;
};

TEST_F(SVPageBackdropTest, TheWatermarkIsFittedOnceForAJobAndDrawnDownTheDiagonal) {
    ASSERT_EQ(text->CountPages(0), 3);
    text->SetWatermarkText("DRAFT", false);
    auto context = std::make_shared<SVRecordingPrintContext>();
    // The empty range takes all three pages, so three rotated texts against one measurement show
    // that the fit is kept from page to page.
    SVPrintGalleyObject job(SVPrintContext(context), "Notes", *text, "");
    ASSERT_TRUE(job.PrintDocument());
    const SVRecordingGraphicsImp::Log& log = context->GetGraphicsImp()->GetLog();
    EXPECT_EQ(Count(log, "DrawRotatedText \"DRAFT\""), 3);
    EXPECT_EQ(Count(log, "MeasureText \"DRAFT\""), 1) << "the recording measure fits at once, on the first page";
    EXPECT_GE(Count(log, "FillRect"), 3) << "a backdrop on every page";
    for (const std::string& line : log) {
        if (line.rfind("DrawRotatedText", 0) == 0) {
            // The angle is the last word of the logged call: 792 / 612 is about 1.294, whose
            // arctangent is about 52.3 degrees, kept as the whole number 52 and negated.
            EXPECT_EQ(line.substr(line.rfind(' ') + 1), "-52") << "arctangent of 792/612, down the page";
        }
    }
}

TEST_F(SVPageBackdropTest, TheFitTakesTheLargestSizeAndDrawsOnePointBelowIt) {
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintContext job(context);
    context->BeginPage();
    SVGraphics graphics = job.GetGraphics();
    struct Case {
        std::string text;
        int size;
    };
    // The recording measure gives every size the same box: a short text fits at 288, one wider
    // than the page never does and stops at 20.
    for (const Case& c : std::vector<Case>{{"W", 287}, {std::string(400, 'W'), 19}}) {
        const SVPageBackdrop::WatermarkFit fit = SVPageBackdrop::FitWatermark(graphics, c.text, {0, 0, 612, 792});
        // One below the size where the search ends: 288 gives 287, and the lower stop of 20 gives
        // 19 even though the text is still too wide.
        EXPECT_EQ(fit.font.GetSize(), c.size) << c.text;
        EXPECT_EQ(fit.font.GetName(), "Arial");
        EXPECT_EQ(fit.font.GetTextColor(), SVColor(61000, 61000, 61000));
        EXPECT_EQ(fit.degrees, -52);
    }
}

TEST_F(SVPageBackdropTest, AnEmptyWatermarkDrawsOnlyTheBackdrop) {
    auto context = std::make_shared<SVRecordingPrintContext>();
    // No watermark text is set in this test. Range "1" prints a single page, so the first fill in
    // the log is that page's backdrop.
    SVPrintGalleyObject job(SVPrintContext(context), "Notes", *text, "1");
    ASSERT_TRUE(job.PrintDocument());
    const SVRecordingGraphicsImp::Log& log = context->GetGraphicsImp()->GetLog();
    const auto fill = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("FillRect", 0) == 0;
    });
    ASSERT_NE(fill, log.end());
    // The page grown by half, in white.
    EXPECT_NE(fill->find("918"), std::string::npos) << *fill;
    // Half as much again on each side: 612 * 1.5 = 918 and 792 * 1.5 = 1188.
    EXPECT_NE(fill->find("1188"), std::string::npos) << *fill;
    // An empty text must be turned away before the fitting, not just before the drawing, or a
    // measurement would be logged.
    EXPECT_EQ(Count(log, "MeasureText"), 0);
    EXPECT_EQ(Count(log, "DrawRotatedText"), 0);
}

TEST_F(SVPageBackdropTest, AWatermarkIsCutToFiftySevenUnitsWithoutSplittingAPair) {
    const std::string pair = "\xF0\x9F\x8E\xAC"; // U+1F3AC, two UTF-16 units
    struct Case {
        std::string text;
        std::string cut;
    };
    // The limit counts UTF-16 units, not bytes. 56 letters and the pair make 58 units, and a cut
    // at 57 would fall inside the pair, so the whole pair goes and 56 letters stay. 55 letters and
    // the pair make exactly 57, so only the "b" is dropped.
    for (const Case& c : std::vector<Case>{{std::string(60, 'a'), std::string(57, 'a')},
                                           {std::string(57, 'a'), std::string(57, 'a')},
                                           {std::string(56, 'a') + pair + "b", std::string(56, 'a')},
                                           {std::string(55, 'a') + pair + "b", std::string(55, 'a') + pair},
                                           {"", ""}})
        EXPECT_EQ(SVWatermarkSettings::CutToMaxLength(c.text), c.cut) << c.text;
}

// A light theme prints in "Printing Mode", switched back after the page, also when the page
// throws; a dark theme prints as shown.
TEST_F(SVPageBackdropTest, ThePageTextIsDrawnInPrintingModeUnlessTheThemeIsDark) {
    struct Case {
        const char* current;
        bool fail;
        const char* drawn;
    };
    for (const Case& c : std::vector<Case>{{sv::themes::kDayMode, false, sv::themes::kPrintingMode},
                                           {sv::themes::kDayMode, true, sv::themes::kPrintingMode},
                                           {sv::themes::kNightMode, false, sv::themes::kNightMode},
                                           {sv::themes::kMidnightMode, false, sv::themes::kMidnightMode}}) {
        SCOPED_TRACE(std::string(c.current) + (c.fail ? " failing" : ""));
        SVThemes::GetInstance()->SetCurrentTheme(c.current);
        std::vector<std::string> themes;
        SVGalleyPrinterFactory::GetInstance(std::make_unique<ThemeNotingPrinterFactory>(themes, c.fail));
        // Takes the alert that a failing job raises, so it has to be in place before the job runs.
        SVScopedDialogFactory<> dialogs;
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVPrintGalleyObject job(SVPrintContext(context), "Notes", *text, "1");
        EXPECT_EQ(job.PrintDocument(), !c.fail);
        // Range "1" means one page, so one entry is expected; a second would mean that the page
        // had been drawn again, for instance after the failure.
        EXPECT_EQ(themes, std::vector<std::string>{c.drawn});
        EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), c.current);
    }
}

// The page-number field shows each page's number; the pages of one job, which share one header
// copy and replace only the field texts that changed, draw what one-page jobs draw.
TEST_F(SVPageBackdropTest, PageNumberFieldsOfAJobDrawAsThoseOfOnePageJobs) {
    // The count below expects a run for number 1 too, so the first page needs its header.
    text->GetHeaderMgr().SetHeaderFirstPage(true);
    ASSERT_EQ(text->CountPages(0), 3);
    // Each call prints into a fresh context, so its log holds that job alone. The log is returned
    // by value because the context goes away with the call.
    auto drawn = [&](const std::string& range) {
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVPrintGalleyObject job(SVPrintContext(context), "Notes", *text, range);
        EXPECT_TRUE(job.PrintDocument()) << range;
        return context->GetGraphicsImp()->GetLog();
    };
    const SVRecordingGraphicsImp::Log whole = drawn("");
    SVRecordingGraphicsImp::Log alone;
    for (const std::string page : {"1", "2", "3"})
        for (const std::string& line : drawn(page))
            alone.push_back(line);
    // Equal sizes are required first, which also keeps the index into the second log within
    // bounds.
    ASSERT_EQ(whole.size(), alone.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(whole[i], alone[i]) << "call " << i;
    // Adds one for each glyph-run line that also holds the words.
    auto runs = [&](const std::string& words) {
        int found = 0;
        for (const std::string& line : whole)
            found += line.find("DrawGlyphRun") != std::string::npos && line.find(words) != std::string::npos;
        return found;
    };
    // The opening quote is part of the search, so only runs whose text begins with the digit
    // count. Body lines begin with "Line" and cannot match, whatever numbers they contain.
    for (const char* number : {"text \"1", "text \"2", "text \"3"})
        EXPECT_EQ(runs(number), 1) << number;
    // The placeholder must have been replaced by a number in each drawn run.
    EXPECT_EQ(runs("Page #"), 0);
}

// Switching to the theme that is current changes nothing: the text keeps the colours it has.
TEST_F(SVPageBackdropTest, SwitchingToTheCurrentThemeChangesNothing) {
    const std::string current = SVThemes::GetInstance()->GetCurrentThemeName();
    // A colour set by hand: a switch that applied the theme's colours again would overwrite it and
    // show up below.
    const SVColor red(65535, 0, 0);
    text->SetTextColor(red);
    EXPECT_EQ(text->SwitchTheme(current), current);
    EXPECT_EQ(text->GetStoredTextColor(), red);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), current);
}

} // namespace
