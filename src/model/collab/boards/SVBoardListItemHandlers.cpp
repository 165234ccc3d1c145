// The replay of the board commands that change the list item behind a board item
// ("SetListItemColor", "SetListItemString", "SetListItemScrap", "SetListItemPageGoal",
// "SetListItemDisplay") and of the undo brackets ("DisplayBoardStartUndoRecording",
// "DisplayBoardStopUndoRecording").
#include "model/collab/boards/SVBoardReplayHandlers.h"

#include "model/collab/boards/SVBoardCommandArgs.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <array>

namespace {

namespace a = sv::attributes;

// The largest page or goal length a page goal may carry.
constexpr double kMaxPage = 1'000'000.0;

// The text attributes of a list item a peer may set, by name.
const SVAttributeKey<std::string>* TextKeyNamed(const std::string& name)
{
    // A fixed list keeps peers to these four attributes; any other name gives null, which the
    // caller rejects. The body is not among them because it holds styled text and has its own
    // command, "SetListItemScrap".
    for (const SVAttributeKey<std::string>* key : {&a::Title, &a::PageString, &a::FrontCap, &a::EndCap})
        if (key->GetName() == name)
            return key;
    return nullptr;
}

// The attributes a board item may show, by name.
const SVKeyBase* ShownKeyNamed(const std::string& name)
{
    // The array is local, but its pointers lead to the attribute keys themselves, so the returned
    // pointer stays valid after the call.
    const std::array<const SVKeyBase*, 2> keys{&a::Title, &a::Content};
    for (const SVKeyBase* key : keys)
        if (key->GetName() == name)
            return key;
    return nullptr;
}

} // namespace

