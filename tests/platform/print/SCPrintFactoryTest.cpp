/*
 * Covers what the print factory hands out: print areas, specs and sessions that work on the one
 * shared print record, and the paper size of the default printer. Since that record is global, the
 * tests that change it first save a copy in a scope object, which puts it back when the test ends.
 * Nothing is printed.
 */
#include "platform/print/SCPrintFactory.h"

#include "core/kernel/SVException.h"
#include "core/services/print/SVPrintAreaImp.h"
#include "core/services/print/SVPrintSessionImp.h"
#include "core/services/print/SVPrintSpecImp.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// Puts the shared print record back as it was.
class SharedRecordScope {
public:
    SharedRecordScope() : mSaved(SCPrintRecord::GetShared()) {}
    // Assigns into the existing record, so references to it stay valid. As a destructor it also
    // runs when an ASSERT leaves the test early.
    ~SharedRecordScope() { SCPrintRecord::GetShared() = mSaved; }
    // A copy of the scope would write the saved record back a second time.
    SharedRecordScope(const SharedRecordScope&) = delete;
    SharedRecordScope& operator=(const SharedRecordScope&) = delete;

private:
    SCPrintRecord mSaved;
};

} // namespace

TEST(SCPrintFactory, TheInstalledFactoryReadsThePrintAreaOfTheSharedRecord) {
    const SharedRecordScope restore;
    sv::platform::InstallPrintFactory();
    const auto& factory = SVPrintFactory::GetInstance();
    ASSERT_NE(dynamic_cast<SCPrintFactory*>(factory.get()), nullptr);
    const std::unique_ptr<SVPrintAreaImp> area = factory->CreatePrintAreaImp();
    ASSERT_NE(area, nullptr);

    SCPrintRecord::GetShared().SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Legal)));
    SVGenericRect<int> paper;
    SVGenericRect<int> page;
    area->Refresh(paper, page);
    EXPECT_EQ(paper, (SVGenericRect<int>{0, 0, 612, 1008}));
    EXPECT_EQ(page, (SVGenericRect<int>{18, 18, 576, 972}));
    // The print area follows the shared page setup as it changes.
    SCPrintRecord::GetShared().SetPaper(QPageSize(QPageSize::Letter));
    area->Refresh(paper, page);
    EXPECT_EQ(paper, (SVGenericRect<int>{0, 0, 612, 792}));
}

TEST(SCPrintFactory, ThePaperOfTheDefaultPrinterOrNoDefaultPrinter) {
    SCPrintFactory factory;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // The outcome depends on the machine: without a default printer the factory has to throw, and
    // the rest of the test does not apply.
    if (printer.isNull()) {
        EXPECT_THROW(factory.GetCurrentPrinterPaperSize(), SVNoDefaultPrinterException);
        return;
    }
    // A machine with a printer: its default paper, in points.
    const SVGenericDimension<double> size = factory.GetCurrentPrinterPaperSize();
    EXPECT_GT(size.width, 0.0);
    EXPECT_GT(size.height, 0.0);
    // A printer may report no valid default size; then only the positive sizes above are checked.
    if (printer.defaultPageSize().isValid()) {
        const QSizeF points = printer.defaultPageSize().size(QPageSize::Point);
        EXPECT_DOUBLE_EQ(size.width, points.width());
        EXPECT_DOUBLE_EQ(size.height, points.height());
    }
}

TEST(SCPrintFactory, SpecsStandOnTheSharedRecordAndSessionsOnlyOnTheFactorysOwnSpecs) {
    // Declared first and so destroyed last, after the spec and the factory below.
    const SharedRecordScope restore;
    // Emptied so that the paper found further down can only have come from the factory.
    SCPrintRecord::GetShared() = SCPrintRecord();
    SCPrintFactory factory;
    const std::shared_ptr<SVPrintSpecImp> spec = factory.CreatePrintSpec();
    auto* own = dynamic_cast<SCPrintSpec*>(spec.get());
    ASSERT_NE(own, nullptr);
    // Comparing addresses shows that the spec refers to the shared record itself and not to a
    // copy.
    EXPECT_EQ(&own->GetRecord(), &SCPrintRecord::GetShared());
    EXPECT_TRUE(SCPrintRecord::GetShared().GetPaper().has_value()) << "a paper is installed first";
    {
        const std::unique_ptr<SVPrintSessionImp> session = factory.CreatePrintSession(spec);
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(SCPrintRecord::GetShared().HasSession());
    }
    EXPECT_FALSE(SCPrintRecord::GetShared().HasSession()) << "released with the session";
    // A spec of another type gives no session, and neither does a null one.
    EXPECT_EQ(factory.CreatePrintSession(std::make_shared<SVNullPrintSpecImp>()), nullptr);
    EXPECT_EQ(factory.CreatePrintSession(nullptr), nullptr);
}
