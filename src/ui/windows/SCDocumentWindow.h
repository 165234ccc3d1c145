#pragma once

#include "core/services/notify/SVSubject.h"
#include "platform/windows/SCWindow.h"

#include <QPointer>

#include <memory>
#include <vector>

class SCDocument;
class SCDocumentWindowOwner;
class SCGalleyTextPP;
class SCScrivoraDocumentWindow;
class SCWindowDecoration;
class SVGalleyDocument;
class SVMultiPageText;
class SVSplitView;
class SVTextDisplay;
class SVView;

// The window object of a document: what stands between the document and its Qt window. It knows
// the platform document it shows (which owns it), the controller that owns the Qt window, and
// the views that show the document's text; the rest of the program asks it, not the Qt window.
// It is the sender of "document window activated" (posted by its controller) and of "document
// window deactivated".
//
// Frames are the core's (bottom-left screen co-ordinates, as documents and preferences store
// them, turned into Qt's by the one flip of the platform's screen geometry). SetFrame cuts the
// frame to the usable area of one screen first (SCFrameClamp over the screens' available areas in
// the same co-ordinates) and leaves the window where it is when nothing of the frame is left.
//
// Before any part of a window object goes, it retires: it posts "document window deactivated"
// once, and IsAlive answers false from then on, so that nobody keeps using it while it is half
// destroyed. Every query answers null without the piece it looks for. Main thread only.
class SCDocumentWindow : public SCWindow, public SVSubject {
public:
    static constexpr char kDocumentWindowActivated[] = "document window activated";
    static constexpr char kDocumentWindowDeactivated[] = "document window deactivated";

    // Over the controller's window (the controller has made it already).
    SCDocumentWindow(SCDocumentWindowOwner& controller, SCDocument& document);
    ~SCDocumentWindow() override;

    // ---- frames ----
    void SetFrame(const SVGenericRect<int>& frame) override;
    // Moves and resizes the window to the frame as it is.
    virtual void SetFrameUnclamped(const SVGenericRect<int>& frame);

    // ---- what the window shows ----
    // The core document: the platform document's, when it is a text-engine document.
    virtual SVGalleyDocument* GetDocument() const;
    virtual SCGalleyTextPP* GetTextPane() const = 0;
    // Every text pane the window shows (both panels of a split window); the text pane by default.
    virtual std::vector<SCGalleyTextPP*> GetTextPanes() const;
    virtual SVTextDisplay* GetTextDisplay() const = 0;
    virtual SVView* GetActiveView() const = 0;
    virtual SVMultiPageText* GetText() const = 0;
    virtual std::shared_ptr<SVMultiPageText> GetSharedText() const = 0;
    // The split view of a script window; null for the others.
    virtual SVSplitView* GetSplitView() const { return nullptr; }
    // Both post "document window deactivated" with this window as sender.
    virtual void NotifyDeactivated();
    virtual void NotifyDeactivatedAgain();

    SCDocument& GetPlatformDocument() const { return mDocument; }
    // The controller; null once it is gone.
    SCDocumentWindowOwner* GetController() const;
    // The controller's Qt window; null without controller or window.
    SCScrivoraDocumentWindow* GetMainWindow() const;
    // The controller is there, has its window, and is not closing.
    bool IsAvailable() const;
    // False once the window object began to go.
    bool IsAlive() const { return mLifetime != nullptr; }
    // Expires when the window object begins to go; a holder of a plain pointer tests it first.
    std::weak_ptr<const void> GetLifetime() const { return mLifetime; }

    // Sets the window and each of its text panes up through the window decorators; an earlier
    // set-up is undone first.
    void Decorate();
    // A text pane shown after the window was set up gets the pane decorations (again); nothing
    // before Decorate or once the window began to go.
    void DecoratePane(SCGalleyTextPP& pane);
    // Undoes the pane's decorations, the last first (before the pane goes).
    void UndoPaneDecorations(const SCGalleyTextPP& pane);

protected:
    // Posts "document window deactivated" and expires the lifetime, once. The destructor of every
    // class that holds a view or a decoration calls it first, then UndoDecorations.
    void Retire();
    // Deletes the decorations, the last first.
    void UndoDecorations();

private:
    QPointer<SCDocumentWindowOwner> mController;
    SCDocument& mDocument;
    std::shared_ptr<const void> mLifetime;
    std::vector<std::unique_ptr<SCWindowDecoration>> mDecorations;
    struct PaneDecorations {
        const SCGalleyTextPP* pane;
        std::vector<std::unique_ptr<SCWindowDecoration>> decorations;
    };
    std::vector<PaneDecorations> mPaneDecorations;
    bool mDecorated = false;
};
