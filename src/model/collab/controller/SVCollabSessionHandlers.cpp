/*
 * Fills the controller's table of session packet handlers and decides, from a packet's sender,
 * whether the packet may be acted on. A chat or status payload goes through one shared reader that
 * settles which name to show before the chat window gets the line. The handlers that refuse a
 * connection record the reason in the controller, report a failed welcome and answer false; the
 * other handlers here answer true. The sender check rests on the host's ID, the holder of the
 * document control lock and the user table.
 */
#include "model/collab/controller/SVCollabHandlers.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <iostream>

namespace types = SVCollabPacketTypes;

namespace {

// The name a line of the chat shows for the packet: the sender's as the session knows it, else
// the one the payload gives, which nobody vouched for. A packet made here is vouched for.
std::string NameFor(const SVCollabController& c, const SVCollabPacket& packet, const std::string& given, bool& verified) {
    // With sender 7 in the table, the table's name is returned and verified is true; with sender 7
    // unknown, the given name is returned and verified is false. Sender 0 keeps the given name and
    // is verified only when the destination is 0 too.
    const auto user = c.GetUsers().find(packet.GetSender());
    verified = packet.GetSender() == 0 ? packet.GetDestination() == 0 : user != c.GetUsers().end();
    if (packet.GetSender() != 0 && user != c.GetUsers().end())
        return user->second->name;
    return given;
}

// Reads a chat or status payload and hands it to the chat window with the sender's name; a
// payload whose counts run past its end is not shown. Nothing without a chat window.
template <class Show>
bool ShowLine(SVCollabController& c, const SVCollabPacket& packet, Show show) {
    SVCollabChatControllerBase* chat = c.GetChatController().get();
    if (!chat)
        return true;
    try {
        SVCollabPayloadReader reader(packet.GetPayload());
        const std::string given = reader.Name();
        bool verified = false;
        const std::string name = NameFor(c, packet, given, verified);
        // A line under a name other than its sender's is somebody posing as another: not shown.
        if (verified && name != given)
            return true;
        // The callback reads the rest of the payload, so it has to run inside the try. It reads
        // every field before it calls the chat window, so a payload that ends early shows no
        // partial line.
        show(*chat, reader, name, verified);
    } catch (const std::exception&) {
    }
    return true;
}

bool ShowChat(SVCollabController& c, const SVCollabPacket& packet) {
    return ShowLine(c, packet, [](SVCollabChatControllerBase& chat, SVCollabPayloadReader& reader, const std::string& name,
                                  bool verified) {
        const std::string text = sv::collab::CutUTF8(reader.String(), sv::collab::kMaxTextBytes);
        // A line without a name is dropped, though its text has been read by then.
        if (!name.empty())
            chat.ShowChat(name, verified, text);
    });
}

bool ShowStatus(SVCollabController& c, const SVCollabPacket& packet) {
    return ShowLine(c, packet, [](SVCollabChatControllerBase& chat, SVCollabPayloadReader& reader, const std::string& name,
                                  bool verified) {
        const std::string word = reader.Name();
        std::string meeting;
        std::string passcode;
        // Only these two words are followed by a meeting and a passcode. For any other word
        // nothing more is read, and both go to the window empty.
        if (word == types::kStartVideo || word == types::kVideoInProgress) {
            meeting = reader.Name();
            passcode = reader.Name();
        }
        chat.ShowStatus(name, verified, word, meeting, passcode);
    });
}

bool ShowBroadcast(SVCollabController& c, const SVCollabPacket& packet) {
    if (SVCollabChatControllerBase* chat = c.GetChatController().get()) {
        const std::string& payload = packet.GetPayload();
        // The text ends at the first zero byte: "Hi", a zero and "xyz" show "Hi". Without a zero
        // byte, find gives npos and substr takes the whole payload.
        chat->ShowBroadcast(sv::collab::CutUTF8(payload.substr(0, payload.find('\0')), sv::collab::kMaxTextBytes));
    }
    return true;
}

} // namespace

void SVCollabHandlers::Install(SVCollabController& c) {
    InstallSession(c);
    InstallJoin(c);
    InstallDeparture(c);
    InstallDocument(c);
}

