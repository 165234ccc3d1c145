#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVObserver.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class SCDocumentWindow;
class SCNSDocument;
class SCDocument;
class SVNotificationCenter;

// The display manager of this platform: it follows the document windows' activation messages,
// keeps the front document window, posts "Active Document Changed" (without sender) whenever
// that window changes, and answers the queries of SVDisplayMgr for it.
//
// - "document window activated" from a window makes it the front window (the same window again
//   changes nothing; a sender that is no document window clears the front window silently).
// - "document window deactivated" or "document closed" from the front window clears it; from
//   another window or from a document it changes nothing.
// - The front window is kept with its lifetime: once the window object begins to go it is never
//   handed out again, even when its deactivation did not arrive; nor is a window whose
//   controller has no window or is closing.
//
// The documents come from the application's document controller, given as two functions (the
// open documents front to back, and the document open at a path), so that the manager needs no
// more of the application. The application object installs it at launch, and a conversion
// links that code too: nothing here may call into Qt Widgets. Main thread only.
class SCDisplayMgr : public SVDisplayMgr, public SVObserver {
public:
    static constexpr char kActiveDocumentChanged[] = "Active Document Changed";
    static constexpr char kDocumentClosed[] = "document closed";

    struct Documents {
        std::function<std::vector<SCNSDocument*>()> open;
        std::function<SCNSDocument*(const std::string& path)> atPath;
    };

    explicit SCDisplayMgr(Documents documents = {});
    ~SCDisplayMgr() override;

    // Registers for the window and document messages with the centre (once; a second call moves
    // the registrations to that centre).
    void RegisterNotifications(SVNotificationCenter& center);
    void Notify(const SVNotification& notification) override;

    // ---- the front window ----
    // The front window while it lives, its controller has its window and is not closing.
    SCDocumentWindow* GetFrontWindow() const;
    // The front window's platform document when the window shows a core document.
    SCDocument* GetFrontPlatformDocument() const;
    // The window of the open document that has the core document; null when it is not open or
    // its window is unavailable (closing).
    SCDocumentWindow* FindWindowForDocument(const SVDocument* document) const;
    // The window a sheet of the document stands on: the installed manager's front window, else
    // the document's own; null without a manager of this platform.
    static SCDocumentWindow* SheetWindowFor(const SVDocument& document);
    // The window of the document open at the path; null when none is.
    SCDocumentWindow* FindWindowForURL(const std::string& path) const;
    // Whether the front split view's active panel shows the script text.
    bool IsActivePanelScriptText();

    // ---- a text window of the front document ----
    // A window that shows a text of the front document's own (the omitted scene window, an
    // SCTextDisplayProvider) comes in front of the document windows when it becomes active: the
    // front text pane and the active pane are then its pane, so that Find and the Format
    // Assistant reach its text; the front document stays the document. It stays in front, as
    // floating windows come and go, until a document window is activated or it clears itself
    // (hidden, closed); it is forgotten when it goes. Each change posts "Active Document
    // Changed".
    void SetFrontTextWindow(QObject* window);
    void ClearFrontTextWindow(const QObject* window);
    // The pane of that window while it is in front and shows one.
    SVTextDisplay* GetFrontTextWindowPane() const;

    // ---- the core's queries ----
    SVScriptInterface* GetCurrentScript() override;
    SVDisplayPane* GetCurrentDisplay() override { return GetActivePane(); }
    bool HasFrontTextDisplay() const override;
    void RedrawFrontDocument() override;
    void SyncSelection() override;
    SVDisplayPane* GetActivePane() override;
    SVTextDisplay* GetFrontTextDisplay() override;
    // The pane of the focus widget, or of the nearest widget around it in its window, that is an
    // SCTextDisplayProvider showing one (a dialog's text field); else the front window's.
    SVTextDisplay* GetFocusedTextDisplay() override;
    SVDocument* GetFrontDocument() override;
    std::shared_ptr<SVDocument> GetFrontDocumentShared() override;
    SVScript* GetFrontScript() override;
    SVSplitView* GetFrontSplitView() override;
    SVTextDisplay* GetTextDisplayForDocument(SVDocument* document) override;
    SVSplitView* GetSplitViewForDocument(SVDocument* document) override;
    SVTextDisplay* GetScriptTextDisplay() override;

private:
    void SetFront(SCDocumentWindow* window);

    Documents mDocuments;
    SVNotificationCenter* mCenter = nullptr;
    SCDocumentWindow* mFront = nullptr;
    std::weak_ptr<const void> mFrontLifetime;
    QPointer<QObject> mTextWindow;
};
