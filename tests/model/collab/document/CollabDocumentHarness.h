#pragma once

#include "model/collab/scripttext/CollabScriptHarness.h"

#include <memory>
#include <string>
#include <vector>

class SVCollabHeadlessDocuments;
class SVSPDocument;
class SVScrivoraCollabDelegate;

// A writer of harness A whose controller has the program's document delegate: the session
// document, its command delegates and its undo delegate are the ones the program attaches, and a
// received script becomes a document of a program without windows.
class DocumentWriter {
public:
    DocumentWriter(CollabTestBus& members, LoopbackBus& bus, const std::string& name);
    ~DocumentWriter();

    SVCollabController& Controller() const { return base->Controller(); }
    SVScrivoraCollabDelegate& Delegate() const { return *delegate; }
    // Lock 0's document; null outside a session.
    std::shared_ptr<SVSPDocument> Document() const;
    SVSPText& Text() const;
    std::uint64_t Id() const { return base->Id(); }
    // The harness's writer, its document the session's now (for the canonical dump).
    const ScriptWriter& Synced() const;

    // The documents outlive the writer's controller, which detaches from them as it goes.
    std::shared_ptr<SVCollabHeadlessDocuments> documents;
    std::unique_ptr<ScriptWriter> base;
    SVScrivoraCollabDelegate* delegate = nullptr;
};

class CollabDocumentFixture : public CollabControllerFixture {
public:
    ~CollabDocumentFixture() override;

    // The host shares a script of the rows; the guests join and open the host's copy. Then the
    // bus schedules every further packet.
    void StartSession(const std::vector<ScriptRow>& rows, int guests);
    void JoinLate(const std::string& name);
    DocumentWriter& Host() const { return *writers.front(); }
    DocumentWriter& Guest(int index) const { return *writers.at(static_cast<std::size_t>(index) + 1); }
    // Delivers every waiting packet, then runs what the main thread was given meanwhile.
    void Deliver();
    ::testing::AssertionResult Converged() const;
    static std::string Dump(const DocumentWriter& writer);

    LoopbackBus loopback;
    std::vector<std::unique_ptr<DocumentWriter>> writers;

private:
    void Join(DocumentWriter& guest);
};
