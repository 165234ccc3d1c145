#include "ui/app/SCDefaultTemplate.h"

#include "core/text/colors/SVThemes.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <memory>
#include <regex>

namespace {

// A new script takes the current theme's page colours: the template is written under the day
// theme the program starts with, whatever an earlier test left current.
class SCDefaultTemplateTest : public UIDocumentsTest {
protected:
    SCDefaultTemplateTest() { SVThemes::GetInstance(std::make_unique<SVThemes>()); }
};

// The text with its identities and time stamps blanked: what is new in every written document.
std::string WithoutIdentities(const std::string& text) {
    static const std::regex identity(R"re(\b(id|DateTime)="[^"]*")re");
    return std::regex_replace(text, identity, "$1=\"\"");
}

std::vector<std::string> ElementNames(const SVSPDocument& document) {
    std::vector<std::string> names;
    const SVElementList& elements = document.GetScript()->GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i)
        names.push_back(elements.GetElement(i)->GetDisplayName());
    return names;
}

// The template the program ships is what a new script writes as a template, and a new document
// made from it is an untitled script with a new script's elements.
TEST_F(SCDefaultTemplateTest, TheShippedTemplateOpensAsAnUntitledScript) {
    const SVFileSpec shipped = Factory().GetDefaultTemplateSpec();
    ASSERT_TRUE(shipped.Exists()) << shipped.GetPath();
    EXPECT_EQ(shipped.GetName(), "Screenplay.svxt");
    // Written as the template tool writes it: without the window layout that a launch of an
    // earlier test registers (a template has no window to take one from).
    SVTextXMLNodeSteps::Register("SplitState", {}, {});
    const std::string generated = sv::ui::MakeDefaultTemplateText();
    const auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(generated);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->IsTemplate());
    EXPECT_EQ(xml->GetDocumentType(), "Script");
    // The shipped file is what the tool writes now (run the "default_template" target after a
    // change of the format), identities and time stamps aside.
    // The templates tool then gives it its preview, right after the root's start.
    const std::string shippedText = SVTempHome::ReadFile(shipped.GetPath());
    EXPECT_NE(shippedText.find("DateTime="), std::string::npos);
    static const std::regex preview("  <Preview [\\s\\S]*?</Preview>\n");
    EXPECT_TRUE(std::regex_search(shippedText, preview));
    EXPECT_EQ(WithoutIdentities(std::regex_replace(shippedText, preview, "")), WithoutIdentities(generated));

    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(shipped.GetPath(), false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDisplayName(), "Untitled Screenplay");
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_FALSE(document->IsDocumentEdited());
    const auto* platform = dynamic_cast<SCSPDocument*>(document->GetSCDocument());
    ASSERT_NE(platform, nullptr);
    const SVSPDocument fresh;
    EXPECT_EQ(ElementNames(*platform->GetSPDocument()), ElementNames(fresh));
    EXPECT_EQ(platform->GetSPDocument()->GetScriptText()->GetMacros().size(), fresh.GetScriptText()->GetMacros().size());
    EXPECT_TRUE(dialogs->alerts.empty());
}

} // namespace
