#include "model/pagination/dialogs/SVDocumentMarginsPage.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The margins tab as a writer leaves it, without the window.
class EnteredMargins : public SVDocumentMarginsPage {
public:
    EnteredMargins(SVMultiPageText& text, SVPageMargins margins, std::string paper)
        : SVDocumentMarginsPage(text), mMargins(margins), mPaper(std::move(paper)) {}
    int GetTopMargin() const override { return mMargins.top; }
    int GetBottomMargin() const override { return mMargins.bottom; }
    int GetHeaderMargin() const override { return mMargins.header; }
    int GetFooterMargin() const override { return mMargins.footer; }
    std::string GetPaperTypeName() const override { return mPaper; }

private:
    SVPageMargins mMargins;
    std::string mPaper;
};

class SVDocumentMarginsPageTest : public GalleyEngineFixture {
protected:
    SVDocumentMarginsPageTest() {
        document.SetScript(ScriptBuilder({{"SH", "INT. HALL - NIGHT"}, {"A", "Rain."}}).ReleaseScript());
        Text().SetPaperSize(8.5, 11);
        Text().SetPageView();
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVSPDocument::kPageSizeChanged);
    }
    ~SVDocumentMarginsPageTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }
    SVSPText& Text() const { return *document.GetScriptText(); }
    // A default printer that cannot print the top 50 and bottom 40 points of a Letter sheet.
    static std::unique_ptr<FakePrintFactory> Printer(bool present) {
        auto factory = std::make_unique<FakePrintFactory>();
        factory->paperRect = {0, 0, 612, 792};
        factory->pageRect = {18, 50, 576, 702};
        factory->hasPrinter = present;
        return factory;
    }

    SVSPDocument document;
    SVScopedDialogFactory<> alerts;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"page size", &log};
};

} // namespace

// Save writes the margins and the paper and posts the page size from the text; the header and
// footer margins are checked against a default printer's paper ("Fix" raises them), and the check
// is skipped without one.
TEST_F(SVDocumentMarginsPageTest, SaveWritesThePageAndChecksTheMarginsOnlyAgainstADefaultPrinter) {
    struct Case {
        bool printer;
        int answer;
        int alerts;
        int header;
        int footer;
    };
    for (const Case c : {Case{false, kAlertResultOK, 0, 36, 30}, Case{true, kAlertResultOK, 1, 50, 40},
                         Case{true, kAlertResultCancel, 1, 36, 30}}) {
        const PrintFactoryTestScope printer(Printer(c.printer));
        alerts->alerts.clear();
        alerts->answer = c.answer;
        log.clear();
        EnteredMargins entered(Text(), {90, 80, 36, 30}, "A4");
        ASSERT_TRUE(entered.Save());
        EXPECT_EQ(alerts->alerts.size(), static_cast<std::size_t>(c.alerts)) << c.printer << c.answer;
        EXPECT_EQ(Text().GetTopMargin(), 90);
        EXPECT_EQ(Text().GetBottomMargin(), 80);
        EXPECT_EQ(Text().GetHeaderMargin(), c.header) << c.printer << c.answer;
        EXPECT_EQ(Text().GetFooterMargin(), c.footer) << c.printer << c.answer;
        EXPECT_EQ(Text().GetPaperName(), "A4");
        ASSERT_EQ(log.size(), 1U);
        EXPECT_EQ(log.front().sender, &Text());
    }
}

// Margins that leave no line on the chosen paper are refused whole, whatever the window shows.
TEST_F(SVDocumentMarginsPageTest, MarginsThatLeaveNoLineAreNotWritten) {
    const PrintFactoryTestScope noPrinter(nullptr);
    EnteredMargins entered(Text(), {432, 360, 36, 36}, "US Letter");
    EXPECT_EQ(entered.FindRoomFault(), SVPageMargins::Fault::kTopAndBottom);
    EXPECT_FALSE(entered.Save());
    EXPECT_EQ(Text().GetTopMargin(), 72);
    EXPECT_TRUE(log.empty());
    EnteredMargins onA4(Text(), {432, 360, 36, 36}, "A4");
    EXPECT_EQ(onA4.FindRoomFault(), SVPageMargins::Fault::kNone);
    EXPECT_TRUE(onA4.Save());
    EXPECT_EQ(Text().GetTopMargin(), 432);
}
