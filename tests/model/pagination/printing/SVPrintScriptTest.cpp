/*
 * Runs print jobs over scripts built in memory and checks which pages are drawn, in what order,
 * and in what state the script is left. A test builds its text through the fixture, sets the print
 * options, then hands SVPrintScript a recording context whose log shows what the job did. Where
 * order or offsets matter, a logging printer factory replaces the shared one, so it must be
 * installed before the job prints, and the fixture puts a plain factory back at the end. Much of
 * the page arithmetic rests on 54 one-line paragraphs filling a page.
 */
#include "model/pagination/printing/SVPrintScript.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/LongScreenplay.h"
#include "model/TrackedChangeBuilder.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/breaks/PageBreakTestSupport.h"
#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/scenes/SVScene.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedScriptPrintOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ScopedScriptPrintOptions = SVScopedScriptPrintOptions;

// Printers that write which text and which page start each one drew ("script@0", "title@0"), and
// can throw on the n-th page they draw.
class LoggingPrinterFactory : public SVGalleyPrinterFactory {
public:
    // A null title makes each page log as "script@", since no text has a null address. The default
    // failOn of 0 means no throw: the page count is raised before it is compared, so the first
    // value tested is 1.
    LoggingPrinterFactory(std::vector<std::string>& log, const SVGalleyText* title, int failOn = 0)
        : mLog(log), mTitle(title), mFailOn(failOn) {}
    std::unique_ptr<SVGalleyPrinterImp> CreatePrinter() override {
        class Printer : public SVGalleyPrinter {
        public:
            Printer(LoggingPrinterFactory& factory) : mFactory(factory) {}
            int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) override {
                // The entry is written before the possible throw, so a page that fails is still in
                // the log. With failOn 2 the log ends up with two entries.
                mFactory.mLog.push_back(std::string(&text == mFactory.mTitle ? "title@" : "script@") +
                                        std::to_string(offset));
                // The count lives in the factory, not in the printer, so it runs on across all
                // printers made by one factory.
                if (++mFactory.mPages == mFactory.mFailOn)
                    throw std::runtime_error("the page could not be drawn");
                return SVGalleyPrinter::PrintPage(text, context, offset);
            }

        private:
            LoggingPrinterFactory& mFactory;
        };
        return std::make_unique<Printer>(*this);
    }

private:
    // Held by reference: the vector belongs to the test and must outlive any drawing done through
    // this factory.
    std::vector<std::string>& mLog;
    const SVGalleyText* mTitle;
    int mFailOn;
    int mPages = 0;
};

class SVPrintScriptTest : public breakstest::BreaksFixture {
protected:
    // The logging factories refer to vectors local to a test body, which are gone by the time the
    // fixture is destroyed. Putting a plain factory back keeps later printing from writing through
    // those references.
    ~SVPrintScriptTest() override {
        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
    }

    // `pages` full pages of one-line General paragraphs ("p<page> l<line>").
    std::unique_ptr<ScriptBuilder> Pages(int pages) {
        std::vector<ScriptRow> rows;
        for (int page = 0; page < pages; ++page)
            for (int line = 0; line < 54; ++line)
                rows.push_back({"G", "p" + std::to_string(page) + " l" + std::to_string(line)});
        auto built = Make(rows);
        // Guards the 54-line assumption: if the font or the default layout changed, the paragraph
        // arithmetic in the tests would point at the wrong pages.
        EXPECT_EQ(built->Text().CountPages(0), pages);
        return built;
    }

    // The indexes the job left in.
    static std::vector<int> Chosen(const SVPrintScript& job) {
        std::vector<int> pages;
        const SVPageNavigator* navigator = job.GetNavigator();
        // The null check sits in the loop condition, so a job without a navigator gives an empty
        // list.
        for (int page = 0; navigator && page < navigator->GetPageCount(); ++page)
            if (navigator->IsPageIncluded(page))
                pages.push_back(page);
        return pages;
    }

    SVScopedProgramStrings strings;
    // The job reads its choices from here, so tests set the fields before they construct
    // SVPrintScript.
    ScopedScriptPrintOptions print;
};

