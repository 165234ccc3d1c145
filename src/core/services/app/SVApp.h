#pragma once

#include "core/kernel/SVAppIdentity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVAutoSaveMgr;
class SVColor;
class SVDocument;
class SVFileSpec;

// The base of the one application object of the process. The core reaches the running
// application only through it: the product's name, version and data-file codes, the idle pass,
// the colour-picked callback, the autosave manager, opening a document and the active document.
//
// The platform application object publishes its application object (SetInstance) in its own
// constructor and calls Terminate from its destructor; the application core's launch step calls
// Initialize first. Main thread only.
class SVApp : public SVAppIdentity {
public:
    using ColorPickedCallback = std::function<void(const SVColor&)>;

    // The run state: idle between the steps, starting while the start-up hook runs and stopping
    // while the shut-down hook runs.
    enum RunState : std::int32_t { kStarting = 0, kStopping = 1, kIdle = 2 };

    SVApp();
    // Clears the process-wide pointer when it designates this object.
    virtual ~SVApp();
    SVApp(const SVApp&) = delete;
    SVApp& operator=(const SVApp&) = delete;

    // The process-wide application object; null before the platform application object
    // publishes it and after it is destroyed. Never creates one.
    static SVApp* GetInstance();

    // Runs the start-up hook once: a second call while started does nothing. An exception of
    // the hook propagates and leaves the object not started, in the starting state.
    void Initialize();
    // Runs the shut-down hook once after Initialize; otherwise does nothing.
    void Terminate();
    bool IsStarted() const { return mStarted; }
    // True while the application has not finished launching; autosave waits meanwhile. False in
    // the base.
    virtual bool IsLaunching() const { return false; }
    RunState GetRunState() const { return mRunState; }

    // Null before start-up and after shut-down.
    SVAutoSaveMgr* GetAutoSaveMgr() const { return mAutoSaveMgr.get(); }

    // The handler of the shared colour panel: a feature that opens the panel stores its handler
    // here, the views that receive the panel's colour change call it. Empty by default.
    const ColorPickedCallback& GetColorPickedCallback() const { return mColorPicked; }
    void SetColorPickedCallback(ColorPickedCallback callback);

    // The launch step; the application core calls Initialize first. Nothing in the base.
    virtual void Launch(const std::vector<std::string>& arguments);
    // Called once launching has finished. Nothing in the base.
    virtual void DidLaunch();
    // Whether the application may quit now. True in the base.
    virtual bool CanQuit();

    // The default script font, the product version and the product name with its major version
    // (which names the diagnostic log and the crash reports) come from SVAppIdentity.
    // True when undo and redo leave the titles of their menu items alone.
    virtual bool KeepsUndoTitles() const = 0;
    // The code at the start of every data file, and the older one still accepted when reading.
    virtual std::uint32_t GetFileCode() const = 0;
    virtual std::uint32_t GetOlderFileCode() const = 0;

    // The idle pass, called by the platform's idle processing while the writer is idle: runs the
    // due time handlers, then every idle handler. Answers whether time handlers remain
    // registered. Failures of the handlers propagate as SVException (5001, 5002).
    virtual bool DoIdle();
    // Sets the core's standard colours; called once at start-up.
    virtual void InitializeColors();

    // The application's veto over a command, asked before the command itself when menus,
    // toolbars and panes validate it: true disables the item.
    virtual bool IsCommandBlocked(int commandID) = 0;

    // The core document of the platform's current document, or none.
    virtual SVDocument* GetActiveDocument() = 0;
    virtual std::shared_ptr<SVDocument> GetActiveDocumentShared() = 0;
    // The document types the application declares it can view or edit. None in the base.
    virtual std::vector<std::string> GetDocumentTypes() const;
    // Opens the document at the file spec when something exists there (OpenDocumentFile);
    // otherwise answers false without trying.
    virtual bool OpenDocument(const SVFileSpec& fileSpec);
    // Opens the document stored at the file spec; answers whether it did.
    virtual bool OpenDocumentFile(const SVFileSpec& fileSpec) = 0;

protected:
    // The platform application object publishes its application object with it.
    static void SetInstance(SVApp* app);

    // The start-up hook, run by Initialize: reads the font substitutions from the preference
    // record "FmaP" (a damaged record is reported and the defaults are used) and creates the
    // autosave manager (suspended while an autosave suspension scope is alive).
    virtual void Startup();
    // The shut-down hook, run by Terminate. Its steps, in order, each one run even when an
    // earlier one failed (a failure is written to standard error): the settings are written
    // back while the preferences and the platform are still there (SaveSettings), the
    // autosave manager is destroyed, and the process-wide objects the platform made are
    // released (ReleasePlatformServices), so that none of them outlives the platform
    // application and none is left to the exit's static destruction.
    virtual void Shutdown();
    // Writes back the settings kept in memory while the program runs: the font substitutions
    // ("FmaP"), the colour themes and the application settings ("AppP").
    void SaveSettings();
    // Releases the singletons that hold objects of the platform layer, users before the
    // services they use.
    virtual void ReleasePlatformServices();

    // For applications (and tests) that manage the autosave manager themselves.
    void SetAutoSaveMgr(std::unique_ptr<SVAutoSaveMgr> manager);

private:
    void LoadFontMapping();

    ColorPickedCallback mColorPicked;
    bool mStarted = false;
    RunState mRunState = kIdle;
    std::unique_ptr<SVAutoSaveMgr> mAutoSaveMgr;
};
