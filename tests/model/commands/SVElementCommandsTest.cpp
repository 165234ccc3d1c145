/*
 * Runs the commands that change a paragraph's element and that make, expand or edit a dual
 * dialogue on a real script text, then checks the dumped paragraphs, the embedded object and the
 * revision marks. The fixture builds three action paragraphs and makes a revision with a known ID
 * the active one; the dual dialogue tests swap in the two-speaker rows. Commands look at the
 * selection when they are executed, so one command object can serve several steps once the
 * selection is set again. A closed dual dialogue is a single embedded object, here at offset 6.
 */
#include "model/commands/SVElementCommands.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// Paragraph starts: 0 A "Intro" / 6 C "JOHN" / 11 D "Hi." / 15 C "MARY" / 20 D "Yo." / 24 A "Out".
const std::vector<ScriptRow> kTwoSpeakers{{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."},
                                          {"C", "MARY"},  {"D", "Yo."},  {"A", "Out"}};

class ElementCommands : public GalleyEngineFixture {
protected:
    // A second revision is added beside the default one so that index 1 exists, and its ID is set
    // to kActive before it becomes active. Unmarked text reads 0, so a 7 tells a mark of this
    // revision apart.
    ElementCommands()
    {
        SVRevisionMgr& revisions = Text().GetRevisionMgr();
        revisions.EnsureDefaultRevision();
        revisions.AddDefaultRevision();
        revisions.GetRevisions()[1].SetID(kActive);
        revisions.SetActiveRevisionIndex(1);
    }
    SVSPText& Text() const { return script.Text(); }
    // The name must belong to an element in the script's list, because the result of FindElement
    // is dereferenced at once.
    int ElementIndex(const std::string& name) const
    {
        const SVElementList& elements = script.Script().GetElementList();
        return elements.IndexOf(*elements.FindElement(ScriptBuilder::ElementName(name)));
    }
    // A revision mark is kept in the custom style of a character's font spec, so a range of one
    // character is enough to read it.
    int RevisionAt(int offset) const { return Text().GetFontSpec(SVRangeSpec(offset, offset + 1)).GetCustomStyle(); }
    bool IsObjectAt(int offset) const { return Text().GetEmbeddedRef(offset).GetKind() == kEmbeddedDualDialogue; }

    static constexpr int kActive = 7;
    ScriptBuilder script{{{"A", "Intro"}, {"A", "Two words|"}, {"A", "Out"}}};
};

TEST_F(ElementCommands, ChangingTheElementIsOneStepAndMarksTheWholeParagraphsWhileRevisionsAreMarked)
{
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    Text().GetRevisionMgr().SetRevisionMode(true);
    Text().SetSelection(SVRangeSpec(8, 9), false); // inside "Two words"
    SVChangeCurrentElementCommand change(&script.Script(), ElementIndex("C"));
    ASSERT_TRUE(change.Execute());
    EXPECT_EQ(script.Dump(), "A|Intro / C|Two words / A|Out");
    EXPECT_EQ(RevisionAt(6), kActive);  // the paragraph's first character, outside the selection
    EXPECT_EQ(RevisionAt(14), kActive); // and its last
    EXPECT_EQ(RevisionAt(2), 0);
    // One Undo has to bring back the element and remove the marks together; if they were separate
    // steps, one of the two checks below would still see the change.
    undo.Undo();
    EXPECT_EQ(script.Dump(), "A|Intro / A|Two words / A|Out");
    EXPECT_EQ(RevisionAt(6), 0);
    // The undo manager is a local and dies before the fixture's script, so the text has to let go
    // of it first.
    Text().SetOwnerUndoMgr(nullptr);
}

TEST_F(ElementCommands, AnUnknownOrOutOfRangeElementChangesNothing)
{
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    // Valid indexes run from 0 to GetCount() - 1, so -1 and GetCount() are the nearest values
    // outside the list at either end.
    for (SVChangeCurrentElementCommand change :
         {SVChangeCurrentElementCommand(&script.Script(), "No Such Element"),
          SVChangeCurrentElementCommand(&script.Script(), -1),
          SVChangeCurrentElementCommand(&script.Script(), script.Script().GetElementList().GetCount())}) {
        EXPECT_FALSE(change.Execute());
    }
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(script.Dump(), "A|Intro / A|Two words / A|Out");
    Text().SetOwnerUndoMgr(nullptr);
}

TEST_F(ElementCommands, TogglingMakesADualDialogueAndTurnsOneBackIntoParagraphs)
{
    script.SetRows(kTwoSpeakers);
    // Offset 7 is inside "JOHN", the first of the two speaker blocks; a caret there is enough to
    // join both.
    Text().SetSelection(SVRangeSpec(7, 7), false);
    SVRecordingObserver::Log log;
    SVRecordingObserver changed("script", &log);
    SVNotificationCenter::GetInstance().AddObserver(&changed, "Script Changed", &Text());
    SVToggleDualDialogueCommand toggle(&Text(), 0);
    ASSERT_TRUE(toggle.Execute());
    EXPECT_TRUE(IsObjectAt(6));
    EXPECT_EQ(log.size(), 1u);

    // The four speaker paragraphs are now one object at 6, so the same command finds it there and
    // goes the other way.
    Text().SetSelection(SVRangeSpec(6, 6), false);
    ASSERT_TRUE(toggle.Execute());
    EXPECT_EQ(script.Dump(), "A|Intro / C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Out");

    // Where neither an object nor two blocks are: true, nothing done.
    Text().SetSelection(SVRangeSpec(0, 0), false);
    EXPECT_TRUE(SVToggleDualDialogueCommand(&Text(), 1).Execute());
    // Two notifications for the two toggles that changed the text, and none for the one at the
    // action.
    EXPECT_EQ(log.size(), 2u);
    // The notification center outlives this test while the observer is a local, so it must be
    // taken out before it goes.
    SVNotificationCenter::GetInstance().RemoveObserver(&changed, "");
}

TEST_F(ElementCommands, TogglingInsideAnOpenDualDialogueClosesItAndExpandsTheObject)
{
    script.SetRows(kTwoSpeakers);
    // Both calls return the offset of the dual dialogue they worked on, hence 6 on each line.
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(2, 2)), 6);
    ASSERT_TRUE(SVToggleDualDialogueCommand(&Text(), 0).Execute());
    EXPECT_FALSE(Text().HasDDInEdit());
    EXPECT_FALSE(IsObjectAt(6));
    EXPECT_EQ(script.Dump(), "A|Intro / C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Out");
    // The toggle has to leave the text in a state where open dual dialogues may be closed again.
    EXPECT_TRUE(Text().IsCloseDDsInEditAllowed());
}

