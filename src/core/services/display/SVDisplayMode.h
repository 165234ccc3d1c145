#pragma once

#include <functional>
#include <string>
#include <unordered_map>

// A temporary arrangement of the interface (the distraction-free mode) that must be undone
// exactly when it ends. Entering runs the entering actions; the mode keeps one named restore
// action per interface object it changed and runs them all when it is destroyed, which is how a
// mode ends (the display-mode manager lets go of it). An object the writer changes by hand
// withdraws its action, so that leaving the mode keeps the writer's choice.
class SVDisplayMode {
public:
    using Action = std::function<void()>;
    using Actions = std::unordered_map<std::string, Action>;

    // Mode ids: 0 the normal state (no mode), 1 the distraction-free mode.
    static constexpr int kNormal = 0;
    static constexpr int kDistractionFree = 1;

    // Keeps the restore actions, then runs every entering action once. An entering action that
    // throws (an empty one too) leaves no mode: the exception propagates and no restore action
    // runs.
    SVDisplayMode(const Actions& entering, Actions restore);
    // Runs every restore action once; one that throws (or is empty) is skipped and the next runs.
    virtual ~SVDisplayMode();
    SVDisplayMode(const SVDisplayMode&) = delete;
    SVDisplayMode& operator=(const SVDisplayMode&) = delete;

    virtual int GetID() const = 0;
    // Records the mode in the preferences ("Display Mode").
    virtual void SaveState() = 0;

    // Sets the restore action of the key; an empty action removes it.
    void SetRestoreAction(const std::string& key, Action action);
    bool HasRestoreAction(const std::string& key) const { return mRestore.count(key) > 0; }
    // Forgets every restore action: the mode then ends without restoring anything.
    void ClearRestoreActions() { mRestore.clear(); }

private:
    Actions mRestore;
};
