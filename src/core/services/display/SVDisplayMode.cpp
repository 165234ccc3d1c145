/*
 * Runs the entering actions on construction and the remaining restore actions on destruction. Both
 * maps are unordered, so no action may rely on another having run before it.
 */
#include "core/services/display/SVDisplayMode.h"

SVDisplayMode::SVDisplayMode(const Actions& entering, Actions restore) : mRestore(std::move(restore)) {
    mRestore.max_load_factor(1.0F);
    for (const auto& [key, action] : entering)
        action();
}

SVDisplayMode::~SVDisplayMode() {
    for (const auto& [key, action] : mRestore) {
        // An exception that left a destructor would terminate the process.
        try {
            action();
        } catch (...) {
            // One failed restore leaves the others to run.
        }
    }
}

void SVDisplayMode::SetRestoreAction(const std::string& key, Action action) {
    if (action)
        mRestore.insert_or_assign(key, std::move(action));
    else
        mRestore.erase(key);
}
