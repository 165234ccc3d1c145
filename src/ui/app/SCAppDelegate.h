#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "platform/documents/SCActiveDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SCDocumentProxyObject;
class SCNSAppObserver;
class SCScrivoraApp;

// The platform-side partner of the application object: it receives the launch, open-file,
// reopen and quit events and answers them through SCScrivoraApp. Files that arrive before
// launching has finished are queued and opened once, after the launch step and the after-launch
// choice. It registers the font files that ship with the program, and keeps the active
// document's proxy for the interface, following the core's notifications through its observer.
//
// It is the last link of the responder chain: every item whose validation falls through to it
// is disabled.
class SCAppDelegate : public SCResponder, public SCCommandValidator {
public:
    // The default font's four files, the CJK and Devanagari faces and the glyph font, in the
    // order they are registered.
    static std::vector<std::string> GetFontFileNames();

    // Registers the fonts (RegisterFonts), makes the observer and becomes the application's
    // keeper of the active document.
    explicit SCAppDelegate(SCScrivoraApp& app);
    ~SCAppDelegate() override;
    SCAppDelegate(const SCAppDelegate&) = delete;
    SCAppDelegate& operator=(const SCAppDelegate&) = delete;

    // The project's fontconfig file made the current configuration. Before the Qt application
    // object is made: Qt reads the configuration once. False when it cannot be read.
    static bool LoadFontConfiguration();
    // Registers each of GetFontFileNames found in the resources' "fonts" folder for this process;
    // a file that is missing or cannot be registered is written to the diagnostic log and
    // skipped. Answers how many were registered.
    int RegisterFonts();
    int RegisterFont(const std::string& fileName);

    // Launching has finished: the launch step, the did-finish-launching flag, the deferred
    // launch part (the after-launch choice, the conversion), then the queued files.
    void ApplicationDidFinishLaunching();
    bool DidFinishLaunching() const { return mDidFinishLaunching; }
    // Told once launching has finished, before the deferred launch part (the application class
    // installs it: its items are disabled until then). Empty clears.
    void SetDidFinishLaunchingHandler(std::function<void()> handler) { mDidFinishLaunchingHandler = std::move(handler); }
    // A file the platform asks to open: queued before launching has finished, opened at once
    // afterwards. Answers false when the path cannot name a file.
    bool OpenFile(const std::string& path);
    const std::vector<std::string>& GetPendingFiles() const { return mPendingFiles; }
    // The program was activated again: with no visible window, the after-launch choice runs
    // again. Answers the flag.
    bool ApplicationShouldHandleReopen(bool hasVisibleWindows);
    // The program never makes an untitled document of its own at launch.
    bool ApplicationShouldOpenUntitledFile() const { return false; }
    // The application will terminate: the application object's quit steps.
    void ApplicationWillTerminate();

    // Disables the item: a command nobody before the delegate validates cannot run.
    void UpdateCommand(SVCommandUIObject& item) override;

    // The proxy of the application's active document, when that is a platform document, becomes
    // the active one (announced only when it changes).
    void UpdateActiveDocument();
    // A document was activated: its proxy becomes the active one when it is not already.
    void DocumentActivated(SCDocumentProxyObject* proxy);
    // No document is active (announced).
    void ClearActiveDocument();
    SCDocumentProxyObject* GetActiveDocument() const { return mActiveDocument.Get(); }
    // The observable holder of the active document, whose signal carries the old and new proxy.
    SCActiveDocument& GetActiveDocumentHolder() { return mActiveDocument; }

private:
    SCScrivoraApp& mApp;
    SCActiveDocument mActiveDocument;
    std::unique_ptr<SCNSAppObserver> mObserver;
    std::vector<std::string> mPendingFiles;
    std::function<void()> mDidFinishLaunchingHandler;
    bool mDidFinishLaunching = false;
};
