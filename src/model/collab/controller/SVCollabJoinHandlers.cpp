/*
 * Brings a writer into a session and keeps the lists of users and writers alike among its members.
 * On the host, JoinRequest asks the user, records the newcomer provisionally and sends a welcome
 * with name, colour and writer list. On the joiner, Welcome takes these over and announces them
 * with a user add. Those who receive that add the newcomer and answer with their own record, which
 * UserUpdate stores. The order of fields in each payload must match between the method that writes
 * it and the one that reads it.
 */
#include "model/collab/controller/SVCollabHandlers.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/resources/SVStringResource.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/documents/SVDocument.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace types = SVCollabPacketTypes;
namespace strings = sv::collab::strings;

namespace {

// Counts every admission of every session of the program: the next admitted writer's colour.
std::atomic<unsigned> gColourCursor{0};

constexpr auto kDenialWindow = std::chrono::seconds(60);
constexpr std::size_t kMostDenials = 3;

SVCollabPacket To(std::uint64_t recipient, const std::string& type, std::string payload) {
    SVCollabPacket packet(type, std::move(payload), 3);
    packet.SetRecipients({recipient});
    return packet;
}

std::shared_ptr<SVSessionUser> MakeUser(std::uint64_t id, const std::string& name, const SVColor& colour,
                                        const std::string& writerId) {
    auto user = std::make_shared<SVSessionUser>();
    user->id = id;
    user->name = name;
    user->colour = std::make_shared<SVColor>(colour);
    user->writerId = writerId;
    return user;
}

SVCollabPacket UserAddStatus(const std::string& name) {
    return SVCollabPacket(types::kStatus, SVCollabPayloadWriter().String(name).String(types::kUserAdd).GetPayload(), 0);
}

// UserUpdate reads these fields in the same order: name, colour, writer id.
std::string MyRecord(const SVCollabController& c) {
    return SVCollabPayloadWriter().String(c.GetMyUserName()).Colour(c.GetMyUserColor()).String(c.GetMyWriterId()).GetPayload();
}

} // namespace

void SVCollabHandlers::InstallJoin(SVCollabController& c) {
    SVCollabController* self = &c;
    auto& table = c.mParticipantPacketHandlers;
    // Both kinds of request share one handler, which tells them apart by the packet's type.
    const auto join = [self](const SVCollabPacket& p, const std::uint32_t&) { return JoinRequest(*self, p); };
    table[types::kJoinRequest] = join;
    table[types::kRejoinRequest] = join;
    table[types::kWelcome] = [self](const SVCollabPacket& p, const std::uint32_t&) { return Welcome(*self, p); };
    table[types::kUserAdd] = [self](const SVCollabPacket& p, const std::uint32_t&) { return UserAdd(*self, p); };
    table[types::kUserUpdate] = [self](const SVCollabPacket& p, const std::uint32_t&) { return UserUpdate(*self, p); };
}

