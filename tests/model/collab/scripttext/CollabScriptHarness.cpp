/*
 * Runs a collaborative script session inside one test process: a host and its guests, each with
 * its own controller, document copy and delegates, joined by an in-memory bus. During set-up,
 * packets go straight through the base client. Once scheduling starts they wait in queues, one for
 * each pair of sender and receiver, and the bus delivers them one at a time in rotating or seeded
 * random order. After the edits the bus runs until it is quiet, and the text dumps of the copies
 * are compared.
 */
#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabTextDump.h"

#include "model/ScriptBuilder.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

// The session's document side as a writer's program has it: a received document becomes the
// session's, with the script text's collaboration delegate attached; "command" packets go to it.
class ScriptDocumentDelegate : public SVCollabControllerDelegate {
public:
    explicit ScriptDocumentDelegate(ScriptWriter& writer) : mWriter(writer) {}

    bool OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* xml) override
    {
        // Checked before anything is torn down, so a missing document leaves the writer's current
        // copy and delegates in place.
        if (!xml)
            return false;
        auto document = std::make_shared<SVSPDocument>();
        xml->Load(*document, std::string());
        // Both old delegates end before the document is replaced. The command delegate was built
        // on a reference to the old document's script text, and dropping that document first could
        // leave the reference dangling.
        mWriter.boards->DidEndSession();
        if (mWriter.delegate)
            mWriter.delegate->WillEndSession();
        mWriter.delegate.reset();
        mWriter.document = document;
        SVCollabLock lock;
        lock.document = document;
        controller.SetLock(lockId, lock);
        mWriter.delegate = std::make_unique<SVSPTextCollabCommandDelegate>(*document->GetScriptText(),
                                                                           mWriter.writer->controller);
        mWriter.delegate->PrepareSession(1);
        mWriter.delegate->DidStartSession();
        if (const SVCollabLock* control = controller.FindLock(lockId))
            mWriter.boards->DidStartSession(*control);
        return true;
    }
    void HandlePacket(SVCollabController&, const SVCollabPacket& packet) override
    {
        // The script text's delegate gets first refusal, and the boards see only what it declines.
        // Before a document has arrived there is no delegate, and the packet is dropped.
        if (mWriter.delegate && !mWriter.delegate->HandleCommandPacket(packet))
            mWriter.boards->HandleCommandPacket(packet, &mWriter.Text());
    }
    void DidSendDocument(SVCollabController&, std::uint64_t peer) override
    {
        if (mWriter.delegate)
            mWriter.delegate->DidShareDocument();
        mWriter.boards->SendSelectionsToUser(peer);
    }
    void DidRemoveUser(const std::uint64_t& id) override
    {
        if (mWriter.delegate)
            mWriter.delegate->UserDidLeave(id);
        mWriter.boards->ReleaseUserLocks(id);
    }

private:
    // Held by reference, so the ScriptWriter must keep its address while its controller has this
    // delegate; the fixture keeps writers behind unique_ptr for a stable address.
    ScriptWriter& mWriter;
};

} // namespace

// ---- the bus ----

LoopbackClient::LoopbackClient(CollabTestBus& members, LoopbackBus& bus, SVCollabPacketHandler* handler)
    : RecordingClient(members, handler), mBus(bus)
{
}

void LoopbackClient::Send(const SVCollabPacket& packet)
{
    // Without scheduling the base class delivers. With it the base Send is bypassed, so the
    // connection check and the recording are done here before the packet is queued.
    if (!mBus.IsScheduling()) {
        RecordingClient::Send(packet);
        return;
    }
    if (!IsConnected())
        return;
    sent.push_back(packet);
    mBus.Enqueue(*this, packet);
}

// The bus holds plain pointers, so a client must be removed before it is destroyed. Removing one
// that is not listed does nothing.
void LoopbackBus::Remove(LoopbackClient* client) { std::erase(mClients, client); }

void LoopbackBus::StartScheduling(Order order, unsigned seed)
{
    mScheduling = true;
    mOrder = order;
    // Only Order::Random reads the generator; the same seed and the same traffic give the same
    // picks again.
    mRandom.seed(seed);
}

