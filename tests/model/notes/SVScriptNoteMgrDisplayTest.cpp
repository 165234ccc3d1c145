/*
 * Checks when script notes count as hidden, which depends on the document's own switch and on two
 * accessibility preferences that matter only while a screen reader runs. The tests change both
 * sources and read the outcome back through the fixture's note manager. They also cover hiding by
 * nested scope objects and the anchor rectangle that a note popover points at.
 */
#include "model/notes/NotesTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/notes/StHideScriptNotes.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using NoteDisplay = NotesFixture;

// An accessibility entry: absent, or the value stored.
using Entry = std::optional<bool>;

// An absent entry writes nothing and removes nothing, so a caller that wants the key missing has
// to clear the dictionary first.
void Store(const char* key, const Entry& value)
{
    if (value)
        SVPreferences().SetBool(key, *value);
}

// A missing key, a failed read and a stored false all come back as false. Where absence matters,
// the caller has to ask HasKey as well.
bool Read(const char* key)
{
    bool value = false;
    const SVPreferences preferences;
    return preferences.HasKey(key) && preferences.GetBool(key, value) && value;
}

TEST_F(NoteDisplay, AScreenReaderShowsNotesOnlyWhenItsPreferenceAndTheDocumentBothAllowThem)
{
    struct Case {
        Entry running;
        Entry showNotes;
        bool hideNotes;
        bool hidden;
    };
    // Without a running reader the last two columns agree, whatever the entry says. With one,
    // notes show only for an entry of true and a switch of false; a missing entry counts as a
    // refusal.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, false}, {std::nullopt, true, true, true},
        {false, false, false, false},               {false, true, true, true},
        {true, std::nullopt, false, true},          {true, std::nullopt, true, true},
        {true, false, false, true},                 {true, true, true, true},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        SVPreferences().SetDictionary("Accessibility", {});
        // The switch is set before the entries are stored, because setting it while a reader runs
        // would overwrite the entry under test.
        Notes().SetNotesHidden(c.hideNotes);
        Store(sv::prefs::kAccessibilityIsRunning, c.running);
        Store(sv::prefs::kAccessibilityScriptNotes, c.showNotes);
        const std::string name = "running " + std::to_string(c.running.value_or(-1)) + ", notes " +
                                 std::to_string(c.showNotes.value_or(-1)) + ", hide " + std::to_string(c.hideNotes);
        EXPECT_EQ(Notes().AreNotesHidden(), c.hidden) << name;

        // The switch reaches the screen reader's entry only while the reader runs and the entry
        // exists.
        Notes().SetNotesHidden(!c.hideNotes);
        EXPECT_EQ(SVPreferences().HasKey(sv::prefs::kAccessibilityScriptNotes), c.showNotes.has_value()) << name;
        if (c.showNotes) {
            // The switch was just turned to the opposite of hideNotes, and the entry holds show
            // rather than hide, so the two negations cancel: hideNotes true turns hiding off and
            // the entry becomes true.
            const bool expected = c.running.value_or(false) ? c.hideNotes : *c.showNotes;
            EXPECT_EQ(Read(sv::prefs::kAccessibilityScriptNotes), expected) << name;
        }
    }
}

TEST_F(NoteDisplay, HidingForAScopeLeavesTheSwitchAndTheScreenReaderEntryAlone)
{
    SVPreferences().SetBool(sv::prefs::kAccessibilityIsRunning, true);
    SVPreferences().SetBool(sv::prefs::kAccessibilityScriptNotes, true);
    Notes().SetNotesHidden(false);
    ASSERT_FALSE(Notes().AreNotesHidden());
    {
        const StHideScriptNotes outer(Text());
        const StHideScriptNotes inner(Text());
        EXPECT_TRUE(Notes().AreNotesHidden());
    }
    EXPECT_FALSE(Notes().AreNotesHidden());
    EXPECT_TRUE(Read(sv::prefs::kAccessibilityScriptNotes));

    // While the reader hides the notes of a document that shows them, a scope keeps the
    // document's switch: once the reader stops, the notes show again.
    SVPreferences().SetDictionary("Accessibility", {{"Is Running", "1"}});
    ASSERT_TRUE(Notes().AreNotesHidden());
    {
        const StHideScriptNotes scope(Text());
    }
    SVPreferences().SetDictionary("Accessibility", {});
    EXPECT_FALSE(Notes().AreNotesHidden());
}

TEST_F(NoteDisplay, ThePopoverPointsAtTheFlagOrClosesForANoteWithoutARun)
{
    const int anchored = Register(-1, {0, 3, false});
    const int loose = Notes().AddUnanchoredNote(std::make_shared<SVScriptNote>(-1));
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Close Script Note Popover", &Text());

    const SVGenericRect<int> flag = Notes().GetAnchorRect(Notes().GetScriptNote(anchored).get());
    EXPECT_GT(flag.width, 0);
    EXPECT_GT(flag.height, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Notes().GetAnchorRect(nullptr), SVGenericRect<int>(0, 0, 0, 0));
    EXPECT_EQ(Notes().GetAnchorRect(Notes().GetScriptNote(loose).get()), SVGenericRect<int>(0, 0, 0, 0));
    // The log is read after both calls, so of the null note and the loose one only one asks the
    // popover to close.
    EXPECT_EQ(log.size(), 1u);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");

    EXPECT_EQ(Notes().AreHiddenParagraphsHidden(), !Text().ShouldDisplayHiddenText());
    EXPECT_FALSE(Notes().IsAnchorInHideableParagraph(loose));
}

} // namespace