bool SVCollabHandlers::JoinRequest(SVCollabController& c, const SVCollabPacket& packet) {
    if (!c.mContext.hostFlag.load())
        return true;
    const std::uint64_t sender = packet.GetSender();
    const bool rejoin = packet.GetType() == types::kRejoinRequest;
    SVCollabPayloadReader reader(packet.GetPayload());
    const std::string version = reader.Name();
    std::string name = reader.Name();

    // One question per writer at a time, and none for a writer denied again and again.
    if (c.mOpenPrompts[sender] > 0)
        return true;
    const auto now = c.mContext.Now();
    std::vector<SVMonotonicClock::TimePoint>& denials = c.mDenials[sender];
    // Old denials are dropped at each request, so a writer who was denied often can ask again once
    // they are more than 60 seconds old.
    std::erase_if(denials, [&](const auto& at) { return now - at > kDenialWindow; });
    if (denials.size() > kMostDenials)
        return true;

    const std::string own = c.GetVersionString();
    if (!c.IsCompatibleVersion(version)) {
        // Checked before the question, so the host is not asked about a writer who could not take
        // part. The requester gets the host's version in reply.
        c.Send(To(sender, types::kConnectionAck, own));
        c.ShowIncompatibleVersionAlert(own, version);
        return true;
    }

    // Starts as a refusal; 0, the first button, is the answer that admits.
    int answer = 1;
    {
        ++c.mOpenPrompts[sender];
        // Counts the question as closed however the block is left, by an exception too. Without
        // this the sender's count would stay above 0 and later requests would be dropped without a
        // question.
        struct Close {
            SVCollabController& c;
            std::uint64_t sender;
            ~Close() {
                if (--c.mOpenPrompts[sender] <= 0)
                    c.mOpenPrompts.erase(sender);
            }
        } close{c, sender};
        if (rejoin)
            answer = ShowAlert(strings::Fill("%s would like to rejoin your session.", {name}), std::string(), kAlertOKCancel,
                               kCriticalDialogType, nullptr, "Approve", "Deny");
        else
            answer = ShowAlert(strings::Text(strings::kRequestPrefix) + strings::Fill(strings::Text(strings::kJoinRequest), {name}) +
                                   strings::Text(strings::kJoinRequestEnd),
                               strings::Fill("Allow %s into the session?", {name}), kAlertOKCancel, kCriticalDialogType, nullptr,
                               "Allow", "Deny");
    }
    // The session may have ended while the question was up.
    if (!c.mContext.hostFlag.load() || !c.IsInSession())
        return true;
    if (answer != 0) {
        // The time is read again, since the question may have been open for long and the window
        // runs from the answer.
        c.mDenials[sender].push_back(c.mContext.Now());
        c.Send(To(sender, types::kDenied, name));
        return true;
    }

    // A returning writer keeps the name, so older entries under it are removed. A newcomer's name
    // may be changed to be unique, and the welcome carries the result back.
    if (rejoin)
        c.RemoveUsersNamed(name, sender);
    else
        c.MakeUniqueUserName(name);
    // The host's writer is on the session's list, so that every joiner numbers it alike, the
    // first and every later one (a list kept only in the first welcome left it out of the others).
    const SVWriter host = c.mContext.GetLocalWriter();
    if (std::find(c.mWriters.begin(), c.mWriters.end(), host) == c.mWriters.end() &&
        c.mWriters.size() < sv::collab::kMaxWriters)
        c.mWriters.push_back(host);
    const std::vector<SVWriter>& writers = c.mWriters;
    const std::vector<SVColor>& palette = SVCollabController::GetUserColors();
    // The old cursor value picks the colour, wrapping at the palette's end: with 8 colours, values
    // 1 and 9 give the same one.
    const SVColor colour = palette[gColourCursor.fetch_add(1) % palette.size()];
    // Recorded at once, so that a second writer of the same name is numbered past this one.
    auto user = MakeUser(sender, name, colour, std::string());
    // Marks an entry that still lacks the writer id. UserAdd replaces it with the full record,
    // even when the name differs.
    user->provisional = true;
    c.mUsers[sender] = user;

    c.Send(To(sender, types::kWelcome,
              SVCollabPayloadWriter().String(own).String(name).Colour(colour).Writers(writers).GetPayload()));
    c.Send(To(sender, types::kUserUpdate, MyRecord(c)));
    if (const SVCollabLock* lock = c.FindLock(SVCollabController::kDocumentControlLock)) {
        // Asks the holder of the editing role to start the newcomer, whose id is the payload in
        // decimal. If writer 9 holds the role and 12 joins, 9 gets "12". When the host is the
        // holder it handles the packet itself.
        SVCollabPacket start = To(lock->holder, types::kSessionStart, std::to_string(sender));
        if (c.IsLockedByMe(SVCollabController::kDocumentControlLock))
            c.HandlePacket(start);
        else
            c.Send(start);
    }
    return true;
}