void LoopbackBus::Enqueue(LoopbackClient& from, const SVCollabPacket& packet)
{
    // Destinations 1 and 4 reach everyone including the sender, 2 and 5 everyone else, 3 and 6 the
    // listed recipients except the sender; other values reach no one. With clients 1, 2 and 3
    // connected, a packet from 1 to destination 2 lands in queues {1,2} and {1,3}.
    const int destination = packet.GetDestination();
    const std::vector<std::uint64_t>& recipients = packet.GetRecipients();
    for (LoopbackClient* client : mClients) {
        if (!client->IsConnected())
            continue;
        const bool self = client == &from;
        const std::uint64_t id = client->GetSessionId();
        bool reaches = false;
        if (destination == 1 || destination == 4)
            reaches = true;
        else if (destination == 2 || destination == 5)
            reaches = !self;
        else if (destination == 3 || destination == 6)
            reaches = !self && std::find(recipients.begin(), recipients.end(), id) != recipients.end();
        if (!reaches)
            continue;
        // Each receiver gets its own copy, stamped with the sender's session id.
        SVCollabPacket copy(packet);
        copy.SetSender(from.GetSessionId());
        mQueues[{from.GetSessionId(), id}].push_back(std::move(copy));
    }
}

std::size_t LoopbackBus::GetWaiting() const
{
    // Counts packets that are held or whose receiver is paused or gone as well, so it can be above
    // zero when Step has nothing to deliver.
    std::size_t count = 0;
    for (const auto& [pair, queue] : mQueues)
        count += queue.size();
    return count;
}

// Delivers one packet from one deliverable queue. Only the front of a queue is ever taken, so
// packets from one sender to one receiver keep their order, while different pairs may interleave
// freely.
bool LoopbackBus::Step()
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ready;
    for (const auto& [pair, queue] : mQueues) {
        if (queue.empty())
            continue;
        const auto receiver = std::find_if(mClients.begin(), mClients.end(),
                                           [&](LoopbackClient* c) { return c->GetSessionId() == pair.second; });
        if (receiver == mClients.end())
            continue;
        // A paused controller's packets stay on the bus until it takes packets again.
        auto* controller = dynamic_cast<SVCollabController*>((*receiver)->GetPacketHandler());
        if (!controller || controller->GetIncomingPackets().GetState() == SVCollabPacketQueue::kPaused)
            continue;
        // The test's hook sees the sender, the receiver and the front packet; returning true keeps
        // that whole pair waiting, not just the one packet.
        if (hold && hold(pair.first, pair.second, queue.front()))
            continue;
        ready.push_back(pair);
    }
    if (ready.empty())
        return false;
    // In rotating order the counter runs on across calls: with mNext at 4 and three ready pairs, 4
    // % 3 picks index 1, and mNext becomes 5.
    const std::size_t pick = mOrder == Order::Random ? std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(mRandom)
                                                     : mNext++ % ready.size();
    const auto pair = ready[pick];
    // Taken off the queue before dispatch, because handling it may send replies that add to these
    // same queues.
    SVCollabPacket packet = std::move(mQueues[pair].front());
    mQueues[pair].pop_front();
    for (LoopbackClient* client : mClients)
        if (client->GetSessionId() == pair.second)
            if (auto* controller = dynamic_cast<SVCollabController*>(client->GetPacketHandler())) {
                controller->DispatchPacket(packet);
                break;
            }
    return true;
}

bool LoopbackBus::RunUntilQuiet(int maxSteps)
{
    // True means a Step found nothing to deliver, not that the queues are empty. The quiet must be
    // seen within the limit: three packets and no replies need maxSteps of at least 4, as three
    // steps would all deliver and give false.
    for (int step = 0; step < maxSteps; ++step)
        if (!Step())
            return true;
    return false;
}

// ---- writers ----

