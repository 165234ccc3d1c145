/*
 * Ties a core script document to its window, its scene list and the editor of its title page. Both
 * constructors set the core document first and then share AttachToOwner, which does nothing
 * without an owner. Queries such as the proxy elements read the core's script text afresh on each
 * call and answer empty when it is missing. A title page editor passes from ShowTitlePage through
 * ForgetTitlePage to DropClosedTitlePage, so that it outlives the close event of its own window.
 */
#include "ui/app/SCSPDocument.h"

#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVParDataFinder.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"

#include "ui/app/SCDocumentController.h"
#include "ui/app/SCDocumentWindows.h"
#include "ui/windows/titlepage/SCTitlePageDlg.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char kDocumentIsBeingSaved[] = "document is being saved";
constexpr char kDocumentWillSave[] = "document will save";

} // namespace

SCSPDocument::SCSPDocument(SCNSDocument* owner) : SCGalleyDocument(owner) {
    SetDocument(std::make_unique<SVSPDocument>(this));
    AttachToOwner(owner);
}

SCSPDocument::SCSPDocument(SCNSDocument* owner, SVSPDocument::ForLoading forLoading) : SCGalleyDocument(owner) {
    SetDocument(std::make_unique<SVSPDocument>(this, forLoading));
    AttachToOwner(owner);
}

// The order matters to whoever adds a step: the window is made first, the scene list is built
// next, and the core starts observing last, when both are in place.
void SCSPDocument::AttachToOwner(SCNSDocument* owner) {
    if (!owner)
        return;
    if (SCDocumentWindows* windows = SCDocumentWindows::GetInstance().get())
        SetDocumentWindow(windows->MakeScriptWindow(*this, *owner));
    if (SVScript* script = GetSPDocument()->GetScript())
        script->ForceBuildSceneList();
    GetSPDocument()->StartObserving();
}

// Editors refer to this document and its title page, so they go while both still exist. reset()
// empties the pointer before it deletes the editor; should the close handler run during that,
// ForgetTitlePage finds null and returns instead of storing an editor that is being destroyed.
SCSPDocument::~SCSPDocument() {
    mTitlePageDlg.reset();
    mClosedTitlePages.clear();
}

SVSPDocument* SCSPDocument::GetSPDocument() const { return dynamic_cast<SVSPDocument*>(GetDocument()); }

std::vector<SCDocument::ProxyElement> SCSPDocument::GetProxyElements() const {
    std::vector<ProxyElement> elements;
    const SVSPDocument* document = GetSPDocument();
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    if (!text)
        return elements;
    const SVElementList& list = text->GetElementList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (const SVElement* element = list.GetElement(i))
            elements.push_back({element->GetName(), text->IsElementSelectedForFind(element->GetName())});
    }
    return elements;
}

// The finder gathers matches into its own list, and the names and positions are copied out of it,
// so the result does not depend on the finder. Positions describe the text at the time of the call
// and go stale once it is edited.
std::vector<SCDocument::ProxyParData> SCSPDocument::CollectParData(int kind) const {
    std::vector<ProxyParData> found;
    const SVSPDocument* document = GetSPDocument();
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    SVSPParagraphDataMgr* runs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    if (!runs)
        return found;
    SVParDataFinder finder(kind);
    finder.Collect(*runs);
    for (const SVParDataObject& object : finder.GetObjects())
        found.push_back({object.GetName(), object.GetPosition()});
    return found;
}

// Both notifications are posted before the base class starts writing, so receiving them does not
// mean that the save succeeded.
int SCSPDocument::SaveToFile(const SVFileSpec& destination) {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(kDocumentIsBeingSaved, nullptr);
    center.PostNotification(kDocumentWillSave, nullptr);
    return SCGalleyDocument::SaveToFile(destination);
}

// A read-only script gives 6 + 1 = 7; an editable one, or a missing core document, gives 6 + 0 =
// 6.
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
        // Scripts are compared by address, so a second document with identical content does not
        // match.
        if (core && core->GetScript() == script)
            return platform;
    }
    return nullptr;
}

SCTitlePageDlg* SCSPDocument::ShowTitlePage() {
    SVSPDocument* core = GetSPDocument();
    if (!core)
        return nullptr;
    // Modes are looked up by the address of the script text, passed as an untyped key; it has to
    // be the same object the mode was set for.
    if (const auto& modes = SVDisplayModeMgr::GetInstance())
        modes->RemoveDisplayMode(static_cast<const void*>(core->GetScriptText().get()), SVDisplayModeMgr::kAllModes);
    if (mTitlePageDlg) {
        mTitlePageDlg->BringForward();
        return mTitlePageDlg.get();
    }
    auto controller = std::make_unique<SCTitlePageWindowController>(*this);
    // The handler is set before the controller moves into the editor. It captures this document,
    // which owns the editor and therefore outlives the controller.
    controller->SetCloseHandler([this] { ForgetTitlePage(); });
    mTitlePageDlg = std::make_unique<SCTitlePageDlg>(std::move(controller), *this, core->GetSharedTitlePage());
    if (SCDocumentWindows* windows = SCDocumentWindows::GetInstance().get())
        windows->FurnishTitlePage(*mTitlePageDlg);
    return mTitlePageDlg.get();
}

void SCSPDocument::ForgetTitlePage() {
    if (!mTitlePageDlg)
        return;
    SCTitlePageDlg* closed = mTitlePageDlg.get();
    // Moving the editor out leaves mTitlePageDlg null at once, so a ShowTitlePage in the same turn
    // makes a new editor rather than bringing the closing one forward. The raw pointer was taken
    // beforehand because the member no longer has it. The window controller is the timer's
    // context: if it is destroyed first, the callback is dropped and never touches a deleted
    // document.
    mClosedTitlePages.push_back(std::move(mTitlePageDlg));
    // The editor's window is still handling its close: the editor goes in the next turn of the
    // event loop, unless the document (and the editor with it) went before.
    QTimer::singleShot(0, &closed->GetWindowController(), [this, closed] { DropClosedTitlePage(closed); });
}

// The pointer serves only as a key for finding the editor. Several closed editors may be waiting,
// and each timer removes its own.
void SCSPDocument::DropClosedTitlePage(const SCTitlePageDlg* titlePage) {
    std::erase_if(mClosedTitlePages, [titlePage](const auto& held) { return held.get() == titlePage; });
}
