#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "platform/windows/SCWindow.h"

#include <memory>

class SCNSDocument;
class SCSPDocument;
class SCRTDocument;
class SCTitlePageDlg;
class SCWindowController;

// Where the documents get their windows (SVAbstractSingleton<SCDocumentWindows>): the script and
// rich-text window forms install a subclass that makes the window controller and the window of
// a document that has a document object. This base makes none, so every document stays
// windowless (the command line, tests and scratch documents open that way).
class SCDocumentWindows : public SVAbstractSingleton<SCDocumentWindows> {
public:
    SCDocumentWindows() = default;
    SCDocumentWindows(const SCDocumentWindows&) = delete;
    SCDocumentWindows& operator=(const SCDocumentWindows&) = delete;
    ~SCDocumentWindows() override = default;

    // The window of a new script or rich-text document for its document object; null: none.
    virtual std::unique_ptr<SCWindow> MakeScriptWindow(SCSPDocument& /*document*/, SCNSDocument& /*owner*/) {
        return nullptr;
    }
    virtual std::unique_ptr<SCWindow> MakeTextWindow(SCRTDocument& /*document*/, SCNSDocument& /*owner*/) {
        return nullptr;
    }
    // Gives a script's new title-page editor what the form gives its document windows (menus,
    // toolbar); nothing here.
    virtual void FurnishTitlePage(SCTitlePageDlg& /*titlePage*/) {}
    // The controller of the document object's window; null without one.
    virtual SCWindowController* GetWindowController(SCNSDocument& /*owner*/) { return nullptr; }
};
