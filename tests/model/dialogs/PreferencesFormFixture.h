#pragma once

#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/text/colors/SVThemes.h"
#include "model/dialogs/SVAppPreferencesForm.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <memory>
#include <string>
#include <vector>

// A recent-documents list of paths, cut as the desktop's list is.
class FakeRecentList : public SVAppPreferencesForm::RecentList {
public:
    std::int32_t GetMaxCount() const override { return maximum; }
    void SetMaxCount(std::int32_t count) override {
        maximum = count;
        if (paths.size() > static_cast<std::size_t>(count))
            paths.resize(static_cast<std::size_t>(count));
    }
    std::int32_t maximum = 15;
    std::vector<std::string> paths;
};

// A collaboration session that runs while the factory is installed.
class RunningSession : public SVCollabFactory {
public:
    bool IsSessionDocument(const SVDocument*) const override { return false; }
    bool IsInSession() const override { return true; }
};

// The owners of the preferences in a fresh temporary home: the preference store, the application
// object with its autosave manager, the application's preference record and themes, and the
// autocorrect database (its built-in list).
class PreferencesFormFixture {
public:
    PreferencesFormFixture() {
        app.CreateAutoSaveMgr();
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVAutocorrectDatabaseMgr::GetInstance().Initialize();
    }
    ~PreferencesFormFixture() {
        SVAutocorrectDatabaseMgr::GetInstance().Close();
        if (mSession)
            SVCollabFactory::Reset();
    }
    void StartSession() {
        SVCollabFactory::GetInstance(std::make_unique<RunningSession>());
        mSession = true;
    }
    PreferencesFormFixture(const PreferencesFormFixture&) = delete;
    PreferencesFormFixture& operator=(const PreferencesFormFixture&) = delete;

private:
    // Later tests find both owners fresh, as if made on their first use (a reset would leave them
    // answering no instance at all); made once the home and its store are gone, since made in the
    // test's home they would read what the test saved there (its default template, its keys).
    struct FreshOwnersAfter {
        FreshOwnersAfter() = default;
        FreshOwnersAfter(const FreshOwnersAfter&) = delete;
        FreshOwnersAfter& operator=(const FreshOwnersAfter&) = delete;
        ~FreshOwnersAfter() {
            SVThemes::GetInstance(std::make_unique<SVThemes>());
            SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        }
    } mFreshOwnersAfter;

public:
    SVTempHome home;
    SVScopedPreferences preferences;
    SVFakeApp app;
    FakeRecentList recent;

private:
    bool mSession = false;
};
