/*
 * Walks the beats of the front script's Plotwall and looks for a text in their titles and bodies.
 * The place reached is kept on the board and not in this object: Show writes a match into the
 * board's selection and the beat's active control and stored range, and the next Search, or
 * ReplaceSelection, reads it back from there. Find joins Search and Show and may start once more
 * from the other end, while Replace and ReplaceAll run Find and then ReplaceSelection. The order
 * of the beats is sorted again for each search, except during ReplaceAll, which holds one order
 * for its whole pass.
 */
#include "model/boards/commands/SVPlotwallFindReplace.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/find/SVNameSearch.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <cstring>

namespace a = sv::attributes;

namespace {

constexpr int kContentReplaceStep = 19;

// An id without a list item is no beat. The board's ids and its selection may hold other kinds of
// item, so both are filtered through this.
bool IsBeat(SVBeatDisplayBoard& board, const SVUUID& id)
{
    const std::shared_ptr<SVListItem> item = board.FindListItem(id);
    return item && item->GetType() == SVListItemType::Beat;
}

// Null when the item, its "Content" attribute or the attribute's value is missing, so callers test
// the result before they use it.
std::shared_ptr<SVGalleyText> ContentOf(SVBeatDisplayBoard& board, const SVUUID& card)
{
    const std::shared_ptr<SVListItem> item = board.FindListItem(card);
    const auto* content = item ? item->FindAttribute(a::Content) : nullptr;
    return content && content->GetValue() ? content->GetValue()->GetSharedText() : nullptr;
}

// Where the pattern starts in the units from the position (forward: at or after it; backward:
// ending at or before it), -1 for nowhere.
int SearchUnits(const std::u16string& units, const std::u16string& pattern, bool matchCase, bool wholeWords, int from,
                bool backward)
{
    const int n = static_cast<int>(units.size());
    const int m = static_cast<int>(pattern.size());
    // An empty pattern would match at every position, and one longer than the text leaves no valid
    // start.
    if (m == 0 || m > n)
        return -1;
    const auto matches = [&](int at) {
        for (int k = 0; k < m; ++k) {
            // The text is normalized one unit at a time, while the caller has normalized the
            // pattern beforehand. The positions therefore stay those of the original text, and a
            // match is exactly as long as the pattern.
            if (SVFindReplace::NormalizeUnit(units, at + k, matchCase) != pattern[static_cast<std::size_t>(k)])
                return false;
        }
        if (!wholeWords)
            return true;
        // Both neighbours are checked, and the ends of the text count as word ends. For "art" in
        // "cart art", position 1 is refused because of the "c" before it, while position 5 passes:
        // a space precedes it and 5 + 3 reaches the length of 8.
        if (at > 0 && SVNameSearch::GluesToWord(units[static_cast<std::size_t>(at - 1)]))
            return false;
        return at + m >= n || !SVNameSearch::GluesToWord(units[static_cast<std::size_t>(at + m)]);
    };
    if (backward) {
        // The match must end at or before the starting position, and the second limit keeps it
        // inside the text. With 10 units, a pattern of 3 and a start at 5, the first try is at 2
        // and covers units 2 to 4.
        for (int at = std::min(from - m, n - m); at >= 0; --at) {
            if (matches(at))
                return at;
        }
        return -1;
    }
    for (int at = std::max(from, 0); at <= n - m; ++at) {
        if (matches(at))
            return at;
    }
    return -1;
}

} // namespace

// Null without a display manager or front script, or when the script's board is of another class.
// The pointer is borrowed, so each public method asks for it again instead of keeping it.
SVBeatDisplayBoard* SVPlotwallFindReplace::GetBoard() const
{
    const std::unique_ptr<SVDisplayMgr>& manager = SVDisplayMgr::GetInstance();
    SVScript* script = manager ? manager->GetFrontScript() : nullptr;
    return script ? dynamic_cast<SVBeatDisplayBoard*>(script->GetBoard(1, 0).get()) : nullptr;
}

// Returns the member itself, so the next call that is not held overwrites what the reference
// shows. Sorting by id makes the order independent of the layout and the selection. An empty order
// is rebuilt even while held.
const std::vector<SVUUID>& SVPlotwallFindReplace::Order(SVBeatDisplayBoard& board)
{
    if (mHoldOrder && !mOrder.empty())
        return mOrder;
    const std::list<SVUUID> ids = board.GetItemIDs();
    mOrder.assign(ids.begin(), ids.end());
    // The sixteen bytes compared as unsigned bytes from the first.
    std::sort(mOrder.begin(), mOrder.end(), [](const SVUUID& x, const SVUUID& y) {
        return std::memcmp(x.data, y.data, 16) < 0;
    });
    return mOrder;
}

