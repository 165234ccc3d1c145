#include "ui/app/SCSPDocument.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCDocumentWindows.h"

namespace {

constexpr char kDocumentIsBeingSaved[] = "document is being saved";
constexpr char kDocumentWillSave[] = "document will save";

} // namespace

SCSPDocument::SCSPDocument(SCNSDocument* owner) : SCGalleyDocument(owner) {
    SetDocument(std::make_unique<SVSPDocument>(this));
    if (!owner)
        return;
    if (SCDocumentWindows* windows = SCDocumentWindows::GetInstance().get())
        SetDocumentWindow(windows->MakeScriptWindow(*this, *owner));
    if (SVScript* script = GetSPDocument()->GetScript())
        script->ForceBuildSceneList();
    GetSPDocument()->StartObserving();
}

SCSPDocument::~SCSPDocument() = default;

SVSPDocument* SCSPDocument::GetSPDocument() const { return dynamic_cast<SVSPDocument*>(GetDocument()); }

int SCSPDocument::SaveToFile(const SVFileSpec& destination) {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(kDocumentIsBeingSaved, nullptr);
    center.PostNotification(kDocumentWillSave, nullptr);
    return SCGalleyDocument::SaveToFile(destination);
}

int SCSPDocument::GetFileKind() const {
    const SVSPDocument* document = GetSPDocument();
    return 6 + (document && document->IsReadOnly() ? 1 : 0);
}

void SCSPDocument::StartCoreObservers() {
    if (SVSPDocument* document = GetSPDocument())
        document->StartObserving();
}

SCSPDocument* SCSPDocument::FindOpenDocumentForScript(const SVScript* script) {
    SCDocumentController* controller = SCDocumentController::GetShared();
    if (!controller || !script)
        return nullptr;
    for (SCNSDocument* document : controller->GetOpenDocuments()) {
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        const SVSPDocument* core = platform ? platform->GetSPDocument() : nullptr;
        if (core && core->GetScript() == script)
            return platform;
    }
    return nullptr;
}