TEST_F(ElementCommands, AQuietToggleDoesNotMarkTheChangeAndTheWritersToggleMarksTheObject)
{
    script.SetRows(kTwoSpeakers);
    Text().GetRevisionMgr().SetRevisionMode(true);
    Text().SetSelection(SVRangeSpec(6, 6), false);
    SVToggleDualDialogueCommand quiet(&Text(), 0x100); // only the low byte counts
    EXPECT_FALSE(quiet.IsQuiet());
    // 0x101 has a low byte of 1 and is quiet, while the 0x100 above has a low byte of 0 and is
    // not.
    quiet = SVToggleDualDialogueCommand(&Text(), 0x101);
    ASSERT_TRUE(quiet.IsQuiet());
    // Collapse is called directly, with revision mode on, so the missing mark at 6 comes from the
    // command being quiet and not from the mode.
    EXPECT_EQ(quiet.CollapseDualDialogue(false), 6);
    ASSERT_TRUE(IsObjectAt(6));
    EXPECT_EQ(RevisionAt(6), 0);
    EXPECT_TRUE(Text().GetRevisionMgr().GetRevisionMode()); // marking is back on

    // A quiet expansion opens the dual dialogue for editing in place.
    EXPECT_EQ(quiet.ExpandDualDialogue(false, SVPositionSpec(6)), 6);
    EXPECT_TRUE(Text().HasDDInEdit());
    EXPECT_EQ(Text().CloseDDsInEdit(true, false), 6);
    EXPECT_EQ(RevisionAt(6), 0);

    // The writer's toggles mark what they changed with the active revision.
    SVToggleDualDialogueCommand toggle(&Text(), 0);
    Text().SetSelection(SVRangeSpec(6, 6), false);
    ASSERT_TRUE(toggle.Execute()); // expanded
    Text().SetSelection(SVRangeSpec(6, 6), false);
    ASSERT_TRUE(toggle.Execute()); // made again
    // The first toggle expanded the object and the second built a new one, so the mark read below
    // belongs to the object just made.
    ASSERT_TRUE(IsObjectAt(6));
    EXPECT_EQ(RevisionAt(6), kActive);
}

TEST_F(ElementCommands, EditingOpensAClosedDualDialogueAndClosesAnOpenOne)
{
    script.SetRows(kTwoSpeakers);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    Text().SetSelection(SVRangeSpec(6, 6), false);
    SVEditDualDialogueCommand edit(&Text(), 0);
    ASSERT_TRUE(edit.Execute());
    ASSERT_TRUE(Text().HasDDInEdit());
    EXPECT_EQ(Text().GetDualDialogueInEdit().range.start, 6);
    // Offset 12 is inside the opened dual dialogue but not at its start, so closing works from
    // within it as well.
    Text().SetSelection(SVRangeSpec(12, 12), false);
    ASSERT_TRUE(edit.Execute());
    EXPECT_FALSE(Text().HasDDInEdit());
    EXPECT_TRUE(IsObjectAt(6));
    // Nothing to edit at an action: true, nothing done.
    Text().SetSelection(SVRangeSpec(0, 0), false);
    EXPECT_TRUE(edit.Execute());
    EXPECT_FALSE(Text().HasDDInEdit());
}

} // namespace