// The first beat in the selection counts as current, and other selected items are skipped. A nil
// result makes Search begin at an end of the order.
SVUUID SVPlotwallFindReplace::CurrentCard(SVBeatDisplayBoard& board) const
{
    const SVDisplayBoard::IDs& selected = board.GetSelectedItemIDs(true);
    for (const SVUUID& id : selected) {
        if (IsBeat(board, id))
            return id;
    }
    return SVUUID::Nil();
}

// Any control other than the title reads the body, even -1 for no active field. A missing item or
// attribute gives an empty string, in which nothing can match.
std::u16string SVPlotwallFindReplace::FieldUnits(SVBeatDisplayBoard& board, const SVUUID& card, int control)
{
    if (control == kTitleControl) {
        const std::shared_ptr<SVListItem> item = board.FindListItem(card);
        const SVAttributeValue<std::string>* title = item ? item->FindAttribute(a::Title) : nullptr;
        return title ? sv::ToUTF16(title->GetValue()) : std::u16string();
    }
    const std::shared_ptr<SVGalleyText> text = ContentOf(board, card);
    return text ? text->ImpGetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0) : std::u16string();
}

SVPlotwallFindReplace::Match SVPlotwallFindReplace::Search(SVBeatDisplayBoard& board, const std::u16string& pattern,
                                                           bool matchCase, bool wholeWords, bool backward)
{
    const std::vector<SVUUID>& order = Order(board);
    const SVUUID current = CurrentCard(board);
    auto place = std::find(order.begin(), order.end(), current);
    const bool inCard = place != order.end();
    // Without a current beat the walk starts at an end: for five ids that is index 0 forward and 4
    // backward. An empty order gives 0 or -1, and the loop does not run.
    std::ptrdiff_t index = inCard ? place - order.begin() : (backward ? static_cast<std::ptrdiff_t>(order.size()) - 1 : 0);
    bool first = inCard;
    const int fields[2] = {backward ? kContentControl : kTitleControl, backward ? kTitleControl : kContentControl};
    for (; index >= 0 && index < static_cast<std::ptrdiff_t>(order.size()); index += backward ? -1 : 1) {
        const SVUUID& card = order[static_cast<std::size_t>(index)];
        if (!IsBeat(board, card))
            continue;
        const std::shared_ptr<SVItem> shown = board.FindItem(card);
        // Just the beat the walk starts in has a place to resume from. Later beats get -1 and the
        // unset range, so both of their fields are searched in full.
        const int active = first && shown ? shown->GetActiveControlID() : -1;
        const SVGenericRange<int> stored = first && shown ? shown->GetSavedSelection() : SVItem::kUnsetSelection;
        for (const int control : fields) {
            // Fields before the active one in the direction were searched already.
            if (active == fields[1] && control == fields[0])
                continue;
            const std::u16string units = FieldUnits(board, card, control);
            int from = backward ? static_cast<int>(units.size()) : 0;
            // Resuming at the far side of the stored range keeps the current match from being
            // found again. After a match at 4 to 7, a forward search goes on at 7 and a backward
            // one accepts matches that end at 4 or earlier. Matches thus never overlap: "aa" is
            // found once in "aaa".
            if (control == active && stored.start != SVItem::kUnsetSelection.start)
                from = backward ? stored.start : stored.end;
            const int at = SearchUnits(units, pattern, matchCase, wholeWords, from, backward);
            if (at >= 0)
                return {card, control, at, at + static_cast<int>(pattern.size())};
        }
        // The walk is leaving the current beat, so its editing ends and its range is unset, even
        // when no later beat turns out to match.
        if (first && shown) {
            shown->EndEditing();
            shown->SetSavedSelection(SVItem::kUnsetSelection);
        }
        first = false;
    }
    // The default match has a nil card, which Find takes as nothing found.
    return {};
}