// The basis every page rule stands on: 12-point "Courier Scrivora" (Courier Prime) set in lines of
// 12 points and characters of 7 points, 54 lines to a US Letter page with the default layout.
TEST_F(SVPrintScriptTest, TheScriptFontSetsTwelvePointLinesOfSevenPointCharactersFiftyFourToALetterPage) {
    // 120 one-line rows are more than two pages of 54, so the first page is certain to be full
    // when its lines are counted.
    std::vector<ScriptRow> rows(120, ScriptRow{"G", "x"});
    rows[0] = {"A", "wwwwwwwwww"};
    auto built = Make(rows);
    SVSPText& text = built->Text();
    const SVElement* action = built->Element("A");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetFontSpec().GetName(), SVFontSpec::kScriptFontName);
    EXPECT_EQ(action->GetFontSpec().GetSize(), 12);
    EXPECT_EQ(text.GetPageWidth(), 8.5f);
    EXPECT_EQ(text.GetPageHeight(), 11.0f);

    const SVGenericRect<int> first = text.GetCharacterRect(0, 0, SVPositionSpec(0));
    // Position 10 lies just after the tenth "w", so the distance from position 0 spans ten whole
    // characters: 70 / 10 = 7 points each.
    const SVGenericRect<int> tenth = text.GetCharacterRect(0, 0, SVPositionSpec(10));
    EXPECT_EQ(tenth.x - first.x, 70) << "ten characters of 7 points";
    // Paragraphs 1 and 2 are both General rows, so the step between them is the plain line pitch,
    // without the Action row above having a part in it.
    const SVGenericRect<int> line1 = text.GetLineRect(0, 0, SVPositionSpec(built->ParagraphStart(1)));
    const SVGenericRect<int> line2 = text.GetLineRect(0, 0, SVPositionSpec(built->ParagraphStart(2)));
    EXPECT_EQ(line2.y - line1.y, 12);
    EXPECT_EQ(line1.height, 12);
    const std::vector<breakstest::Line> lines = breakstest::Lines(text);
    int onFirstPage = 0;
    for (const breakstest::Line& line : lines)
        onFirstPage += line.page == 0 ? 1 : 0;
    EXPECT_EQ(onFirstPage, 54);
}

TEST_F(SVPrintScriptTest, TheOptionsChooseThePagesOnTheLayoutThatPrints) {
    auto built = Pages(6);
    SVSPText& text = built->Text();
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    // The sets a new script starts with are dropped, so Blue and Pink are the only ones the cases
    // can meet.
    revisions.GetRevisions().clear();
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{1, "Blue"}, {2, "Pink"}}) {
        SVRevisionObject set;
        set.SetID(id);
        set.SetName(name);
        revisions.GetRevisions().push_back(set);
    }
    // The index counts from 0, so Pink is active. It has no marks, which is why the unknown name
    // "Green", falling back to the active set, selects no page.
    revisions.SetActiveRevisionIndex(1);
    // Page index 2 carries a mark of the first set.
    const int onPage2 = built->ParagraphStart(2 * 54 + 10);
    // Paragraph 2 * 54 + 10 = 118 reads "p2 l10", and the mark covers its first three characters.
    // It stays within one line, so a single page is revised.
    TrackedChangeBuilder::Revise(text, onPage2, onPage2 + 3, 1);

    struct Case {
        const char* what;
        std::string range;
        // As the cases use it: 0 does not filter, 1 keeps odd page numbers, 2 keeps even ones.
        int whichPages;
        // As the cases use it: 0 does not filter, 1 keeps the pages of the set in revisionName, 2
        // keeps pages with a revision, 3 keeps pages without one.
        int revisionSet;
        std::string revisionName;
        // Indexes from 0, while the range text and the odd and even rule use page numbers from 1;
        // odd numbers 1, 3, 5 are therefore indexes 0, 2, 4.
        std::vector<int> pages;
    };
    // The filters combine with the range: "2-5" gives numbers 2, 3, 4, 5, the odd ones among them
    // are 3 and 5, and those are indexes 2 and 4.
    const std::vector<Case> cases{
        {"odd page numbers", "", 1, 0, "", {0, 2, 4}},
        {"even page numbers", "", 2, 0, "", {1, 3, 5}},
        {"odd numbers among the range", "2-5", 1, 0, "", {2, 4}},
        {"pages with a revision", "", 0, 2, "", {2}},
        {"pages without one", "", 0, 3, "", {0, 1, 3, 4, 5}},
        {"the named set's pages", "", 0, 1, "Blue", {2}},
        {"an unknown name takes the active set", "", 0, 1, "Green", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        print.options.whichPages = c.whichPages;
        print.options.revisionSet = c.revisionSet;
        print.options.revisionName = c.revisionName;
        // A new context for each case, since the checks below count its pages and expect an empty
        // log when nothing is selected.
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVScopedDialogFactory<> dialogs;
        SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, c.range, false);
        // Selecting no page still counts as success; the "Green" case returns true without having
        // begun a page.
        EXPECT_TRUE(job.PrintAll());
        EXPECT_EQ(Chosen(job), c.pages);
        EXPECT_EQ(context->GetPagesBegun(), static_cast<int>(c.pages.size()));
        // No page left: no job begins, and no alert is shown.
        EXPECT_EQ(context->GetLog().empty(), c.pages.empty());
        EXPECT_TRUE(dialogs->alerts.empty());
    }
}

