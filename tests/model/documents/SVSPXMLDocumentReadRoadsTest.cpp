// A script read from its file against what its paragraphs' elements give: the character style
// sheets of the read text.
#include "model/documents/DocumentsTestSupport.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/LongScreenplay.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class SVSPXMLDocumentReadRoadsTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

// A script document owned by a recording platform document.
struct ReadScript {
    ReadScript() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScript()->GetText(); }
    void Load(const std::string& bytes) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "test");
    }
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    SVFakePlatformDocument platform;
};

// The files the tests read: the script fixtures and the saved 120-page screenplay.
std::vector<std::pair<std::string, std::string>> ScriptFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name :
         {"script-v5.svx", "script-v6-embedded.svx", "script-v6-foreign.svx", "script-v6-settings.svx", "script-v6-styled.svx"})
        files.emplace_back(name, ReadDocumentBytes(DocumentFixturePath(name)));
    LongScreenplay play;
    ReadScript source;
    source.Document().SetScript(play.Builder().ReleaseScript());
    files.emplace_back("120 pages", source.Save());
    return files;
}

// Each character of every paragraph's text (breaks aside) with a character sheet other than its
// element's: "offset: sheet / element's sheet".
std::vector<std::string> CharactersOffTheirElementsSheet(SVSPText& text) {
    std::vector<std::string> off;
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    const std::int64_t runs = gal_get_memory_size(doc->style_runs);
    for (std::int64_t i = 0; i + 1 < runs; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const auto* next = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i + 1, false));
        const auto* format = static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
        if (format->embed_object != 0)
            continue;
        for (std::int64_t at = run->offset; at < next->offset && at < doc->text_size; ++at) {
            if (text.GetCharacterAt(static_cast<int>(at)) == u'\r')
                continue;
            const SVElement* element = text.GetElementPtrAt(SVRangeSpec(static_cast<int>(at)));
            const std::int64_t expected = element ? element->GetParagraphSpec()->GetStyleSheetID().GetStyleID() : 0;
            if (std::llabs(format->style_sheet_id) != expected)
                off.push_back(std::to_string(at) + ": " + std::to_string(format->style_sheet_id) + " / " +
                              std::to_string(expected));
            break;
        }
    }
    return off;
}

TEST_F(SVSPXMLDocumentReadRoadsTest, ReadTextCarriesTheCharacterSheetOfItsOwnParagraphsElement) {
    for (const auto& [name, bytes] : ScriptFiles()) {
        ReadScript read;
        read.Load(bytes);
        const std::vector<std::string> off = CharactersOffTheirElementsSheet(read.Text());
        EXPECT_TRUE(off.empty()) << name << ": " << off.size() << " runs, first " << (off.empty() ? "" : off.front());
    }
}

} // namespace