// Leaves the board in the state Search resumes from: CurrentCard returns this beat, and its active
// control and stored range mark the match. A selection that is already just this beat is left
// alone.
void SVPlotwallFindReplace::Show(SVBeatDisplayBoard& board, const Match& match)
{
    const SVDisplayBoard::IDs& selected = board.GetSelectedItemIDs(true);
    if (selected.size() != 1 || selected.front() != match.card) {
        board.UnSelectAll();
        board.SelectItem(match.card);
    }
    if (const std::shared_ptr<SVItem> shown = board.FindItem(match.card)) {
        if (shown->GetActiveControlID() != match.control)
            shown->SetActiveControlID(match.control);
        shown->SetSavedSelection({match.start, match.end, false});
    }
}

// The fourth argument is not used: where to resume is read from the board.
bool SVPlotwallFindReplace::Find(const std::string& text, bool matchCase, bool wholeWords, bool, SV::Direction direction,
                                 bool noWrap)
{
    SVBeatDisplayBoard* board = GetBoard();
    if (!board || text.empty())
        return false;
    const std::u16string pattern = NormalizePattern(text, matchCase);
    const bool backward = direction == SV::kBackward;
    const Match match = Search(*board, pattern, matchCase, wholeWords, backward);
    if (!match.card.is_nil()) {
        Show(*board, match);
        // The view brings the beat into sight; a Replace All leaves the view where it is.
        if (!mHoldOrder)
            board->PostUpdateMessage(SVUpdateBoardShowBoardItem({match.card}, board));
        return true;
    }
    // ReplaceAll, Replace and the second round below pass noWrap, so they end here without a
    // question.
    if (noWrap)
        return false;
    const int answer = ShowAlert(backward ? kStartMessage : kEndMessage, backward ? kStartQuestion : kEndQuestion, 2);
    if (answer != kAlertResultYes || Order(*board).empty())
        return false;
    // With nothing selected there is no current beat, so the second round starts at the first or
    // last one. It passes noWrap as true, which limits the question to once per search.
    board->UnSelectAll();
    return Find(text, matchCase, wholeWords, false, direction, true);
}

// The returned pointer does not keep the text alive, because the shared pointer from ContentOf
// ends with this call.
SVGalleyText* SVPlotwallFindReplace::GetText() const
{
    SVBeatDisplayBoard* board = GetBoard();
    const SVUUID card = board ? CurrentCard(*board) : SVUUID::Nil();
    return card.is_nil() ? nullptr : ContentOf(*board, card).get();
}

SVGenericRange<int> SVPlotwallFindReplace::GetSelectionRange() const
{
    SVBeatDisplayBoard* board = GetBoard();
    const SVUUID card = board ? CurrentCard(*board) : SVUUID::Nil();
    const std::shared_ptr<SVItem> shown = card.is_nil() ? nullptr : board->FindItem(card);
    if (!shown || shown->GetActiveControlID() == -1)
        return UnsetAnchorRange();
    return shown->GetSavedSelection();
}

// The range is resolved against the body and the body's control is made active, even if the title
// was active before.
void SVPlotwallFindReplace::SetSelection(const SVRangeSpec& range)
{
    SVBeatDisplayBoard* board = GetBoard();
    const SVUUID card = board ? CurrentCard(*board) : SVUUID::Nil();
    const std::shared_ptr<SVGalleyText> text = card.is_nil() ? nullptr : ContentOf(*board, card);
    if (!text)
        return;
    const SVGenericRange<int> resolved = text->ResolveRange(range);
    Show(*board, {card, kContentControl, resolved.start, resolved.end});
}

