/*
 * Collects first and tags afterwards: WalkRange reads the cues of one stretch of script and queues
 * PendingTag entries, and Execute applies the queue once every stretch has been walked.
 * Definitions are already made during the walk, so the walk belongs inside the undo scope that
 * Execute opens. A queued cue of a dual dialogue stores a position and a side instead of a column
 * pointer, and the column is looked up again when its tag is applied.
 */
#include "model/tags/commands/SVTagAllCharactersCommand.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/tags/SVTagDisplayRefresher.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"

#include <algorithm>

SVGenericRange<int> SVTagAllCharactersCommand::FindCharacterName(const std::string& paragraph, std::string& name)
{
    // Without a "(" find answers npos and substr takes the whole paragraph. For "  ANNA (V.O.)"
    // the cue is "  ANNA ", first is 2, last is 5, and the range comes out as {2, 6}.
    const std::string cue = paragraph.substr(0, paragraph.find('('));
    const std::size_t first = cue.find_first_not_of(sv::kTrimSet);
    if (first == std::string::npos) {
        name.clear();
        return {0, 0};
    }
    const std::size_t last = cue.find_last_not_of(sv::kTrimSet);
    name = cue.substr(first, last - first + 1);
    // The blanks before the name are one unit each.
    const int start = static_cast<int>(first);
    // The name's length is measured after conversion because bytes and UTF-16 units differ: "ZOË"
    // has 4 bytes but 3 units.
    return {start, start + static_cast<int>(sv::ToUTF16(name).size())};
}

bool SVTagAllCharactersCommand::Update(SVCommandUIObject& uiObject)
{
    const bool on = IsTagModeOn();
    uiObject.SetEnabled(on);
    return on;
}

void SVTagAllCharactersCommand::WalkRange(const SVGenericRange<int>& range, SVTagManager& manager, const SVUUID& cast,
                                          std::vector<PendingTag>& pending)
{
    SVSPText& text = *mScript->GetText();
    // A new Pass for each call forgets the names seen, so a character who speaks in two scenes is
    // tagged in both.
    Pass pass;
    text.VisitNestedElementParagraphs(
        SV::kForward, range,
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& holder, SVElement::ClassType type,
            const SVElement&) {
            if (type != SVElement::kCharacter || path.empty())
                return kVisitorContinue;
            const SVGenericRange<int>& paragraph = path.back();
            PendingTag tag;
            // A longer path means a nested paragraph: front() is the enclosing object in the
            // script text, while back() counts within the holder's own text. A new front position
            // starts a left column; the same position with another holder is the right one.
            if (path.size() > 1) {
                // The left column is walked first.
                if (pass.columnOf != path.front().start) {
                    pass.columnOf = path.front().start;
                    pass.column = &holder;
                    pass.leftColumn = true;
                } else if (pass.column != &holder) {
                    pass.column = &holder;
                    pass.leftColumn = false;
                }
                tag.dualDialogue = pass.columnOf;
                tag.leftColumn = pass.leftColumn;
            }
            std::string name;
            const SVGenericRange<int> found =
                FindCharacterName(holder.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0), name);
            if (name.empty())
                return kVisitorContinue;
            std::string upper = name;
            sv::ToUpper(upper);
            // The upper-cased name is the key, so "Anna" and "ANNA" count as one character, and
            // cues in columns share the set with ordinary cues.
            if (!pass.names.insert(upper).second)
                return kVisitorContinue;
            const SVTagDefinition* existing = manager.FindTagDefinitionByText(cast, upper, true);
            tag.definition = existing ? existing->GetIdentifier() : manager.CreateTagDefinition(upper, cast);
            // A refused definition tags nothing.
            if (tag.definition.is_nil())
                return kVisitorContinue;
            // The name where it stands, with its own length, never past its paragraph.
            const int start = paragraph.start + found.start;
            // With a paragraph {100, 104} and a name at {2, 6} the tag is cut to {102, 104}. The
            // max keeps the end from falling before the start; a range left empty is not queued.
            tag.range = {start, std::min(paragraph.start + found.end, std::max(start, paragraph.end))};
            if (tag.range.end > tag.range.start)
                pending.push_back(tag);
            return kVisitorContinue;
        },
        true);
}

bool SVTagAllCharactersCommand::Execute()
{
    if (!mScript || !mScript->GetText() || !mScript->GetTagManager())
        return false;
    SVSPText& text = *mScript->GetText();
    SVTagManager& manager = *mScript->GetTagManager();
    const SVUndoRecordingScope step(mScript, kUndoAction);
    const SVTagCategory* cast = manager.GetCastMembersCategory(true);
    if (!cast)
        return true;
    const SVUUID castID = cast->GetIdentifier();
    SVTextUpdateGuard batch(&text, 1);

    std::vector<PendingTag> pending;
    mScript->BuildSceneList();
    mScript->ResolveSceneRanges();
    const int scenes = mScript->GetSceneCount();
    // With no scenes the first test decides, so GetSceneStart(0) is not asked for a scene that
    // does not exist.
    if (scenes == 0 || mScript->GetSceneStart(0) > 0)
        WalkRange(mScript->GetRangeBeforeFirstScene(), manager, castID, pending);
    for (int scene = 0; scene < scenes; ++scene)
        WalkRange(mScript->GetSceneRange(scene), manager, castID, pending);

    std::set<int> changedDualDialogues;
    for (const PendingTag& tag : pending) {
        if (tag.dualDialogue < 0) {
            manager.AddTag(tag.definition, tag.range, true);
            continue;
        }
        // The dual dialogue as it stands now, and the column that held the cue.
        const std::vector<SVGalleyText*> columns = SVDualDialogueColumns::Columns(text, tag.dualDialogue);
        // The side maps to index 0 or 1 only when there are exactly two columns; otherwise the cue
        // is skipped.
        if (columns.size() != 2)
            continue;
        if (manager.AddTagInText(columns[tag.leftColumn ? 0 : 1], tag.definition, tag.range, true) != 0)
            changedDualDialogues.insert(tag.dualDialogue);
    }
    // The object's record is the only lasting home of its columns.
    for (const int position : changedDualDialogues)
        SVDualDialogueColumns::Refit(text, position);
    // Ended before the notifications, so the refresh runs after the batch.
    batch.End(1);
    manager.NotifyDocModified();
    SVTagDisplayRefresher::RefreshInstalled();
    return true;
}
