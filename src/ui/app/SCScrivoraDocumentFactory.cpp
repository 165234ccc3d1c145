/*
 * Turns file data into documents, and open documents into reloaded ones, choosing the reader by
 * the type code of the extension. Opening and refreshing parse the XML first and compare its
 * document type with what can be built, so bad data is refused before any document changes. A
 * refresh loads into a separate core document and swaps it in last. Other formats come in through
 * functions kept in a map by code, which InstallDocumentFactory fills before the factory becomes
 * the shared one. Template lookups prefer the writer's chosen file and fall back to the built-in
 * one.
 */
#include "ui/app/SCScrivoraDocumentFactory.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileTypeMap.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationHold.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/script/SVScript.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>
#include "ui/app/SCDocumentWindows.h"
#include "ui/app/SCImportWaysIn.h"
#include "ui/app/SCPDFWayIn.h"
#include "ui/app/SCLegacyWayIn.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCTextWayIn.h"

#include <algorithm>
#include <cctype>

namespace {

// Compared exactly, case included, with the document type the XML gives.
constexpr char kScriptType[] = "Script";
constexpr char kTextType[] = "Text";

// How the version of the file read stands to the one this program writes.
SCDocument::FileVersion FileVersionOf(const SVXMLDocument& xml) {
    // With a current version of 5, a file of version 4 is kOlder, 5 is kCurrent and 6 is kNewer.
    // Only kOlder makes a document count as modified after a load.
    const int version = xml.GetVersion();
    const int current = SVXMLDocument::GetCurrentVersion();
    if (version < current)
        return SCDocument::FileVersion::kOlder;
    return version > current ? SCDocument::FileVersion::kNewer : SCDocument::FileVersion::kCurrent;
}

void ShowRefusal(int message) {
    ShowAlert(sv::LoadString(SVStringID(sv::strings::kScrivoraSet, message)), std::string(), 0);
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes. "SVXT" becomes "svxt", so the case of an extension does
// not matter to the type lookup.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Marks the script as refreshing while its document is reloaded; the end posts "document
// refreshed", also when the reload throws.
class ScriptRefresh {
public:
    // A null script is allowed and makes the guard do nothing; a text document's refresh passes
    // one.
    explicit ScriptRefresh(SVScript* script) : mScript(script) {
        if (mScript)
            mScript->BeginDocumentRefresh();
    }
    ~ScriptRefresh() {
        if (mScript)
            mScript->EndDocumentRefresh();
    }
    // A copy would end the same refresh twice, so copying is ruled out.
    ScriptRefresh(const ScriptRefresh&) = delete;
    ScriptRefresh& operator=(const ScriptRefresh&) = delete;

private:
    SVScript* mScript;
};

// A template is placed at the top left of the desktop of the window's screen, as tall as the
// desktop, keeping the width its window state records.
void PlaceTemplateWindow(SCDocument& document) {
    SCWindow* window = document.GetDocumentWindow();
    SVGraphicsFactory* graphics = SVGraphicsFactory::GetInstance().get();
    if (!window || !graphics)
        return;
    const SVGenericRect<int> desktop = graphics->GetDesktopBounds(true);
    // The width comes from the document's window state, not from the window as it stands. With a
    // desktop at (0, 25) of 1440 by 875 and a recorded width of 700, the frame becomes (0, 25,
    // 700, 875).
    const int width = document.GetWindowState().GetFrame().width;
    window->SetFrame(SVGenericRect<int>(desktop.x, desktop.y, width, desktop.height));
}

} // namespace

const std::set<std::string>& SCScrivoraDocumentFactory::OpenTimePassList() {
    // Built once on the first call and shared from then on, so the reference stays valid for
    // callers.
    static const std::set<std::string> names = {SVProgressMessages::kStartProgress,
                                                SVProgressMessages::kIncrementProgress,
                                                SVProgressMessages::kStopProgress,
                                                "Start StatusBar Progress",
                                                "Stop StatusBar Progress",
                                                "Script is loaded",
                                                SVGalleyDocument::kDocumentHasFinishedOpening,
                                                "Outline View Size Changed"};
    return names;
}

SCScrivoraDocumentFactory::SCScrivoraDocumentFactory() = default;
SCScrivoraDocumentFactory::~SCScrivoraDocumentFactory() = default;

std::unique_ptr<SCDocument> SCScrivoraDocumentFactory::OpenDocument(SCNSDocument* owner, std::string_view data,
                                                                    const std::string& extension,
                                                                    const std::string& displayName) {
    // The built-in codes are tested before the map of ways in. A way in registered for 6, 9, 13 or
    // 14 would therefore never be reached from here.
    const int code = sv::fs::SVFileTypeMap::TypeFromExtension(Lower(extension));
    if (code == 6 || code == 9)
        return OpenXMLDocument(owner, data, displayName);
    if (code == 13 || code == 14) {
        ShowRefusal(kNotOpenedMessage);
        return nullptr;
    }
    const auto found = mWaysIn.find(code);
    if (found == mWaysIn.end()) {
        ShowRefusal(kNotSupportedMessage);
        return nullptr;
    }
    // A null result is passed on without a message, since the way in has already told the writer
    // why.
    return found->second(owner, data, displayName);
}

std::unique_ptr<SCDocument> SCScrivoraDocumentFactory::OpenXMLDocument(SCNSDocument* owner, std::string_view data,
                                                                       const std::string& displayName) {
    // Covers parsing and the building of the document object. Both paths end it explicitly, and an
    // exception ends it through its destructor.
    SVNotificationHold hold(OpenTimePassList());
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(data);
    std::unique_ptr<SCGalleyDocument> document;
    if (xml) {
        const std::string type = xml->GetDocumentType();
        // The ForLoading tag selects the constructor for a script whose content comes from the
        // XML, unlike NewScriptDocument, which uses the plain one.
        if (type == kScriptType)
            document = std::make_unique<SCSPDocument>(owner, SVSPDocument::ForLoading{});
        else if (type == kTextType)
            document = std::make_unique<SCRTDocument>(owner);
    }
    // Reached with null both when the data did not parse and when the type is neither of the two
    // known ones; both get the same message.
    if (!document) {
        ShowRefusal(kCannotOpenMessage);
        hold.End();
        return nullptr;
    }
    // The hold ends before the load, so what the load itself posts is not held back by it.
    hold.End();
    SVGalleyDocument* core = document->GetGalleyDocument();
    core->LoadXMLDocument(*xml, displayName);
    // What the read and the after-load passes changed (automatic CONT'Ds, the scene list) is no
    // change of the writer's: a document read in the current form opens unmodified, an older one
    // stays modified so that it is saved in the current form.
    const SCDocument::FileVersion version = FileVersionOf(*xml);
    document->SetFileVersion(version);
    // Must come after LoadXMLDocument, as the load's own changes would otherwise leave a current
    // document marked as modified.
    core->SetModified(version == SCDocument::FileVersion::kOlder);
    if (xml->IsTemplate())
        PlaceTemplateWindow(*document);
    return document;
}

bool SCScrivoraDocumentFactory::RefreshDocument(SCDocument& document, std::string_view data,
                                                const std::string& extension, const std::string& displayName) {
    // Templates (9) can be opened but not refreshed. This refusal shows no message, unlike those
    // further down.
    if (sv::fs::SVFileTypeMap::TypeFromExtension(Lower(extension)) != 6)
        return false;
    auto* galley = dynamic_cast<SCGalleyDocument*>(&document);
    if (!galley) {
        ShowRefusal(kCannotOpenMessage);
        return false;
    }
    return RefreshFromXML(*galley, data, displayName);
}

bool SCScrivoraDocumentFactory::RefreshFromXML(SCGalleyDocument& document, std::string_view data,
                                               const std::string& displayName) {
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(data);
    const std::string type = xml ? xml->GetDocumentType() : std::string();
    // The open document's class must agree with the type in the data: a script cannot be refreshed
    // from text XML, nor a text from script XML. The flags also choose the kind of fresh core
    // document below.
    const bool isScript = dynamic_cast<SCSPDocument*>(&document) != nullptr;
    const bool isText = dynamic_cast<SCRTDocument*>(&document) != nullptr;
    if (!xml || !((type == kScriptType && isScript) || (type == kTextType && isText))) {
        ShowRefusal(kCannotOpenMessage);
        return false;
    }
    // The fresh document belongs to no platform document until it replaces the old one, so a
    // failed load reaches nothing of the open document; its undo history starts empty.
    std::unique_ptr<SVGalleyDocument> fresh;
    if (isScript)
        fresh = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading{});
    else
        fresh = std::make_unique<SVRTDocument>(nullptr);
    try {
        // The static_cast holds because isScript chose the class of the fresh document just above.
        auto* script = isScript ? static_cast<SVSPDocument&>(*fresh).GetScript() : nullptr;
        // The guard lives inside the try block, while the fresh document is declared outside it,
        // so the script is still alive when the guard's destructor runs. If the load throws, the
        // refresh has ended before the handler shows its message.
        const ScriptRefresh refreshing(script);
        fresh->LoadXMLDocument(*xml, displayName);
    } catch (...) {
        ShowRefusal(kCannotOpenMessage);
        return false;
    }
    const SCDocument::FileVersion version = FileVersionOf(*xml);
    // The point of no return: everything that can refuse the data has run by now. The version and
    // the modified flag are set after the swap because they describe the content just read; an
    // older file leaves the document modified.
    document.SetDocument(std::move(fresh));
    document.SetFileVersion(version);
    document.SetModified(version == SCDocument::FileVersion::kOlder);
    return true;
}

