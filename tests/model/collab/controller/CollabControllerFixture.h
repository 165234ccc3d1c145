#pragma once

#include "model/collab/controller/CollabTestBus.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "support/recording/SVRecordingDialogFactory.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/PumpMainUntil.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVSPDocument;

// Writers of one session on the test's bus, the test's main thread pumped by hand, scripted
// alerts and the program's strings.
class CollabControllerFixture : public GalleyEngineFixture {
protected:
    CollabControllerFixture();
    ~CollabControllerFixture() override;

    bool Pump(const std::function<bool()>& until) { return PumpMainUntil(*mainThread, until); }
    // Runs what is queued until nothing more arrives.
    void Settle();

    // The writer hosts a new script, kept by the fixture, and is in session.
    std::shared_ptr<SVSPDocument> Host(TestWriter& host);
    // The writer asks to join; the host's alerts answer as scripted.
    void Join(TestWriter& guest, bool rejoin = false);
    // A packet of the type from the writer, as the bus delivers it to the receiver.
    static SVCollabPacket From(const TestWriter& sender, const std::string& type, std::string payload = {},
                               int destination = 1);

    ScopedManualMainThreadQueue mainThread;
    SVScopedDialogFactory<ScriptedDialogs> dialogs;
    SVScopedProgramStrings strings;
    CollabTestBus bus;
    std::vector<std::shared_ptr<SVSPDocument>> scripts;
};
