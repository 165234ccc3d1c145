/*
 * Checks how a galley document opens files of several versions, tracks its modified mark and
 * answers simple requests for commands, flags, pages and redraws. For opening, the factory loads a
 * fixture, a probe wraps the result, and the document's LoadXMLDocument runs the probe's LoadAll.
 * Each document belongs to a fake platform document, whose modified flag and call log the tests
 * preset or read. SVColor::ConvertingLegacyDocument is static, so one load could affect the next;
 * the version test checks that it is off after every load.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/services/commands/SVCommand.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/SVXML.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records, while the nodes are read, whether colours pass through the legacy mapping, and can
// fail the read halfway.
class ProbeTextXMLDocument : public SVTextXMLDocument {
public:
    using SVTextXMLDocument::SVTextXMLDocument;
    // Samples the flag before the base class reads, because it is expected to be off again by the
    // time the caller regains control. The throw comes last, so a failing read leaves nodes
    // already read and an edit already made.
    void LoadAll() override {
        legacyDuringRead = SVColor::ConvertingLegacyDocument;
        SVTextXMLDocument::LoadAll();
        // An edit made by the read does not count as the writer's.
        GetMainText().SetText("read", SVRangeSpec(0, GetMainText().GetTextSize()), false, false);
        if (fail)
            throw std::runtime_error("a node reader failed");
    }
    // Starts false, so in the rows that expect false it cannot prove that LoadAll ran; the version
    // 5 rows do that.
    bool legacyDuringRead = false;
    bool fail = false;
};

// Returns null when the factory cannot load the fixture, so callers assert on the result before
// they use it.
std::unique_ptr<ProbeTextXMLDocument> OpenProbe(const std::string& fixture) {
    auto xml = SVXMLDocumentFactory::GetInstance()->LoadXMLFile(DocumentFixturePath(fixture));
    if (!xml)
        return nullptr;
    return std::make_unique<ProbeTextXMLDocument>(std::move(xml));
}

class SVGalleyDocumentTest : public GalleyEngineFixture {
protected:
    // Declared before the document, so the recorder is there first and outlives it.
    SVScopedDialogFactory<> dialogs;
    PlatformRTDocument rich;
};

struct OpenVersionRow {
    const char* fixture;
    bool legacyColours;
    bool alerted;
    bool modifiedAfter;
    bool readThrows;
};

TEST_F(SVGalleyDocumentTest, OpeningFollowsTheFileVersion) {
    // Version 5 is read with colour conversion and leaves the document modified, unless the read
    // throws. The version 7 file raises one alert and is still read. The version 6 file and the
    // template open without alert or modified mark.
    const std::vector<OpenVersionRow> rows = {
        {"text-v5.svx", true, false, true, false},
        {"text-v5.svx", true, false, false, true},
        {"text-v6.svx", false, false, false, false},
        {"text-v7-newer.svx", false, true, false, false},
        {"text-template.svx", false, false, false, false},
    };
    for (const OpenVersionRow& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + (row.readThrows ? " (read throws)" : ""));
        PlatformRTDocument opened;
        // The recorder is shared by all rows, while the document is new in each one.
        dialogs->alerts.clear();
        auto xml = OpenProbe(row.fixture);
        ASSERT_NE(xml, nullptr);
        xml->fail = row.readThrows;
        if (row.readThrows) {
            // The exception must reach the caller; the checks below then show what was restored on
            // the way out.
            EXPECT_THROW(opened.Document().LoadXMLDocument(*xml, row.fixture), std::runtime_error);
        } else {
            opened.Document().LoadXMLDocument(*xml, row.fixture);
        }
        EXPECT_EQ(xml->legacyDuringRead, row.legacyColours);
        EXPECT_FALSE(SVColor::ConvertingLegacyDocument);
        ASSERT_EQ(dialogs->alerts.size(), row.alerted ? 1u : 0u);
        if (row.alerted) {
            EXPECT_EQ(dialogs->alerts[0].message, SVGalleyDocument::kNewerVersionAlert);
        }
        // The probe edits the text during every read, so a false here also shows that this edit
        // was not counted.
        EXPECT_EQ(opened.Document().IsModified(), row.modifiedAfter);
        EXPECT_EQ(opened.Document().IsOpenedAsTemplate(), std::string(row.fixture) == "text-template.svx");
        // The document listens to its text again, also after a failed read.
        EXPECT_EQ(opened.Document().GetText().GetTextListener(), &opened.Document());
    }
}

TEST_F(SVGalleyDocumentTest, ADocumentOpenedFromAnOlderFileSavesTheCurrentVersion) {
    auto xml = OpenProbe("text-v5.svx");
    ASSERT_NE(xml, nullptr);
    rich.Document().LoadXMLDocument(*xml, "text-v5.svx");
    // The document was opened from a version 5 file, so a current version in the reread output
    // must come from saving. Parsing the saved string checks the number as a later reader would
    // find it.
    SVTextXMLDocument saving(rich.Document());
    const auto reread = SVXMLDocumentFactory::GetInstance()->CreateFromString(saving.SaveToString());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetVersion(), SVXMLDocument::GetCurrentVersion());
}

struct ModifiedRow {
    const char* name;
    bool readOnly;
    bool suppressed;
    bool markModified;
    bool expected;
};

TEST_F(SVGalleyDocumentTest, MarkingModifiedRespectsAReadOnlyOrSuppressingText) {
    // A read-only text blocks marking but not clearing: the last row starts modified and must
    // still end unmodified.
    const std::vector<ModifiedRow> rows = {
        {"plain", false, false, true, true},
        {"read-only", true, false, true, false},
        {"suppressed", false, true, true, false},
        {"clearing a read-only text's document", true, false, false, false},
    };
    for (const ModifiedRow& row : rows) {
        SCOPED_TRACE(row.name);
        PlatformRTDocument doc;
        // Starting from the opposite state makes an ignored call visible. In the plain row the
        // flag must go from false to true; in the read-only row it starts false and must stay
        // there.
        doc.platform.modified = !row.markModified;
        doc.Document().GetText().SetReadOnly(row.readOnly);
        doc.Document().GetText().SetLockFlag(row.suppressed);
        doc.Document().SetModified(row.markModified);
        EXPECT_EQ(doc.Document().IsModified(), row.expected);
    }
}

TEST_F(SVGalleyDocumentTest, AnEditOfTheTextMarksTheDocumentModifiedUnlessSuppressed) {
    SVMultiPageText& text = rich.Document().GetText();
    text.SetLockFlag(true);
    // The range is measured anew for each edit, since replacing the whole text changes its size.
    text.SetText("quiet", SVRangeSpec(0, text.GetTextSize()), false, false);
    EXPECT_FALSE(rich.Document().IsModified());
    text.SetLockFlag(false);
    text.SetText("heard", SVRangeSpec(0, text.GetTextSize()), false, false);
    EXPECT_TRUE(rich.Document().IsModified());
}

TEST_F(SVGalleyDocumentTest, CommandsFlagsAndPages) {
    EXPECT_FALSE(rich.Document().CreateCommand(5).IsEmpty());
    EXPECT_FALSE(rich.Document().CreateCommand(6).IsEmpty());
    // An unknown id gives an empty command, not an exception.
    EXPECT_TRUE(rich.Document().CreateCommand(4711).IsEmpty());

    rich.Document().SetTextFlag(true);
    EXPECT_TRUE(rich.Document().GetText().IsPrintingPage());
    // Both setters reach the same printing state: what SetTextFlag switched on, SetEngineFlag
    // switches off.
    rich.Document().SetEngineFlag(false);
    EXPECT_FALSE(rich.Document().GetText().IsPrintingPage());

    EXPECT_GE(rich.Document().CountPages(), 1);
    EXPECT_EQ(rich.Document().GetPageCount(), rich.Document().CountPages());
    // Emptied so that the comparison below proves exactly one platform call for one redraw.
    rich.platform.calls.clear();
    rich.Document().Redraw();
    EXPECT_EQ(rich.platform.calls, std::vector<std::string>{"Redraw"});
    EXPECT_NE(rich.Document().GetSharedText(), nullptr);
    EXPECT_EQ(rich.Document().GetTextInterface(), rich.Document().GetMultiPageText());
}

} // namespace
