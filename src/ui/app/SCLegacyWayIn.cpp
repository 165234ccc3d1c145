/*
 * Opens the older binary documents by looking at their content, not at the file code. The bytes
 * are copied into a memory block and probed in turn: script data is read into a new document, old
 * text data gets the old-format alert, and the rest gets the general alert. Only the first case
 * returns a document. RegisterLegacyWaysIn installs the reader and then ties both codes to the
 * same function.
 */
#include "ui/app/SCLegacyWayIn.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/app/SVImportFormatPromptFactory.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/legacy/SVFourFileReader.h"
#include "model/xml/SVDocumentHeader.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"

namespace sv::ui {

namespace {

constexpr int kLegacyScriptCode = 5;
constexpr int kLegacyTemplateCode = 10;
constexpr int kCancelAnswer = 1;

// A binary text document of the older program: header kind 2 in a version this program reads.
bool IsOldTextDataFile(SVIStream& stream)
{
    // The start is remembered and restored on every outcome, so the probe leaves the stream where
    // it found it. A header that throws while being read simply counts as no match.
    const int start = stream.GetPosition();
    bool answer = false;
    try {
        SVDocumentHeader header;
        header.Read(stream);
        answer = header.Accepts(SVDocumentHeader::kRichTextKind);
    } catch (const std::exception&) {
        answer = false;
    }
    stream.SetPosition(start);
    return answer;
}

void ShowOldFormatAlert()
{
    const int answer = ShowAlert(kOldFormatMessage, std::string(), 1, nullptr, nullptr, "Contact Tech Support", "Cancel");
    // Answer 1 ends it here; every other answer goes on to the support page.
    if (answer == kCancelAnswer)
        return;
    // Filled with the default first, which stands unless the preference writes another address
    // over it.
    std::string address = kDefaultSupportAddress;
    SVPreferences().GetString(kSupportAddressKey, address);
    if (SVApplicationLauncher* launcher = SVApplicationLauncher::GetExisting())
        launcher->OpenURL(address + kSupportPagePath);
}

} // namespace

std::unique_ptr<SCDocument> OpenLegacyDocument(SCNSDocument* owner, std::string_view data,
                                               const std::string& displayName)
{
    SVMemObject block(0, 256);
    {
        // The braces end the output stream before an input stream is opened on the same block.
        SVOStream out(block);
        out.WriteBytes(data.data(), static_cast<int>(data.size()));
    }
    SVIStream stream(block);
    stream.SetVersion(9);
    if (SVSPDocument::IsScriptDataFile(stream)) {
        std::unique_ptr<SVImportSvrFormatPrompt> prompt =
            SVImportFormatPromptFactory::GetInstance()->CreatePrompt(SVImportFormatPromptFactory::GetImportPromptKind());
        if (prompt)
            SVImportFormatPromptFactory::ShowImportPromptIfWanted(*prompt, displayName);
        // A new script: what the file does not give keeps the defaults of a new document.
        auto document = std::make_unique<SCSPDocument>(owner);
        // The prompt has done its work, so it is released before the read begins.
        prompt.reset();
        SVSPDocument* core = document->GetSPDocument();
        {
            // Program data of the text objects in the file was written by the older program;
            // what the program makes of it, and everything after the read, is today's.
            const SVGalleyUtils::ReadModeScope olderData(true);
            core->Read(stream);
        }
        // The content came from an old file and has not been saved by this program; the mark makes
        // closing ask about saving.
        document->SetModified(true);
        SVNotificationCenter::GetInstance().PostNotification("Theme changed", nullptr);
        return document;
    }
    // The script probe may have moved the position, and the text probe must see the header from
    // the first byte.
    stream.Rewind();
    if (IsOldTextDataFile(stream)) {
        ShowOldFormatAlert();
        return nullptr;
    }
    ShowAlert(sv::LoadString(SVStringID(sv::strings::kScrivoraSet, SCScrivoraDocumentFactory::kCannotOpenMessage)),
              std::string(), 0);
    return nullptr;
}

void RegisterLegacyWaysIn(SCScrivoraDocumentFactory& factory)
{
    SVFourFileReader::Register();
    // No lambda is needed: this opener takes no factory. Scripts and templates are read alike, so
    // a template also opens as a modified script.
    factory.RegisterWayIn(kLegacyScriptCode, &OpenLegacyDocument);
    factory.RegisterWayIn(kLegacyTemplateCode, &OpenLegacyDocument);
}

} // namespace sv::ui
