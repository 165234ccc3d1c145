/*
 * Carries one character rename through the stores of a script document. RenameEverywhere checks
 * that the rename may run, fits the quotes of the new name to the text, walks the stores in a
 * fixed order and only then empties the undo stacks and tells the listeners. Galley texts go
 * through the common replace-all, plain strings through a word replacement, and attributed strings
 * through a loop that also moves their runs. For each scene the changed cast names are collected
 * first, because they decide which per-character texts move to a new key.
 */
#include "model/find/SVReplaceCharacterDlg.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVWordReplacement.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/SVListMgr.h"
#include "model/find/SVFindReplace.h"
#include "model/find/SVNameSearch.h"
#include "model/find/SVRenameOwner.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include <algorithm>

namespace {

constexpr char kDocModified[] = "Doc Modified";
constexpr char kCastListSortOrderChanged[] = "castlist sort order changed";
constexpr char kTextChanged[] = "Text Changed";

std::string Upper(std::string text)
{
    sv::ToUpper(text);
    return text;
}

// Whole words of the old name replaced ignoring case, each in the case of the word it replaces.
bool ReplaceWord(std::string& text, const std::string& oldName, const std::string& newName)
{
    // The answer comes from comparing the texts, so a replacement that yields the same text counts
    // as no change and the callers store nothing.
    const std::string before = text;
    sv::ReplaceWordIgnoringCase(text, oldName, newName, true, true, false);
    return text != before;
}

// The same over an attributed string, the runs kept over the text they covered.
bool ReplaceInAttributed(SVAttributedString& string, const std::string& oldName, const std::string& newName)
{
    if (string.IsEmpty() || oldName.empty())
        return false;
    // The search works on UTF-16 units, the same offsets the attribute runs are adjusted with
    // below, so the text is converted once here and back only at the end.
    const std::u16string pattern = SVFindReplace::NormalizePattern(oldName, false);
    const int n = static_cast<int>(pattern.size());
    std::u16string units = sv::ToUTF16(string.GetText());
    std::vector<SVAttributeRun> runs = string.GetRuns();
    bool changed = false;
    int position = 0;
    while (true) {
        // The end limit is read again on each turn because a replacement can change the length of
        // the text.
        const int found = SVNameSearch::FindTextForward(pattern, units, false, static_cast<int>(units.size()), position);
        if (found < 0)
            break;
        const SVGenericRange<int> match(found, found + n, false);
        // A match inside a longer word is stepped over whole: JOHN found in JOHNSON leaves the
        // text alone and the search goes on at the S.
        if (!SVNameSearch::IsNameBoundary(units, true, match)) {
            position = found + n;
            continue;
        }
        const std::string matched = sv::ToUTF8(units.substr(static_cast<std::size_t>(found), static_cast<std::size_t>(n)));
        const std::u16string inserted = sv::ToUTF16(SVFindReplaceCommon::AdaptReplacementCase(matched, newName));
        // The length is taken after the case was adapted and the text converted, since both the
        // runs and the next position depend on the units really inserted.
        const int length = static_cast<int>(inserted.size());
        const int delta = length - n;
        units.replace(static_cast<std::size_t>(found), static_cast<std::size_t>(n), inserted);
        // Run edges behind the match shift by the difference in length, and edges inside it move
        // out to the ends of the new name. With a match 4..7 and five units inserted, delta is 2:
        // a run 7..10 becomes 9..12, a run 0..5 becomes 0..9, and a run 0..4 stays as it is.
        for (SVAttributeRun& run : runs) {
            if (run.range.start >= match.end)
                run.range.start += delta;
            else if (run.range.start > match.start)
                run.range.start = match.start;
            if (run.range.end >= match.end)
                run.range.end += delta;
            else if (run.range.end > match.start)
                run.range.end = match.start + length;
        }
        changed = true;
        // Going on behind the inserted text keeps a new name that contains the old one, such as
        // JOHN to JOHN SMITH, from being matched again without end.
        position = found + length;
    }
    if (!changed)
        return false;
    string = SVAttributedString(sv::ToUTF8(units), std::move(runs));
    return true;
}

int ReplaceInWholeText(const std::string& oldName, const std::string& newName, SVGalleyText& text, bool wholeWord)
{
    // The range is made from the size the text has at this moment, so every store is covered from
    // its start to its end whatever was replaced elsewhere.
    SVGenericRange<int> range(0, text.GetTextSize(), false);
    return SVFindReplaceCommon::ReplaceAllInRange(oldName, newName, text, range, false, wholeWord, true);
}

} // namespace

SVRenameOwner* SVRenameOwner::Of(const SVScript& script)
{
    // The cast gives null when the script has no undo owner or when that owner does not take part
    // in renames; callers have to check for it.
    return dynamic_cast<SVRenameOwner*>(script.GetUndoOwner());
}

SVReplaceCharacterDlg::~SVReplaceCharacterDlg() = default;

