/*
 * Handles packets about the shared document: its title, the commands on it and the passing of the
 * editing role. The role is a lock with an owner and a holder. A request is put to the holder, who
 * answers with a control change; a release is taken up by the owner, who may become the holder
 * again. InstallDocument puts the handlers into the controller's document table, where the id
 * handed to them is the lock's.
 */
#include "model/collab/controller/SVCollabHandlers.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/resources/SVStringResource.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/documents/SVDocument.h"

#include <algorithm>

namespace types = SVCollabPacketTypes;
namespace strings = sv::collab::strings;

namespace {

// A title a peer sent, fit to name a document (the save panel proposes it, windows show it): its
// base name only (what follows the last path separator), without control characters or leading
// dots, at most kMaxTitleCharacters characters.
constexpr std::size_t kMaxTitleCharacters = 120;

// For example, "C:\Work\..Draft" becomes "..Draft" at the last separator and then "Draft". A title
// that ends in a separator or has nothing but dots comes out empty, which callers must expect.
std::string CleanTitle(std::string title) {
    if (const std::size_t separator = title.find_last_of("/\\"); separator != std::string::npos)
        title.erase(0, separator + 1);
    std::erase_if(title, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    title.erase(0, title.find_first_not_of('.') == std::string::npos ? title.size() : title.find_first_not_of('.'));
    // Cut after the last whole character that fits.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < title.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. With 121 two-byte
        // characters the last one starts at byte 240, so the title is cut to 240 bytes.
        if ((static_cast<unsigned char>(title[at]) & 0xC0) == 0x80)
            continue;
        if (++characters > kMaxTitleCharacters) {
            title.resize(at);
            break;
        }
    }
    return title;
}

// The sender's name as the session knows it, else the one given.
std::string KnownName(const SVCollabController& c, std::uint64_t sender, const std::string& given) {
    const auto user = c.GetUsers().find(sender);
    return user != c.GetUsers().end() && !user->second->name.empty() ? user->second->name : given;
}

bool DocumentTitle(SVCollabController& c, const SVCollabPacket& packet, std::uint32_t lockId) {
    SVDocument* document = c.GetLockedObject(lockId);
    SVCollabPayloadReader reader(packet.GetPayload());
    const std::string title = CleanTitle(reader.Name());
    const std::string sender = reader.Name();
    const bool inControl = c.IsLockedByMe(lockId);
    // The writer in control keeps the name its document has; for the others the received title
    // counts, unless cleaning left nothing of it.
    if (!inControl && document && !title.empty())
        document->SetName(title);
    if (const auto& chat = c.GetChatController())
        chat->SetDocumentTitle(title);
    if (inControl || sender.empty())
        c.SetControllingUser(c.GetMyUserName());
    else
        c.SetControllingUser(KnownName(c, packet.GetSender(), sender));
    return true;
}

bool ControlChange(SVCollabController& c, const SVCollabPacket& packet, std::uint32_t lockId) {
    const std::uint64_t holder = SVCollabPayloadReader(packet.GetPayload()).UserId();
    // A payload too short for an id reads as 0, which leaves the holder as it was; the delegate is
    // still told.
    if (holder != 0)
        c.SetHasControl(lockId, holder);
    c.SetCanRequestControl(true);
    if (SVCollabControllerDelegate* delegate = c.GetDelegate())
        delegate->ControlChanged(c);
    return true;
}

bool ControlRelease(SVCollabController& c, const SVCollabPacket& packet, std::uint32_t lockId) {
    if (!c.IsLockOwner(lockId))
        return true;
    const std::uint64_t me = c.GetMyUserId();
    c.HandlePacket(SVCollabPacket(types::kControlChange, SVCollabPayloadWriter().UserId(me).GetPayload(), 1));
    if (SVCollabPayloadReader(packet.GetPayload()).Bool()) {
        // Set before the session start is handled, so that this writer is already the holder by
        // then. A release without the flag stops after the control change.
        c.SetHasControl(lockId, me);
        c.HandlePacket(SVCollabPacket(types::kSessionStart, 2));
    }
    return true;
}

} // namespace

bool SVCollabHandlers::ControlRequest(SVCollabController& c, const SVCollabPacket& packet) {
    // Only the holder can give the editing role away.
    const SVCollabLock* lock = c.FindLock(SVCollabController::kDocumentControlLock);
    const std::uint64_t me = c.GetMyUserId();
    if (!lock || me == 0 || lock->holder != me)
        return true;
    const std::uint64_t requester = packet.GetSender();
    // This payload is bare text without a count, so it is cut here and not read through the
    // payload reader. It serves when the user list has no name for the requester.
    const std::string name = KnownName(c, requester, sv::collab::CutUTF8(packet.GetPayload(), sv::collab::kMaxNameBytes));
    const int answer = ShowAlert(strings::Text(strings::kRequestPrefix) + name + strings::Text(strings::kEditingRoleRequest),
                                 strings::Text(strings::kGiveEditingRole) + name + "?", kAlertOKCancel, kCriticalDialogType, nullptr,
                                 "Allow", "Deny");
    // The role may have changed hands while the question was up.
    lock = c.FindLock(SVCollabController::kDocumentControlLock);
    // Answer 0 is the first button, "Allow". The lock is looked up afresh because the earlier
    // pointer may no longer hold; a refusal sends nothing back.
    if (answer != 0 || !lock || lock->holder != me)
        return true;
    // The lock is not changed here: the new holder is recorded where ControlChange handles this
    // packet.
    c.Send(SVCollabPacket(types::kControlChange, SVCollabPayloadWriter().UserId(requester).GetPayload(), 1));
    c.SetControllingUser(name);
    return true;
}

void SVCollabHandlers::InstallDocument(SVCollabController& c) {
    SVCollabController* self = &c;
    auto& table = c.mDocumentPacketHandlers;
    table[types::kDocumentTitle] = [self](const SVCollabPacket& p, const std::uint32_t& id) {
        return DocumentTitle(*self, p, id);
    };
    table[types::kControlRequest] = [self](const SVCollabPacket& p, const std::uint32_t&) { return ControlRequest(*self, p); };
    table[types::kControlRelease] = [self](const SVCollabPacket& p, const std::uint32_t& id) {
        return ControlRelease(*self, p, id);
    };
    table[types::kControlChange] = [self](const SVCollabPacket& p, const std::uint32_t& id) {
        return ControlChange(*self, p, id);
    };
    table[types::kCommand] = [self](const SVCollabPacket& p, const std::uint32_t&) {
        if (SVCollabControllerDelegate* delegate = self->GetDelegate())
            delegate->HandlePacket(*self, p);
        return true;
    };
    table[types::kSessionStart] = [self](const SVCollabPacket& p, const std::uint32_t& id) {
        // Just the holder acts on a session start; for other writers the packet ends here.
        if (self->IsLockedByMe(id))
            self->HandlePacket(p);
        return true;
    };
}
