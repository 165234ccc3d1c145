#include "ui/app/SCScrivoraApp.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentTypes.h"
#include "ui/app/SCScrivoraDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCSPDocument.h"

#include <QUrl>

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";

SCDocument* PlatformDocumentOf(SCNSDocument* document) {
    return dynamic_cast<SCScrivoraDocument*>(document) ? document->GetSCDocument() : nullptr;
}

} // namespace

SCScrivoraApp::SCScrivoraApp() { sv::ui::InstallDocumentFactory(); }

SCScrivoraApp::~SCScrivoraApp() = default;

SCDocument* SCScrivoraApp::OpenDocumentAtURL(const std::string& path) {
    SCNSDocument* opened = nullptr;
    mController.OpenDocumentWithContentsOfURL(path, true, [&opened](SCNSDocument* document, bool) { opened = document; });
    return PlatformDocumentOf(opened);
}

SCDocument* SCScrivoraApp::OpenDocumentFromFile(const SVFile& file) { return OpenDocumentAtURL(file.GetPath()); }

SCDocument* SCScrivoraApp::OpenDocumentFromFileSpec(const SVFileSpec& spec) {
    return spec.IsEmpty() ? nullptr : OpenDocumentAtURL(spec.GetPath());
}

SCDocument* SCScrivoraApp::GetFrontPlatformDocument() const {
    SCNSDocument* front = mController.GetFrontDocument();
    return front ? front->GetSCDocument() : nullptr;
}

SCDocument* SCScrivoraApp::NewDocument() {
    SVFileSpec chosen;
    if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get())
        chosen = prefs->GetDefaultTemplate();
    if (!chosen.IsEmpty() && chosen.Exists()) {
        if (!chosen.GetDirectory().Exists())
            return nullptr;
        return OpenDocumentAtURL(chosen.GetPath());
    }
    return PlatformDocumentOf(mController.NewDocument());
}

SCDocument* SCScrivoraApp::ReopenMostRecentDocument() {
    const std::vector<std::string> recent = mController.GetRecentDocumentPaths();
    if (recent.empty())
        return NewDocument();
    return OpenDocumentAtURL(recent.front());
}

SCDocument* SCScrivoraApp::CreateDocumentFromXML(std::string_view text) {
    return PlatformDocumentOf(SCScrivoraDocument::DocumentWithXmlString(mController, text));
}

SCSPDocument* SCScrivoraApp::ReplaceDocumentWithXML(SCSPDocument& document, std::string_view text) {
    auto* owner = dynamic_cast<SCScrivoraDocument*>(document.GetNSDocument());
    if (!owner)
        return nullptr;
    if (!owner->ReplaceWithXmlString(text))
        return nullptr;
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
    return &document;
}

std::vector<std::string> SCScrivoraApp::GetDocumentExtensions() const { return sv::ui::GetDocumentExtensions(); }

std::vector<std::uint32_t> SCScrivoraApp::GetDocumentOSTypes() const { return sv::ui::GetDocumentOSTypes(); }

SCDocument* SCScrivoraApp::OpenDocument(const QUrl& url) {
    return url.isLocalFile() ? OpenDocumentAtURL(url.toLocalFile().toStdString()) : nullptr;
}