void SVReplaceCharacterDlg::ReplaceCharacter(const std::string& oldName, const std::string& newName, bool merge,
                                             SVTextInterface* text)
{
    // The script's own rename runs last, and is skipped when RenameEverywhere refused, so that its
    // bookkeeping never names a character the texts do not.
    if (RenameEverywhere(oldName, newName, merge, text))
        mScript->RenameCharacter(oldName, newName);
}

bool SVReplaceCharacterDlg::RenameEverywhere(const std::string& oldName, const std::string& newName, bool merge,
                                             SVTextInterface* text)
{
    SVSPText* script = dynamic_cast<SVSPText*>(text);
    // All refusals come before the first change, so a false answer means that no store was
    // touched.
    if (!mScript || !script || script != mScript->GetText() || oldName.empty() || script->IsReadOnly())
        return false;
    SVRenameOwner* owner = SVRenameOwner::Of(*mScript);
    // A script without an owner is still renamed; only the rich text and the undo stacks are then
    // left out.
    if (owner && owner->IsRenameRefused())
        return false;

    // The batch outlives the inner block and closes when the function returns, after the last two
    // notifications.
    SVTextUpdateGuard batch(script, 1);
    {
        // The inner block limits how long notifications are held: it has to end before the two
        // posts at the bottom, which would otherwise be held back as well.
        const SVNotificationScope held(true, SVNotificationCenter::NameSet{kDocModified});
        std::string prepared = newName;
        // Every store below gets the prepared name, so a name with an apostrophe is written with
        // the kind of quote the script text uses.
        if (script->UsesSmartQuotes())
            sv::MakeSmartQuotes(prepared);
        else
            sv::StraightenQuotes(prepared);

        if (const std::shared_ptr<SVScriptNoteMgr> notes = mScript->GetScriptNoteMgr())
            notes->ReplaceInNotes(oldName, prepared);

        // The character list's rename takes the other lists along when it renamed anyone, so
        // that no list gets the new name twice.
        std::vector<SVCharacter>& characters = script->GetCuewiseLists().Characters();
        // The names are copied out first because the call below renames the characters in place.
        std::vector<std::string> namesBefore;
        for (const SVCharacter& character : characters)
            namesBefore.push_back(character.GetName());
        SVCuewiseMgr::ReplaceInCharacterList(oldName, prepared, *script, characters);
        std::vector<std::string> namesAfter;
        for (const SVCharacter& character : script->GetCuewiseLists().GetCharacters())
            namesAfter.push_back(character.GetName());
        // Sorting makes the comparison ignore order: ANNA, JOHN turned into JOHN, ANNA is no
        // rename, while ANNA, JACK is one and means that the other lists are already done.
        std::sort(namesBefore.begin(), namesBefore.end());
        std::sort(namesAfter.begin(), namesAfter.end());
        if (namesBefore == namesAfter)
            SVCuewiseMgr::ReplaceInLists(oldName, prepared, *script);

        ReplaceInWholeText(oldName, prepared, script->GetHeaderMgr().GetHeaderTextRef(), true);
        ReplaceInWholeText(oldName, prepared, script->GetHeaderMgr().GetFooterTextRef(), true);
        if (owner)
            if (SVGalleyText* rich = owner->GetRenameRichText())
                ReplaceInWholeText(oldName, prepared, *rich, true);
        ReplaceAllInDualDialogues(oldName, prepared, *script, false, true, nullptr, SVNameSearch::Occurrence::kName);
        RenameInOmittedScenes(oldName, prepared, *script);
        RenameInAlternates(oldName, prepared, *script);
        // Scenes come before the script text because the pairs can only be collected while the
        // cast lists still hold the old name.
        RenameInScenes(oldName, prepared, merge);
        ReplaceInWholeText(oldName, prepared, *script, false);
        RenameInListItems(oldName, prepared);

        // The script text has changed since the scenes were handled, so the scene list is built
        // again before any listener hears of the rename.
        mScript->ForceBuildSceneList();
        if (owner)
            if (SVUndoMgr* undo = owner->GetRenameUndoMgr())
                undo->ClearUndoStacks();
        mScript->PostDocModified();
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kCastListSortOrderChanged, mScript);
    centre.PostNotification(kTextChanged, script);
    return true;
}

void SVReplaceCharacterDlg::RenameInOmittedScenes(const std::string& oldName, const std::string& newName,
                                                  SVSPText& text)
{
    int at = 0;
    while (at < text.GetTextSize()) {
        // The call moves the position to the next omitted scene; a position at or past the text
        // size means there is none left.
        text.FindNextEmbeddedRef(at, kEmbeddedOmittedScene);
        if (at >= text.GetTextSize())
            break;
        // A position that yields no object is passed over, and the record is written only when at
        // least one name was replaced in the object's text.
        if (const std::unique_ptr<SVEmbeddedOmittedScene> object = SVEmbeddedOmittedScene::At(text, at))
            if (ReplaceInWholeText(oldName, newName, object->GetText(), true) > 0)
                object->WriteToRecord();
        // Without this step the search would find the same object again and the loop would not
        // end.
        ++at;
    }
}

