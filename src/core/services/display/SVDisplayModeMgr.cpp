/*
 * Files shared modes by owner and then by id, and ends a mode by letting go of its pointer, which
 * runs the mode's restore actions once no one else holds it. Those actions may call back into the
 * manager, so the maps are brought up to date before any pointer is dropped. The busy depth is
 * held across both steps, and RemoveRestoreAction does nothing during that time.
 */
#include "core/services/display/SVDisplayModeMgr.h"

#include <utility>

SVDisplayModeMgr::~SVDisplayModeMgr() {
    // Must happen before the maps are destroyed, since each mode's destructor runs whatever
    // actions it still holds.
    for (auto& [owner, modes] : mModes) {
        for (auto& [id, mode] : modes) {
            if (mode)
                mode->ClearRestoreActions();
        }
    }
}

void SVDisplayModeMgr::AddDisplayMode(Owner owner, std::shared_ptr<SVDisplayMode> mode) {
    if (!mode)
        return;
    // Declared before the replaced mode's pointer and so destroyed after it: that mode's restore
    // actions still run while the manager is busy.
    const BusyScope busy(mBusy);
    // Read before the pointer is moved into the map.
    const int id = mode->GetID();
    // The mode it replaces ends when this goes, after the new one is filed.
    std::shared_ptr<SVDisplayMode> previous = std::exchange(mModes[owner][id], std::move(mode));
}

void SVDisplayModeMgr::RemoveDisplayMode(Owner owner, int modeID) {
    const BusyScope busy(mBusy);
    const auto found = mModes.find(owner);
    if (found == mModes.end())
        return;
    // The modes leave the maps before they end: their restore actions may end other modes.
    std::vector<std::shared_ptr<SVDisplayMode>> ending;
    if (modeID == kAllModes) {
        for (auto& [id, mode] : found->second)
            ending.push_back(std::move(mode));
        mModes.erase(found);
    } else {
        const auto mode = found->second.find(modeID);
        if (mode == found->second.end())
            return;
        ending.push_back(std::move(mode->second));
        found->second.erase(mode);
        // An owner without modes loses its entry, so that GetActiveModes answers {0} for it and
        // not an empty list.
        if (found->second.empty())
            mModes.erase(found);
    }
    // The restore actions run here, still under the busy scope. No iterator into the maps may be
    // used from here on, because the actions can change them.
    ending.clear();
}

void SVDisplayModeMgr::EndAllDisplayModes() {
    const BusyScope busy(mBusy);
    // With the maps already empty, a restore action that removes another mode finds nothing and
    // returns.
    std::map<Owner, Modes> ending = std::exchange(mModes, {});
    ending.clear();
}

std::vector<int> SVDisplayModeMgr::GetActiveModes(Owner owner) const {
    const auto found = mModes.find(owner);
    if (found == mModes.end())
        return {SVDisplayMode::kNormal};
    std::vector<int> ids;
    ids.reserve(found->second.size());
    for (const auto& [id, mode] : found->second)
        ids.push_back(id);
    return ids;
}

// An owner without modes has the list {0}, so asking for kNormal answers true.
bool SVDisplayModeMgr::IsModeActive(Owner owner, int modeID) const {
    for (int id : GetActiveModes(owner)) {
        if (id == modeID)
            return true;
    }
    return false;
}

bool SVDisplayModeMgr::IsModeActiveAnywhere(int modeID, bool windowLevel) const {
    for (const auto& [owner, modes] : mModes) {
        // A non-null owner is a window: windowLevel true considers only those, false only the null
        // owner.
        if ((owner != nullptr) == windowLevel && IsModeActive(owner, modeID))
            return true;
    }
    return false;
}

void SVDisplayModeMgr::SetRestoreAction(Owner owner, int modeID, const std::string& key, SVDisplayMode::Action action) {
    const auto found = mModes.find(owner);
    if (found == mModes.end())
        return;
    for (auto& [id, mode] : found->second) {
        // The action is copied, not moved, because with kAllModes several modes may each need it.
        if ((modeID == kAllModes || id == modeID) && mode)
            mode->SetRestoreAction(key, action);
    }
}

void SVDisplayModeMgr::RemoveRestoreAction(Owner owner, int modeID, const std::string& key) {
    // A restore action that changes an object can make that object release itself. Without this
    // return, the release would also strip its action from the owner's other modes.
    if (IsBusy())
        return;
    SetRestoreAction(owner, modeID, key, {});
}

void SVDisplayModeMgr::RegisterModeFactory(const std::string& name, ModeFactory factory) {
    mFactories.insert_or_assign(name, std::move(factory));
}

SVDisplayModeMgr::ModeFactory SVDisplayModeMgr::FindModeFactory(const std::string& name) const {
    const auto found = mFactories.find(name);
    return found == mFactories.end() ? ModeFactory() : found->second;
}

void SVDisplayModeMgr::ConsumeStoredDisplayMode(SVDisplayModeStore& store) {
    // A mode is never entered from what an earlier run stored: the window opens in the normal
    // state, and the record goes.
    store.RemoveStoredMode();
}
