#pragma once

#include "ui/windows/SCScrivoraDocumentWindow.h"

// The window of a script document. While it is closing it refuses frame changes (a restore step
// or an animation that comes late leaves it alone), and a move by its origin alone does nothing;
// a move by its top-left corner does. Showing or hiding its toolbar by hand releases the toolbar
// from the display modes of the window's text, so that leaving focus mode does not undo the
// writer's choice.
class SCScriptWindow : public SCScrivoraDocumentWindow {
    Q_OBJECT
public:
    explicit SCScriptWindow(QWidget* parent = nullptr);

    bool AcceptsFrameChanges() const override { return !IsClosing(); }
    void SetFrameOrigin(const QPoint&) override {}

    // The owner of the display modes that change this window (its text); null for none.
    void SetDisplayModeOwner(const void* owner) { mDisplayModeOwner = owner; }
    const void* GetDisplayModeOwner() const { return mDisplayModeOwner; }
    // Releases the toolbar from the owner's modes first.
    void ToggleToolbarShown() override;

private:
    const void* mDisplayModeOwner = nullptr;
};