void SVReplaceCharacterDlg::RenameInAlternates(const std::string& oldName, const std::string& newName, SVSPText& text)
{
    std::vector<std::int32_t> ids = text.GetAltManager().GetAltIds();
    std::sort(ids.begin(), ids.end());
    for (const std::int32_t id : ids)
        if (const std::shared_ptr<SVGalleyText> alternate = text.GetAltManager().GetAltTextShared(id))
            ReplaceInWholeText(oldName, newName, *alternate, true);
}

void SVReplaceCharacterDlg::RenameInScenes(const std::string& oldName, const std::string& newName, bool merge)
{
    // The loop goes by scene index, so the list has to be current before the count is read.
    mScript->ForceBuildSceneList();
    bool stored = false;
    for (int index = 0; index < mScript->GetSceneCount(); ++index) {
        const SVScene scene = mScript->GetScene(index);
        const RenamePairs pairs = CollectRenamedCastNames(scene, oldName, newName);
        // The call stands before the || on purpose: with stored first, the scenes after the first
        // stored one would be skipped.
        stored = RenameInScene(scene, pairs, oldName, newName, merge) || stored;
    }
    // Only stored per-character texts lead here; a changed title or summary alone does not cause
    // the second build.
    if (stored)
        mScript->ForceBuildSceneList();
}

SVReplaceCharacterDlg::RenamePairs SVReplaceCharacterDlg::CollectRenamedCastNames(const SVScene& scene,
                                                                                  const std::string& oldName,
                                                                                  const std::string& newName) const
{
    RenamePairs pairs;
    for (const SVCastMember& member : scene.GetCastList()) {
        // Each name is changed on a copy and kept only if it differs: with JOHN to JACK, a cast of
        // JOHN and MARY gives the single pair (JOHN, JACK).
        std::string renamed = member.GetName();
        sv::ReplaceWordIgnoringCase(renamed, oldName, newName, false, true, false);
        if (renamed != member.GetName())
            pairs.emplace_back(member.GetName(), renamed);
    }
    return pairs;
}

bool SVReplaceCharacterDlg::RenameInScene(const SVScene& scene, const RenamePairs& pairs, const std::string& oldName,
                                          const std::string& newName, bool merge)
{
    bool stored = false;
    std::string title = scene.GetTitle();
    if (!title.empty() && ReplaceWord(title, oldName, newName))
        scene.SetTitle(title);
    SVAttributedString summary = scene.GetSummary();
    if (!summary.IsEmpty() && ReplaceInAttributed(summary, oldName, newName))
        scene.SetSummary(summary);

    for (const auto& [castName, renamed] : pairs) {
        // A rename that changes only the case keeps the text under the same key.
        if (Upper(castName) == Upper(renamed))
            continue;
        // Per-character texts are keyed by name, so the text has to move to the new key. If JOHN
        // has "tall" and JACK already has "old", JACK ends up with "old", the separator line and
        // "tall"; if JACK has none, the text moves over as it is.
        SVAttributedString moved = scene.GetCharacterText(castName);
        if (!moved.IsEmpty() || merge) {
            SVAttributedString existing = scene.GetCharacterText(renamed);
            if (!existing.IsEmpty()) {
                ReplaceInAttributed(moved, oldName, newName);
                existing.Append(SVAttributedString(std::string(kSceneSeparator)));
                existing.Append(moved);
                scene.SetCharacterText(renamed, existing);
            } else {
                scene.SetCharacterText(renamed, moved);
            }
            stored = true;
        }
        // The old key goes in either case, also when its text was empty and nothing was moved.
        scene.RemoveCharacterText(castName);
    }
    // The text of a member whose own name stays can still mention the renamed character, so the
    // whole cast is walked here and not only the pairs.
    for (const SVCastMember& member : scene.GetCastList()) {
        SVAttributedString text = scene.GetCharacterText(member.GetName());
        if (!text.IsEmpty() && ReplaceInAttributed(text, oldName, newName)) {
            scene.SetCharacterText(member.GetName(), text);
            stored = true;
        }
    }
    return stored;
}

void SVReplaceCharacterDlg::RenameInListItems(const std::string& oldName, const std::string& newName)
{
    for (const auto& [listID, list] : mScript->GetListMgr().GetLists()) {
        // Lists, items, attributes and scrap texts can each be absent, and an absent one is
        // skipped without ending the walk.
        if (!list)
            continue;
        for (const SVUUID& itemID : list->GetIDs()) {
            const std::shared_ptr<SVListItem> item = list->FindItem(itemID);
            if (!item)
                continue;
            if (SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content = item->FindAttribute(sv::attributes::Content))
                if (const std::shared_ptr<SVSPScrapText>& scrap = content->GetValue(); scrap && scrap->GetText())
                    ReplaceInWholeText(oldName, newName, *scrap->GetText(), false);
            // The attribute is reached through a pointer into the item, so the value is changed on
            // a copy and set only when the name occurred in it.
            if (SVAttributeValue<std::string>* title = item->FindAttribute(sv::attributes::Title)) {
                std::string renamed = title->GetValue();
                if (ReplaceWord(renamed, oldName, newName))
                    title->SetValue(renamed);
            }
        }
    }
}