TEST_F(SVPrintScriptTest, CharacterSidesKeepThePagesWhereTheCharacterSpeaks) {
    std::vector<ScriptRow> rows;
    // Sixty one-line rows exceed the 54 of a page, so each call pushes what follows onto a later
    // page.
    auto fill = [&rows](int count) { rows.insert(rows.end(), static_cast<std::size_t>(count), ScriptRow{"G", "x"}); };
    // The cue differs from the requested "JOHN" in letter case and carries an extension, and still
    // has to match.
    rows.push_back({"C", "John (V.O.)"});
    rows.push_back({"D", "Hello there."});
    fill(60);
    // Names JOHN in action, not in a cue, so its page must be left out.
    rows.push_back({"A", "JOHN walks in."});
    fill(60);
    rows.push_back({"C", "MARY"});
    rows.push_back({"D", "Hi."});
    auto built = Make(rows);
    SVSPText& text = built->Text();
    // Paragraph numbers follow the rows: 0 cue, 1 speech, 2 to 61 filler, 62 the action, 63 to 122
    // filler, 123 MARY's cue, 124 her speech.
    const int johnPage = breakstest::PageOf(text, built->ParagraphStart(1));
    const int actionPage = breakstest::PageOf(text, built->ParagraphStart(62));
    const int maryPage = breakstest::PageOf(text, built->ParagraphStart(124));
    // The three pages must differ; if two fell together, keeping John's page would also keep one
    // that should be dropped, and the result would prove nothing.
    ASSERT_LT(johnPage, actionPage);
    ASSERT_LT(actionPage, maryPage);

    print.options.characterSides = "JOHN";
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, "", false);
    EXPECT_TRUE(job.PrintAll());
    EXPECT_EQ(Chosen(job), std::vector<int>{johnPage});
}

TEST_F(SVPrintScriptTest, TitlePagesComeFirstAndAfterTheScriptWhenPrintingBackwards) {
    auto built = Pages(3);
    const SVPaper letter = SVPaper::GetTable().front();
    SVRTText title(nullptr, 0, &letter);
    title.SetPageView();
    std::string lines;
    // Seventy paragraphs do not fit on one Letter page, which gives the title a second page whose
    // place in the order can be checked.
    for (int line = 0; line < 70; ++line)
        lines += "Title line " + std::to_string(line) + "\r";
    title.SetText(lines, SVRangeSpec(0, 0), false, false);
    ASSERT_EQ(title.CountPages(0), 2);
    // Printers are called with the offset at which a page starts, so the expected entries are
    // built from the same offsets.
    const int titlePage2 = title.GetRange(SVPageRangeSpec(1)).start;
    const int page2 = built->ParagraphStart(54);
    const int page3 = built->ParagraphStart(108);

    struct Case {
        bool backwards;
        std::vector<std::string> drawn;
    };
    // Printing backwards reverses the script pages 3, 2, 1 and moves the title after them, but the
    // title's own two pages keep their reading order.
    for (const Case& c : std::vector<Case>{
             {false, {"title@0", "title@" + std::to_string(titlePage2), "script@0", "script@" + std::to_string(page2),
                      "script@" + std::to_string(page3)}},
             {true, {"script@" + std::to_string(page3), "script@" + std::to_string(page2), "script@0", "title@0",
                     "title@" + std::to_string(titlePage2)}}}) {
        SCOPED_TRACE(c.backwards ? "backwards" : "forwards");
        std::vector<std::string> log;
        // Installed anew for each case, because the factory refers to the log of this round of the
        // loop.
        SVGalleyPrinterFactory::GetInstance(std::make_unique<LoggingPrinterFactory>(log, &title));
        print.options.printBackwards = c.backwards;
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVPrintScript job(SVPrintContext(context), built->Text(), "Script", &title, "", true);
        EXPECT_TRUE(job.PrintAll());
        EXPECT_EQ(log, c.drawn);
        // The title pages count as one page of the job.
        EXPECT_EQ(job.GetPageCount(), 4);
        // Unlike the job's page count, the context counts each title page: 2 + 3 = 5 pages begun
        // against 1 + 3 = 4.
        EXPECT_EQ(context->GetPagesBegun(), 5);
    }
}

