/*
 * Links a platform document to its text-engine core document: it turns the core into XML text for
 * writing, copies each written file into the backup folder and tells observers of closes and
 * saves. Two paths lead to the same backup step: SaveToFile brings the destination's own path,
 * while DidSave asks the owner which path was written. The core is fetched through
 * GetGalleyDocument at each use, so a missing core, or one of another kind, makes the methods that
 * need it do nothing or answer an empty value.
 */
#include "ui/app/SCGalleyDocument.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>

namespace {

// Takes what follows the last slash: "/a/b.txt" has it at index 2, so the name starts at 3 and is
// "b.txt". A path without a slash is returned whole.
std::string WrittenFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

SCGalleyDocument::SCGalleyDocument(SCNSDocument* owner) : SCDocument(owner) {}

SCGalleyDocument::~SCGalleyDocument() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // Announced only while a core document is still held. The registrations are dropped after the
    // post, so this object may still be told of it; its Notify is empty.
    if (GetDocument())
        center.PostNotification(kDocumentWindowDeactivated, nullptr);
    center.RemoveObserver(this, std::string());
}

SVGalleyDocument* SCGalleyDocument::GetGalleyDocument() const { return dynamic_cast<SVGalleyDocument*>(GetDocument()); }

void SCGalleyDocument::WriteXMLTo(const SVFileSpec& spec) {
    if (SVGalleyDocument* document = GetGalleyDocument())
        document->WriteXMLToFile(spec);
}

void SCGalleyDocument::CloseDocument() {
    // Posted before the base class closes, so observers hear of it ahead of that work.
    SVNotificationCenter::GetInstance().PostNotification(kDocumentWindowDeactivated, nullptr);
    SCDocument::CloseDocument();
}

int SCGalleyDocument::SaveToFile(const SVFileSpec& destination) {
    const int status = SCDocument::SaveToFile(destination);
    // A failed write makes no backup, and its status goes back unchanged. The backup's own outcome
    // is not reported.
    if (status == 0)
        BackupAfterSave(destination.GetPath(), destination.GetName());
    return status;
}

std::string SCGalleyDocument::WriteDocumentText(bool asTemplate) {
    SVGalleyDocument* document = GetGalleyDocument();
    // The two failures differ: without a core document the text is empty, while a core without an
    // XML form throws.
    if (!document)
        return {};
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateForDocument(*document);
    if (!xml)
        throw std::runtime_error("The document has no XML form.");
    // The template flag is set only while the text is made, also when making it throws.
    struct TemplateFlag {
        SVGalleyDocument& document;
        // The earlier value is put back, not plain false, so a core that was already saving as a
        // template stays so. For the same reason, asTemplate false leaves a flag that was already
        // set in force.
        bool previous;
        ~TemplateFlag() { document.SetSavingAsTemplate(previous); }
    } flag{*document, document->IsSavingAsTemplate()};
    if (asTemplate)
        document->SetSavingAsTemplate(true);
    return xml->SaveToString();
}

void SCGalleyDocument::DidSave(const std::string& fileName) { BackupAfterSave(GetWrittenPath(), fileName); }

void SCGalleyDocument::BackupAfterSave(const std::string& path, const std::string& fileName) {
    // The path is empty when the owner has neither a write in progress nor a file; there is then
    // nothing to copy.
    if (path.empty() || !sv::backup::IsBackupEnabled())
        return;
    sv::backup::BackupFile(path, fileName.empty() ? WrittenFileName(path) : fileName);
}

void SCGalleyDocument::WriteBackupCopy() {
    if (SVGalleyDocument* document = GetGalleyDocument())
        document->WriteBackupCopy();
}

void SCGalleyDocument::NotifyDidSave(const std::string& path) {
    const SVGalleyDocument* document = GetGalleyDocument();
    const SVMultiPageText* text = document ? document->GetMultiPageText() : nullptr;
    // The message goes out even without a core or a text, then with a default-made id. It lives on
    // this stack frame, so its address must not be kept after the call.
    const SVDidSaveDocMessage message(text ? text->GetUUID() : SVUUID(), path);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

bool SCGalleyDocument::IsTemplateFile(const SVFileSpec& spec) {
    if (spec.IsEmpty())
        return false;
    // The leading :: picks the free function; without it the lookup would stop at this member.
    return ::IsTemplateFile(SVFile(spec));
}

void SCGalleyDocument::ResetTextLayout() {
    if (SVGalleyDocument* document = GetGalleyDocument())
        document->RefreshTextLayout();
}

std::string SCGalleyDocument::GetWrittenPath() const {
    const SCNSDocument* owner = GetNSDocument();
    if (!owner)
        return {};
    // The path being written wins: with "/a/new" in progress over the file "/a/old", the backup
    // copies "/a/new".
    return owner->GetWriteToPath().empty() ? owner->GetFilePath() : owner->GetWriteToPath();
}
