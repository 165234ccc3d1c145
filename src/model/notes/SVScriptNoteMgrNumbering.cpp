/*
 * Derives each note's order, page and scene number from the position of its run, and replaces
 * words in titles, types and bodies. RenumberNotes resets the old values, goes through the runs,
 * and then builds the index from order to ID out of the results. Its scene lookups pass through
 * SceneStartWalk, which remembers the previous position, and a cache keyed by scene start.
 * Replacing does not renumber; it sets mRebuildPending when something changed.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVWordReplacement.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kSceneHeadingName[] = "Scene Heading";

// Either the class type or the name is enough, so an element of another type named "scene heading"
// in any letter case counts too. A null element does not.
bool IsSceneHeadingElement(const SVElement* element)
{
    return element && (element->GetClassType() == SVElement::kSceneHeading ||
                       sv::EqualsIgnoreCase(element->GetName(), kSceneHeadingName));
}

// The scene starts of ascending positions, as SVParDataInfo::FindSceneStart finds them, with each
// paragraph walked at most once: a position after the one before is walked back only until the
// paragraph of the one before.
class SceneStartWalk {
public:
    SceneStartWalk(const SVSPText& text, SVSPParagraphDataMgr& paragraphs) : mText(text), mParagraphs(paragraphs) {}

    // The text must stay unchanged between calls, since the answer builds on offsets remembered
    // from the call before.
    int At(int position)
    {
        const int offset = std::clamp(position, 0, mText.GetTextSize());
        int found = -1;
        // The first call and a step backwards use the full search, so positions out of order cost
        // time but still get an answer.
        if (mLastParagraph >= 0 && offset >= mLastOffset) {
            int at = offset;
            while (true) {
                const int start = mText.GetParagraphRange(at).start;
                // Suppose the last query was in the paragraph starting at 100, with its scene at
                // 40. A query at 300 walks back over paragraphs starting at 280 and 200; if
                // neither is a heading, it reaches 100 and reuses 40. If 200 is a heading, the
                // answer is 200.
                if (start <= mLastParagraph) {
                    found = mLastStart;
                    break;
                }
                if (IsSceneHeadingElement(mText.GetParagraphElement(start))) {
                    found = start;
                    break;
                }
                // Steps to the last unit of the paragraph before. It cannot go below zero, because
                // start is greater than mLastParagraph here, and that is at least zero.
                at = start - 1;
            }
        } else {
            found = SVParDataInfo::FindSceneStart(mParagraphs, offset);
        }
        mLastOffset = offset;
        mLastParagraph = mText.GetParagraphRange(offset).start;
        mLastStart = found;
        return found;
    }

private:
    const SVSPText& mText;
    SVSPParagraphDataMgr& mParagraphs;
    int mLastOffset = -1;
    // Start of the paragraph of the last query; -1 means there has been none, which sends the
    // first call to the full search.
    int mLastParagraph = -1;
    int mLastStart = -1;
};

// Whether the UTF-16 unit ends or starts a word: an ASCII word break; other units never are.
bool IsBreakUnit(char16_t unit)
{
    // The range test comes first so that the cast to char keeps the value; a larger unit would be
    // cut down to some unrelated character.
    return unit < 0x80 && sv::IsWordBreak(static_cast<char>(unit), false, false);
}

// The whole-word matches of the word in the text, compared ignoring case: [start, end) in
// UTF-16 units, in text order, not overlapping.
std::vector<std::pair<int, int>> FindWholeWords(const std::u16string& text, const std::u16string& word)
{
    std::vector<std::pair<int, int>> matches;
    const std::size_t n = word.size();
    // An empty word must stop here: its match would move i on by zero, and the loop below would
    // not end.
    if (n == 0 || text.size() < n)
        return matches;
    // Searching "cat catalog Cat" for "cat" gives [0, 3) and [12, 15); the hit at 4 is refused
    // because a letter follows it.
    for (std::size_t i = 0; i + n <= text.size();) {
        const bool startsWord = i == 0 || IsBreakUnit(text[i - 1]);
        const bool endsWord = i + n == text.size() || IsBreakUnit(text[i + n]);
        if (startsWord && endsWord && sv::EqualsIgnoreCase(text.substr(i, n), word)) {
            matches.emplace_back(static_cast<int>(i), static_cast<int>(i + n));
            i += n;
        } else {
            ++i;
        }
    }
    return matches;
}

} // namespace

std::string SVScriptNoteMgr::PageNumberAt(int position) const
{
    return mText ? mText->GetPageLabelAt(SVPositionSpec(position), 0) : std::string();
}

std::string SVScriptNoteMgr::SceneNumberAt(int position) const
{
    SVSPParagraphDataMgr* paragraphs = mText ? mText->GetScriptParagraphDataMgr() : nullptr;
    if (!paragraphs)
        return {};
    const int start = SVParDataInfo::FindSceneStart(*paragraphs, position);
    return SVParDataInfo::GetParagraphDataString(*paragraphs, SVParDataInfo::kNumber, start);
}

void SVScriptNoteMgr::RenumberNotes()
{
    if (!mText || mNotes.empty() || !mText->IsScriptLoaded())
        return;
    ++mRenumberCount;
    // Resetting all notes first means that one whose run is unanchored or missing ends with order
    // -1 and empty numbers, not with values from an earlier pass.
    for (const auto& [id, note] : mNotes) {
        note->SetOrder(-1);
        note->SetPageNumber({});
        note->SetSceneNumber({});
    }
    mPlacedCount = 0;
    // The scene numbers are looked up afresh every time: a cache kept from an earlier numbering
    // would give a note in a scene added since the number of the scene before.
    mSceneCache.clear();

    SVSPParagraphDataMgr* paragraphs = mText->GetScriptParagraphDataMgr();
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr(); runs && paragraphs) {
        SceneStartWalk scenes(*mText, *paragraphs);
        for (const auto& run : runs->GetRuns()) {
            if (run->IsUnanchored())
                continue;
            const auto at = mNotes.find(run->GetNoteID());
            if (at == mNotes.end())
                continue;
            const int d = run->GetRange().start;
            SVScriptNote& note = *at->second;
            // Orders start at 1 and count placed notes only, so a skipped run leaves no gap:
            // anchored, unanchored, anchored gives 1 and 2.
            note.SetOrder(++mPlacedCount);
            note.SetPageNumber(PageNumberAt(d));
            const int start = scenes.At(d);
            // Notes in the same scene share a start, so the number is fetched once per scene in
            // each pass.
            auto scene = mSceneCache.find(start);
            if (scene == mSceneCache.end())
                scene = mSceneCache
                            .emplace(start, SVParDataInfo::GetParagraphDataString(*paragraphs, SVParDataInfo::kNumber,
                                                                                  start))
                            .first;
            note.SetSceneNumber(scene->second);
        }
    }

    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    {
        const SVNotificationScope scope(centre, false);
        // Posted only while the flag is false, and the flag is set below, so further passes stay
        // silent until it is cleared elsewhere.
        if (!mDataUpdatedPosted) {
            SVSPTextOwner* script = mText->GetScript();
            centre.PostNotification(sv::notes::kAllScriptNoteDataUpdated, script ? script->GetOwnerSubject() : nullptr);
        }
    }
    mRebuildPending = false;
    mDataUpdatedPosted = true;
    mOrderIndex.clear();
    for (const auto& [id, note] : mNotes) {
        // Notes without a place all have order -1 and would compete for one key, so they are left
        // out of the index.
        if (note->GetOrder() != -1)
            mOrderIndex.emplace(note->GetOrder(), id);
    }
}

void SVScriptNoteMgr::UpdateWriterStamps()
{
    const SVWriter current = SVWriter::GetCurrentWriter();
    for (const auto& [id, note] : mNotes) {
        // Equal writers are still replaced by the current object, which brings along any detail
        // the comparison does not look at.
        if (note->GetWriter() == current)
            note->SetWriter(current);
    }
}

// Sets the given order and looks the numbers up for this one note; mPlacedCount and mOrderIndex
// are not adjusted.
void SVScriptNoteMgr::UpdateNotePosition(SVScriptNote& note, int position, int order)
{
    note.SetOrder(order);
    // These blanks last only when there is no text; otherwise both numbers are overwritten below.
    if (!mNotes.contains(note.GetID())) {
        note.SetPageNumber({});
        note.SetSceneNumber({});
    }
    if (!mText)
        return;
    note.SetPageNumber(PageNumberAt(position));
    note.SetSceneNumber(SceneNumberAt(position));
}

// Selects one unit at the note's anchor and returns its start. A negative result means there was
// no text or no anchor, and the selection is unchanged.
int SVScriptNoteMgr::SelectNoteAnchor(const SVScriptNote& note)
{
    if (!mText)
        return -1;
    const int start = GetAnchorStart(note.GetID());
    if (start < 0)
        return start;
    mText->SetSelection(SVRangeSpec(start, start + 1), true);
    return start;
}

bool SVScriptNoteMgr::ReplaceInBody(SVGalleyText& body, const std::string& find, const std::string& replace) const
{
    // Offsets of the matches in this string serve directly as positions in the body below.
    const std::u16string text = body.GetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    const std::vector<std::pair<int, int>> matches = FindWholeWords(text, sv::ToUTF16(find));
    if (matches.empty())
        return false;
    const std::u16string replacement = sv::ToUTF16(replace);
    // From the last match back, so that the earlier offsets stay right; the text around each
    // match keeps its formats.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match)
        body.SetSVText(replacement, SVRangeSpec(match->first, match->second), false, false);
    return true;
}

// Title and type are replaced in copies and compared with the originals, while the body is edited
// in place. Replacing a word with itself therefore leaves title and type unchanged, but a match in
// the body still counts as a change.
bool SVScriptNoteMgr::ReplaceInNote(SVScriptNote& note, const std::string& find, const std::string& replace)
{
    std::string title = note.GetName();
    sv::ReplaceWordIgnoringCase(title, find, replace, false, true, false);
    std::string type = note.GetType();
    sv::ReplaceWordIgnoringCase(type, find, replace, false, true, false);
    const bool bodyChanged = note.GetBody() && ReplaceInBody(*note.GetBody(), find, replace);
    const bool titleChanged = title != note.GetName();
    const bool typeChanged = type != note.GetType();
    if (!bodyChanged && !titleChanged && !typeChanged)
        return false;
    if (typeChanged) {
        // Must come before SetTypeValue, because it reads the old type from the note.
        RemoveTypeName(note.GetType());
        AddTypeName(type);
        note.SetTypeValue(type);
    }
    if (titleChanged)
        note.SetName(title);
    note.Touch();
    return true;
}

void SVScriptNoteMgr::ReplaceInNotes(const std::string& find, const std::string& replace)
{
    if (find.empty())
        return;
    bool changed = false;
    // The call stands left of the || so that it runs for each note; the other way round, the first
    // change would stop the replacing in the notes after it.
    for (const auto& [id, note] : mNotes)
        changed = ReplaceInNote(*note, find, replace) || changed;
    for (const auto& [parent, replies] : mReplies) {
        for (const NotePtr& reply : replies)
            changed = ReplaceInNote(*reply, find, replace) || changed;
    }
    if (changed)
        mRebuildPending = true;
}
