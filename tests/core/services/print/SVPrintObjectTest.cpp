#include "core/services/print/SVPrintObject.h"

#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintPreviewContext.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/services/print/SVPrintSpecImp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/recording/SVRecordingProgressUpdater.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A print object of `pages` pages that logs each page into the context's log; it can throw on
// a page, and it can never say that it printed the last one.
class CountedPrintObject : public SVPrintObject {
public:
    CountedPrintObject(const SVPrintContext& context, int pages, std::vector<std::string>& log)
        : SVPrintObject(context, "Pilot.svx"), mPages(pages), mLog(log) {}

    bool PrintPage(int pageIndex) override {
        mLog.push_back("print " + std::to_string(pageIndex));
        if (pageIndex + 1 == throwOn)
            throw std::runtime_error("out of paper");
        return !neverDone && pageIndex + 1 >= mPages;
    }
    std::string GetName() const override { return "Pilot"; }
    int GetPageCount() const override { return mPages; }
    void BeginPrint() override { mLog.push_back("begin print"); }
    void EndPrint() override { mLog.push_back("end print"); }

    int throwOn = 0;
    bool neverDone = false;

private:
    int mPages;
    std::vector<std::string>& mLog;
};

// A dialog factory that records alerts and progress in one log.
class PrintLogDialogFactory : public SVRecordingProgressDialogFactory {
public:
    explicit PrintLogDialogFactory(std::vector<std::string>& log) : SVRecordingProgressDialogFactory(log) {}
    int ShowAlert(const std::string& message, const std::string&, int kind, const std::shared_ptr<SVDialogTypeImp>&,
                  SVWindow*, const std::string&, const std::string&, const std::string&) override {
        mCalls.push_back("alert " + message + " " + std::to_string(kind));
        return 0;
    }
};

struct PrintRun {
    SVScopedProgramStrings strings;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<SVRecordingPrintContext> context = std::make_shared<SVRecordingPrintContext>(log);

    PrintRun() { SVDialogFactory::GetInstance(std::make_unique<PrintLogDialogFactory>(*log)); }
    ~PrintRun() { SVDialogFactory::Reset(); }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    SVPrintContext Context() const { return SVPrintContext(context); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log->begin(), log->end(), line)); }
};

TEST(SVPrintObject, PrintsEveryPageBetweenBeginAndEnd) {
    PrintRun run;
    CountedPrintObject object(run.Context(), 2, *run.log);
    EXPECT_TRUE(object.PrintDocument());
    const std::vector<std::string> expected = {
        "begin Pilot.svx", "Begin Printing Pilot 0 2 0", "begin print", "page 1", "print 0", "end page",
        "Position 1", "page 2", "print 1", "end page", "Position 2", "Finish", "end print", "end"};
    EXPECT_EQ(*run.log, expected);
}

TEST(SVPrintObject, NoPagesStillAsksForTheFirstPageOnce) {
    PrintRun run;
    CountedPrintObject object(run.Context(), 0, *run.log);
    EXPECT_TRUE(object.PrintDocument());
    EXPECT_EQ(run.Count("print 0"), 1);
    EXPECT_EQ(run.context->GetPagesBegun(), 1);
}

TEST(SVPrintObject, APageThatThrowsEndsTheJobWithTheAlertAndAFalseResult) {
    PrintRun run;
    CountedPrintObject object(run.Context(), 10, *run.log);
    object.throwOn = 3;
    EXPECT_FALSE(object.PrintDocument());
    EXPECT_EQ(run.Count("alert An unknown printing error has occurred. 0"), 1);
    EXPECT_EQ(run.Count("print 3"), 0);
    // The page that failed is still ended, then the progress, EndPrint and the document.
    const std::vector<std::string> tail = {"print 2", "end page", "alert An unknown printing error has occurred. 0",
                                           "Finish", "end print", "end"};
    ASSERT_GE(run.log->size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(run.log->end() - static_cast<long>(tail.size()), run.log->end()), tail);
}

TEST(SVPrintObject, APageLoopThatNeverEndsStopsAfterThePageCountPlusOne) {
    for (const int pages : {0, 3}) {
        PrintRun run;
        CountedPrintObject object(run.Context(), pages, *run.log);
        object.neverDone = true;
        EXPECT_FALSE(object.PrintDocument()) << pages;
        EXPECT_EQ(run.context->GetPagesBegun(), pages + 1) << pages;
        EXPECT_EQ(run.Count("end"), 1) << pages;
    }
}

TEST(SVPrintObject, AJobThatCannotBeginOrEndReportsFalse) {
    {
        PrintRun run;
        run.context->canBegin = false;
        CountedPrintObject object(run.Context(), 2, *run.log);
        EXPECT_FALSE(object.PrintDocument());
        EXPECT_EQ(*run.log, std::vector<std::string>{"begin Pilot.svx"});
    }
    {
        PrintRun run;
        run.context->canEnd = false;
        CountedPrintObject object(run.Context(), 2, *run.log);
        EXPECT_FALSE(object.PrintDocument());
        EXPECT_EQ(run.Count("print 1"), 1);
    }
    {
        // A spec that no platform made prints nothing.
        std::vector<std::string> log;
        const SVPrintSpec spec(std::make_shared<SVNullPrintSpecImp>());
        CountedPrintObject object(spec.CreatePrintContext(), 2, log);
        EXPECT_FALSE(object.PrintDocument());
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(SVPrintSpec().CreatePrintContext().BeginDocument("x"));
    }
}

TEST(SVPrintContext, PaperSizeIsAtZeroAndGraphicsStartAtTheOrigin) {
    auto imp = std::make_shared<SVRecordingPrintContext>();
    imp->paper = {5, 7, 600, 780};
    imp->origin = {-18, -20};
    SVPrintContext context(imp);
    EXPECT_EQ(context.GetPaperSize(), SVGenericRect<int>(0, 0, 600, 780));
    EXPECT_EQ(context.GetPageBounds(), SVGenericRect<int>(5, 7, 600, 780));
    EXPECT_EQ(context.GetGraphics().GetOrigin(), SVGenericPoint<int>(-18, -20));
    EXPECT_EQ(SVPrintContext().GetPaperSize(), SVGenericRect<int>());
}

TEST(SVPrintPreviewContext, DrawsIntoTheGivenGraphicsAndKeepsItsPaper) {
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics view(recording);
    view.OffsetOrigin({40, 25});
    SVPrintContext context(std::make_shared<SVPrintPreviewContext>(view, SVGenericRect<int>(0, 0, 612, 792)));
    EXPECT_TRUE(context.BeginDocument("Preview"));
    context.SetPaperSize({0, 0, 100, 100});
    EXPECT_EQ(context.GetPaperSize(), SVGenericRect<int>(0, 0, 612, 792));
    SVGraphics page = context.GetGraphics();
    EXPECT_EQ(page.GetImp(), recording.get());
    EXPECT_EQ(page.GetOrigin(), SVGenericPoint<int>(40, 25));
    EXPECT_FALSE(context.IsFileDestination());
    EXPECT_TRUE(context.EndDocument());
}

} // namespace
