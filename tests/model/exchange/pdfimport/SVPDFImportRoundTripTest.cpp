#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "galley/GalleyTestFonts.h"
#include "model/DualDialogueBuilder.h"
#include "model/LongScreenplay.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/exchange/import/ImportTestSupport.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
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

// The script printed on US letter by the program's own PDF export, and the conversion of the
// PDF's text that the import reads.
struct Printed {
    bool written = false;
    std::string body;
    std::string header;
    std::vector<SVTitlePageLine> titlePage;
};
Printed Print(std::unique_ptr<SVScript> script, const std::string& path) {
    Printed printed;
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    document.SetScript(std::move(script));
    document.GetScriptText()->SetPaperSize(8.5, 11);
    document.GetScriptText()->SetPageView();
    SVSPToPDFExportObject exporter(false, false, false);
    printed.written = exporter.WritePDF(document, SVFileSpec(path));
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string footer;
    printed.body = SVPDFImporterHelper::ConvertPDFData(pdf.data(), static_cast<std::int64_t>(pdf.size()),
                                                       printed.header, footer, printed.titlePage);
    return printed;
}

// "ABBR|text" of every paragraph, and the two columns of each dual dialogue after it.
std::string DumpWithColumns(ScriptBuilder& script) {
    std::string dump = script.Dump();
    SVSPText& text = script.Text();
    for (const int at : SVFindReplaceCommon::DualDialogueOffsets(text, {0, text.GetTextSize(), false})) {
        const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(text, at);
        if (!dual || !dual->GetLeftText() || !dual->GetRightText())
            continue;
        dump += "\n[" + dualtest::DumpColumn(script, *dual->GetLeftText()) + " || " +
                dualtest::DumpColumn(script, *dual->GetRightText()) + "]";
    }
    return dump;
}

// Two roads to the same script: the source, and what the import makes of its PDF. Side-by-side
// speeches of every shape (a parenthetical, a wrapped line, columns of unequal length) come back
// as dual dialogues with each line in its own column.
TEST_F(SVPDFImportRoundTripTest, PrintedDualDialoguesComeBackWithTheirColumns) {
    ScriptBuilder source({{"SH", "INT. STATION HALL - NIGHT"},
                          {"A", "Two travellers meet under the clock."},
                          {"G", ""},
                          {"A", "The clock strikes."},
                          {"G", ""},
                          {"C", "GUARD"},
                          {"D", "Last train!"},
                          {"G", ""},
                          {"A", "They run."}});
    dualtest::Embed(source, 7, {{"C", "ANNA"}, {"D", "Wait for me."}},
                    {{"C", "BEN"}, {"P", "(over his shoulder)"}, {"D", "Then run faster, the doors are about to "
                                                                        "close on both of us and the last train."}});
    dualtest::Embed(source, 4, {{"C", "ANNA"}, {"P", "(breathless)"}, {"D", "I missed it again."}},
                    {{"C", "BEN"}, {"D", "So did I."}});
    dualtest::Embed(source, 2, {{"C", "ANNA"}, {"D", "You came back for the last train, then. I thought you had "
                                                     "gone home hours ago."}},
                    {{"C", "BEN"}, {"D", "No."}});
    const std::string expected = DumpWithColumns(source);
    const Printed printed = Print(source.ReleaseScript(), folder.File("dual.pdf"));
    ASSERT_TRUE(printed.written);
    ScriptBuilder imported;
    ASSERT_TRUE(importtest::ImportInto(imported, printed.body, true));
    EXPECT_EQ(DumpWithColumns(imported), expected) << printed.body;
}

// The long screenplay printed by the program's own PDF export comes back through the import
// with its elements and its scenes; its page numbers come back as the header's page field.
TEST_F(SVPDFImportRoundTripTest, APrintedScreenplayComesBackWithItsElementsAndScenes) {
    LongScreenplay screenplay;
    // A printed page shows an empty paragraph as spacing only: the script's rows are the others.
    std::vector<importtest::Paragraph> original = importtest::Paragraphs(screenplay.Text());
    std::erase_if(original, [](const importtest::Paragraph& p) { return p.text.empty(); });
    const Printed printed = Print(screenplay.Builder().ReleaseScript(), folder.File("script.pdf"));
    ASSERT_TRUE(printed.written);
    const importtest::Imported imported = importtest::ImportPlainText(printed.body, true);
    ASSERT_TRUE(imported.complete);
    const double agreement = importtest::ElementAgreement(original, imported.paragraphs);
    EXPECT_GE(agreement, 0.98);
    EXPECT_EQ(Scenes(imported.paragraphs), Scenes(original));
    EXPECT_NE(printed.header.find(SVPDFImporterHelper::kPageNumberPlaceholder), std::string::npos) << printed.header;
    EXPECT_TRUE(printed.titlePage.empty());
}

} // namespace
