#pragma once

#include "core/services/app/SVApp.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// An application object for tests: published as the process's application while it lives. It
// answers the product's values, keeps a set of blocked command ids, counts idle passes, records
// the documents it is asked to open and the steps of its start-up and shut-down.
//
// By default its shut-down keeps the process-wide platform services (other tests share them);
// set releasePlatformServices to run the base's release step.
class SVFakeApp : public SVApp {
public:
    SVFakeApp();

    std::string GetDefaultFontName() const override { return defaultFontName; }
    std::string GetVersionString() const override { return "13.3.4"; }
    std::string GetName() const override { return "Scrivora 13"; }
    bool KeepsUndoTitles() const override { return keepsUndoTitles; }
    std::uint32_t GetFileCode() const override { return 0xA5A5A5A5; }
    std::uint32_t GetOlderFileCode() const override { return 0xA5999999; }

    bool IsCommandBlocked(int commandID) override;
    bool DoIdle() override;
    SVDocument* GetActiveDocument() override { return activeDocument.get(); }
    std::shared_ptr<SVDocument> GetActiveDocumentShared() override { return activeDocument; }
    bool OpenDocumentFile(const SVFileSpec& fileSpec) override;
    bool IsLaunching() const override { return launching; }

    // Makes the autosave manager without running the start-up hook.
    void CreateAutoSaveMgr();

    std::set<int> blocked;
    std::set<int> askedCommands;
    int idlePasses = 0;
    // Runs instead of the base idle pass when set.
    std::function<bool()> onIdle;
    bool keepsUndoTitles = false;
    bool launching = false;
    std::string defaultFontName = "Courier Scrivora";
    std::shared_ptr<SVDocument> activeDocument;
    // The paths OpenDocumentFile was asked to open, and its answer.
    std::vector<std::string> openedPaths;
    bool openSucceeds = true;
    // The hooks as they run ("startup", "shutdown", "release"); onStartup runs inside the
    // start-up hook before the base's step, and may throw.
    std::vector<std::string> steps;
    std::function<void()> onStartup;
    bool releasePlatformServices = false;

protected:
    void Startup() override;
    void Shutdown() override;
    void ReleasePlatformServices() override;
};
