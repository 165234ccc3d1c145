/*
 * Puts a lockable in-memory store behind SVPreferencesFactory for as long as one
 * SVUnwritablePreferences lives. That object, the factory it installs and each preference the
 * factory makes point to the same Shared state, so Lock and Unlock also act on preferences created
 * earlier. Every overridden setter, and Remove, passes Check before it reaches the
 * SVMemoryPreference base, which does the actual storing.
 */
#include "support/fakes/SVUnwritablePreferences.h"

#include "core/kernel/SVException.h"
#include "core/services/prefs/SVMemoryPreferences.h"

#include <atomic>
#include <cerrno>

// Owned jointly through shared_ptr, so a preference that outlives the SVUnwritablePreferences
// object still has a valid store, flag and counter.
struct SVUnwritablePreferences::Shared {
    std::shared_ptr<SVMemoryPreferencesFactory::Store> store = std::make_shared<SVMemoryPreferencesFactory::Store>();
    std::atomic<bool> locked{false};
    std::atomic<int> refused{0};
};

namespace {

using Shared = SVUnwritablePreferences::Shared;

class LockablePreference : public SVMemoryPreference {
public:
    // The base is initialised before mState, so state->store is read while state still holds its
    // pointer; the move comes after.
    explicit LockablePreference(std::shared_ptr<Shared> state) : SVMemoryPreference(state->store), mState(std::move(state)) {}

    void SetString(const std::string& key, const std::string& value) override {
        Check();
        SVMemoryPreference::SetString(key, value);
    }
    void SetDirectory(const std::string& key, const SVDirectorySpec& value) override {
        Check();
        SVMemoryPreference::SetDirectory(key, value);
    }
    void SetFileSpec(const std::string& key, const SVFileSpec& value) override {
        Check();
        SVMemoryPreference::SetFileSpec(key, value);
    }
    void SetBool(const std::string& key, bool value) override {
        Check();
        SVMemoryPreference::SetBool(key, value);
    }
    void SetColor(const std::string& key, const SVColor& value) override {
        Check();
        SVMemoryPreference::SetColor(key, value);
    }
    void SetRect(const std::string& key, const Rect& value) override {
        Check();
        SVMemoryPreference::SetRect(key, value);
    }
    void SetIntAsData(const std::string& key, std::int32_t value) override {
        Check();
        SVMemoryPreference::SetIntAsData(key, value);
    }
    void SetDictionary(const std::string& key, const Dictionary& value) override {
        Check();
        SVMemoryPreference::SetDictionary(key, value);
    }
    void SetLongAsData(const std::string& key, std::int64_t value) override {
        Check();
        SVMemoryPreference::SetLongAsData(key, value);
    }
    void Remove(const std::string& key) override {
        Check();
        SVMemoryPreference::Remove(key);
    }

private:
    // Has to run before the base call, since the throw is what keeps the store unchanged. Two
    // SetBool calls and one Remove under the lock raise refused by 3.
    void Check() const {
        if (!mState->locked)
            return;
        ++mState->refused;
        throw SVException("Unable to save the preferences", EACCES);
    }

    std::shared_ptr<Shared> mState;
};

class LockableFactory : public SVPreferencesFactory {
public:
    explicit LockableFactory(std::shared_ptr<Shared> state) : mState(std::move(state)) {}

    std::unique_ptr<SVPreferenceImp> CreatePreference() const override {
        return std::make_unique<LockablePreference>(mState);
    }
    std::string GetDomain() const override { return "unwritable"; }
    std::string GetUserFullName() const override { return GetAccountFullName(); }

private:
    std::shared_ptr<Shared> mState;
};

} // namespace

SVUnwritablePreferences::SVUnwritablePreferences() : mState(std::make_shared<Shared>()) {
    SVPreferencesFactory::GetInstance(std::make_unique<LockableFactory>(mState));
}

SVUnwritablePreferences::~SVUnwritablePreferences() {
    // The new factory has a state of its own, so a lock left on does not carry over to it.
    SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
}

void SVUnwritablePreferences::Lock() { mState->locked = true; }

void SVUnwritablePreferences::Unlock() { mState->locked = false; }

// Unlock does not reset the count; it runs over the object's whole life.
int SVUnwritablePreferences::GetRefusedWrites() const { return mState->refused; }