// A page that throws ends the job as a failure; the notes, omitted-scenes and alternates settings
// and the theme come back as they were.
TEST_F(SVPrintScriptTest, APageThatThrowsEndsTheJobAsAFailureWithEverySettingBack) {
    auto built = Pages(4);
    SVSPText& text = built->Text();
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    ASSERT_NE(notes, nullptr);
    // Notes, omitted scenes and alternates are put in a known state first, so the checks at the
    // end can tell a restored setting from one the job left changed.
    notes->SetNotesHidden(false);
    notes->SetHideOmittedScenes(false);
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    ASSERT_NE(prefs, nullptr);
    prefs->SetShowAlts(true);
    const std::string theme = SVThemes::GetInstance()->GetCurrentThemeName();

    std::vector<std::string> log;
    // The first page is drawn and the second throws, so the failure comes in the middle of a job
    // that is already under way.
    SVGalleyPrinterFactory::GetInstance(std::make_unique<LoggingPrinterFactory>(log, nullptr, 2));
    SVScopedDialogFactory<> dialogs;
    auto context = std::make_shared<SVRecordingPrintContext>();
    {
        // The inner scope destroys the job before the settings are checked, so work done by its
        // destructor counts as part of the restoring.
        SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, "", false);
        EXPECT_FALSE(job.PrintAll());
    }
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "An unknown printing error has occurred.");
    // Four pages were due; the log stops at the one that threw, so pages 3 and 4 were not
    // attempted.
    EXPECT_EQ(log.size(), 2u);
    // The context still gets its closing call after the failure, so the print job that was begun
    // is not left open.
    EXPECT_EQ(context->GetLog().back(), "end");
    EXPECT_FALSE(notes->AreNotesHidden());
    EXPECT_FALSE(notes->GetHideOmittedScenes());
    EXPECT_TRUE(prefs->GetShowAlts());
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), theme);
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
}

// An omitted scene on a page break: the pages printed are those of the layout with the omitted
// scenes hidden, page for page.
TEST_F(SVPrintScriptTest, AnOmittedSceneOnAPageBreakPrintsThePagesOfTheHiddenLayout) {
    std::vector<ScriptRow> rows(50, ScriptRow{"G", "x"});
    for (const char* heading : {"INT. HALL - DAY", "EXT. ROAD - NIGHT", "INT. CAR - NIGHT"}) {
        rows.push_back({"SH", heading});
        rows.push_back({"A", std::string("In the ") + heading});
        rows.push_back({"C", "JOHN"});
        rows.push_back({"D", "We go on."});
    }
    rows.insert(rows.end(), 60, ScriptRow{"G", "y"});
    auto built = Make(rows);
    SVSPText& text = built->Text();
    SVScript& script = built->Script();
    // GetScene works on the scene list, so the list is built before the count is checked and a
    // scene is omitted.
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 3);
    // Index 1 is the middle scene, "EXT. ROAD - NIGHT"; there is text to move up after it once it
    // is hidden.
    script.GetScene(1).Omit();
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    // The expected page starts are read from a full layout with the scene hidden.
    notes->SetHideOmittedScenes(true);
    text.Relayout(SVDocumentRangeSpec());
    std::vector<std::string> expected;
    for (const int start : breakstest::PageStarts(text))
        expected.push_back("script@" + std::to_string(start));
    // The scene is shown again and laid out that way, so the job has to hide it and lay the text
    // out itself to match the expected starts.
    notes->SetHideOmittedScenes(false);
    text.Relayout(SVDocumentRangeSpec());

    std::vector<std::string> log;
    SVGalleyPrinterFactory::GetInstance(std::make_unique<LoggingPrinterFactory>(log, nullptr));
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, "", false);
    EXPECT_TRUE(job.PrintAll());
    EXPECT_EQ(log, expected);
    // Checked while the job object still exists, so PrintAll itself has put the setting back.
    EXPECT_FALSE(notes->GetHideOmittedScenes());
}

