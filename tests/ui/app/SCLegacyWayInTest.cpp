/*
 * Tests how the document factory opens files of the older format, through the ways in that the
 * fixture registers on it. Each test builds its bytes in memory, passes them to OpenDocument with
 * an extension and a file name, then checks the result, the alerts and the notices. The recording
 * prompt and launcher keep their records in static lists, because the objects themselves are
 * handed over and no test holds a pointer to them. The last test installs the notice window and
 * answers it through a presenter.
 */
#include "ui/app/SCLegacyWayIn.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVImportFormatPromptFactory.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/SVFourFileReader.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/SCAnsweringPresenter.h"
#include "ui/app/support/SCImportSvrFormatPrompt.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include <string>
#include <vector>

namespace {

// The notices shown, by document name.
std::vector<std::string>& NoticesShown()
{
    static std::vector<std::string> names;
    return names;
}

class RecordingPrompt : public SVImportSvrFormatPrompt {
public:
    void Show() override { NoticesShown().push_back(GetDocumentName()); }
    bool IsSuppressChecked() const override { return false; }
};

class RecordingPromptFactory : public SVImportFormatPromptFactory {
public:
    std::unique_ptr<SVImportSvrFormatPrompt> CreatePrompt(const std::string&) override
    {
        return std::make_unique<RecordingPrompt>();
    }
};

class RecordingLauncher : public SVApplicationLauncher {
public:
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    void OpenFile(const std::string&) override {}
    static std::vector<std::string> opened;
};
std::vector<std::string> RecordingLauncher::opened;

class SCLegacyWayInTest : public UIDocumentsTest {
protected:
    // Registration and both replacements come before a test body runs, so its OpenDocument calls
    // meet them. The two lists are static and would keep entries from an earlier test in the same
    // process, hence the clearing.
    SCLegacyWayInTest()
    {
        sv::ui::RegisterLegacyWaysIn(Factory());
        SVImportFormatPromptFactory::GetInstance(std::make_unique<RecordingPromptFactory>());
        SVApplicationLauncher::GetInstance(std::make_unique<RecordingLauncher>());
        NoticesShown().clear();
        RecordingLauncher::opened.clear();
    }
    ~SCLegacyWayInTest() override
    {
        SVImportFormatPromptFactory::Reset();
        SVApplicationLauncher::Reset();
        SVFourFileReader::Unregister();
    }
};

std::string Bytes(SVMemObject& block)
{
    // The size is passed explicitly because the data is binary: a zero byte would otherwise end
    // the string early.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// A file of the older format: the 20-byte header, then the engine file of a script's text.
std::string LegacyFile(const std::string& content)
{
    SVSPDocument source;
    SVSPText& text = *source.GetScript()->GetText();
    // The range covers all the text a new document starts with, so the content replaces it instead
    // of being added to it.
    text.SetText(content, SVRangeSpec(0, text.GetTextSize()), false, false);
    return legacytest::LegacyFile(text);
}

std::string OldTextDocument()
{
    SVRTDocument document;
    SVMemObject block;
    {
        SVOStream out(block);
        document.Write(out);
    }
    return Bytes(block);
}

} // namespace

TEST_F(SCLegacyWayInTest, LegacyScriptsAndTemplatesOpenModifiedAfterTheNoticeOnce)
{
    for (const char* extension : {"svr", "svt"}) {
        SCOPED_TRACE(extension);
        NoticesShown().clear();
        // Switched on in each pass, so the result does not rest on a preference set earlier; the
        // key is the prefix followed by the prompt kind.
        SVPreferences().SetBool(SVImportFormatPromptFactory::kShowImportToPrefix +
                                    SVImportFormatPromptFactory::GetImportPromptKind(),
                                true);
        const std::string bytes = LegacyFile("INT. DOCK - NIGHT");
        SCNSDocument owner;
        const std::unique_ptr<SCDocument> document = Factory().OpenDocument(&owner, bytes, extension, "Act One.svr");
        auto* script = dynamic_cast<SCSPDocument*>(document.get());
        ASSERT_NE(script, nullptr);
        EXPECT_TRUE(owner.IsDocumentEdited());
        const SVSPText& text = *script->GetSPDocument()->GetScript()->GetText();
        // The heading is 17 characters long, so the range 0 to 17 reads just the heading and
        // leaves out whatever follows it.
        EXPECT_EQ(text.GetText(SVRangeSpec(0, 17), 0, 0, 0, 0), "INT. DOCK - NIGHT");
        // Comparing the whole list checks the count as well as the name: one notice, with "Act
        // One.svr" shown without its extension.
        EXPECT_EQ(NoticesShown(), std::vector<std::string>{"Act One"});
        EXPECT_TRUE(dialogs->alerts.empty());
    }
    // With the notice switched off nothing is shown.
    NoticesShown().clear();
    SVImportFormatPromptFactory::SuppressImportPrompt();
    EXPECT_NE(Factory().OpenDocument(nullptr, LegacyFile("Quiet."), "svr", "Two.svr"), nullptr);
    EXPECT_TRUE(NoticesShown().empty());
}

TEST_F(SCLegacyWayInTest, AnOldTextDocumentShowsTheOldFormatAlertAndOpensNothing)
{
    // The answer is the index of the button: 0 picks the first, which opens the support page, and
    // 1 the second, which only cancels.
    const struct {
        int answer;
        bool opensSupportPage;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& test : cases) {
        dialogs->alerts.clear();
        dialogs->answer = test.answer;
        RecordingLauncher::opened.clear();
        EXPECT_EQ(Factory().OpenDocument(nullptr, OldTextDocument(), "svr", "Letter.svr"), nullptr);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, sv::ui::kOldFormatMessage);
        EXPECT_EQ(dialogs->alerts[0].firstTitle, "Contact Tech Support");
        EXPECT_EQ(dialogs->alerts[0].secondTitle, "Cancel");
        if (test.opensSupportPage)
            EXPECT_EQ(RecordingLauncher::opened,
                      std::vector<std::string>{std::string(sv::ui::kDefaultSupportAddress) + sv::ui::kSupportPagePath});
        else
            EXPECT_TRUE(RecordingLauncher::opened.empty());
        EXPECT_TRUE(NoticesShown().empty());
    }
}

