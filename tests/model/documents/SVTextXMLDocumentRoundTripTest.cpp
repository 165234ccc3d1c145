#include "model/documents/DocumentsTestSupport.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "support/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// Identities differ from one save to the next; everything else must not.
std::string WithoutIdentities(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
}

class SVTextXMLDocumentRoundTripTest : public GalleyEngineFixture {
protected:
    SVScopedDialogFactory<> dialogs;
};

TEST_F(SVTextXMLDocumentRoundTripTest, ARichTextFileReadsAndWritesBackAlike) {
    PlatformRTDocument first;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(DocumentFixturePath("text-v6.svx"));
    ASSERT_NE(xml, nullptr);
    first.Document().LoadXMLDocument(*xml, "text-v6.svx");
    const std::string chars = first.Document().GetText().ImpGetText(SVRangeSpec(0, first.Document().GetText().GetTextSize()), 0, 0, 0, 0);
    EXPECT_NE(chars.find("The first paragraph of a rich text."), std::string::npos);
    EXPECT_NE(chars.find("Bold and centred with a plain tail."), std::string::npos);
    EXPECT_FALSE(first.Document().IsModified());

    SVTextXMLDocument saveFirst(first.Document());
    const std::string written = saveFirst.SaveToString();

    PlatformRTDocument second;
    auto again = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(again, nullptr);
    second.Document().LoadXMLDocument(*again, "again");
    SVTextXMLDocument saveSecond(second.Document());
    const std::string rewritten = saveSecond.SaveToString();

    EXPECT_EQ(WithoutIdentities(rewritten), WithoutIdentities(written));
    EXPECT_EQ(second.Document().GetText().ImpGetText(SVRangeSpec(0, second.Document().GetText().GetTextSize()), 0, 0, 0, 0), chars);
    for (const char* node : {"<Content", "<PageLayout", "<TextState", "<DocumentRef"})
        EXPECT_NE(written.find(node), std::string::npos) << node;
}

} // namespace
