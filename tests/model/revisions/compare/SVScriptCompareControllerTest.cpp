/*
 * Checks the controller that opens a second script, compares it with the current one and shows the
 * outcome in a new document. A test subclass supplies plain documents and a result document that
 * logs the calls made on it, so the order of calls and the final text can be compared as strings.
 * Scripts are saved into a temporary folder and opened again through the controller. Alerts are
 * caught by a recording dialog factory, which lets the failure test check that a bad file leads to
 * one alert and no result.
 */
#include "model/revisions/compare/SVScriptCompareController.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sv::compare::SVCompareResultDocument;
using sv::compare::SVScriptCompareController;

// A result document that records what the controller does with it.
class RecordingResult : public SVCompareResultDocument {
public:
    // The log belongs to the controller and is held by reference, so the entries remain after the
    // result document is gone, but the controller must outlive it.
    explicit RecordingResult(std::vector<std::string>& log) : mDocument(std::make_unique<SVSPDocument>()), mLog(log) {}
    SVSPDocument* GetDocument() const override { return mDocument.get(); }
    void PlaceBeside(const std::string& title) override { mLog.push_back("title " + title); }
    void Show() override
    {
        const SVSPText& text = *mDocument->GetScriptText();
        // The suffix appears just when there is something to undo, so an expected entry without it
        // also proves that the undo list is empty.
        mLog.push_back("shown " + text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0) +
                       (mDocument->CanUndo() ? " with steps to undo" : ""));
    }
    void Close() override { mLog.push_back("closed"); }

private:
    std::unique_ptr<SVSPDocument> mDocument;
    std::vector<std::string>& mLog;
};

class TestController : public SVScriptCompareController {
public:
    using SVScriptCompareController::SVScriptCompareController;
    std::unique_ptr<SVSPDocument> CreateDocument() override
    {
        ++documentsMade;
        return std::make_unique<SVSPDocument>();
    }
    std::unique_ptr<SVCompareResultDocument> CreateResultDocument() override
    {
        return std::make_unique<RecordingResult>(log);
    }
    // The tests call OpenDocument and CompareDocuments directly, so this step does nothing here.
    void ChooseAndCompare() override {}

    std::vector<std::string> log;
    int documentsMade = 0;
};

std::unique_ptr<SVSPDocument> ScriptDocument(const std::vector<ScriptRow>& rows)
{
    ScriptBuilder built(rows);
    auto document = std::make_unique<SVSPDocument>();
    // The script is released from the builder into the document, because the builder ends with
    // this function while the document lives on.
    document->SetScript(built.ReleaseScript());
    return document;
}

class SVScriptCompareControllerTest : public GalleyEngineFixture {
protected:
    std::string Saved(const std::vector<ScriptRow>& rows, const std::string& name)
    {
        ScriptDocument(rows)->SaveXMLDocument(SVFile(SVFileSpec(folder.File(name))));
        return folder.File(name);
    }
    // The expected message comes from the string table by the controller's own identifier, so a
    // change of wording does not break the test.
    std::string Cannot() const
    {
        return sv::GetString(SVStringID(sv::strings::kAdditionalSet, SVScriptCompareController::kCannotOpenMessage));
    }

    SVTempFolder folder;
    ScopedDocumentFactory documents;
    SVScopedDialogFactory<> dialogs;
};

TEST_F(SVScriptCompareControllerTest, TheTitleIsTheNameWithoutItsLastExtensionAndChanges)
{
    // What follows the last dot counts as the extension whatever it is: "Act.One.svx" keeps
    // "Act.One", while "Act.One" itself is cut down to "Act".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Pilot.svx", "Pilot Changes"}, {"Act.One.svx", "Act.One Changes"},
        {"Untitled", "Untitled Changes"}, {"Act.One", "Act Changes"}};
    for (const auto& [name, title] : cases)
        EXPECT_EQ(SVScriptCompareController::ResultTitle(name), title) << name;
}

TEST_F(SVScriptCompareControllerTest, ASavedScriptIsOpenedAndComparedIntoAShownChangesDocument)
{
    const std::unique_ptr<SVSPDocument> current = ScriptDocument({{"C", "JOHN"}, {"D", "We go home now."}});
    TestController controller(current.get());
    const std::string path = Saved({{"C", "JOHN"}, {"D", "We go out now."}}, "Pilot B.svx");
    const std::unique_ptr<SVSPDocument> other = controller.OpenDocument(SVFile(SVFileSpec(path)));
    ASSERT_NE(other, nullptr);
    // The title comes from the name passed here, not from the opened file "Pilot B.svx". The log
    // must hold the title before the showing, and no "closed" entry. Plain text carries no
    // colours, so the deleted "home " and the inserted "out " both appear in it.
    EXPECT_TRUE(controller.CompareDocuments(current.get(), other.get(), "Pilot.svx"));
    // The result is shown whole, with nothing to undo: its making is no step of the writer's.
    EXPECT_EQ(controller.log, (std::vector<std::string>{"title Pilot Changes", "shown JOHN\rWe go home out now."}));
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(SVScriptCompareControllerTest, AFileThatIsNoScriptGivesTheAlertAndNoResult)
{
    // This file is well-formed XML with the expected root, but its document type is not a script.
    WriteDocumentBytes(folder.File("notes.svx"), "<?xml version=\"1.0\"?>\n<Scrivora Version=\"6\" DocumentType=\"Text\"/>\n");
    const std::string script = Saved({{"A", "Rain."}}, "whole.svx");
    const std::string bytes = ReadDocumentBytes(script);
    WriteDocumentBytes(folder.File("cut.svx"), bytes.substr(0, bytes.size() / 2));
    // The bytes are those of a complete script, so the file's extension is the one thing that
    // differs from a file that opens.
    WriteDocumentBytes(folder.File("whole.txt"), bytes);
    // The data-stream form of a script, cut short: its reader throws part-way.
    {
        const std::unique_ptr<SVSPDocument> written = ScriptDocument({{"A", "Rain falls on the roof."}});
        SVMemObject block(0, 256);
        SVOStream out(block);
        written->Write(out);
        // The length is passed explicitly because binary data may contain zero bytes, at which a
        // plain C string would end.
        const std::string data(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
        WriteDocumentBytes(folder.File("cut.svr"), data.substr(0, data.size() * 2 / 3));
    }
    const std::unique_ptr<SVSPDocument> current = ScriptDocument({{"A", "Rain."}});
    // "missing.svx" is never written, so it covers a path with no file behind it.
    for (const char* name : {"notes.svx", "cut.svx", "whole.txt", "cut.svr", "missing.svx"}) {
        SCOPED_TRACE(name);
        // A new controller for each name starts with an empty log, so the last check speaks for
        // this file alone.
        TestController controller(current.get());
        std::unique_ptr<SVSPDocument> other;
        EXPECT_NO_THROW(other = controller.OpenDocument(SVFile(SVFileSpec(folder.File(name)))));
        EXPECT_EQ(other, nullptr);
        // The dialog recorder is shared by all the passes. Clearing it here, after the opening,
        // makes the single alert counted below the one raised by CompareDocuments.
        dialogs->alerts.clear();
        // The null document from the failed opening is passed on as it is: CompareDocuments must
        // accept it, report failure and raise the alert itself.
        EXPECT_FALSE(controller.CompareDocuments(current.get(), other.get(), "Pilot.svx"));
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, Cannot());
        EXPECT_EQ(dialogs->alerts[0].buttonSet, 0);
        EXPECT_TRUE(controller.log.empty()) << "no result document";
    }
}

} // namespace