TEST_F(SCLegacyWayInTest, DataOfNeitherKindIsRefusedWithMessage159)
{
    EXPECT_EQ(Factory().OpenDocument(nullptr, "not a document at all", "svr", "Odd.svr"), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, sv::LoadString(SVStringID(sv::strings::kScrivoraSet, 159)));
}

TEST_F(SCLegacyWayInTest, TheNoticeWindowNamesTheDocumentAndItsTickedBoxKeepsTheNextOneAway)
{
    // Takes the place of the fixture's recording factory, so from here on a notice is a dialog
    // that has to be answered.
    sv::ui::InstallImportFormatPromptFactory();
    SVPreferences().SetBool(SVImportFormatPromptFactory::kShowImportToPrefix +
                                SVImportFormatPromptFactory::GetImportPromptKind(),
                            true);
    SCScopedPresenter presenter;
    std::string message;
    // Has to be set up before OpenDocument, since the dialog is shown and answered inside that
    // call; the text is copied out because the label belongs to the dialog.
    presenter.Then([&message](QDialog& dialog) {
        message = dialog.findChild<QLabel*>(QStringLiteral("messageText"))->text().toStdString();
        dialog.findChild<QCheckBox*>(QStringLiteral("suppressMessageCheck"))->setChecked(true);
        dialog.accept();
    });
    EXPECT_NE(Factory().OpenDocument(nullptr, LegacyFile("INT. DOCK - NIGHT"), "svr", "Act One.svr"), nullptr);
    EXPECT_EQ(message, "The document \"Act One\" is in an older file format (.svr). Saving will create a file in the "
                       "new format (.svx). The original file will not be deleted.");
    EXPECT_EQ(presenter->titles.size(), 1u);
    // Starts as true, the opposite of the expected value, so the check below passes only if
    // GetBool really wrote a stored false.
    bool wanted = true;
    EXPECT_TRUE(SVPreferences().GetBool(
        SVImportFormatPromptFactory::kShowImportToPrefix + SVImportFormatPromptFactory::GetImportPromptKind(), wanted));
    EXPECT_FALSE(wanted);

    // The next legacy file opens without a notice.
    EXPECT_NE(Factory().OpenDocument(nullptr, LegacyFile("Quiet."), "svr", "Act Two.svr"), nullptr);
    // The count covers the whole test, so still one title means that the second opening showed no
    // dialog.
    EXPECT_EQ(presenter->titles.size(), 1u);
}
