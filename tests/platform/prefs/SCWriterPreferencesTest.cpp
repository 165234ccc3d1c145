/*
 * Checks that the writer's identity, name and colour outlast a restart when they are kept in the
 * settings file. Start stands for a program start and can be called repeatedly in one test; only
 * the file carries anything from one start to the next.
 */
#include "core/services/documents/SVWriter.h"
#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The current writer over the user's settings file in a private home; each Start is the program
// starting anew: a new store over the file and nothing held.
class SCWriterPreferencesTest : public testing::Test {
protected:
    ~SCWriterPreferencesTest() override {
        SVWriter::SetCurrentWriterSource(nullptr);
        SVPrefsDataStore::Reset();
        SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    }

    // The preferences must be installed before the source is set, because asking for the current
    // writer reads them, and on a first start stores a new identity.
    SVWriter Start() const {
        sv::platform::InstallPreferences(path);
        SVWriter::SetCurrentWriterSource(&SVWriter::MakeFromPreferences);
        return SVWriter::GetCurrentWriter();
    }

    SVTempHome home;
    const std::string path = home.GetConfigHome() + "/Scrivora/Scrivora 13.conf";
};

} // namespace

TEST_F(SCWriterPreferencesTest, TheIdentityAndTheChosenNameSurviveAStartInTheSettingsFile) {
    const SVWriter first = Start();
    EXPECT_EQ(first.GetName(), SVPreferencesFactory::GetAccountFullName());
    EXPECT_NE(SVTempHome::ReadFile(path).find("Writer%20ID=" + first.GetID()), std::string::npos);

    EXPECT_EQ(Start().GetID(), first.GetID());

    // Changes the name and colour only; the identity has to stay the one made by the first start.
    SVWriter::SetCurrentWriter("Zo\xC3\xAB", SVColor(1, 2, 65535));
    const SVWriter renamed = Start();
    EXPECT_EQ(renamed.GetID(), first.GetID());
    EXPECT_EQ(renamed.GetName(), "Zo\xC3\xAB");
    EXPECT_EQ(renamed.GetColor(), SVColor(1, 2, 65535));
}
