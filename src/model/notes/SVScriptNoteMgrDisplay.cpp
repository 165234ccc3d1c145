/*
 * Answers whether notes are to be shown, where a note's flag sits, and whether its anchor lies in
 * a paragraph that can be hidden. Visibility joins an override for a scope, the stored hide flag
 * and two accessibility preferences, which are read afresh on each query. Position queries go from
 * the note's ID to its run and from there to the text, and give an empty or false result when a
 * link is absent.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scripttext/SVSPText.h"

#include <stdexcept>

namespace {

// A preference flag; absent (or no preferences any more, late in the exit) is false.
bool ReadFlag(const char* key)
{
    try {
        const SVPreferences preferences;
        bool value = false;
        return preferences.HasKey(key) && preferences.GetBool(key, value) && value;
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace

bool SVScriptNoteMgr::AreNotesHidden() const
{
    if (mHiddenForScope)
        return true;
    if (!ReadFlag(sv::prefs::kAccessibilityIsRunning))
        return mHideNotes;
    // While accessibility runs, both settings must agree before notes show: with the preference
    // off they stay hidden even if mHideNotes is false.
    return !(ReadFlag(sv::prefs::kAccessibilityScriptNotes) && !mHideNotes);
}

void SVScriptNoteMgr::SetNotesHidden(bool hidden)
{
    if (ReadFlag(sv::prefs::kAccessibilityIsRunning)) {
        try {
            SVPreferences preferences;
            // The preference has the opposite sense, so hiding stores false, and a key that does
            // not exist yet is not created. mHideNotes is set in either case because
            // AreNotesHidden reads it with accessibility on or off.
            if (preferences.HasKey(sv::prefs::kAccessibilityScriptNotes))
                preferences.SetBool(sv::prefs::kAccessibilityScriptNotes, !hidden);
        } catch (const std::logic_error&) {
        }
    }
    mHideNotes = hidden;
}

// Returns the previous value so that the caller can put it back at the end of its scope; while
// set, it overrides the preferences and mHideNotes.
bool SVScriptNoteMgr::SetNotesHiddenForScope(bool hidden)
{
    const bool previous = mHiddenForScope;
    mHiddenForScope = hidden;
    return previous;
}

SVGenericRect<int> SVScriptNoteMgr::GetAnchorRect(const SVScriptNote* note) const
{
    const SVGenericRect<int> none(0, 0, 0, 0);
    const SVScriptNoteRunsMgr* runs = GetRunsMgr();
    if (!mText || !note || !runs)
        return none;
    const SVScriptNoteRunsMgr::RunPtr run = runs->GetRun(note->GetID());
    // A note with no anchored run has no place to show a popover, so this query also has a side
    // effect: it asks for the popover to close.
    if (!run || run->IsUnanchored()) {
        const SVCloseScriptNotePopoverMessage close(note->GetID());
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&close, mText));
        return none;
    }
    // The flag is laid out against the line at the start of the anchor's paragraph, which need not
    // be the line the anchor is on.
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(mText, run->GetRange().start, 0);
    const SVGenericRect<int> line = mText->GetLineRect(SVPositionSpec(paragraph.start));
    run->LayoutFlag(*mText, line);
    return run->GetFlagRect(*mText);
}

bool SVScriptNoteMgr::IsAnchorInHideableParagraph(int id) const
{
    if (!mText || !GetScriptNote(id))
        return false;
    const int start = GetAnchorStart(id);
    if (start < 0)
        return false;
    const SVElement element = mText->GetElementAt(SVRangeSpec(start, start));
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec && spec->GetCanHide();
}

bool SVScriptNoteMgr::AreHiddenParagraphsHidden() const
{
    return mText && !mText->ShouldDisplayHiddenText();
}

// Writes the object back only if the text still holds an embedded object with the same record;
// otherwise nothing is written.
void SVScriptNoteMgr::StoreOmittedScene(const SVEmbeddedRef& object) const
{
    if (!mText || !object.GetRecord())
        return;
    const int size = mText->GetTextSize();
    for (int offset = 0; offset < size; offset += 2) {
        const SVEmbeddedRef found = mText->FindNextEmbeddedRef(offset, object.GetKind());
        if (!found.IsValid())
            return;
        if (found.GetRecord() == object.GetRecord()) {
            object.WriteToRecord();
            return;
        }
    }
}
