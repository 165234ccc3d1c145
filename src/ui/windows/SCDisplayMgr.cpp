/*
 * Tracks which document window is in front, and possibly a separate text window, and answers
 * queries about the front document, its panes and its script. Window notifications enter through
 * Notify, which updates mFront and then posts kActiveDocumentChanged, so observers that query back
 * see the new state. The front window is a raw pointer paired with a weak lifetime token, and the
 * token is checked before the pointer is used. For text queries a front text window comes before
 * the document window.
 */
#include "ui/windows/SCDisplayMgr.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCRTWindow.h"
#include "ui/windows/support/SCTextDisplayProvider.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// The window object of an open document, whatever its state.
SCDocumentWindow* WindowOf(const SCNSDocument* document) {
    const SCDocument* platform = document ? document->GetSCDocument() : nullptr;
    // Gives null for a missing document, one without a platform document, or a window of another
    // type. Availability is left to AvailableOrNull.
    return platform ? dynamic_cast<SCDocumentWindow*>(platform->GetDocumentWindow()) : nullptr;
}

SCDocumentWindow* AvailableOrNull(SCDocumentWindow* window) {
    return window && window->IsAvailable() ? window : nullptr;
}

// The object after this one on the way from the focus to its window; null past the window.
const QObject* OuterObject(const QObject* object) {
    // Widgets are told apart without Qt Widgets' type information: a conversion, which reaches
    // this manager, never loads that library.
    if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())
        return nullptr;
    return object->parent();
}

} // namespace

SCDisplayMgr::SCDisplayMgr(Documents documents) : mDocuments(std::move(documents)) {}

SCDisplayMgr::~SCDisplayMgr() {
    // The centre was given this object's address, so the registration must end before the object
    // does. The centre has to outlive the manager.
    if (mCenter)
        mCenter->RemoveObserver(this, std::string());
}

void SCDisplayMgr::RegisterNotifications(SVNotificationCenter& center) {
    // Registering again first drops the earlier registration, so notifications do not arrive
    // twice.
    if (mCenter)
        mCenter->RemoveObserver(this, std::string());
    mCenter = &center;
    for (const char* name :
         {SCDocumentWindow::kDocumentWindowActivated, SCDocumentWindow::kDocumentWindowDeactivated, kDocumentClosed})
        center.AddObserver(this, name);
}

void SCDisplayMgr::SetFront(SCDocumentWindow* window) {
    mFront = window;
    // The token tells later whether the window still exists without touching it. With no window it
    // is an empty weak_ptr, which counts as expired.
    mFrontLifetime = window ? window->GetLifetime() : std::weak_ptr<const void>();
}

// Whichever order a switch from window A to B is announced in, B ends up in front. If B's
// activation comes first, mFront is already B and A's deactivation is ignored. If A's deactivation
// comes first, the front is cleared and posted, then B is set and posted.
void SCDisplayMgr::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    SVSubject* sender = notification.GetSender();
    auto* window = dynamic_cast<SCDocumentWindow*>(sender);
    // A window that began to go is no document window any more.
    if (window && !window->IsAlive())
        window = nullptr;
    const bool frontLives = mFront && !mFrontLifetime.expired();
    if (name == SCDocumentWindow::kDocumentWindowActivated) {
        // A document window activated takes the front from a text window of its document.
        const bool textWindowLeft = window && mTextWindow;
        // Cleared before the post below, so observers asking for the front text display get the
        // document window's.
        if (textWindowLeft)
            mTextWindow.clear();
        if (!window) {
            // An activation whose sender is no live document window clears the front without a
            // post.
            SetFront(nullptr);
        } else if (!frontLives || window != mFront || textWindowLeft) {
            // Activating the window already in front posts nothing, unless it takes over from a
            // text window: mFront is the same then, but the text in front has changed.
            SetFront(window);
            SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
        }
        return;
    }
    if (name != SCDocumentWindow::kDocumentWindowDeactivated && name != kDocumentClosed)
        return;
    // The front window says it goes, or went without saying so.
    if (mFront && (!frontLives || sender == static_cast<SVSubject*>(mFront))) {
        // The lifetime is tested first in the condition above, so a pointer to a destroyed window
        // is not converted. A deactivation from another window leaves a living front alone.
        SetFront(nullptr);
        SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
    }
}

