#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "galley/GalleyTestFonts.h"
#include "model/LongScreenplay.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/exchange/import/ImportTestSupport.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPDFFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class SVPDFImportRoundTripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }
    SVPDFImportRoundTripTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    }
    ~SVPDFImportRoundTripTest() override {
        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
    }

    SVScopedProgramStrings strings;
    SVTempFolder folder;
};

int Scenes(const std::vector<importtest::Paragraph>& paragraphs) {
    return static_cast<int>(std::count_if(paragraphs.begin(), paragraphs.end(),
                                          [](const importtest::Paragraph& p) { return p.element == "SH"; }));
}

// The long screenplay printed by the program's own PDF export comes back through the import
// with its elements and its scenes; its page numbers come back as the header's page field.
TEST_F(SVPDFImportRoundTripTest, APrintedScreenplayComesBackWithItsElementsAndScenes) {
    LongScreenplay screenplay;
    // A printed page shows an empty paragraph as spacing only: the script's rows are the others.
    std::vector<importtest::Paragraph> original = importtest::Paragraphs(screenplay.Text());
    std::erase_if(original, [](const importtest::Paragraph& p) { return p.text.empty(); });
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    document.SetScript(screenplay.Builder().ReleaseScript());
    document.GetScriptText()->SetPaperSize(8.5, 11);
    document.GetScriptText()->SetPageView();
    const std::string path = folder.File("script.pdf");
    SVSPToPDFExportObject exporter(false, false, false);
    ASSERT_TRUE(exporter.WritePDF(document, SVFileSpec(path)));
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string header;
    std::string footer;
    std::vector<SVTitlePageLine> titlePage;
    const std::string body = SVPDFImporterHelper::ConvertPDFData(pdf.data(), static_cast<std::int64_t>(pdf.size()),
                                                                 header, footer, titlePage);
    const importtest::Imported imported = importtest::ImportPlainText(body, true);
    ASSERT_TRUE(imported.complete);
    const double agreement = importtest::ElementAgreement(original, imported.paragraphs);
    EXPECT_GE(agreement, 0.98);
    EXPECT_EQ(Scenes(imported.paragraphs), Scenes(original));
    EXPECT_NE(header.find(SVPDFImporterHelper::kPageNumberPlaceholder), std::string::npos) << header;
    EXPECT_TRUE(titlePage.empty());
}

} // namespace
