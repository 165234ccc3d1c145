// Assign Voices: when its item is enabled, and what running it opens.
#include "core/services/commands/SVCommand.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/fakes/SVTestCollabSession.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the dialog: counts the requests to open it and returns the answer the test has
// set.
class RecordingVoicesFactory : public SVAssignVoicesDialogFactory {
public:
    bool OpenOnFrontWindow() override
    {
        ++opened;
        return answer;
    }
    int opened = 0;
    bool answer = true;
};

// Script documents need the text engine.
class SVAssignVoicesCommandTest : public GalleyEngineFixture {
protected:
    SVScopedSpeechEngine<> engine;
};

TEST_F(SVAssignVoicesCommandTest, IsEnabledForAnEditableFrontDocumentOutsideASession)
{
    SVScopedTestDisplayMgr displays;
    auto document = std::make_shared<SVSPDocument>();
    // Builds a new command for every check, so the result depends on the present surroundings and
    // not on an earlier call.
    const auto enabled = [] {
        SVAssignVoicesCommand command;
        return *SVRecordingCommandUIObject::Validated(SVCommand(std::make_shared<SVAssignVoicesCommand>(command)),
                                                      1423)->enabled;
    };
    EXPECT_FALSE(enabled()) << "no front document";
    displays->frontDocument = document.get();
    EXPECT_TRUE(enabled());
    document->SetSecurity(true);
    EXPECT_FALSE(enabled()) << "read-only";
    document->SetSecurity(false);
    {
        SVTestCollabSession session(document);
        EXPECT_FALSE(enabled()) << "in a session";
    }
    {
        // The session belongs to a document that is not in front, so it must not disable the
        // command.
        SVTestCollabSession other(std::make_shared<SVSPDocument>());
        EXPECT_TRUE(enabled()) << "another document's session";
    }
    {
        // Takes the engine out but keeps it alive in held, so that it can be put back for the
        // checks that follow.
        std::unique_ptr<SVTextToSpeechEngine> held = SVTextToSpeechEngine::SetInstance(nullptr);
        EXPECT_FALSE(enabled()) << "no speech";
        SVTextToSpeechEngine::SetInstance(std::move(held));
    }

    SVAssignVoicesCommand command;
    EXPECT_TRUE(command.IsAvailable());
    EXPECT_FALSE(command.Execute()) << "no dialog factory";
    auto factory = std::make_unique<RecordingVoicesFactory>();
    // Ownership passes to GetInstance on the next line; this plain pointer is for use until Reset.
    RecordingVoicesFactory* opener = factory.get();
    SVAssignVoicesDialogFactory::GetInstance(std::move(factory));
    EXPECT_TRUE(command.Execute());
    // Execute passes on the factory's answer, so a dialog that did not open makes it fail.
    opener->answer = false;
    EXPECT_FALSE(command.Execute());
    // Two of the three Execute calls had a factory to ask.
    EXPECT_EQ(opener->opened, 2);
    // Keeps this factory from reaching later tests.
    SVAssignVoicesDialogFactory::Reset();
}

} // namespace