// ---- the front window ----

SCDocumentWindow* SCDisplayMgr::GetFrontWindow() const {
    // The token is checked before AvailableOrNull, which calls into the window. An unavailable
    // window gives null here but stays in mFront, so it counts again once it is available.
    if (!mFront || mFrontLifetime.expired())
        return nullptr;
    return AvailableOrNull(mFront);
}

SCDocument* SCDisplayMgr::GetFrontPlatformDocument() const {
    SCDocumentWindow* front = GetFrontWindow();
    // GetPlatformDocument returns a reference, so it is asked for after GetDocument has shown
    // there is a document.
    return front && front->GetDocument() ? &front->GetPlatformDocument() : nullptr;
}

SCDocumentWindow* SCDisplayMgr::SheetWindowFor(const SVDocument& document) {
    auto* display = dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetInstance().get());
    if (!display)
        return nullptr;
    SCDocumentWindow* window = display->GetFrontWindow();
    // The front window wins whichever document it shows; the window of the given document is
    // looked for when there is no front window.
    return window ? window : display->FindWindowForDocument(&document);
}

SCDocumentWindow* SCDisplayMgr::FindWindowForDocument(const SVDocument* document) const {
    if (!document || !mDocuments.open)
        return nullptr;
    for (const SCNSDocument* open : mDocuments.open()) {
        const SCDocument* platform = open ? open->GetSCDocument() : nullptr;
        // Documents are matched by address. The first match ends the search, so a document whose
        // window is unavailable gives null.
        if (platform && platform->GetDocument() == document)
            return AvailableOrNull(WindowOf(open));
    }
    return nullptr;
}

SCDocumentWindow* SCDisplayMgr::FindWindowForURL(const std::string& path) const {
    // Either lookup in mDocuments may be unset, and then its search finds nothing.
    if (!mDocuments.atPath)
        return nullptr;
    return AvailableOrNull(WindowOf(mDocuments.atPath(path)));
}

bool SCDisplayMgr::IsActivePanelScriptText() {
    const SVSplitView* split = GetFrontSplitView();
    const SVView* active = split ? split->GetActivePanel() : nullptr;
    return active && active->GetPanelType() == SVView::kScriptPanel;
}

// ---- a text window of the front document ----

void SCDisplayMgr::SetFrontTextWindow(QObject* window) {
    // Null and objects that provide no text display are ignored, so this cannot clear the text
    // window; ClearFrontTextWindow does that. Setting the same window again posts nothing.
    if (!dynamic_cast<SCTextDisplayProvider*>(window) || mTextWindow == window)
        return;
    mTextWindow = window;
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
}

void SCDisplayMgr::ClearFrontTextWindow(const QObject* window) {
    // Just the current text window can clear itself. If T1 was replaced by T2, a late call for T1
    // changes nothing.
    if (!window || mTextWindow != window)
        return;
    mTextWindow.clear();
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
}

SVTextDisplay* SCDisplayMgr::GetFrontTextWindowPane() const {
    // The cast goes sideways from QObject to the provider interface, and gives null when there is
    // no text window.
    const auto* provider = dynamic_cast<const SCTextDisplayProvider*>(mTextWindow.data());
    return provider ? provider->GetProvidedTextDisplay() : nullptr;
}

// ---- the core's queries ----

SVScriptInterface* SCDisplayMgr::GetCurrentScript() { return GetFrontScript(); }

// Follows the same order as GetFrontTextDisplay, text window first and then front window; the two
// have to change together.
bool SCDisplayMgr::HasFrontTextDisplay() const {
    if (GetFrontTextWindowPane())
        return true;
    const SCDocumentWindow* front = GetFrontWindow();
    return front && front->GetTextDisplay();
}

void SCDisplayMgr::RedrawFrontDocument() {
    if (SVDocument* document = GetFrontDocument())
        document->Redraw();
}

