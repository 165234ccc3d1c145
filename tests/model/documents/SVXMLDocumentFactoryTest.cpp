/*
 * Runs the document factory over fixture files, the same bytes in memory, truncated copies and
 * live documents, and checks which inputs yield a document and which yield null. The fixture
 * registers its own "Script" class on a factory that lasts for one test, while one test builds a
 * second factory without that registration. The last test swaps the process-wide XML factory for
 * one that counts parses, and puts a default one back when it ends.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/SVPugiXML.h"
#include "model/xml/SVPugiXMLFactory.h"
#include "model/xml/SVXML.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A script document class for the factory's registration, as the script model registers its own.
class FactoryTestScriptXMLDocument : public SVTextXMLDocument {
public:
    using SVTextXMLDocument::SVTextXMLDocument;
    std::string GetDocumentType() const override { return "Script"; }
};

// One fixture file and the answer expected for it. When accepted is false the remaining fields are
// placeholders, because the loop moves on before comparing them.
struct FactoryAcceptanceRow {
    const char* fixture;
    bool accepted;
    const char* type;
    bool isTemplate;
    int version;
};

class SVXMLDocumentFactoryTest : public GalleyEngineFixture {
protected:
    SVXMLDocumentFactoryTest() {
        // The member factory is already constructed when this body runs, so every test of the
        // fixture starts with "Script" registered. The type string here matches what the class's
        // GetDocumentType returns, which the acceptance rows compare against.
        factory->RegisterDocumentType(
            "Script",
            [](std::shared_ptr<SVXML> xml) { return std::make_unique<FactoryTestScriptXMLDocument>(std::move(xml)); },
            nullptr);
    }

    ScopedDocumentFactory factory;
};

TEST_F(SVXMLDocumentFactoryTest, AcceptsOnlyRootsOfTheFormatWithAKnownTypeAndAVersionOfOneOrMore) {
    // A version above the current one is no ground for refusal: both version 7 rows are accepted.
    // The rows with bad versions, types or roots must come back as null.
    const std::vector<FactoryAcceptanceRow> rows = {
        {"text-v6.svx", true, "Text", false, 6},
        {"text-v5.svx", true, "Text", false, 5},
        {"text-v7-newer.svx", true, "Text", false, 7},
        {"script-v7-newer.svx", true, "Script", false, 7},
        {"text-template.svx", true, "Text", true, 6},
        // "Template" "yes" is not "Yes"; "Version" "6abc" reads as 6.
        {"text-template-lowercase.svx", true, "Text", false, 6},
        {"bad-version-0.svx", false, "", false, 0},
        {"bad-version--2.svx", false, "", false, 0},
        {"bad-version-abc.svx", false, "", false, 0},
        {"bad-version-missing.svx", false, "", false, 0},
        {"bad-type-lowercase.svx", false, "", false, 0},
        {"bad-type-missing.svx", false, "", false, 0},
        {"bad-root-name.svx", false, "", false, 0},
        {"bad-root-lowercase.svx", false, "", false, 0},
        {"bad-not-xml.svx", false, "", false, 0},
        {"no-such-file.svx", false, "", false, 0},
    };
    for (const FactoryAcceptanceRow& row : rows) {
        SCOPED_TRACE(row.fixture);
        const std::string path = DocumentFixturePath(row.fixture);
        const auto fromFile = factory->CreateFromFile(path);
        // This must be an assertion that ends the test, since the accepted rows dereference
        // fromFile further down.
        ASSERT_EQ(fromFile != nullptr, row.accepted);
        EXPECT_EQ(IsXMLDocumentFile(SVFile(SVFileSpec(path))), row.accepted);
        // The same answer for the file's bytes in memory.
        const std::string bytes = ReadDocumentBytes(path);
        const auto fromText = factory->CreateFromString(bytes);
        EXPECT_EQ(fromText != nullptr, row.accepted);
        if (!row.accepted)
            continue;
        EXPECT_EQ(fromFile->GetDocumentType(), row.type);
        EXPECT_EQ(fromFile->IsTemplate(), row.isTemplate);
        EXPECT_EQ(fromFile->GetVersion(), row.version);
        EXPECT_EQ(fromText->GetVersion(), row.version);
        EXPECT_EQ(IsTemplateFile(SVFile(SVFileSpec(path))), row.isTemplate);
        // The expected answer is derived from the row's type, so a "Text" row also proves that the
        // script checks say no, and a "Script" row that the text check does.
        EXPECT_EQ(IsScriptFile(SVFile(SVFileSpec(path))), std::string(row.type) == "Script");
        EXPECT_EQ(IsScriptText(bytes), std::string(row.type) == "Script");
        EXPECT_EQ(IsTextText(bytes), std::string(row.type) == "Text");
    }
    // Empty text and a null tree are answered with null, not with an exception.
    EXPECT_EQ(factory->CreateFromString(""), nullptr);
    EXPECT_EQ(factory->CreateFromXML(nullptr), nullptr);
    EXPECT_TRUE(IsKnownDocumentType("Script"));
    EXPECT_TRUE(IsKnownDocumentType("Text"));
    // Type names are compared with their case, in line with the refusal of bad-type-lowercase.svx.
    EXPECT_FALSE(IsKnownDocumentType("text"));
    EXPECT_FALSE(IsKnownDocumentType(""));
}

TEST_F(SVXMLDocumentFactoryTest, ABareFactoryMakesTheBuiltInScriptAndTextDocuments) {
    ScopedDocumentFactory bare;
    const auto script = bare->CreateFromFile(DocumentFixturePath("script-v7-newer.svx"));
    ASSERT_NE(script, nullptr);
    // The fixture's own class reports "Script" too, so the type string could not tell the two
    // apart; the cast checks the class itself.
    EXPECT_NE(dynamic_cast<SVSPXMLDocument*>(script.get()), nullptr);
    const auto text = bare->CreateFromFile(DocumentFixturePath("text-v6.svx"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDocumentType(), "Text");
}

TEST_F(SVXMLDocumentFactoryTest, SavingIsForGalleyDocumentsOnly) {
    SVRTDocument rich;
    const auto forRich = factory->CreateForDocument(rich);
    ASSERT_NE(forRich, nullptr);
    EXPECT_EQ(forRich->GetDocumentType(), "Text");
    SVTestDocument plain;
    // A document the factory has no XML form for gives null, so a caller has to test the result
    // before saving.
    EXPECT_EQ(factory->CreateForDocument(plain), nullptr);
}

TEST_F(SVXMLDocumentFactoryTest, TruncatedCopiesAreNoDocumentAndStayUntouched) {
    SVTempFolder folder;
    const std::string good = ReadDocumentBytes(DocumentFixturePath("text-v6.svx"));
    // Guarantees ten different cut points: at 101 bytes the lengths are already 0, 11, 22 and so
    // on up to 99. Multiplying before dividing makes the last cut exactly size minus 2.
    ASSERT_GT(good.size(), 100u);
    for (int cut = 0; cut < 10; ++cut) {
        // Ten cut points from the first byte to the last one before the closing tag ends.
        const std::size_t length = cut * (good.size() - 2) / 9;
        SCOPED_TRACE(length);
        const std::string path = folder.File("cut-" + std::to_string(cut) + ".svx");
        WriteDocumentBytes(path, good.substr(0, length));
        // Taken after the truncated copy is written, so the comparison below covers just what the
        // two read attempts do to the file.
        const DocumentFileState before = DocumentFileState::Of(path);
        EXPECT_EQ(factory->CreateFromFile(path), nullptr);
        EXPECT_FALSE(IsXMLDocumentFile(SVFile(SVFileSpec(path))));
        EXPECT_EQ(DocumentFileState::Of(path), before);
    }
}

// Counts the parses of every tree the factory makes.
class CountingPugiXML : public SVPugiXML {
public:
    explicit CountingPugiXML(int& parses) : mParses(parses) {}
    bool Parse(const SVMemObject& block) override {
        // Counted before the base parser runs, so a failed parse counts as well. The qualified
        // call below goes straight to the base version and does not re-enter this override.
        ++mParses;
        return SVPugiXML::Parse(block);
    }
    bool Parse(const std::stringstream& stream) override {
        ++mParses;
        return SVPugiXML::Parse(stream);
    }

private:
    // Refers to the counter inside the factory that made this tree, so that factory has to outlive
    // any parse by the tree.
    int& mParses;
};

// Hands each new tree a reference to the one counter, which therefore adds up parses across trees.
class CountingPugiXMLFactory : public SVPugiXMLFactory {
public:
    std::unique_ptr<SVXML> CreateXML() override { return std::make_unique<CountingPugiXML>(parses); }
    int parses = 0;
};

TEST_F(SVXMLDocumentFactoryTest, AnOpenParsesTheFileOnce) {
    auto counting = std::make_unique<CountingPugiXMLFactory>();
    // Kept because ownership moves away on the next line. The pointer is good for as long as the
    // installed factory lives, so it is read before the restore below runs.
    CountingPugiXMLFactory* counter = counting.get();
    SVXMLFactory::GetInstance(std::move(counting));
    // Puts a default factory back even when an assertion leaves the test early, so later tests do
    // not get the counting one. Declared ahead of the document and the dialogs, it is destroyed
    // after them, and the trees holding the counter's reference go first.
    struct RestoreXMLFactory {
        ~RestoreXMLFactory() { SVXMLFactory::GetInstance(SVXMLFactory::CreateInstance()); }
    } restore;
    SVScopedDialogFactory<> dialogs;

    PlatformRTDocument opened;
    // The open: the factory's checks, the template flag and the version test, then the load, all
    // over one tree.
    const auto document = factory->CreateFromFile(DocumentFixturePath("text-v7-newer.svx"));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsTemplate());
    EXPECT_GT(document->GetVersion(), SVXMLDocument::GetCurrentVersion());
    opened.Document().LoadXMLDocument(*document, "text-v7-newer.svx");
    // Creating the document, reading its template flag and version, and loading it share this one
    // parse; a second read of the file anywhere on that path would make it 2.
    EXPECT_EQ(counter->parses, 1);
    // Loading a file newer than the current version is expected to raise a single alert, which the
    // scoped dialog factory records.
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

} // namespace
