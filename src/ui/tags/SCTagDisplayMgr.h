#pragma once

#include "model/tags/display/SVTagDisplayMgr.h"
#include "ui/windows/SCWindowDecorators.h"

#include <memory>

class SCDocumentWindow;
class SCSPWindow;
class SCTagEditController;

// The tag display of a script window, kept by the window as one of its decorations: the core
// manager with the window's tag-edit popover, built once when the window is decorated and gone
// before the window's views go.
class SCTagDisplayMgr : public SVTagDisplayMgr, public SCWindowDecoration {
public:
    explicit SCTagDisplayMgr(SCSPWindow& window);
    ~SCTagDisplayMgr() override;

    SCSPWindow& GetSCWindow() const { return mSCWindow; }
    SCTagEditController* GetSCTagEditController() const;

    // The manager of a script window; null for any other window.
    static std::unique_ptr<SCWindowDecoration> Decorate(SCDocumentWindow& window);
    // Adds the decorator (the decorators made when there are none), makes the tag model's
    // refreshes reach the front window and installs the tags pickers; answers the decorator's
    // number.
    static int Install();

private:
    SCSPWindow& mSCWindow;
};