// Registers closures that keep a raw pointer to the delegate, which must therefore outlive them.
// The colour, string and scrap handlers find their item before they ask MayChange(), so a missing
// item is skipped and a locked one is left alone. The page goal handler asks first, because it may
// have to make the item.
void SVBoardReplayHandlers::InstallListItemHandlers(SVDisplayBoardCollabCmdDelegate& d)
{
    SVDisplayBoardCollabCmdDelegate* self = &d;

    d.Register(kRemoteCommandSetListItemColor, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        const SVColor colour = args.Colour();
        if (!r.board.FindListItem(id)) {
            r.Skip();
            return;
        }
        if (!r.MayChange(id))
            return;
        // The colour setter is reached through the concrete board type. The rejection at the end
        // comes only after the item was found and the change allowed.
        if (auto* plotwall = dynamic_cast<SVBeatDisplayBoard*>(&r.board))
            plotwall->SetItemColor(id, colour, false);
        else if (auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(&r.board))
            arcway->SetItemColor(id, colour, false);
        else
            throw SVCollabCommandRejected("a board command colours an item on a board that has no colours");
        self->RedisplayItem(r.board, id);
    });

    d.Register(kRemoteCommandSetListItemString, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        const std::string key = args.String();
        const std::string value = args.String();
        const SVAttributeKey<std::string>* attribute = TextKeyNamed(key);
        // The name is judged before the item is looked up, so an unknown attribute is rejected
        // even when this copy lacks the item.
        if (!attribute)
            throw SVCollabCommandRejected("a board command sets a text attribute that does not exist");
        SVBoardScript* script = r.board.GetScript();
        const std::shared_ptr<SVListItem> item = script ? script->FindListItem(id) : nullptr;
        SVAttributeValue<std::string>* held = item ? item->FindAttribute(*attribute) : nullptr;
        // Null stands for three cases alike: a board without a script, an id the script does not
        // know, or an item without this attribute.
        if (!held) {
            r.Skip();
            return;
        }
        if (!r.MayChange(id))
            return;
        held->SetValue(value);
        self->RedisplayItem(r.board, id);
    });

    d.Register(kRemoteCommandSetListItemScrap, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        const std::string key = args.String();
        if (key != a::Content.GetName())
            throw SVCollabCommandRejected("a board command sets a styled attribute that does not exist");
        SVBoardScript* script = r.board.GetScript();
        const std::shared_ptr<SVListItem> item = script ? script->FindListItem(id) : nullptr;
        const auto* held = item ? item->FindAttribute(a::Content) : nullptr;
        // The attribute, its value and the text inside the value may each be missing, and each of
        // these ends in the skip below.
        SVGalleyText* target = held && held->GetValue() ? held->GetValue()->GetText() : nullptr;
        if (!target) {
            r.Skip();
            return;
        }
        // Read only once there is a text to paste into, but before MayChange(), so a styled text
        // that does not read is rejected whoever holds the item.
        SVSPScrapText scrap;
        args.Object(scrap);
        SVGalleyText* source = scrap.GetText();
        if (!source)
            throw SVCollabCommandRejected("a board command carries a styled text that does not read");
        if (!r.MayChange(id))
            return;
        source->SetSelection(SVRangeSpec(0, 0), false);
        // The range covers the whole present text, so this replaces rather than appends: a text of
        // size 12 gives the range 0 to 12. An empty text gives 0 to 0 and simply receives the
        // paste.
        target->PasteText(source, SVRangeSpec(0, target->GetTextSize()), false, false, 0);
        self->RedisplayItem(r.board, id);
    });

    d.Register(kRemoteCommandSetListItemPageGoal, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        // Nil is refused here because the id may be used further down to make a new beat.
        const SVUUID id = args.NewId();
        const double page = args.Finite(kMaxPage);
        const double length = args.Finite(kMaxPage);
        const int style = args.Int();
        auto* script = dynamic_cast<SVScript*>(r.board.GetScript());
        if (!script)
            throw SVCollabCommandRejected("a board command sets a page goal on a board without script");
        // Must precede the creation below, or a refused command would still leave a new beat
        // behind.
        if (!r.MayChange(id))
            return;
        // A beat this copy does not have yet is made, on the board the command addresses.
        if (!script->FindListItem(id)) {
            SVListStatus status = SVListStatus::NotCreated;
            const std::shared_ptr<SVListItem> made = script->GetListMgr().CreateListItem(SVListItemType::Beat, &id, status);
            // The item is placed only if one came back and the status confirms that it was newly
            // made.
            if (made && status == SVListStatus::Created) {
                // The Arcway has its own way to take a list item. Any other board is given no
                // rectangle, as the command carries no position.
                if (auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(&r.board))
                    arcway->AddItemForListItem(made);
                else
                    r.board.AddListItemToBoard(made, nullptr);
            }
        }
        {
            // The braces end the notification scope before the item is redisplayed.
            const SVNotificationScope open(SVNotificationCenter::GetInstance(), false);
            script->SetListItemPageGoal(id, &length, &style, page);
        }
        self->RedisplayItem(r.board, id);
    });

    d.Register(kRemoteCommandSetListItemDisplay, [self] {
        const Replay r = Current(*self);
        SVBoardCommandArgs args(*r.state.stream);
        const SVUUID id = args.Id();
        const std::vector<std::string> names = args.StringList();
        // Held by its originator while it changes, unless somebody holds it already.
        const SVScopeGuard held = self->ScopeLockItem(id, r.state.originatorId);
        // The lock is already taken at this point, and its guard gives it up on each way out,
        // including the skip and the throw below.
        const std::shared_ptr<SVItem> shown = r.board.FindItem(id);
        const std::shared_ptr<SVListItem> item = r.board.FindListItem(id);
        if (!shown || !item) {
            r.Skip();
            return;
        }
        // All names are resolved before the item changes, so one unknown name rejects the command
        // with the shown attributes untouched. An empty list passes on an empty set.
        SVItem::ShownAttributes keys;
        for (const std::string& name : names) {
            const SVKeyBase* key = ShownKeyNamed(name);
            if (!key)
                throw SVCollabCommandRejected("a board command shows an attribute that does not exist");
            keys.insert(key);
        }
        shown->ReplaceAttributes(keys);
        r.board.DidUpdateItem(*item, nullptr, false);
    });

    d.Register(kRemoteCommandDisplayBoardStartUndoRecording, [self] {
        const Replay r = Current(*self);
        // An originator has at most one open bracket. A second start before the stop is ignored,
        // and the first keeps its action and merge flag.
        if (self->mRemoteUndoScopes.contains(r.state.originatorId))
            return;
        SVBoardCommandArgs args(*r.state.stream);
        const int action = args.Int();
        const bool merge = args.Bool();
        // The scope is kept in the delegate's map because it has to outlast this handler; it ends
        // when the matching stop erases it.
        self->mRemoteUndoScopes.emplace(r.state.originatorId,
                                        std::make_unique<SVUndoRecordingScope>(&r.board, action, merge));
    });

    d.Register(kRemoteCommandDisplayBoardStopUndoRecording, [self] {
        const Replay r = Current(*self);
        // Erasing closes the bracket before the undo manager is consulted. A stop without a start
        // erases nothing and still runs the check below.
        self->mRemoteUndoScopes.erase(r.state.originatorId);
        SVUndoMgr* undo = r.board.GetUndoMgr();
        SVUndoMgrDelegate* delegate = undo ? undo->GetTopDelegate() : nullptr;
        // The stacks are cleared only when a top delegate exists and refuses to record for this
        // board. Without an undo manager or a delegate nothing happens.
        if (delegate && !delegate->CanRecord(*undo, &r.board))
            undo->ClearUndoStacks();
    });
}
