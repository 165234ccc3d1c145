/*
 * Tests that the document factory opens a screenplay PDF as an editable script and refuses bytes
 * that are no PDF. The fixture registers the PDF way in, and the first test feeds it a three-page
 * file built in memory. That test then checks that the parts of the pages have landed in their own
 * places: scenes in the script text, title page and running header in texts of their own.
 */
#include "ui/app/SCPDFWayIn.h"

#include "core/kernel/SVException.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/exchange/pdfimport/PdfFixture.h"
#include "model/exchange/pdfimport/SVPDFImporterHelper.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pdftest::Column;
using pdftest::Line;

// A title page and two pages of a scene, with a revision note and the page number in the header.
std::string ScreenplayPdf() {
    pdftest::Page title = {{Column(22), 250, "THE LONG NIGHT"}, {Column(27), 274, "by"}, {Column(23), 298, "A. Writer"}};
    pdftest::Page first = {{Column(0), Line(0), "INT. HOUSE - NIGHT"},
                           {Column(0), Line(2), "Rain on the windows."},
                           {Column(22), Line(4), "ANNA"},
                           {Column(10), Line(5), "Who is there?"}};
    // The test expects the note at height 48 in the running header and not in the script, so its
    // wording must not occur in the scenes.
    pdftest::Page second = {{Column(0), 48, "Rev. 4"},
                            {Column(61), 48, "2."},
                            {Column(0), Line(0), "EXT. STREET - DAY"},
                            {Column(0), Line(2), "Nobody."}};
    return pdftest::WritePdf({title, first, second});
}

class SCPDFWayInTest : public UIDocumentsTest {
protected:
    SCPDFWayInTest() { sv::ui::RegisterPDFWayIn(Factory()); }

    SVScopedDialogFactory<> alerts;
};

// A screenplay PDF opens as a script with its scenes, its title page and its running header, and
// its import cannot be undone.
TEST_F(SCPDFWayInTest, AScreenplayPdfOpensAsAnEditableScript) {
    SCNSDocument owner;
    const std::unique_ptr<SCDocument> document = Factory().OpenDocument(&owner, ScreenplayPdf(), "pdf", "Night.pdf");
    auto* script = dynamic_cast<SCSPDocument*>(document.get());
    ASSERT_NE(script, nullptr);
    SVSPDocument& core = *script->GetSPDocument();
    SVSPText& text = *core.GetScriptText();
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    EXPECT_NE(all.find("INT. HOUSE - NIGHT\r"), std::string::npos) << all;
    EXPECT_NE(all.find("EXT. STREET - DAY"), std::string::npos) << all;
    EXPECT_EQ(all.find("Rev. 4"), std::string::npos) << all;
    EXPECT_EQ(all.find("THE LONG NIGHT"), std::string::npos) << all;
    // The element is looked up by the offset of "EXT." in the text just read, so the check does
    // not depend on the lengths of the paragraphs before it.
    const SVElement* heading = text.GetElementPtrAt(SVRangeSpec(static_cast<int>(all.find("EXT."))));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetClassType(), SVElement::ClassType::kSceneHeading);
    SVRTText& titlePage = core.GetTitlePage();
    EXPECT_NE(titlePage.GetText(SVRangeSpec(0, titlePage.GetTextSize()), 0, 0, 0, 0).find("THE LONG NIGHT"), std::string::npos);
    const SVGalleyText& header = text.GetHeaderMgr().GetHeaderTextRef();
    // "Rev. 4" has six characters, so the first seven take in the tab that follows it.
    EXPECT_EQ(header.GetText(SVRangeSpec(0, header.GetTextSize()), 0, 0, 0, 0).substr(0, 7), "Rev. 4\t");
    ASSERT_NE(text.GetUndoMgr(), nullptr);
    EXPECT_FALSE(text.GetUndoMgr()->CanUndo());
    EXPECT_FALSE(text.GetUndoMgr()->CanRedo());
    EXPECT_TRUE(alerts->alerts.empty());
}

// Bytes that are no PDF raise the file error after the alert; no document is made.
TEST_F(SCPDFWayInTest, AFileThatIsNoPdfIsRefused) {
    SCNSDocument owner;
    // The data begins with a PDF signature but breaks off right after it, so neither the extension
    // nor the first bytes are enough to be accepted.
    EXPECT_THROW(Factory().OpenDocument(&owner, "%PDF-1.4 cut", "pdf", "Cut.pdf"), SVFileException);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, SVPDFImporterHelper::kCannotOpenMessage);
}

} // namespace
