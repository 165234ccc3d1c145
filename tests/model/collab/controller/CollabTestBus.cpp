#include "model/collab/controller/CollabTestBus.h"

#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"

#include "core/services/dialogs/SVProgressDialog.h"

#include <algorithm>

RecordingClient::RecordingClient(CollabTestBus& bus, SVCollabPacketHandler* handler)
    : SVCollabClientBase(handler), mBus(bus) {}

// Packets sent while disconnected are dropped and not recorded. A packet is recorded before it is
// routed, so any answer this client sends during delivery comes after it in the list.
void RecordingClient::Send(const SVCollabPacket& packet) {
    if (!mConnected)
        return;
    sent.push_back(packet);
    mBus.Route(*this, mId, packet);
}

// The id and the connected flag are set before the callback runs, so the callback can already
// send.
bool RecordingClient::Connect(const SVNetworkIPAddress&, StatusCallback callback) {
    Attach(mBus.Join(this));
    sv::io_service::SVPubSubStatus status = sv::io_service::Subscribed;
    callback(status);
    return true;
}

void RecordingClient::Attach(std::uint64_t id) {
    mId = id;
    mConnected = true;
}

void RecordingClient::Disconnect() {
    mConnected = false;
    mBus.Leave(this);
}

void RecordingClient::Receive(const SVCollabPacket& packet) {
    if (SVCollabPacketHandler* handler = GetPacketHandler())
        handler->ReceivePacket(packet);
}

// Ids count up from 100 and are not reused, so a client that connects again gets a new one.
std::uint64_t CollabTestBus::Join(RecordingClient* client) {
    const std::uint64_t id = mNextId++;
    mMembers.emplace_back(id, client);
    return id;
}

void CollabTestBus::Leave(RecordingClient* client) {
    std::erase_if(mMembers, [client](const auto& member) { return member.second == client; });
}

// Destinations 1 and 4 reach everyone including the sender, 2 and 5 everyone else, 3 and 6 the
// listed recipients except the sender; other values reach nobody. With members 100, 101 and 102, a
// packet from 100 to destination 3 with recipients 100 and 102 reaches only 102.
void CollabTestBus::Route(const RecordingClient& from, std::uint64_t sender, const SVCollabPacket& packet) {
    const int destination = packet.GetDestination();
    const std::vector<std::uint64_t>& recipients = packet.GetRecipients();
    // Copied first: a receiver may leave the bus while it takes the packet.
    const auto members = mMembers;
    for (const auto& [id, client] : members) {
        const bool self = client == &from;
        bool reaches = false;
        if (destination == 1 || destination == 4)
            reaches = true;
        else if (destination == 2 || destination == 5)
            reaches = !self;
        else if (destination == 3 || destination == 6)
            reaches = !self && std::find(recipients.begin(), recipients.end(), id) != recipients.end();
        // The live list is checked again because an earlier receiver may have made this client
        // leave, and the pointer in the copied list may then no longer be valid.
        if (!reaches || std::none_of(mMembers.begin(), mMembers.end(), [client](const auto& m) { return m.second == client; }))
            continue;
        // Stamping a copy leaves the sender's own packet as it was.
        SVCollabPacket copy(packet);
        copy.SetSender(sender);
        client->Receive(copy);
    }
}

// A null document counts as a refusal and leaves the lock alone. Otherwise the lock's document is
// reused while it is still alive, and a new script is made when it is not.
bool FakeDocumentDelegate::OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* xml) {
    if (!xml) {
        ++refusals;
        return false;
    }
    std::shared_ptr<SVDocument> document;
    if (const SVCollabLock* lock = controller.FindLock(static_cast<int>(lockId)))
        document = lock->document.lock();
    if (!document)
        document = std::make_shared<SVSPDocument>();
    xml->Load(*document, std::string());
    // The lock refers to the document only weakly, so this list is what keeps a newly made one
    // alive.
    opened.push_back(document);
    SVCollabLock lock;
    lock.document = document;
    controller.SetLock(lockId, lock);
    return true;
}