bool SVCollabHandlers::Welcome(SVCollabController& c, const SVCollabPacket& packet) {
    // Read whole before anything changes: a corrupt payload leaves the join waiting.
    SVCollabPayloadReader reader(packet.GetPayload());
    // Moves past the host's version, which comes before the name.
    reader.String();
    const std::string name = reader.Name();
    const SVColor colour = reader.Colour();
    std::vector<SVWriter> writers = reader.Writers();
    c.DidWelcome(true);
    if (packet.GetSender() != 0)
        c.mHostId = packet.GetSender();
    const SVWriter own = c.mContext.GetLocalWriter();
    c.SetUser(name, colour, own.GetID());
    c.mWriters = std::move(writers);
    // Announces the name the host settled on, which may differ from the one asked for. It comes
    // after SetUser and the writer list, so the joiner's own state is ready when answers arrive.
    c.Send(SVCollabPacket(types::kUserAdd, SVCollabPayloadWriter().String(name).Colour(colour).Writer(own).GetPayload(), 1));
    return true;
}

bool SVCollabHandlers::UserAdd(SVCollabController& c, const SVCollabPacket& packet) {
    const std::uint64_t sender = packet.GetSender();
    SVCollabPayloadReader reader(packet.GetPayload());
    const std::string name = reader.Name();
    const SVColor colour = reader.Colour();
    const SVWriter writer = reader.Writer();
    const std::uint64_t me = c.GetMyUserId();
    if (sender != me) {
        const auto found = c.mUsers.find(sender);
        // A provisional entry, or one with the same name, gives way to the full record made below.
        // A settled entry under another name stays, since a sender already in the map is not added
        // again.
        if (found != c.mUsers.end() && (found->second->name == name || found->second->provisional))
            c.mUsers.erase(found);
        c.RemoveUsersNamed(name, sender);
    }
    if (!c.mUsers.count(sender))
        c.mUsers[sender] = MakeUser(sender, name, colour, writer.GetID());
    SVDocument* document = c.GetLockedObject(SVCollabController::kDocumentControlLock);
    const auto listed = std::find(c.mWriters.begin(), c.mWriters.end(), writer);
    if (listed == c.mWriters.end()) {
        // When the list is full the newcomer still becomes a user but gets no place among the
        // numbered writers.
        if (c.mWriters.size() < sv::collab::kMaxWriters) {
            c.mWriters.push_back(writer);
            if (document)
                document->GetWriterManager().AddWriter(writer);
        }
    } else {
        *listed = writer;
        if (document) {
            std::vector<SVWriter> numbered = document->GetWriterManager().GetWriters();
            // A writer's place in the session list is also its number in the document. A known
            // writer at place 2 thus replaces the document's writer 2 and moves no other; a
            // document with just two writers is left alone.
            const auto number = static_cast<std::size_t>(listed - c.mWriters.begin());
            if (number < numbered.size()) {
                numbered[number] = writer;
                document->GetWriterManager().SetWriters(numbered);
            }
        }
    }
    // Tells the newcomer about this writer. UserUpdate sends no record in return, so the exchange
    // ends there.
    if (sender != me)
        c.Send(To(sender, types::kUserUpdate, MyRecord(c)));
    c.DispatchLocal(UserAddStatus(name));
    return true;
}

bool SVCollabHandlers::UserUpdate(SVCollabController& c, const SVCollabPacket& packet) {
    const std::uint64_t sender = packet.GetSender();
    SVCollabPayloadReader reader(packet.GetPayload());
    const std::string name = reader.Name();
    const SVColor colour = reader.Colour();
    const std::string writerId = reader.Name();
    // The lookup adds an empty entry for an unknown sender, which the next branch fills at once.
    std::shared_ptr<SVSessionUser>& user = c.mUsers[sender];
    if (!user) {
        user = MakeUser(sender, name, colour, writerId);
    } else {
        // Changed in place: whether it holds control stays.
        user->name = name;
        // A new colour object is made, so whoever still shares the old one sees no change.
        user->colour = std::make_shared<SVColor>(colour);
        user->writerId = writerId;
        user->provisional = false;
    }
    c.DispatchLocal(UserAddStatus(name));
    // The holder answers an update by naming itself, so that the sender's ControlChange can record
    // who has the role.
    if (c.IsLockedByMe(SVCollabController::kDocumentControlLock))
        c.Send(SVCollabPacket(types::kControlChange, SVCollabPayloadWriter().UserId(c.GetMyUserId()).GetPayload(), 1));
    return true;
}