ScriptWriter::ScriptWriter(CollabTestBus& members, LoopbackBus& bus, const std::string& name)
    : writer(std::make_unique<TestWriter>(members, name)), own(name, SVColor(), "writer-" + name)
{
    // The identity is copied into the lambda, so it does not depend on this object.
    TestWriter* made = writer.get();
    // Every writer has its own identity, as every computer has its own current writer.
    writer->context->localWriter = [identity = own] { return identity; };
    // Captures the bus and the member list by reference, so both must outlive the writer. The
    // shared pointer kept in clients keeps the client alive while the bus holds only its address.
    writer->context->makeClient = [made, &members, &bus](SVCollabPacketHandler* handler) -> std::shared_ptr<SVCollabClientBase> {
        auto client = std::make_shared<LoopbackClient>(members, bus, handler);
        bus.Add(client.get());
        made->clients.push_back(client);
        return client;
    };
    // The controller made its first client already: this writer's goes on the loopback bus.
    writer->controller->SetClient(writer->context->makeClient(writer->controller.get()));
    writer->controller->SetDelegate(std::make_unique<ScriptDocumentDelegate>(*this));
    writer->delegate = nullptr;
    boards = std::make_unique<SVDisplayBoardCollabCmdDelegate>(writer->controller);
}

ScriptWriter::~ScriptWriter()
{
    // Ends the sessions while the document and controller still exist, in the same order as when a
    // received document replaces the old one.
    boards->DidEndSession();
    if (delegate)
        delegate->WillEndSession();
    delegate.reset();
}

// Needs a document: a guest has none until OpenReceivedDocument has run.
SVSPText& ScriptWriter::Text() const { return *document->GetScriptText(); }

ActingWriter::ActingWriter(const ScriptWriter& writer)
{
    // This source is shared by the whole process, so use one ActingWriter at a time: the
    // destructor puts back the built-in source, not the one that was set before.
    SVWriter::SetCurrentWriterSource([own = writer.own] { return own; });
}

// The built-in source again, as the other tests of the process expect it.
ActingWriter::~ActingWriter() { SVWriter::SetCurrentWriterSource({}); }

std::vector<SVCollabPacket> ScriptWriter::Commands() const
{
    std::vector<SVCollabPacket> commands;
    for (const SVCollabPacket& packet : writer->Sent())
        if (packet.GetType() == "command")
            commands.push_back(packet);
    return commands;
}

// ---- the fixture ----

CollabScriptFixture::CollabScriptFixture() = default;

CollabScriptFixture::~CollabScriptFixture() { EndSession(); }

void CollabScriptFixture::EndSession()
{
    // The clients leave the bus first, since clearing the writers destroys them. Whatever a writer
    // sends while ending then finds no receiver.
    for (auto& writer : writers)
        for (const auto& client : writer->writer->clients)
            if (auto* mine = dynamic_cast<LoopbackClient*>(client.get()))
                loopback.Remove(mine);
    // The bus delivers nothing more; the writers end without a word.
    writers.clear();
    // A fresh bus drops leftover queues, the hold hook and the scheduling state. Calling
    // EndSession again, as the destructor does, is harmless with no writers left.
    loopback = LoopbackBus();
}