int ScriptedDialogs::ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                               const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                               const std::string& firstTitle, const std::string& secondTitle, const std::string& key) {
    SVRecordingDialogFactory::ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle, secondTitle, key);
    if (whileShown) {
        // The step is moved to a local before it runs, so it can install another one without
        // overwriting the function being executed.
        auto step = std::move(whileShown);
        step();
    }
    // Read after the step, which may therefore still add answers. With answers 1, 0 the first two
    // alerts return 1 and 0, and later ones the default.
    if (answers.empty())
        return answer;
    const int next = answers.front();
    answers.pop_front();
    return next;
}

namespace {

class NullProgress : public SVBaseProgressDialog {};

} // namespace

std::unique_ptr<SVBaseProgressDialog> ScriptedDialogs::StartProgressDialog(const std::string& title, const std::string&,
                                                                           std::function<void()> onCancel) {
    progress.push_back(title);
    // A dialog without a cancel callback leaves the earlier one in place for the test to call.
    if (onCancel)
        cancelWaiting = std::move(onCancel);
    return nullptr;
}

TestWriter::TestWriter(CollabTestBus& bus, const std::string& name) : context(std::make_unique<SVCollabContext>()) {
    context->makeClient = [this, &bus](SVCollabPacketHandler* handler) -> std::shared_ptr<SVCollabClientBase> {
        auto client = std::make_shared<RecordingClient>(bus, handler);
        clients.push_back(client);
        return client;
    };
    SetUp(name);
}

// No client factory is installed, so the client list stays empty, which the destructor takes as
// the sign of a real connection. The address is set last because SetUp creates the controller.
TestWriter::TestWriter(const std::string& name, const SVCollabTimings& timings, SVNetworkIPAddress address)
    : context(std::make_unique<SVCollabContext>()) {
    context->timings = timings;
    SetUp(name);
    controller->GetServerAddress() = std::move(address);
}

void TestWriter::SetUp(const std::string& name) {
    context->makeChat = [this](SVCollabController&) -> std::shared_ptr<SVCollabChatControllerBase> {
        auto made = std::make_shared<FakeChat>();
        chat = made.get();
        return made;
    };
    context->versionText = [] { return std::string("13.3.4"); };
    controller = context->GetController();
    auto fake = std::make_unique<FakeDocumentDelegate>();
    // The plain pointer is taken before ownership moves to the controller, and is valid only while
    // the controller keeps this delegate.
    delegate = fake.get();
    controller->SetDelegate(std::move(fake));
    controller->ResetSession();
    controller->SetUser(name, SVColor(), "writer-" + name);
}

TestWriter::~TestWriter() {
    controller->StopWorkers();
    // A writer on a real connection leaves it without a word.
    if (clients.empty())
        controller->EndSession(false, true);
    controller->StopPacketProcessing();
    // A writer that goes leaves the bus, so nobody routes to its clients any more.
    for (const auto& client : clients)
        client->Disconnect();
    // Released by hand so that controller and context go while the client list still exists; left
    // to member order, the list would be destroyed first.
    controller.reset();
    context.reset();
}

// The newest client; at least one must have been made.
RecordingClient& TestWriter::Client() const { return *clients.back(); }

std::vector<SVCollabPacket> TestWriter::Sent() const {
    std::vector<SVCollabPacket> all;
    for (std::size_t c = mMarkClient; c < clients.size(); ++c) {
        const auto& sent = clients[c]->sent;
        // The mark's offset applies only to the client it was set on; clients made later count
        // from their first packet.
        all.insert(all.end(), sent.begin() + static_cast<long>(c == mMarkClient ? mMarkPacket : 0), sent.end());
    }
    return all;
}

std::vector<std::string> TestWriter::SentTypes() const {
    std::vector<std::string> types;
    for (const SVCollabPacket& packet : Sent())
        types.push_back(packet.GetType());
    return types;
}

// Needs at least one client, since it marks the end of the newest one's list.
void TestWriter::MarkSent() {
    mMarkClient = clients.size() - 1;
    mMarkPacket = clients.back()->sent.size();
}
