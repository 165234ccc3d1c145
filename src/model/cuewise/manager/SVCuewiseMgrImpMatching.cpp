/*
 * Turns the typed paragraph into offered entries and carries out what is chosen from them. The
 * paragraph is cut down to the part its list covers, that prefix filters the list into mItems, and
 * the session draws the best match inline while the window shows the entries. UpdateMatches or
 * ShowListFor starts the matching state, GoOnMatching carries it on, and EndSession closes it with
 * or without inserting. The element chooser and the alternates list use the same window, and the
 * session's state decides what accepting or cancelling means. Selections have to be read before
 * the window is hidden.
 */
#include "model/cuewise/manager/SVCuewiseMgrImp.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/cuewise/SVCharacterElement.h"
#include "model/cuewise/SVCuewiseFilter.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCharacterCuewiseSession.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/cuewise/manager/SVCuewiseSession.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>

namespace {

// The undo actions of an inserted choice and of an element choice.
constexpr int kUndoInsertChoice = 7;
constexpr int kUndoElementChoice = 1012;

// What follows the first code points of the entry that the prefix covers; empty when the prefix
// has as many code points as the entry or more.
std::string RestAfter(const std::string& entry, const std::string& prefix)
{
    // Counting is by code point, so a character of several UTF-8 bytes is never split. The prefix
    // is measured, not compared: entry "MARIE" with prefix "ma" leaves "RIE", whatever the case
    // typed.
    const std::u32string entryPoints = sv::cuewise::CodePointsOf(entry);
    const std::size_t covered = sv::cuewise::CodePointsOf(prefix).size();
    std::string rest;
    for (std::size_t index = covered; index < entryPoints.size(); ++index)
        sv::AppendUTF8(rest, entryPoints[index]);
    return rest;
}

bool IsAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

char32_t UpperLetter(char32_t c)
{
    // This maps one code point to one code point. A letter without a single upper-case form, such
    // as the German sharp s, stays as it is.
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

} // namespace

// ---- matching ----

SVCuewiseListIndex SVCuewiseMgrImp::CurrentListKind() const
{
    // A missing session gives kNone, so the assertion below reports it and no null pointer is
    // followed. Callers that can meet a session without a list test for that before they come
    // here.
    const SVCuewiseListIndex kind = mSession ? mSession->GetListKind(mSession->GetListIndex()) : SVCuewiseListIndex::kNone;
    SV_ASSERT(mSession && mSession->GetText() && sv::cuewise::IsList(kind));
    return kind;
}

std::string SVCuewiseMgrImp::PartOf(const std::string& typed)
{
    // The session and its text must exist; callers check. The list index must be current too,
    // because it decides which part of the paragraph is taken.
    SVSPText& text = *mSession->GetText();
    const int index = mSession->GetListIndex();
    std::string part = typed;
    switch (mSession->GetElementClassType()) {
    // For cues and scene headings the part is read from the text itself, not from typed. An index
    // that names none of the parts below leaves the whole typed text as the part.
    case SVElement::kCharacter: {
        const SVCharacterElement cue(text);
        if (index == static_cast<int>(SVCuewiseListIndex::kCharacters))
            part = cue.GetName();
        else if (index == static_cast<int>(SVCuewiseListIndex::kExtensions))
            part = cue.GetExtension();
        break;
    }
    case SVElement::kSceneHeading: {
        const SVSceneHeading heading(text);
        if (index == static_cast<int>(SVCuewiseListIndex::kSceneIntros))
            part = heading.GetIntro();
        else if (index == static_cast<int>(SVCuewiseListIndex::kLocations))
            part = heading.GetLocation();
        else if (index == static_cast<int>(SVCuewiseListIndex::kTimesOfDay))
            part = heading.GetTimeOfDay();
        break;
    }
    case SVElement::kTransition:
        part = sv::TransitionTextOf(typed, false);
        break;
    default:
        break;
    }
    mSession->SetPrefix(part);
    return part;
}

std::string SVCuewiseMgrImp::FirstMatch(const std::string& prefix) const
{
    const SVCuewiseListIndex kind = CurrentListKind();
    const SVCuewiseLists& lists = mSession->GetText()->GetCuewiseLists();
    const std::vector<std::u16string>& names = lists.GetNames16(kind);
    // The prefix is turned into match keys once and then tested against each name. The position
    // found in names is used to fetch the stored entry, so both must count entries in the same
    // order.
    const std::u32string keys = sv::cuewise::MatchKeysOfText(prefix);
    for (std::size_t entry = 0; entry < names.size(); ++entry)
        if (sv::cuewise::IsMatchKeysPrefix(keys, names[entry]))
            return lists.GetName(kind, static_cast<int>(entry));
    return {};
}

std::string SVCuewiseMgrImp::BestMatch(const std::string& prefix) const
{
    // The order is that of the stored list, while the window may be sorted otherwise, so this need
    // not be the entry in its first row. An empty result still means no match.
    return sv::cuewise::UpperCased(FirstMatch(prefix));
}

bool SVCuewiseMgrImp::FillWindow(const std::string& prefix)
{
    const SVCuewiseListIndex kind = CurrentListKind();
    const SVElement* element = mSession->GetElement();
    const bool capitals = element && (element->GetFontSpec().GetStyle() & SVFontSpec::kAllCaps) != 0;
    // The tally stays null unless the character list is being filtered and sorting by dialogues is
    // on, since it has no meaning for extensions or other lists.
    SVCharacterDataMgr* tally = nullptr;
    if (SVCharacterCuewiseSession* characters = CharacterSession();
        characters && mSession->GetListIndex() == static_cast<int>(SVCuewiseListIndex::kCharacters) &&
        sortCharactersByDialogues)
        tally = characters->GetTally();
    std::vector<SVCuewiseListItem> items =
        sv::cuewise::FilterList(mSession->GetText()->GetCuewiseLists(), kind, prefix, capitals, listSortOrder, tally);
    // The comparison must come before the move, which overwrites the entries of the last
    // filtering. The window gets the new ones even when they are the same.
    const bool changed = !SVCuewiseWindow::SameItems(items, mItems);
    mItems = std::move(items);
    if (mWindow)
        mWindow->SetItems(mItems);
    return changed;
}

void SVCuewiseMgrImp::ShowWindow(const std::string& hint)
{
    // With the window missing or switched off, or with no entries, nothing opens. Matching then
    // goes on with the inline match alone.
    if (mWindow && IsListWindowEnabled() && !mItems.empty())
        mWindow->ShowMode(hint, true);
}

void SVCuewiseMgrImp::UpdateMatches(bool force)
{
    if (!mSession || !mSession->GetText())
        return;
    // The index comes first, because PartOf and the list lookup both depend on it.
    mSession->UpdateListIndex();
    const std::string typed = GetTypedText();
    const std::string prefix = PartOf(typed);
    // Without a best match nothing changes: the list is not even filtered.
    const std::string best = BestMatch(prefix);
    // An empty paragraph or a forced call goes on without a match. Otherwise a paragraph that
    // matches nothing is left alone.
    const bool mayStop = !typed.empty() && !force;
    if (mayStop && best.empty())
        return;
    FillWindow(prefix);
    if (mWindow)
        mWindow->SelectRow(0);
    // The entry is already typed in full and nothing longer competes. With "MARIE" typed and only
    // "MARIE" offered, matching does not start; a second entry "MARIE ANNE" would start it. The
    // comparison minds case, so "marie" goes on as well. The entries have been replaced by then
    // even if this returns.
    if (mayStop && best == prefix && mItems.size() < 2)
        return;
    // The state is set before drawing because GetCompletionText works out a match only in
    // kMatching; in other states it answers the pending completion.
    mSession->SetState(kMatching);
    mSession->SetPrefix(prefix);
    ShowWindow(GetStringResourceText(kMatchingHintString));
    mSession->DrawMatchOnScreen();
}

bool SVCuewiseMgrImp::ShowListFor(const std::string& prefix)
{
    if (!mSession || !mSession->GetText())
        return false;
    mSession->UpdateListIndexForList();
    // Having no list is an ordinary answer here, so it is tested before FillWindow, where it would
    // raise the assertion.
    if (!sv::cuewise::IsList(mSession->GetListKind(mSession->GetListIndex())))
        return false;
    FillWindow(prefix);
    // The caller's prefix is used as given, and one entry is enough to open. When false is
    // returned at this point, mItems has already been emptied by the filtering.
    if (mItems.empty())
        return false;
    if (mWindow)
        mWindow->SelectRow(0);
    mSession->SetState(kMatching);
    mSession->SetPrefix(prefix);
    ShowWindow(GetStringResourceText(kMatchingHintString));
    mSession->CompleteSeparator();
    // Marks the key as used by the session, so that opening the list and typing the same key do
    // not both happen.
    mSession->SetKeyHandled(true);
    mSession->DrawMatchOnScreen();
    return true;
}

void SVCuewiseMgrImp::GoOnMatching(const SVTextKeyEvent& event, const std::string& typed)
{
    const std::string prefix = PartOf(typed);
    // The typed text has left the list, so matching ends without inserting. An emptied paragraph
    // is let through, and the entries decide below.
    if (BestMatch(prefix).empty() && !typed.empty()) {
        EndSession(false);
        return;
    }
    const bool changed = FillWindow(prefix);
    // An event without characters falls back on the text of its key.
    const std::u32string letter = sv::cuewise::CodePointsOf(
        event.GetCharacters().empty() ? event.GetKey().GetText() : event.GetCharacters());
    // True when the same single letter comes again, compared by match key. A last letter of 0
    // means there was none.
    const bool repeated = event.GetKey().IsCharacter() && letter.size() == 1 && mSession->GetLastSingleLetter() != 0 &&
                          sv::cuewise::MatchKey(letter.front()) == sv::cuewise::MatchKey(mSession->GetLastSingleLetter());
    if (mWindow && mWindow->IsVisible() && repeated) {
        // Repeating a letter walks down the list, with the repeat count as the row. With three
        // entries, counts 1 and 2 select rows 1 and 2, and count 3 goes back to row 0.
        if (mSession->GetRepeatCount() >= static_cast<int>(mItems.size())) {
            mSession->SetRepeatCount(0);
            mWindow->SelectRow(0);
        } else {
            mWindow->SelectRow(mSession->GetRepeatCount());
        }
    } else if (mWindow && changed) {
        // New entries start at the first, so that the match offered is the one shown first.
        mWindow->SelectRow(0);
    }
    // Tested after filtering because an empty paragraph passes the first test and may still have
    // nothing to offer.
    if (mItems.empty()) {
        EndSession(false);
        return;
    }
    mSession->SetPrefix(prefix);
    mSession->DrawMatchOnScreen();
}

// ---- accepting ----

void SVCuewiseMgrImp::EndSession(bool accept)
{
    if (!mSession)
        return;
    // Accepting comes first: it reads the selected row, which counts only while the list is
    // visible, and the prefix, which belongs to the matching that Reset ends.
    if (accept && mSession->GetText())
        AcceptInlineMatch();
    if (mWindow)
        mWindow->HideIfVisible();
    mSession->Reset();
}

std::string SVCuewiseMgrImp::AcceptInlineMatch()
{
    SVSPText* text = mSession->GetText();
    if (!text || mSession->GetListKind(mSession->GetListIndex()) == SVCuewiseListIndex::kNone)
        return {};
    const std::string& prefix = mSession->GetPrefix();
    // A visible list gives the row the user selected. Otherwise the first stored match is taken,
    // in its stored spelling and not upper-cased as BestMatch gives it.
    const std::string entry = IsListVisible() ? mWindow->GetSelectedItem().GetName() : FirstMatch(prefix);
    const std::string rest = RestAfter(entry, prefix);
    // The entry is already typed in full, so only the caret moves to the end of the part. The
    // empty answer tells the caller that no text was added.
    if (rest.empty()) {
        sv::cuewise::PutCaret(*text, mSession->GetPartEndPosition(mSession->KeepsTrailingSpaces()));
        return {};
    }
    mSession->AcceptRest(rest);
    // The document of the session's text shows the change, whichever document is in front.
    text->Refresh();
    return rest;
}

std::string SVCuewiseMgrImp::GetCompletionText(const std::string& typed)
{
    if (!mSession || !mSession->GetText())
        return {};
    // Outside matching there may still be a completion the session is holding, and that is
    // answered without looking at the list.
    if (mSession->GetState() != kMatching)
        return mSession->GetPendingCompletion();
    if (!sv::cuewise::IsList(mSession->GetListKind(mSession->GetListIndex())))
        return {};
    std::string rest;
    // With the list visible the rest is measured against the typed argument. Without it the
    // session's stored prefix is used and the argument plays no part.
    if (IsListVisible())
        rest = RestAfter(mWindow->GetSelectedItem().GetName(), typed);
    else
        rest = RestAfter(BestMatch(mSession->GetPrefix()), mSession->GetPrefix());
    // The session may still change the rest, but it is not asked when nothing is left to complete.
    if (!rest.empty())
        mSession->AdjustCompletion(rest);
    return rest;
}

void SVCuewiseMgrImp::InsertChoice(const std::string& choice)
{
    SVSPText* text = mSession ? mSession->GetText() : nullptr;
    if (!text)
        return;
    // The longest tail of the typed text that begins the choice is not typed again.
    const std::string typed = GetTypedText();
    // Starts at the longest possible overlap and shrinks until the tail fits. With "INT. HO" typed
    // and "HOUSE" chosen, lengths 5, 4 and 3 fail, "HO" fits at 2 and "USE" is inserted. The
    // comparison is by byte and minds case. No character is cut, because the typed text ends on a
    // whole one.
    std::size_t overlap = std::min(typed.size(), choice.size());
    while (overlap > 0 && typed.compare(typed.size() - overlap, overlap, choice, 0, overlap) != 0)
        --overlap;
    const std::string insert = choice.substr(overlap);
    SVUndoRecordingScope step(text, kUndoInsertChoice);
    // The selection is read before the insertion, since the caret is placed from its old start.
    // The length is counted in UTF-16 units, not bytes: an accented letter of two bytes moves the
    // caret by one.
    const SVGenericRange<int> selection = text->GetSelectionRange();
    text->InsertText(insert, SVRangeSpec(selection.start, selection.end), false, false);
    sv::cuewise::PutCaret(*text, selection.start + sv::UTF16Length(insert));
    sv::cuewise::PostTextChanged(*text);
}

void SVCuewiseMgrImp::AcceptChoice(bool)
{
    // The state alone decides what is accepted, and the argument is ignored. When idle, nothing
    // happens.
    switch (GetSessionState()) {
    case kAlternates:
        if (IsListVisible())
            ChooseAlternate();
        break;
    case kElementChooser:
        ApplyElementChoice();
        break;
    case kMatching:
        EndSession(true);
        break;
    default:
        break;
    }
}

void SVCuewiseMgrImp::ChooseAlternate()
{
    SVSPText* text = mSession ? mSession->GetText() : nullptr;
    if (text && IsListVisible()) {
        const SVCuewiseListItem selected = mWindow->GetSelectedItem();
        const std::vector<SVCuewiseListItem>& items = mWindow->GetItems();
        // The alternate is chosen by its position, but the window answers only the selected entry,
        // so the entry is looked up by name and shortcut together. If two entries agree in both,
        // the first is taken.
        const auto found = std::find_if(items.begin(), items.end(), [&](const SVCuewiseListItem& item) {
            return item.GetName() == selected.GetName() && item.GetShortcut() == selected.GetShortcut();
        });
        SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
        SVSPParagraphRun* run = runs && found != items.end()
                                    ? runs->FindRun(SVPositionSpec(sv::cuewise::CaretOf(*text)))
                                    : nullptr;
        if (run)
            SVSPParagraphRunAlts::ChooseAlt(*text, *run, static_cast<int>(found - items.begin()));
    }
    // The list closes even when no run or entry was found. This comes last because the selection
    // has to be read while the list is visible.
    HideList();
}

void SVCuewiseMgrImp::Cancel()
{
    switch (GetSessionState()) {
    case kElementChooser:
    case kAlternates:
        HideList();
        break;
    case kMatching:
        // Erasing needs the session's part and its end position, so it comes before EndSession
        // resets the session.
        EraseInlineMatch();
        EndSession(false);
        break;
    default:
        break;
    }
}

void SVCuewiseMgrImp::EraseInlineMatch()
{
    SVSPText* text = mSession ? mSession->GetText() : nullptr;
    SVDrawPrepMgr* drawing = text ? text->GetDrawPrepMgr() : nullptr;
    if (!drawing)
        return;
    // A match still queued is not drawn; one already drawn is covered in the page colour.
    drawing->ClearDrawOperations();
    // The match begins where the typed part ends. In a scene heading the trailing spaces belong to
    // that part, so they are counted.
    const int at = mSession->GetPartEndPosition(mSession->GetElementClassType() == SVElement::kSceneHeading);
    const SVGenericRange<int> selection = text->GetSelectionRange();
    const SVFontDesc font = text->GetFontDesc(SVRangeSpec(selection.start, selection.end));
    // The guard lasts until the end of the method, so it covers both the measuring and the fill.
    SVDrawPrepGuard guard(drawing, true);
    const SVGenericRect<int> position = text->GetPositionRect(1, 0, SVPositionSpec(at));
    SVGraphics graphics = text->CreateGraphics();
    const int height = graphics.MeasureText("0", font).height;
    const SVGenericRect<int> page = text->GetPageRect();
    // The area sits on the bottom of the line and runs to the right edge of the page. A line at y
    // 200 with height 20 and text height 14 is covered from y 206. The width is held at 0 when the
    // position lies beyond the page edge.
    const SVGenericRect<int> area{position.x, position.y + position.height - height,
                                  std::max(0, page.x + page.width - position.x), height};
    graphics.FillRect(area, text->GetBackgroundColor());
}

// ---- the element chooser ----

std::vector<SVCuewiseListItem> SVCuewiseMgrImp::MakeChooserItems(const SVElementList& elements)
{
    // Finds a word followed by a plus sign and digits, such as "Outline+2", and captures the
    // digits. The expression is built once and reused.
    static const std::regex numbered(R"(\w+\+(\d+))");
    std::vector<SVCuewiseListItem> items;
    std::set<char32_t> used;
    // Reserves a letter and answers it, or answers 0 when it is already used. The loops below rely
    // on that 0 to go on to the next candidate.
    const auto take = [&used](char32_t letter) {
        if (letter == 0 || !used.insert(letter).second)
            return char32_t{0};
        return letter;
    };
    for (int index = 0; index < elements.GetCount(); ++index) {
        const SVElement* element = elements.GetElement(index);
        if (!element)
            continue;
        const std::string name = element->GetDisplayName();
        char32_t letter = 0;
        const int type = static_cast<int>(element->GetEffectiveClassType());
        // Outline elements try the first digit of their level, so "+2" gives 2 and "+12" gives 1.
        // If that digit is taken or there is none, the search through the name follows.
        if (type == SVElement::kOutline || type == SVElement::kOutlineBody) {
            const std::string base = element->GetPaginateAs().empty() ? element->GetName() : element->GetPaginateAs();
            std::smatch match;
            if (std::regex_search(base, match, numbered))
                letter = take(static_cast<char32_t>(match[1].str().front()));
        }
        if (letter == 0) {
            // The candidates in order: the first letter of each word, the letters without vowels
            // and spaces, every character; ASCII letters and digits are taken first.
            const std::u32string points = sv::cuewise::CodePointsOf(name);
            std::u32string candidates;
            bool wordStart = true;
            for (char32_t c : points) {
                const bool space = u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
                if (!space && wordStart)
                    candidates.push_back(UpperLetter(c));
                wordStart = space;
            }
            for (char32_t c : points) {
                const char32_t lower = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
                if (lower != U'a' && lower != U'e' && lower != U'i' && lower != U'o' && lower != U'u' && c != U' ')
                    candidates.push_back(UpperLetter(c));
            }
            for (char32_t c : points)
                candidates.push_back(UpperLetter(c));
            // If "Scene Heading" comes first it takes S. "Shot" then has the candidates S, S, H, T
            // and so on, finds S used and takes H.
            for (char32_t c : candidates)
                if (IsAsciiLetterOrDigit(c) && (letter = take(c)) != 0)
                    break;
            // The second round admits other characters, such as accented letters or punctuation,
            // but no white space. If everything is used, the letter stays 0 and the entry is added
            // without a shortcut.
            if (letter == 0)
                for (char32_t c : candidates)
                    if (u_isUWhiteSpace(static_cast<UChar32>(c)) == 0 && (letter = take(c)) != 0)
                        break;
        }
        items.emplace_back(name, letter);
    }
    return items;
}

void SVCuewiseMgrImp::OpenElementChooser()
{
    // The state changes even when no window can be shown. Accepting then finds no visible list,
    // applies nothing and returns to idle.
    mSession->SetState(kElementChooser);
    SVSPText* text = mSession->GetText();
    if (!mWindow || !IsListWindowEnabled() || !text)
        return;
    // The chooser's entries replace those of the last filtering in mItems, so a later FillWindow
    // compares against them and reports a change.
    mItems = MakeChooserItems(text->GetElementList());
    mWindow->SetItems(mItems);
    const SVElement* element = mSession->GetElement();
    // Opens on the paragraph's current element, so accepting at once changes nothing.
    mWindow->SelectByName(element ? element->GetDisplayName() : std::string());
    mWindow->ShowMode(GetStringResourceText(kChooserHintString), true);
}

void SVCuewiseMgrImp::ApplyElementChoice()
{
    SVSPText* text = mSession ? mSession->GetText() : nullptr;
    // The choice is collected here and run later. The selected row must be read while the list is
    // visible, but the element is applied only after the list has closed and the state is idle.
    std::function<void()> apply;
    if (text && IsListVisible()) {
        const std::string chosen = mWindow->GetSelectedItem().GetName();
        const SVElement* current = mSession->GetElement();
        // Choosing the current element, or an entry without a name, leaves apply empty, so no undo
        // step is recorded.
        if (!chosen.empty() && chosen != (current ? current->GetDisplayName() : std::string())) {
            // The text is held alive until the choice is applied.
            std::shared_ptr<SVGalleyText> holder = text->weak_from_this().lock();
            apply = [holder, text, chosen] {
                SVUndoRecordingScope step(text, kUndoElementChoice);
                // The entries were made when the chooser opened; an element renamed or removed
                // since is no longer there to apply.
                if (const SVElement* element = text->GetElementList().FindElementByDisplayName(chosen))
                    text->ApplyElement(element, SVSelectionRangeSpec(), false, false, false);
            };
        }
    }
    HideList();
    if (apply)
        apply();
    // Posted whether or not an element was applied, with a null text when there is no session. The
    // holder inside apply lives until the method ends, so a text it holds is still there for the
    // observers.
    SVNotificationCenter::GetInstance().PostNotification("Cuewise Window Closed", text);
}
