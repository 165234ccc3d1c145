/*
 * Runs the installed exporters from end to end and looks at the bytes they produce. One test saves
 * an open script to a new file per export type and checks that the document keeps its own
 * identity; the other turns a copied scrap into RTF through the application object. Both rely on
 * the fixture having installed the exporters, which live in program-wide registries and are
 * replaced with fresh ones after each test.
 */
#include "ui/app/support/SCExchangeExports.h"

#include "core/services/documents/SVSaveAsFormatMakers.h"
#include "model/exchange/export/SVExportTypes.h"
#include "platform/documents/SCExportRegistry.h"
#include "platform/documents/SCNSDocument.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/UIDocumentsTestSupport.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <string>

namespace {

// The registries outlive a single test, so what the constructor installs has to be undone by the
// destructor.
class SCExchangeExportsTest : public UIDocumentsTest {
protected:
    SCExchangeExportsTest() { sv::ui::InstallExchangeExports(); }
    // Drops both registries and puts new ones in their place, so later tests in the same process
    // neither meet these exporters nor find no registry at all.
    ~SCExchangeExportsTest() override {
        SCExportRegistry::Reset();
        SCExportRegistry::GetInstance(std::make_unique<SCExportRegistry>());
        SVSaveAsFormatMakers::Reset();
        SVSaveAsFormatMakers::GetInstance(std::make_unique<SVSaveAsFormatMakers>());
    }

    // As a member it exists before the constructor body installs the exporters and until after the
    // destructor body has reset them.
    SVScopedProgramStrings strings;
};

// The platform document writes every type of the export-object factory through the memory road;
// its own file, name and modified mark stay.
TEST_F(SCExchangeExportsTest, ThePlatformDocumentWritesEveryExportTypeThroughTheMemoryRoad) {
    // The script's text is literally "Gulls & <b>terns</b>.". Its markup characters tell the
    // formats apart: plain text must give them as they are, HTML must escape them again.
    const std::string own = Write("Pilot.svx", ScriptXML("Gulls &amp; &lt;b&gt;terns&lt;/b&gt;."));
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
    ASSERT_NE(document, nullptr);
    // For each type, how the written file must start and a piece it must contain somewhere.
    const struct {
        const char* type;
        const char* begins;
        const char* holds;
    } rows[] = {
        {"public.plain-text", "Gulls & <b>terns</b>.", "Gulls"},
        {"example.scrivora.layout.text", "\r\n", "               Gulls & <b>terns</b>.\r\n"},
        {"example.scrivora.asbe.txt", "\r\n", "               Gulls & <b>terns</b>.\r\n"},
        {"public.html", "<html>\r", "Gulls &amp; &lt;b&gt;terns&lt;/b&gt;."},
        {"example.scrivora.fcf", "fcf ", "FTXT"},
        {"public.rtf", "{\\rtf1\\ansi\\ansicpg1252\\uc1", "{\\*\\SVElementName:Action,0,"},
        {"example.scrivora.tabdelimited.txt", "", ""},
        {"example.scrivora.scheduling.sex", "SSI*", "SSI*"},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_TRUE(SCExportRegistry::GetInstance()->HasExporter(row.type));
        // A new file name per row, export0, export1 and so on, so no row can read the bytes of an
        // earlier one.
        const std::string target = home.Path("export" + std::to_string(index++));
        ASSERT_TRUE(document->SaveToURL(target, row.type, SCNSDocument::kSaveToOperation));
        const std::string bytes = SVTempHome::ReadFile(target);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the file.
        EXPECT_EQ(bytes.rfind(row.begins, 0), 0u) << bytes;
        EXPECT_NE(bytes.find(row.holds), std::string::npos) << bytes;
        EXPECT_EQ(document->GetFilePath(), own);
        EXPECT_FALSE(document->IsDocumentEdited());
    }
    // The index has counted the rows. A type added to kMadeTypes without a row here makes this
    // fail.
    EXPECT_EQ(index, static_cast<int>(sv::exporttypes::kMadeTypes.size()));
    EXPECT_TRUE(dialogs->alerts.empty());
    controller->CloseDocument(*document);
}

// The application object's RTF of a scrap copied from a script: the scrap's paragraphs, named
// after the elements of the front document's script.
TEST_F(SCExchangeExportsTest, TheApplicationGivesTheRTFOfAScrap) {
    const std::string own = Write("Pilot.svx", ScriptXML("Gulls \u00e9."));
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, true);
    ASSERT_NE(document, nullptr);
    sv::platform::InstallGraphics();
    SCScrivoraApp app;
    app.SetReleasesPlatformServices(false);
    const auto* platform = dynamic_cast<const SCSPDocument*>(document->GetSCDocument());
    ASSERT_NE(platform, nullptr);
    SVSPText& text = *platform->GetSPDocument()->GetScriptText();
    std::unique_ptr<SVGalleyScrapText> scrap;
    // Fills the empty pointer passed in, which then owns the scrap.
    text.CopyRangeToScrap(scrap, SVRangeSpec(0, text.GetTextSize()), 1);
    ASSERT_NE(scrap, nullptr);
    const std::string rtf = app.ConvertScrapToRTF(*scrap);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\uc1", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("Gulls \\u233\\'e9."), std::string::npos) << rtf;
    // Closed only after the conversion, which takes the element names from this document's script.
    controller->CloseDocument(*document);
}

} // namespace