// The replacement comes first here, the reverse of Replace and ReplaceAll. True is returned only
// after a field was changed, and false leaves the text and the stored range as they were.
bool SVPlotwallFindReplace::ReplaceSelection(const std::string& replacement, const std::string& text)
{
    SVBeatDisplayBoard* board = GetBoard();
    const SVUUID card = board ? CurrentCard(*board) : SVUUID::Nil();
    const std::shared_ptr<SVItem> shown = card.is_nil() ? nullptr : board->FindItem(card);
    const std::shared_ptr<SVListItem> item = card.is_nil() ? nullptr : board->FindListItem(card);
    if (text.empty() || !shown || !item)
        return false;
    const SVGenericRange<int> selection = shown->GetSavedSelection();
    const int control = shown->GetActiveControlID();
    const std::u16string units = FieldUnits(*board, card, control);
    // The stored range may be unset or no longer fit the field, so it is checked before substr
    // uses it.
    if (selection.start < 0 || selection.end < selection.start || selection.end > static_cast<int>(units.size()))
        return false;
    const std::u16string found = units.substr(static_cast<std::size_t>(selection.start),
                                              static_cast<std::size_t>(selection.end - selection.start));
    const std::string selected = sv::ToUTF8(found);
    // Confirms that the selected text is still the searched one. Case is ignored even after a
    // search that matched case, since this method is not told how the search was made.
    if (NormalizePattern(selected, false) != NormalizePattern(text, false))
        return false;
    const std::string adapted = SVFindReplaceCommon::AdaptReplacementCase(selected, replacement);
    // Counted in UTF-16 units like the stored range, not in UTF-8 bytes: "é" moves the caret by
    // one although it takes two bytes. A start at 4 and five inserted units give 9.
    const int caret = selection.start + sv::UTF16Length(adapted);
    if (control == kTitleControl) {
        std::u16string changed = units;
        changed.replace(static_cast<std::size_t>(selection.start), found.size(), sv::ToUTF16(adapted));
        const std::string title = sv::ToUTF8(changed);
        sv::boards::ListItemStringToken token(board, "SetListItemString", sv::boards::kPublished, card,
                                              a::Title.GetName(), title);
        // The title is set only after the token has been acquired, so a refusal changes nothing.
        if (!token.TryAcquire())
            return false;
        item->FindAttribute(a::Title)->SetValue(title);
    } else if (control == kContentControl) {
        const std::shared_ptr<SVGalleyText> content = ContentOf(*board, card);
        const auto* scrap = item->FindAttribute(a::Content);
        if (!content || !scrap || !scrap->GetValue())
            return false;
        sv::boards::ListItemContentToken token(board, "SetListItemScrap", sv::boards::kPublished, card,
                                               a::Content.GetName(), *scrap->GetValue());
        if (!token.TryAcquire())
            return false;
        // Opened after the token was acquired, so a refused replacement opens no undo step.
        const SVUndoRecordingScope step(content.get(), kContentReplaceStep);
        content->InsertString(adapted, SVRangeSpec(selection.start, selection.end));
    } else {
        return false;
    }
    // The caret goes behind the inserted text, so the next forward search does not look inside the
    // replacement.
    shown->SetSavedSelection({caret, caret, false});
    board->DidUpdateItem(*item, nullptr, false);
    return true;
}

bool SVPlotwallFindReplace::Replace(const std::string& text, const std::string& replacement)
{
    SVBeatDisplayBoard* board = GetBoard();
    if (!board)
        return false;
    const SVUUID card = CurrentCard(*board);
    const std::shared_ptr<SVItem> shown = card.is_nil() ? nullptr : board->FindItem(card);
    // Without an active field and a stored range, the next match is looked up first, ignoring case
    // and word ends, and replaced in the same call. An existing range that holds other text is not
    // searched past: ReplaceSelection returns false.
    if (!shown || shown->GetActiveControlID() == -1 || shown->GetSavedSelection().start == SVItem::kUnsetSelection.start) {
        if (!Find(text, false, false, false, SV::kForward, true))
            return false;
    }
    return ReplaceSelection(replacement, text);
}

int SVPlotwallFindReplace::ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase,
                                      bool wholeWords)
{
    SVBeatDisplayBoard* board = GetBoard();
    if (!board || text.empty())
        return 0;
    // Clears the current beat, so the pass begins with the first beat's title wherever the writer
    // was.
    board->UnSelectAll();
    // One order for the whole pass.
    mHoldOrder = false;
    // The hold was released just before, so this call sorts the ids as they are now. Setting the
    // flag afterwards freezes that order and also keeps Find from moving the view.
    Order(*board);
    mHoldOrder = true;
    int count = 0;
    // Each turn moves the stored range past the match, replaced or refused, which is what lets the
    // loop end. Replacing "a" with "aa" in "aba" gives "aaba" with the caret at 2, then "aabaa"
    // with the caret at 5, and a count of 2 for that field.
    while (Find(text, matchCase, wholeWords, true, SV::kForward, true)) {
        if (ReplaceSelection(replacement, text)) {
            ++count;
        } else if (const std::shared_ptr<SVItem> shown = board->FindItem(CurrentCard(*board))) {
            // Refused: the search goes on after the match.
            const SVGenericRange<int> selection = shown->GetSavedSelection();
            shown->SetSavedSelection({selection.end, selection.end, false});
        }
    }
    mHoldOrder = false;
    return count;
}