// The display flag is not used here; whether a window appears is settled when the caller adds the
// document to the controller.
std::unique_ptr<SCDocument> SCScrivoraDocumentFactory::NewScriptDocument(SCNSDocument* owner, bool /*display*/) {
    return std::make_unique<SCSPDocument>(owner);
}

std::unique_ptr<SCDocument> SCScrivoraDocumentFactory::NewTextDocument(SCNSDocument* owner, bool /*display*/) {
    return std::make_unique<SCRTDocument>(owner);
}

std::string SCScrivoraDocumentFactory::SaveDocumentToXML(SCDocument* document) {
    return document ? document->WriteDocumentText(false) : std::string();
}

// Parses the whole text to learn its version. Data that does not parse answers false, so false
// does not prove that the data is current.
bool SCScrivoraDocumentFactory::IsOlderXMLVersion(std::string_view data) {
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(data);
    return xml && xml->GetVersion() < SVXMLDocument::GetCurrentVersion();
}

SCWindowController* SCScrivoraDocumentFactory::GetWindowController(SCNSDocument& document) {
    SCDocumentWindows* windows = SCDocumentWindows::GetInstance().get();
    return windows ? windows->GetWindowController(document) : nullptr;
}

SVFileSpec SCScrivoraDocumentFactory::GetNewDocumentTemplateSpec() {
    if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get()) {
        const SVFileSpec chosen = prefs->GetDefaultTemplate();
        // A chosen template that has been deleted or moved must not block new documents, so the
        // built-in one is used instead.
        if (!chosen.IsEmpty() && chosen.Exists() && chosen.GetDirectory().Exists())
            return chosen;
    }
    return GetDefaultTemplateSpec();
}