void CollabScriptFixture::StartSession(const std::vector<ScriptRow>& rows, int guests, LoopbackBus::Order order,
                                       unsigned seed)
{
    writers.push_back(std::make_unique<ScriptWriter>(bus, loopback, "Hana"));
    ScriptWriter& host = *writers.back();
    // The host's edits of its own copy carry its own writer, which its session record names.
    host.Controller().SetUser("Hana", SVColor(), "writer-Hana");
    // The host's script opened from its file, as every guest's copy is.
    host.document = ScriptAsRead(rows);
    // The host builds its delegate by hand because it opens its own script; a guest's is built in
    // OpenReceivedDocument.
    host.delegate = std::make_unique<SVSPTextCollabCommandDelegate>(host.Text(), host.writer->controller);
    host.delegate->PrepareSession(0);
    host.delegate->DidStartSession();
    scripts.push_back(host.document);
    host.writer->context->hostFlag = true;
    host.Controller().StartSession(true, nullptr, host.document, false, nullptr);
    RequireHeld(Pump([&] { return host.Controller().IsJoined(); }), "the host joined its session");
    if (const SVCollabLock* control = host.Controller().FindLock(0))
        host.boards->DidStartSession(*control);
    Settle();
    for (int index = 0; index < guests; ++index) {
        writers.push_back(std::make_unique<ScriptWriter>(bus, loopback, GuestName(index)));
        ScriptWriter& guest = *writers.back();
        guest.Controller().StartSession(false, nullptr, nullptr, false, nullptr);
        // The delegate appears only once the script has arrived, so this waits for the document as
        // well as the join. Guests join one after another, each settled before the next starts.
        RequireHeld(Pump([&] { return guest.Controller().IsJoined() && guest.delegate && guest.Controller().IsDocumentReady(); }),
                "a guest joined with the script");
        Settle();
    }
    // Every guest heard the host's first command, so its requests may go.
    for (auto& writer : writers) {
        // ASSERT_TRUE only returns from this function, leaving scheduling off; RequireHeld throws
        // instead.
        ASSERT_TRUE(writer->delegate);
        writer->writer->MarkSent();
    }
    // Comes last, so that joining uses direct delivery and only the traffic after it is reordered.
    loopback.StartScheduling(order, seed);
}

void CollabScriptFixture::JoinLate(const std::string& name)
{
    // The queues must drain before scheduling pauses, or packets sent directly during the join
    // could overtake older ones still queued.
    RequireHeld(loopback.RunUntilQuiet(), "the bus fell quiet");
    loopback.PauseScheduling();
    writers.push_back(std::make_unique<ScriptWriter>(bus, loopback, name));
    ScriptWriter& guest = *writers.back();
    guest.Controller().StartSession(false, nullptr, nullptr, false, nullptr);
    RequireHeld(Pump([&] { return guest.Controller().IsJoined() && guest.delegate && guest.Controller().IsDocumentReady(); }),
            "the late guest joined with the script");
    Settle();
    guest.writer->MarkSent();
    loopback.ResumeScheduling();
}

std::string CollabScriptFixture::Dump(const ScriptWriter& writer)
{
    SVSPText& text = writer.Text();
    std::ostringstream out;
    DumpParagraphs(text, out);
    DumpNotes(text, out);
    // Boards are dumped only when the text belongs to an SVScript; the other sections are always
    // written, in the same order for every copy.
    if (const auto* script = dynamic_cast<const SVScript*>(text.GetScript()))
        DumpBoards(*script, out, false);
    DumpWriters(text, out);
    return out.str();
}

::testing::AssertionResult CollabScriptFixture::Converged() const
{
    std::vector<std::string> dumps;
    for (const auto& writer : writers)
        dumps.push_back(Dump(*writer));
    return ConvergedDumps(dumps);
}

::testing::AssertionResult ConvergedDumps(const std::vector<std::string>& dumps)
{
    // Each copy is compared with the first, and the first mismatch is reported. Fewer than two
    // dumps count as converged.
    for (std::size_t index = 1; index < dumps.size(); ++index)
        if (dumps[index] != dumps.front())
            return ::testing::AssertionFailure() << "copy " << index << " differs\n--- host\n"
                                                 << dumps.front() << "--- copy\n"
                                                 << dumps[index];
    return ::testing::AssertionSuccess();
}

std::string GuestName(int index)
{
    static const char* const kNames[] = {"Gil", "Ines", "Jo", "Kai"};
    // Index 4 gives the first name again. A writer's identity is built from its name, so only four
    // guests can be told apart. The index must not be negative.
    return kNames[index % 4];
}

void RequireHeld(bool held, const char* what)
{
    if (held)
        return;
    // Records the failure with its reason, then throws, which also stops the calling test body,
    // where a plain return would let it run on with a half-joined session.
    ADD_FAILURE() << "timed out waiting until " << what;
    throw std::runtime_error(std::string("timed out waiting until ") + what);
}
