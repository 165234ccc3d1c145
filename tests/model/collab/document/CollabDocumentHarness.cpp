/*
 * Builds writers whose controllers carry the document delegate, and takes a host and its guests
 * through a session over one loopback bus. A writer's document is looked up through its
 * controller's document-control lock at each use, so a copy replaced by a refresh is picked up by
 * the next call. Joins are pumped before packet scheduling starts, or while it is paused; after
 * that, Deliver drains the bus and then settles the main-thread work. Converged compares a dump of
 * each writer's copy.
 */
#include "model/collab/document/CollabDocumentHarness.h"
#include "model/collab/scripttext/CollabTextDump.h"

#include "model/ScriptBuilder.h"
#include "model/collab/document/SVCollabDocumentOpener.h"
#include "model/collab/document/SVScrivoraCollabDelegate.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

DocumentWriter::DocumentWriter(CollabTestBus& members, LoopbackBus& bus, const std::string& name)
    : documents(std::make_shared<SVCollabHeadlessDocuments>()),
      base(std::make_unique<ScriptWriter>(members, bus, name))
{
    auto made = std::make_unique<SVScrivoraCollabDelegate>(base->writer->controller, documents);
    // Taken before the move gives the delegate to the controller; the plain pointer is good only
    // while the controller keeps that delegate.
    delegate = made.get();
    Controller().SetDelegate(std::move(made));
}

DocumentWriter::~DocumentWriter()
{
    // The harness's writer holds no delegate of its own: the controller's goes with it.
    base->document.reset();
}

std::shared_ptr<SVSPDocument> DocumentWriter::Document() const
{
    const SVCollabLock* lock = Controller().FindLock(SVCollabController::kDocumentControlLock);
    // Null without the lock, after the weakly held document has gone, or when it is another kind
    // of document.
    return lock ? std::dynamic_pointer_cast<SVSPDocument>(lock->document.lock()) : nullptr;
}

SVSPText& DocumentWriter::Text() const
{
    const std::shared_ptr<SVSPDocument> document = Document();
    if (!document)
        throw std::logic_error("the writer has no session document");
    // The local pointer ends here, so the reference lasts only while another owner keeps the
    // document.
    return *document->GetScriptText();
}

const ScriptWriter& DocumentWriter::Synced() const
{
    base->document = Document();
    return *base;
}

namespace {

bool Attached(const DocumentWriter& writer)
{
    const SVSPTextCollabCommandDelegate* part = writer.Delegate().GetTextCommandDelegate();
    return part && part->IsAttached();
}

} // namespace

CollabDocumentFixture::~CollabDocumentFixture()
{
    // The bus is given plain pointers, so the clients leave it while their writers still exist.
    for (auto& writer : writers)
        for (const auto& client : writer->base->writer->clients)
            if (auto* mine = dynamic_cast<LoopbackClient*>(client.get()))
                loopback.Remove(mine);
    writers.clear();
}

void CollabDocumentFixture::StartSession(const std::vector<ScriptRow>& rows, int guests)
{
    writers.push_back(std::make_unique<DocumentWriter>(bus, loopback, "Hana"));
    DocumentWriter& host = *writers.back();
    host.Controller().SetUser("Hana", SVColor(), "writer-Hana");
    // The host's script opened from its file, as every guest's copy is.
    const std::shared_ptr<SVSPDocument> document = ScriptAsRead(rows);
    // The lock refers to the document weakly, so the pointer is also kept beyond this call.
    scripts.push_back(document);
    host.base->writer->context->hostFlag = true;
    host.Controller().StartSession(true, nullptr, document, false, nullptr);
    RequireHeld(Pump([&] { return host.Controller().IsJoined() && Attached(host); }), "the host joined its session");
    Settle();
    for (int index = 0; index < guests; ++index) {
        // The host is already at index 0: with two guests, Guest(0) is writers[1] and Guest(1) is
        // writers[2].
        writers.push_back(std::make_unique<DocumentWriter>(bus, loopback, GuestName(index)));
        Join(*writers.back());
    }
    for (auto& writer : writers)
        writer->base->writer->MarkSent();
    loopback.StartScheduling(LoopbackBus::Order::RoundRobin, 1);
}

void CollabDocumentFixture::Join(DocumentWriter& guest)
{
    guest.Controller().StartSession(false, nullptr, nullptr, false, nullptr);
    // A guest starts with no document, so unlike the host it also waits until the script has
    // arrived.
    RequireHeld(Pump([&] { return guest.Controller().IsJoined() && guest.Controller().IsDocumentReady() && Attached(guest); }),
            "a guest joined with the script");
    Settle();
}

void CollabDocumentFixture::JoinLate(const std::string& name)
{
    // Earlier packets land before the pause, so the newcomer does not join with them still
    // waiting.
    Deliver();
    loopback.PauseScheduling();
    writers.push_back(std::make_unique<DocumentWriter>(bus, loopback, name));
    Join(*writers.back());
    writers.back()->base->writer->MarkSent();
    loopback.ResumeScheduling();
}

void CollabDocumentFixture::Deliver()
{
    // A failure returns from this function only: Settle is skipped, but the caller runs on.
    ASSERT_TRUE(loopback.RunUntilQuiet());
    Settle();
}

std::string CollabDocumentFixture::Dump(const DocumentWriter& writer) { return CollabScriptFixture::Dump(writer.Synced()); }

::testing::AssertionResult CollabDocumentFixture::Converged() const
{
    std::vector<std::string> dumps;
    for (const auto& writer : writers)
        dumps.push_back(Dump(*writer));
    return ConvergedDumps(dumps);
}