void SVCollabHandlers::InstallSession(SVCollabController& c) {
    // The handlers keep a plain pointer to the controller whose table holds them, so a handler
    // must not be called once that controller is gone.
    SVCollabController* self = &c;
    auto& table = c.mSessionPacketHandlers;
    table[types::kChat] = [self](const SVCollabPacket& p) { return ShowChat(*self, p); };
    table[types::kBroadcastMessage] = [self](const SVCollabPacket& p) { return ShowBroadcast(*self, p); };
    table[types::kStatus] = [self](const SVCollabPacket& p) { return ShowStatus(*self, p); };
    table[types::kInvalid] = [](const SVCollabPacket&) { return true; };
    table[types::kHostBroadcast] = [self](const SVCollabPacket&) {
        // The client is fetched anew for each packet and may be absent; the packet then changes
        // nothing.
        if (auto client = self->GetClient())
            client->TouchHostBroadcast();
        return true;
    };
    table[types::kControlBroadcast] = [self](const SVCollabPacket&) {
        if (auto client = self->GetClient())
            client->TouchControlBroadcast();
        return true;
    };
    table[types::kDenied] = [self](const SVCollabPacket&) {
        // The state is set before DidWelcome(false), so whatever that call reaches can already
        // read why the welcome failed.
        self->mSessionState = SVCollabController::kDenied;
        self->DidWelcome(false);
        return false;
    };
    table[types::kConnectionAck] = [self](const SVCollabPacket& p) {
        // The payload is the peer's version, cut to the length of a name before it is compared or
        // kept. A compatible version leaves the session state alone, as the welcome is still to
        // come.
        const std::string version = sv::collab::CutUTF8(p.GetPayload(), sv::collab::kMaxNameBytes);
        if (self->IsCompatibleVersion(version))
            return true;
        self->mSessionState = SVCollabController::kVersionRefused;
        self->mIncompatibleVersion = version;
        self->DidWelcome(false);
        return false;
    };
    table[types::kImHere] = [self](const SVCollabPacket& p) {
        if (auto client = self->GetClient())
            client->TouchPeer(p);
        return true;
    };
}

// The order of the checks matters. Packets dispatched locally pass first, and the local counter is
// read only on the main thread. The types that may arrive on another thread are settled before the
// user table is touched, so a new type handled off the main thread belongs above that lookup.
bool SVCollabHandlers::PassesSenderPolicy(const SVCollabController& c, const SVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    // The host's own "welcome" and the local status lines were made here.
    if (c.mContext.IsMainThread() && c.mLocalDispatch > 0)
        return true;
    // These pass whatever the sender, even 0. For chat, ShowLine decides later which name is shown
    // and whether it counts as verified.
    if (type == types::kChat || type == types::kInvalid || type == types::kBroadcastMessage)
        return true;
    const std::uint64_t sender = packet.GetSender();
    // Below, a holder of 0 means that nobody holds the lock. Without this return, a packet with
    // sender 0 would equal that holder and pass the checks that compare the two.
    if (sender == 0)
        return false;
    // These three belong to the opening of a connection and are refused once no welcome is
    // awaited.
    if (type == types::kWelcome || type == types::kDenied || type == types::kConnectionAck)
        return c.IsAwaitingWelcome();
    const std::uint64_t host = c.GetHostId();
    std::uint64_t holder = 0;
    {
        // The holder is copied out under the mutex, and the comparisons below work on the copy
        // without holding it.
        std::lock_guard lock(c.mTablesMutex);
        const auto found = c.mLocks.find(SVCollabController::kDocumentControlLock);
        if (found != c.mLocks.end())
            holder = found->second.holder;
    }
    if (type == types::kHostBroadcast || type == types::kUserLost)
        return host != 0 && sender == host;
    // While nobody holds the lock, any nonzero sender passes; with holder 5, only sender 5 does.
    if (type == types::kControlBroadcast)
        return holder == 0 || sender == holder;
    if (type == types::kImHere)
        return true;
    // The remaining types are dispatched on the main thread, where the user table lives.
    const bool known = c.mUsers.count(sender) != 0;
    if (type == types::kDisconnect) {
        SVCollabPayloadReader reader(packet.GetPayload());
        // The text comes before the flag in the payload, so it is read and dropped to reach the
        // flag. A disconnect with the flag set is accepted from the host alone.
        reader.String();
        return !reader.Bool() || sender == host;
    }
    if (type == types::kControlChange || type == types::kFile)
        return sender == host || sender == holder;
    // This writer's own ID passes as well, even when the lock table no longer names it as the
    // holder.
    if (type == types::kControlRelease)
        return sender == holder || sender == c.GetMyUserId();
    if (type == types::kDocumentTitle)
        return sender == holder || sender == host;
    if (type == types::kSessionStart) {
        if (packet.GetPayload().empty())
            return known;
        std::uint64_t peer = 0;
        // The host may name any writer here, another sender only itself: a payload that parses to
        // 9 passes from sender 9 and is refused from sender 7, unless 7 is the host.
        return sender == host || (sv::collab::ParseUserId(packet.GetPayload(), peer) && peer == sender);
    }
    if (type == types::kCommand)
        return c.IsSequencer() ? known : sender == host || sender == holder;
    // A type not named above passes from any sender with a nonzero ID.
    return true;
}
