/*
 * Runs a three-page script document through the calls that printing relies on: page index and
 * label lookup, page pictures, the choice of print manager and the print preview. The fixture
 * builds the document inside a fake platform document, and the tests reach it and its text through
 * two accessors. Drawing is judged by the log of a recording context, and view or note settings
 * that a call changes for a while are read again afterwards.
 */
#include "model/pagination/printing/SVScriptPrintMgr.h"

#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/printing/SVTextDocumentPrinter.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A script document of three pages in page view.
class SVDocumentPrintingTest : public GalleyEngineFixture {
protected:
    SVDocumentPrintingTest() : platform(std::make_unique<SVSPDocument>()) {
        // The 140 one-line rows, the 8.5 by 11 paper and page view together give the three pages
        // whose indexes the tests spell out, so changing one of them shifts the expected values.
        Document().SetScript(ScriptBuilder(std::vector<ScriptRow>(140, ScriptRow{"G", "line"})).ReleaseScript());
        Text().SetPaperSize(8.5, 11);
        Text().SetPageView();
    }

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScriptText(); }

    // Declared before the platform document, so the strings are in place before it is built and go
    // away after it.
    SVScopedProgramStrings strings;
    SVFakePlatformDocument platform;
};

TEST_F(SVDocumentPrintingTest, PageIndexesAreClampedAndLabelsOutsideThePagesAreNone) {
    ASSERT_EQ(Document().GetPageCount(), 3);
    // The upper bound is the page count, not the last index: with three pages 3 stays 3 and 9
    // becomes 3, although the last page has index 2.
    for (const auto& [index, clamped] : std::vector<std::pair<int, int>>{{-4, 0}, {0, 0}, {2, 2}, {3, 3}, {9, 3}})
        EXPECT_EQ(Document().ClampPageIndex(index), clamped) << index;
    // Labels count from one, so "3" gives index 2; "0", a number past the end and a label that is
    // no number all give -1.
    for (const auto& [label, index] :
         std::vector<std::pair<std::string, int>>{{"1", 0}, {"3", 2}, {"4", -1}, {"0", -1}, {"x", -1}})
        EXPECT_EQ(Document().GetPageIndexOfLabel(label), index) << label;
}

TEST_F(SVDocumentPrintingTest, APagePictureDrawsOnlyAPageOfTheDocument) {
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintContext picture(context);
    context->BeginPage();
    // Indexes count from zero, so 3 is one past the last page. A refused page must return false
    // and also leave the log empty.
    EXPECT_FALSE(Document().DrawPagePicture(picture, 3));
    EXPECT_FALSE(Document().DrawPagePicture(picture, -1));
    EXPECT_TRUE(context->GetGraphicsImp()->GetLog().empty());
    EXPECT_TRUE(Document().DrawPagePicture(picture, 1));
    EXPECT_FALSE(context->GetGraphicsImp()->GetLog().empty());
    // A text shown in normal view is pictured in page view and shown in normal view again.
    Text().SetNormalView();
    EXPECT_TRUE(Document().DrawPagePicture(picture, 0));
    EXPECT_TRUE(Text().IsNormalView());
}

TEST_F(SVDocumentPrintingTest, EachDocumentMakesItsOwnPrintManager) {
    const std::unique_ptr<SVPrintMgr> script = Document().CreatePrintMgr();
    EXPECT_NE(dynamic_cast<SVScriptPrintMgr*>(script.get()), nullptr);
    EXPECT_EQ(script->GetDocument(), &Document());
    // Declared before its print manager, so the manager is destroyed first.
    SVRTDocument notes;
    const std::unique_ptr<SVPrintMgr> text = notes.CreatePrintMgr();
    EXPECT_NE(dynamic_cast<SVTextDocumentPrinter*>(text.get()), nullptr);
    // Without the print dialogs' steps nothing is confirmed; skip setup goes on at once.
    auto* manager = static_cast<SVScriptPrintMgr*>(script.get());
    EXPECT_FALSE(manager->Setup());
    manager->SetSkipSetup(true);
    EXPECT_TRUE(manager->Setup());
}

TEST_F(SVDocumentPrintingTest, ThePreviewHidesNotesAndOmittedScenesUntilItEnds) {
    const std::shared_ptr<SVScriptNoteMgr> notes = Text().GetScriptNoteMgr();
    ASSERT_NE(notes, nullptr);
    // Both settings start as false, so the true values below can come only from the preview, and
    // the state to return to is known.
    notes->SetNotesHidden(false);
    notes->SetHideOmittedScenes(false);
    Document().BeginPrintPreview();
    EXPECT_TRUE(Text().IsInPrintPreview());
    EXPECT_TRUE(notes->AreNotesHidden());
    EXPECT_TRUE(notes->GetHideOmittedScenes());
    // A second begin must not take the already hidden state as the one to restore; a single end
    // still brings both settings back to false.
    Document().BeginPrintPreview();
    Document().EndPrintPreview();
    EXPECT_FALSE(Text().IsInPrintPreview());
    EXPECT_FALSE(notes->AreNotesHidden());
    EXPECT_FALSE(notes->GetHideOmittedScenes());
}

} // namespace