SVFileSpec SCScrivoraDocumentFactory::GetDefaultTemplateSpec() {
    const SVDirectorySpec templates = SVDirectoryFactory::Instance().GetTemplatesFolderSpec();
    if (templates.IsEmpty())
        return SVFileSpec();
    // No separator is added in the join, so it relies on the folder's path ending with one. The
    // file's existence is not checked here; ApplyDefaultTemplate does that for itself.
    return SVFileSpec(templates.GetPath() + kDefaultTemplatePath);
}

// A second registration for a code replaces the first. An empty function is erased, not stored, so
// that HasWayIn stays truthful and OpenDocument never calls an empty std::function, which would
// throw.
void SCScrivoraDocumentFactory::RegisterWayIn(int typeCode, WayIn wayIn) {
    if (wayIn)
        mWaysIn[typeCode] = std::move(wayIn);
    else
        mWaysIn.erase(typeCode);
}

bool SCScrivoraDocumentFactory::HasWayIn(int typeCode) const { return mWaysIn.count(typeCode) != 0; }

bool SCScrivoraDocumentFactory::ApplyDefaultTemplate(SVGalleyDocument& document) {
    const SVFileSpec spec = GetDefaultTemplateSpec();
    if (spec.IsEmpty() || !spec.Exists())
        return false;
    const std::size_t dot = spec.GetName().rfind('.');
    // For "Screenplay.svxt" the dot is at 10 and the extension "svxt" starts at 11. A name without
    // a dot, or an extension whose code is not 9, leaves the document untouched.
    if (dot == std::string::npos || sv::fs::SVFileTypeMap::TypeFromExtension(Lower(spec.GetName().substr(dot + 1))) != 9)
        return false;
    return document.LoadTemplateFile(SVFile(spec));
}

void sv::ui::InstallDocumentFactory() {
    // A factory already in place is kept along with its ways in, so a repeated call does nothing.
    if (SCDocumentFactory::GetExisting())
        return;
    auto factory = std::make_unique<SCScrivoraDocumentFactory>();
    RegisterLegacyWaysIn(*factory);
    RegisterTextWayIn(*factory);
    RegisterConvertedAndRTFWaysIn(*factory);
    RegisterPDFWayIn(*factory);
    // Comes last because the move gives the factory away; by the time others can get it, its ways
    // in are registered.
    SCDocumentFactory::GetInstance(std::move(factory));
}
