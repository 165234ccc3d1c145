#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/display/SVDisplayMode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Where a stored mode description lives (the preference "Display Mode"); the window layer gives
// it when a script window has loaded.
class SVDisplayModeStore {
public:
    using Description = std::map<std::string, std::string>;

    SVDisplayModeStore() = default;
    SVDisplayModeStore(const SVDisplayModeStore&) = default;
    SVDisplayModeStore& operator=(const SVDisplayModeStore&) = default;
    virtual ~SVDisplayModeStore() = default;

    // Empty when nothing is stored.
    virtual Description ReadStoredMode() const = 0;
    virtual void RemoveStoredMode() = 0;
};

// The active display modes, per owner: null for the whole application, else a pointer that stands
// for one window. Each owner has at most one mode of an id.
//
// Ending modes runs their restore actions. While a removal (or the replacement of a mode by
// AddDisplayMode) runs, the manager is busy: restore actions may then withdraw restore actions
// (RemoveRestoreAction is ignored) and end further modes without disturbing it; busy is a depth,
// so a nested removal leaves it set for the outer one.
//
// The writer's session ends every mode (EndAllDisplayModes, so the interface is put back before
// the windows close and the settings are written); destroying the manager afterwards, at the
// final teardown, restores nothing. Main thread only.
class SVDisplayModeMgr : public SVAbstractSingleton<SVDisplayModeMgr> {
public:
    using Owner = const void*;
    using ModeFactory = std::function<std::shared_ptr<SVDisplayMode>(const SVDisplayModeStore::Description&)>;

    static constexpr int kAllModes = -1;

    SVDisplayModeMgr() = default;
    // Clears the restore actions of every mode first: nothing is restored at the final teardown.
    ~SVDisplayModeMgr() override;
    SVDisplayModeMgr(const SVDisplayModeMgr&) = delete;
    SVDisplayModeMgr& operator=(const SVDisplayModeMgr&) = delete;

    // Files the entered mode under the owner and its id. A mode of the same id that the owner had
    // ends after the new one is in place (its restore actions run after the new one's entering).
    void AddDisplayMode(Owner owner, std::shared_ptr<SVDisplayMode> mode);
    void AddDisplayMode(std::shared_ptr<SVDisplayMode> mode) { AddDisplayMode(nullptr, std::move(mode)); }
    // Ends the owner's mode of the id, or all its modes with kAllModes; nothing when absent.
    void RemoveDisplayMode(Owner owner, int modeID);
    void RemoveDisplayMode(int modeID) { RemoveDisplayMode(nullptr, modeID); }
    // Ends every mode of every owner (their restore actions run); the session's end calls it.
    void EndAllDisplayModes();

    // The owner's active mode ids, ascending; the normal state (0) alone when it has none.
    std::vector<int> GetActiveModes(Owner owner) const;
    bool IsModeActive(Owner owner, int modeID) const;
    bool IsModeActive(int modeID) const { return IsModeActive(nullptr, modeID); }
    // Over the window owners (windowLevel) or over the application (not windowLevel).
    bool IsModeActiveAnywhere(int modeID, bool windowLevel) const;

    // Sets (or, with an empty action, clears) the key's restore action of the owner's mode of the
    // id, or of all its modes with kAllModes; nothing when the owner has no such mode.
    void SetRestoreAction(Owner owner, int modeID, const std::string& key, SVDisplayMode::Action action);
    // Clears the key's restore action; ignored while the manager is busy.
    void RemoveRestoreAction(Owner owner, int modeID, const std::string& key);
    bool IsBusy() const { return mBusy > 0; }

    // The factories of the modes that can be stored, by mode name ("Distraction Free").
    void RegisterModeFactory(const std::string& name, ModeFactory factory);
    ModeFactory FindModeFactory(const std::string& name) const;
    // When a script window has loaded: removes the stored mode. No mode is entered from it, so a
    // window opens in the normal state.
    void ConsumeStoredDisplayMode(SVDisplayModeStore& store);

private:
    using Modes = std::map<int, std::shared_ptr<SVDisplayMode>>;

    // Raises the busy depth for its lifetime.
    class BusyScope {
    public:
        explicit BusyScope(int& depth) : mDepth(depth) { ++mDepth; }
        ~BusyScope() { --mDepth; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        int& mDepth;
    };

    std::map<Owner, Modes> mModes;
    std::map<std::string, ModeFactory> mFactories;
    int mBusy = 0;
};