// The job lays the script out at most once when it begins: what waits for a layout, or the whole
// script where hiding the omitted scenes changes its lines; ending it only marks the layout stale,
// so that nothing is laid out again until the script is next used.
TEST_F(SVPrintScriptTest, BeginPrintLaysTheScriptOutOnceAndEndPrintLaysOutNothing) {
    struct Road {
        const char* name;
        bool stale;
        bool omitted;
        bool laysOut;
    };
    for (const Road& road : {Road{"a stale layout", true, false, true}, Road{"a layout as it prints", false, false, false},
                             Road{"an omitted scene to hide", false, true, true}}) {
        // 100 + 2 + 160 rows run over several pages, while the job prints only page "1".
        std::vector<ScriptRow> rows(100, ScriptRow{"G", "x"});
        rows.push_back({"SH", "INT. HALL - DAY"});
        rows.push_back({"A", "They wait."});
        rows.insert(rows.end(), 160, ScriptRow{"G", "y"});
        auto built = Make(rows);
        SVSPText& text = built->Text();
        // Reads the galley's own count of layouts; comparing two readings shows whether layout
        // work was done between them.
        auto layouts = [&text] { return gal_locked<galley_rec>(text.GetGalleyRef())->layout_count; };
        auto blocks = [&text] { return gal_get_memory_size(gal_locked<galley_rec>(text.GetGalleyRef())->text_blocks); };
        if (road.omitted) {
            SVScript& script = built->Script();
            script.ForceBuildSceneList();
            ASSERT_EQ(script.GetSceneCount(), 1) << road.name;
            script.GetScene(0).Omit();
        }
        // Brings the layout up to date after any omission, so that only the stale case below
        // starts with work waiting.
        const int pages = text.CountPages(0);
        if (road.stale)
            text.InvalidateRange(SVDocumentRangeSpec());
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, "1", false);
        // Read after the job is constructed, so that only the work of BeginPrint is measured.
        const int64_t before = layouts();
        job.BeginPrint();
        const int64_t begun = layouts();
        EXPECT_EQ(begun > before, road.laysOut) << road.name;
        // The count rises per block built, so one pass over the text adds at most the number of
        // blocks; a second full pass would go beyond that.
        EXPECT_LE(begun - before, blocks()) << "one pass builds each block once: " << road.name;
        job.BeginPrint();
        EXPECT_EQ(layouts(), begun) << "a second begin lays nothing out: " << road.name;
        job.EndPrint();
        EXPECT_EQ(layouts(), begun) << "ending the job lays nothing out: " << road.name;
        // Asking for the page count makes the stale layout be rebuilt, and the same total as
        // before the job shows the old settings are in force. The count check on the next line
        // depends on this call.
        EXPECT_EQ(text.CountPages(0), pages) << road.name;
        EXPECT_GT(layouts(), begun) << "the next use lays the script out: " << road.name;
    }
}

// The pages a job prints from the layout the script has are those of a cold layout of the whole
// script under the job's settings: a long screenplay laid out, and then on other paper.
TEST_F(SVPrintScriptTest, ThePagesPrintedFromTheStandingLayoutAreThoseOfAColdLayout) {
    LongScreenplay play;
    SVSPText& text = play.Text();
    // The second round keeps the same script and changes only its paper, so it starts from a text
    // that has already been laid out and printed once.
    for (const bool otherPaper : {false, true}) {
        if (otherPaper)
            text.SetPageSize(420, 595);
        text.CountPages(0);
        std::vector<std::string> log;
        SVGalleyPrinterFactory::GetInstance(std::make_unique<LoggingPrinterFactory>(log, nullptr));
        {
            // The job is destroyed at the end of this scope, before the full relayout that
            // supplies the pages to compare with.
            auto context = std::make_shared<SVRecordingPrintContext>();
            SVPrintScript job(SVPrintContext(context), text, "Script", nullptr, "", false);
            EXPECT_TRUE(job.PrintAll());
        }
        text.Relayout(SVDocumentRangeSpec());
        std::vector<std::string> cold;
        for (const int start : breakstest::PageStarts(text))
            cold.push_back("script@" + std::to_string(start));
        // A lower bound on the length, so that the comparison covers a long run of page breaks and
        // cannot pass on a nearly empty script.
        EXPECT_GE(cold.size(), otherPaper ? 150u : 100u);
        EXPECT_EQ(log, cold) << "other paper " << otherPaper;
    }
}

} // namespace
