/*
 * Saves a one-scene script as a template, reads the file back and checks that the mark reaches the
 * file without staying on the document. The state shared by both tests is the document's
 * saving-as-template flag: one looks at it after a write that succeeds, the other after a write
 * that throws. All files go into the fixture's temporary folder.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/files/SVFileSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVScrivoraTemplateFormat.h"
#include "model/documents/SVXMLFormat.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SVScrivoraTemplateFormatTest : public GalleyEngineFixture {
protected:
    // The body runs once the members are built, so document and folder are both there. The
    // directory it makes has a template's file name, which gives the last test a path that can't
    // be written as a file.
    SVScrivoraTemplateFormatTest() : platform(std::make_unique<SVSPDocument>()) {
        Document().SetScript(ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}}).ReleaseScript());
        ::mkdir(folder.File("a-folder.svxt").c_str(), 0755);
    }
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }

    SVScopedProgramStrings strings;
    SVTempFolder folder;
    SVFakePlatformDocument platform;
};

TEST_F(SVScrivoraTemplateFormatTest, AScriptSavedAsTemplateOpensAsOneAndKeepsItsOwnFlag) {
    const SVSaveAsFormatList formats = Document().GetSaveAsFormats();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats.front().GetExtension(), "svxt");
    EXPECT_FALSE(formats.front().GetDescription().empty());

    formats.front().Save(Document(), SVFileSpec(folder.File("plan.svxt")), false);
    EXPECT_FALSE(Document().IsSavingAsTemplate());
    const std::string bytes = ReadDocumentBytes(folder.File("plan.svxt"));
    EXPECT_NE(bytes.find("Template=\"Yes\""), std::string::npos) << bytes;
    // A second document does the reading, so the flag it reports can have come from nowhere but
    // the file.
    SVFakePlatformDocument opened(std::make_unique<SVSPDocument>());
    auto& openedDocument = static_cast<SVSPDocument&>(*opened.GetDocument());
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(folder.File("plan.svxt"));
    ASSERT_NE(xml, nullptr);
    openedDocument.LoadXMLDocument(*xml, "plan.svxt");
    EXPECT_TRUE(openedDocument.IsOpenedAsTemplate());

    // Saved again as an ordinary document: "Template" "No".
    SVXMLFormat().Write(Document(), SVFileSpec(folder.File("plan.svx")), true);
    EXPECT_NE(ReadDocumentBytes(folder.File("plan.svx")).find("Template=\"No\""), std::string::npos);
}

TEST_F(SVScrivoraTemplateFormatTest, TheFlagIsPutBackWhenTheWriteThrows) {
    SVScrivoraTemplateFormat format;
    // Both starting values are needed: a writer that simply cleared the flag would pass with false
    // and fail with true.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        Document().SetSavingAsTemplate(before);
        EXPECT_ANY_THROW(format.Write(Document(), SVFileSpec(folder.File("a-folder.svxt")), false));
        EXPECT_EQ(Document().IsSavingAsTemplate(), before);
    }
}

} // namespace