void SCDisplayMgr::SyncSelection() {
    // When the active pane is no text display, the front text display is synced instead.
    SVTextDisplay* pane = dynamic_cast<SVTextDisplay*>(GetActivePane());
    if (!pane)
        pane = GetFrontTextDisplay();
    if (pane)
        pane->SyncSelection();
}

// Tries the front text window, then the active panel of the front window's split view, then the
// text pane of an SCRTWindow. A split view settles the answer: without an active panel the result
// is null and the last case is not tried.
SVDisplayPane* SCDisplayMgr::GetActivePane() {
    if (SVTextDisplay* pane = GetFrontTextWindowPane())
        return pane;
    SCDocumentWindow* front = GetFrontWindow();
    if (!front)
        return nullptr;
    if (const SVSplitView* split = front->GetSplitView()) {
        const SVView* active = split->GetActivePanel();
        return active ? active->GetPane() : nullptr;
    }
    if (dynamic_cast<SCRTWindow*>(front))
        return front->GetTextPane();
    return nullptr;
}

// Unlike GetActivePane, this does not look at which panel is active.
SVTextDisplay* SCDisplayMgr::GetFrontTextDisplay() {
    if (SVTextDisplay* pane = GetFrontTextWindowPane())
        return pane;
    SCDocumentWindow* front = GetFrontWindow();
    return front ? front->GetTextDisplay() : nullptr;
}

SVTextDisplay* SCDisplayMgr::GetFocusedTextDisplay() {
    const QObject* focus = QGuiApplication::instance() ? QGuiApplication::focusObject() : nullptr;
    // Walks outward from the focused object through its parents and ends after the enclosing
    // window, which is itself still tested. A provider without a pane does not stop the walk, so
    // an outer one can answer. With no application, no focus or no pane found, the front text
    // display is the answer.
    for (const QObject* object = focus; object; object = OuterObject(object))
        if (const auto* provider = dynamic_cast<const SCTextDisplayProvider*>(object))
            if (SVTextDisplay* pane = provider->GetProvidedTextDisplay())
                return pane;
    return GetFrontTextDisplay();
}

SVDocument* SCDisplayMgr::GetFrontDocument() {
    const SCDocument* platform = GetFrontPlatformDocument();
    return platform ? platform->GetDocument() : nullptr;
}

std::shared_ptr<SVDocument> SCDisplayMgr::GetFrontDocumentShared() {
    const SCDocument* platform = GetFrontPlatformDocument();
    // For callers that must keep the document alive after the front changes; GetFrontDocument
    // gives a plain pointer without that hold.
    return platform ? platform->GetDocumentShared() : nullptr;
}

SVScript* SCDisplayMgr::GetFrontScript() {
    // Null for a front document of another type, as well as for none.
    const auto* document = dynamic_cast<SVSPDocument*>(GetFrontDocument());
    return document ? document->GetScript() : nullptr;
}

SVSplitView* SCDisplayMgr::GetFrontSplitView() {
    const SCDocumentWindow* front = GetFrontWindow();
    return front ? front->GetSplitView() : nullptr;
}

SVTextDisplay* SCDisplayMgr::GetTextDisplayForDocument(SVDocument* document) {
    // A null document finds no window, so callers may pass the result of GetFrontDocument
    // unchecked.
    const SCDocumentWindow* window = FindWindowForDocument(document);
    return window ? window->GetTextDisplay() : nullptr;
}

SVSplitView* SCDisplayMgr::GetSplitViewForDocument(SVDocument* document) {
    const SCDocumentWindow* window = FindWindowForDocument(document);
    return window ? window->GetSplitView() : nullptr;
}

// Asks the front document's window first. If that has no text display, the inactive panel of the
// front split view is tried, and its pane counts if it is a text display.
SVTextDisplay* SCDisplayMgr::GetScriptTextDisplay() {
    if (SVTextDisplay* display = GetTextDisplayForDocument(GetFrontDocument()))
        return display;
    const SVSplitView* split = GetFrontSplitView();
    const SVView* inactive = split ? split->GetInactivePanel() : nullptr;
    return inactive ? dynamic_cast<SVTextDisplay*>(inactive->GetPane()) : nullptr;
}
