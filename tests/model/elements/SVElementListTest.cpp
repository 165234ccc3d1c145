/*
 * Checks that SVElementList owns its elements, finds them by name, type, style and shortcut, and
 * copies, freezes, writes and reads itself without mixing up lists. Test lists come from kRows,
 * which MakeElement and ScriptList turn into elements. Lookups reduces a list's answers to
 * positions and Written its stream to bytes, so that lists with separate elements can be compared.
 * The later tests hold the fast paths against a plain search in list order and against a stream
 * written element by element. An element changed in place needs RebuildStyleIndex before style and
 * shortcut lookups are asked again.
 */
#include "model/elements/SVElementList.h"

#include "core/kernel/SVException.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElementShortcut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// One element of the test list, with the columns the lookups and renames need; the rest keeps the
// defaults of SVElement and SVParagraphSpec. Filled by position, also in rows written inside the
// tests.
struct Row {
    const char* name;
    const char* paginateAs;
    // Number of the paragraph style, made into an SVStyleSheetID; negative in some rows the tests
    // add. The lookups go by its size without the sign.
    int style;
    int level;
    const char* shortcut;
    const char* returnKey;
    const char* alwaysOnTab; // empty: the type's rule
};

// A script's elements in the shape of the built-in set, each with its own paragraph style.
const std::vector<Row> kRows = {
    {"General", "", 1, 1, "F8", "General", ""},
    {"Scene Heading", "", 2, 2, "F1", "Action", ""},
    {"Action", "", 3, 1, "F2", "Action", ""},
    {"Character", "", 4, 1, "F3", "Dialogue", ""},
    {"Parenthetical", "", 5, 1, "F4", "Dialogue", ""},
    {"Dialogue", "", 6, 1, "F5", "Action", ""},
    {"Transition", "", 7, 1, "F6", "Scene Heading", ""},
    {"Shot", "Scene Heading", 8, 1, "F7", "Action", ""},
    {"Cast List", "Action", 9, 1, "F8", "Action", ""},
    {"End of Act", "Character", 12, 6, ":", "New Act", ""},
    {"Summary", "Outline Body", 13, 0, "Ctrl+0", "Summary", "Outline 1"},
    {"Outline 1", "Outline", 14, 7, "Ctrl+1", "Summary", "Outline 2"},
    {"Outline 2", "Outline", 15, 5, "Ctrl+2", "Summary", "Outline 3"},
    {"Outline 3", "Outline", 16, 3, "Ctrl+3", "Summary", "Note"},
    {"Note", "Outline", 17, 1, "Shift+d", "Summary", "Summary"},
};

// Builds an element from a row. The paragraph spec is always set, which the tests rely on when
// they dereference GetParagraphSpec() on such an element.
SVElement MakeElement(const Row& row) {
    SVElement element(row.name);
    element.SetPaginateAs(row.paginateAs);
    SVParagraphSpec spec;
    spec.SetStyleSheetID(SVStyleSheetID(row.style));
    spec.SetOutlineLevel(row.level);
    element.SetParagraphSpec(spec);
    element.SetShortcuts(row.shortcut);
    element.SetReturnKey(row.returnKey);
    if (*row.alwaysOnTab) {
        // Copied into a string the lambda owns, so the behaviour does not depend on the row's
        // lifetime. It gives the same name whatever its two arguments are.
        const std::string next = row.alwaysOnTab;
        element.SetTabBehavior([next](bool, bool) { return next; });
    }
    return element;
}

// The rows in table order without the named ones. Leaving one out moves those behind it up:
// without Cast List, End of Act is at 8 instead of 9.
SVElementList ScriptList(const std::vector<std::string>& leaveOut = {}) {
    SVElementList list;
    for (const Row& row : kRows) {
        if (std::find(leaveOut.begin(), leaveOut.end(), row.name) == leaveOut.end())
            list.Append(MakeElement(row));
    }
    return list;
}

// Returns a copy of the name, so the result outlives a list made as a temporary in the same
// statement, and a missing element shows up as a text instead of a null dereference.
std::string NameOf(const SVElement* element) { return element ? element->GetName() : "(none)"; }

// Takes shift before alt, while SVKeyEvent takes alt before shift; the two are swapped in the
// call.
SVKeyEvent Event(const SVKey& key, bool ctrl = false, bool shift = false, bool alt = false, bool meta = false) {
    return SVKeyEvent(ctrl, alt, shift, 0, key.GetText(), meta, key);
}

} // namespace

TEST(SVElementList, StorageCopiesAndKeepsItsOwnElements) {
    SVElementList list;
    SVElement action("Action");
    // Append returns the address of the element inside the list, which the rest of the test uses
    // to tell the list's element from its copies.
    SVElement* stored = list.Append(action);
    action.SetName("Dialogue");
    EXPECT_EQ(stored->GetName(), "Action"); // a copy was appended
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetElement(0), stored);
    EXPECT_EQ(list.GetElement(1), nullptr);
    EXPECT_EQ(list.GetElement(-1), nullptr);
    list.RemoveAt(5); // nothing
    EXPECT_EQ(list.GetCount(), 1);

    // Appending keeps the addresses of the earlier elements.
    for (int i = 0; i < 40; ++i)
        list.Append(SVElement("Mine " + std::to_string(i)));
    // Pointers handed out earlier must survive growth from 1 to 41 elements, so the elements
    // cannot live in storage that moves them when it grows.
    EXPECT_EQ(list.GetElement(0), stored);
    // IndexOf compares by value: a newly made element is found at 8, since Action is at 0 and Mine
    // 0 at 1.
    EXPECT_EQ(list.IndexOf(SVElement("Mine 7")), 8);
    EXPECT_EQ(list.IndexOf(SVElement("Mine 99")), -1);

    // Copies answer from their own elements.
    const SVElementList copy(list);
    EXPECT_EQ(copy.GetCount(), 41);
    // A copy that took over a remembered pointer would answer with the element of list.
    EXPECT_NE(copy.GetActionElement(), stored);
    EXPECT_EQ(copy.GetActionElement(), copy.GetElement(0));
    SVElementList assigned = ScriptList();
    assigned = list;
    EXPECT_EQ(assigned.GetActionElement(), assigned.GetElement(0));
    EXPECT_EQ(assigned.GetSceneHeadingElement(), nullptr);
    const SVElementList& alias = assigned;
    // Assigning a list to itself must keep its elements: clearing the target first would empty the
    // source as well.
    assigned = alias;
    EXPECT_EQ(assigned.GetCount(), 41);
}

// Equal elements in the same order, whatever the lists' own storage: a copy, a frozen copy and a
// list rebuilt alike hold the same elements; one element changed, left out or moved does not.
TEST(SVElementList, HoldsTheSameElementsOnlyEqualAndInOrder) {
    const SVElementList list = ScriptList();
    SVElementList frozen(list);
    frozen.Freeze();
    EXPECT_TRUE(list.HoldsSameElements(list));
    EXPECT_TRUE(list.HoldsSameElements(SVElementList(list)));
    EXPECT_TRUE(list.HoldsSameElements(frozen));
    // Compares with a list built anew, which shares no store with the frozen one, so the elements
    // themselves have to be compared.
    EXPECT_TRUE(frozen.HoldsSameElements(ScriptList()));
    EXPECT_TRUE(SVElementList().HoldsSameElements(SVElementList()));

    SVElementList changed(list);
    changed.GetElement(3)->SetReturnKey("Action");
    // The same 15 elements, but Action is last instead of at 2, so the counts agree and the order
    // alone differs.
    SVElementList moved = ScriptList({"Action"});
    moved.Append(*list.FindElement("Action"));
    for (const SVElementList* other : {&changed, &moved}) {
        EXPECT_FALSE(list.HoldsSameElements(*other));
        EXPECT_FALSE(other->HoldsSameElements(list));
    }
    EXPECT_FALSE(list.HoldsSameElements(ScriptList({"Note"})));
    EXPECT_FALSE(SVElementList().HoldsSameElements(list));
}

TEST(SVElementList, LookupsByNameStyleAndType) {
    const SVElementList list = ScriptList();
    EXPECT_EQ(NameOf(list.FindElement(std::string("Outline 2"))), "Outline 2");
    EXPECT_EQ(list.FindElement(std::string("outline 2")), nullptr); // exact
    EXPECT_EQ(NameOf(list.FindElementByDisplayName("Outline 2")), "Outline 2");
    EXPECT_EQ(list.FindElementByDisplayName("outline 2"), nullptr);

    // The paragraph style decides, whatever its sign and the character style.
    EXPECT_EQ(NameOf(list.FindElement(SVStyleSheetID(99, -6, false))), "Dialogue");
    EXPECT_EQ(NameOf(list.FindElement(SVStyleSheetID(16))), "Outline 3");
    EXPECT_EQ(list.FindElement(SVStyleSheetID(40)), nullptr);

    EXPECT_EQ(NameOf(list.FindElement(SVElement::kShot)), "Shot");
    EXPECT_EQ(NameOf(list.FindElement(SVElement::kOutline)), "Outline 1");
    EXPECT_EQ(NameOf(list.FindElement(SVElement::kUserDefined)), "Outline 2"); // the first of the type
    // End of Act names New Act as its return key, but no row makes that element, so its type finds
    // nothing.
    EXPECT_EQ(list.FindElement(SVElement::kNewAct), nullptr);
    // Shot also counts as a Scene Heading through its paginateAs, but it stands later in the list,
    // so the real Scene Heading answers.
    EXPECT_EQ(NameOf(list.FindElementByEffectiveClassType(SVElement::kSceneHeading)), "Scene Heading");
    EXPECT_EQ(NameOf(list.FindElementByEffectiveClassType(SVElement::kCharacter)), "Character");
    EXPECT_EQ(NameOf(list.FindElementByEffectiveClassType(SVElement::kOutlineBody)), "Summary");
    // Outline 2 is user-defined by its own type, but its paginateAs gives it another effective
    // type, and no other element is left with this one.
    EXPECT_EQ(list.FindElementByEffectiveClassType(SVElement::kUserDefined), nullptr);

    EXPECT_EQ(NameOf(list.GetGeneralElement()), "General");
    EXPECT_EQ(NameOf(list.GetSceneHeadingElement()), "Scene Heading");
    EXPECT_EQ(NameOf(list.GetActionElement()), "Action");
    EXPECT_EQ(NameOf(list.GetCharacterElement()), "Character");
    EXPECT_EQ(NameOf(list.GetParentheticalElement()), "Parenthetical");
    EXPECT_EQ(NameOf(list.GetDialogueElement()), "Dialogue");
    EXPECT_EQ(NameOf(list.GetTransitionElement()), "Transition");
    EXPECT_EQ(list.GetDefaultElement(), list.GetActionElement());

    const SVElementList empty;
    EXPECT_EQ(empty.GetDefaultElement(), nullptr);
    EXPECT_EQ(empty.FindElement(SVStyleSheetID()), nullptr);
    EXPECT_EQ(empty.GetOutlineElement(), nullptr);
    EXPECT_EQ(empty.GetSummaryElement(), nullptr);
}

TEST(SVElementList, CachesFollowTheListAndRebuilds) {
    SVElementList list = ScriptList();
    const int action = list.IndexOf(*list.GetActionElement());
    list.RemoveAt(action);
    // An answer remembered before the removal would now point at a destroyed element.
    EXPECT_EQ(list.GetActionElement(), nullptr);
    EXPECT_EQ(list.FindElement(SVStyleSheetID(3)), nullptr);

    list.Clear();
    EXPECT_EQ(list.GetSceneHeadingElement(), nullptr);
    for (const Row& row : kRows)
        list.Append(MakeElement(row));
    // The same question was answered null after the removal; the refilled list must not repeat
    // that answer.
    EXPECT_EQ(NameOf(list.GetActionElement()), "Action");

    // An element changed in place is found under its new name, style and shortcut after a rebuild.
    SVElement* note = list.FindElement(std::string("Note"));
    // Two elements are now called Action. FindElement by name gives the earlier one, so the
    // RemoveAt below takes out the original and leaves note, whose address stays valid.
    note->SetName("Action");
    note->GetParagraphSpec()->SetStyleSheetID(SVStyleSheetID(30));
    note->SetShortcut("F12");
    list.RemoveAt(list.IndexOf(*list.FindElement(std::string("Action"))));
    EXPECT_EQ(list.GetActionElement(), note);
    // The style and shortcut were set through the element, so both are asked for after this call.
    list.RebuildStyleIndex();
    EXPECT_EQ(list.FindElement(SVStyleSheetID(30)), note);
    EXPECT_EQ(list.FindElementByShortcut(Event(SVKey(SVKey::kF1 + 11))), note);
}

TEST(SVElementList, SummaryAndOutlineFallBacks) {
    EXPECT_EQ(NameOf(ScriptList().GetSummaryElement()), "Summary");
    EXPECT_EQ(NameOf(ScriptList({"Summary"}).GetSummaryElement()), "Action");

    EXPECT_EQ(NameOf(ScriptList().GetOutlineElement()), "Outline 1");
    // Without "Outline 1": "Outline", else the outline-type element of the highest level.
    SVElementList withOutline = ScriptList({"Outline 1"});
    withOutline.Append(SVElement("Outline"));
    EXPECT_EQ(NameOf(withOutline.GetOutlineElement()), "Outline");
    // The levels left are 5, 3 and 1 for Outline 2, Outline 3 and Note, so the 5 wins.
    EXPECT_EQ(NameOf(ScriptList({"Outline 1"}).GetOutlineElement()), "Outline 2");
    EXPECT_EQ(NameOf(ScriptList({"Outline 1", "Outline 2"}).GetOutlineElement()), "Outline 3");
    EXPECT_EQ(ScriptList({"Outline 1", "Outline 2", "Outline 3", "Note"}).GetOutlineElement(), nullptr);
}

TEST(SVElementList, RenamesFollowOnReferences) {
    SVElementList list = ScriptList();
    // An empty name on either side makes the call do nothing, so Note still returns to Summary.
    list.RenameReturnKeyReferences("Summary", "");
    list.RenameReturnKeyReferences("", "Summary");
    EXPECT_EQ(list.FindElement(std::string("Note"))->GetReturnKey(), "Summary");

    list.RenameReturnKeyReferences("Dialogue", "Speech");
    EXPECT_EQ(list.GetCharacterElement()->GetReturnKey(), "Speech");
    EXPECT_EQ(list.GetParentheticalElement()->GetReturnKey(), "Speech");
    EXPECT_EQ(list.GetDialogueElement()->GetReturnKey(), "Action");

    // Renaming "Outline 2" keeps the outline family's Tab cycle.
    SVElement* second = list.FindElement(std::string("Outline 2"));
    second->SetName("Big Outline");
    second->SetTabKey("Outline 2");
    list.FindElement(std::string("Note"))->SetTabKey("Outline 2");
    // Called with the element already renamed. Behaviours are functions and cannot be edited, so
    // the new name must show in what they answer: Outline 1 used to give Outline 2 and now gives
    // Big Outline.
    list.UpdateElementTabBehavior("Outline 2", "Big Outline");
    const SVElement* first = list.FindElement(std::string("Outline 1"));
    EXPECT_EQ(first->GetTabTransition(false, false), "Big Outline");
    EXPECT_EQ(first->GetTabTransition(true, true), "Big Outline");
    EXPECT_EQ(second->GetTabTransition(false, false), "Outline 3"); // other answers stay
    EXPECT_EQ(second->GetTabKey(), "Big Outline");
    EXPECT_EQ(list.FindElement(std::string("Note"))->GetTabKey(), "Big Outline");
    EXPECT_EQ(list.GetActionElement()->GetTabTransition(false, true), "Character"); // type rule
    EXPECT_EQ(NameOf(list.FindElement(SVElement::kUserDefined)), "Big Outline");

    // A second rename wraps again.
    list.FindElement(std::string("Big Outline"))->SetName("Huge Outline");
    list.UpdateElementTabBehavior("Big Outline", "Huge Outline");
    // Outline 1 now goes through two renames: its own function still says Outline 2, which becomes
    // Big Outline and then Huge Outline.
    EXPECT_EQ(first->GetTabTransition(false, false), "Huge Outline");

    list.FindElement(std::string("Summary"))->SetName("Synopsis");
    list.UpdateElementTabBehavior("Summary", "Synopsis");
    EXPECT_EQ(list.FindElement(std::string("Outline 3"))->GetReturnKey(), "Synopsis");
    EXPECT_EQ(list.FindElement(std::string("Note"))->GetTabTransition(false, false), "Synopsis");
}

TEST(SVElementList, ShortcutsMatchKeyAndModifiers) {
    SVElementList list = ScriptList();
    SVElement mine("Mine");
    // The modifier names are in small letters here and still have to match the event with Ctrl and
    // Shift below.
    mine.SetShortcuts("ctrl+shift+Tab");
    list.Append(mine);
    SVElement digit("Digit");
    digit.SetShortcuts("5");
    list.Append(digit);

    struct Case {
        SVKeyEvent event;
        std::string element;
    };
    // Modifiers have to match exactly: Ctrl+1 finds Outline 1, but 1 alone and Ctrl+Alt+1 find
    // nothing. Shift is the exception for characters such as the colon and digits, while F1 and
    // letters keep it.
    const std::vector<Case> cases = {
        {Event(SVKey(SVKey::kF1)), "Scene Heading"},
        {Event(SVKey(SVKey::kF1 + 7)), "General"}, // the first element with F8
        {Event(SVKey(SVKey::kF1), false, true), "(none)"},
        {Event(SVKey(SVKey::kF1), true), "(none)"},
        {Event(SVKey(U'1', 0), true), "Outline 1"},
        {Event(SVKey(U'1', 0)), "(none)"},
        {Event(SVKey(U'1', 0), true, false, true), "(none)"},
        {Event(SVKey(U':', 0)), "End of Act"},
        {Event(SVKey(U':', 0), false, true), "End of Act"}, // a colon is typed with Shift
        {Event(SVKey(U'5', 0), false, true), "Digit"},
        {Event(SVKey(U'5', 87)), "(none)"}, // the keypad's 5 is the key "Num5"
        {Event(SVKey(U'D', 0), false, true), "Note"},
        {Event(SVKey(U'd', 0), false, true), "Note"},
        {Event(SVKey(U'd', 0)), "(none)"}, // a letter keeps its Shift
        {Event(SVKey(SVKey::kTab), true, true), "Mine"},
        {Event(SVKey(SVKey::kTab), true), "(none)"},
        {Event(SVKey()), "(none)"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(NameOf(list.FindElementByShortcut(cases[i].event)), cases[i].element) << i;
}

TEST(SVElementShortcut, TextsAndEvents) {
    const SVElementShortcut ctrlD = SVElementShortcut::FromText("Ctrl+D");
    EXPECT_EQ(ctrlD.modifiers, SVElementShortcut::kCtrl);
    // A letter key is stored small whatever the text says, so Ctrl+D and Ctrl+d are one shortcut.
    EXPECT_EQ(ctrlD.key, "d");
    // The second plus is the key itself, so a text cannot simply be split at its plus signs.
    EXPECT_EQ(SVElementShortcut::FromText("Shift++").key, "+");
    EXPECT_EQ(SVElementShortcut::FromText("Ctrl+").key, "Ctrl+"); // no key after the prefix
    EXPECT_EQ(SVElementShortcut::FromText("Ctrl+").modifiers, 0U);
    EXPECT_TRUE(SVElementShortcut::FromText("").IsEmpty());
    EXPECT_EQ(SVElementShortcut::FromText("Meta+Alt+F3"),
              (SVElementShortcut{SVElementShortcut::kMeta | SVElementShortcut::kAlt, "F3"}));
    // All four modifiers together give 0xF, and the capital D becomes d just as it does from a
    // text.
    EXPECT_EQ(SVElementShortcut::FromEvent(Event(SVKey(U'D', 0), true, true, true, true)),
              (SVElementShortcut{0xF, "d"}));
}

TEST(SVElementList, StreamRoundTripAndCorruptData) {
    const SVElementList original = ScriptList();
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        out.WriteObject(original);
    }
    SVElementList read;
    {
        SVIStream in(block);
        in.ReadObject(read);
    }
    ASSERT_EQ(read.GetCount(), original.GetCount());
    // Equality holds although the Tab behaviours are lost, as the check on Outline 1 below shows,
    // so comparing elements does not cover them.
    for (int i = 0; i < read.GetCount(); ++i)
        EXPECT_EQ(*read.GetElement(i), *original.GetElement(i)) << i;
    EXPECT_EQ(NameOf(read.FindElement(SVStyleSheetID(7))), "Transition");
    EXPECT_EQ(NameOf(read.FindElementByShortcut(Event(SVKey(SVKey::kF1 + 2)))), "Character");
    // Tab behaviours are not stored: the list's owner attaches them again.
    EXPECT_EQ(read.FindElement(std::string("Outline 1"))->GetTabTransition(false, false), "General");

    // A count the data cannot hold is refused and leaves the list as it was.
    SVMemObject bad(0, 256);
    {
        SVOStream out(bad);
        out.WriteInt(1000);
        out.WriteInt(4);
    }
    SVIStream in(bad);
    // The list is still full from the first read, so the checks after the throw show that nothing
    // was replaced halfway.
    EXPECT_THROW(read.Read(in), SVException);
    EXPECT_EQ(read.GetCount(), original.GetCount());
    EXPECT_EQ(NameOf(read.GetActionElement()), "Action");
}

namespace {

// Each element's index in the list; -1 for null or an element of another list.
int IndexIn(const SVElementList& list, const SVElement* element) {
    // Compares addresses, not values: an equal element of a copy gives -1, which is how a lookup
    // that answers from the wrong list is caught.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetElement(i) == element)
            return i;
    }
    return -1;
}

// What every lookup of the list answers, as element indexes: by type, by style, by shortcut.
std::vector<int> Lookups(const SVElementList& list) {
    // Positions instead of pointers or names, so results of separate lists can be compared. The
    // vector has 12 + 20 + 5 = 37 entries, and a lookup without a result is -1.
    std::vector<int> found;
    for (int type = 0; type < 12; ++type)
        found.push_back(IndexIn(list, list.FindElement(static_cast<SVElement::ClassType>(type))));
    for (int style = 0; style < 20; ++style)
        found.push_back(IndexIn(list, list.FindElement(SVStyleSheetID(style))));
    for (const SVKeyEvent& event : {Event(SVKey(SVKey::kF1)), Event(SVKey(SVKey::kF1 + 7)), Event(SVKey(U'1', 0), true),
                                    Event(SVKey(U':', 0), false, true), Event(SVKey(U'd', 0), false, true)})
        found.push_back(IndexIn(list, list.FindElementByShortcut(event)));
    return found;
}

SVMemObject Written(const SVElementList& list, int trailing) {
    SVMemObject block(0, 256);
    SVOStream out(block);
    list.Write(out);
    // Written after the list so that a reader can tell whether the list took exactly its own
    // bytes.
    out.WriteInt(trailing);
    return block;
}

} // namespace

// A copy, an assignment and a move answer every lookup as the source does, each from its own
// elements.
TEST(SVElementList, CopiesAndMovesAnswerEveryLookupAsTheSource) {
    SVElementList source = ScriptList({"Cast List"});
    source.GetElement(3)->SetShortcuts("Ctrl+D");
    // The shortcut was changed in place, so the index must be rebuilt before expected is taken.
    source.RebuildStyleIndex();
    const std::vector<int> expected = Lookups(source);
    const SVElementList copy(source);
    SVElementList assigned = ScriptList({"General"});
    assigned = source;
    SVElementList movedFrom(source);
    const SVElementList moved(std::move(movedFrom));
    SVElementList moveAssigned = ScriptList();
    SVElementList again(source);
    moveAssigned = std::move(again);
    for (const auto& [what, list] : std::vector<std::pair<const char*, const SVElementList*>>{
             {"copy", &copy}, {"assigned", &assigned}, {"moved", &moved}, {"move-assigned", &moveAssigned}}) {
        EXPECT_EQ(Lookups(*list), expected) << what;
        EXPECT_NE(list->GetElement(0), source.GetElement(0)) << what;
    }
    // The list moved from is empty and finds nothing.
    EXPECT_EQ(movedFrom.GetCount(), 0); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(movedFrom.GetActionElement(), nullptr);
}

namespace {

std::string Bytes(const SVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

} // namespace

// A frozen list's copies write and count from the shared store without copying an element,
// answer every lookup as the list did, each from elements of its own once looked into, and a
// change to one of them reaches neither the store nor the others.
TEST(SVElementList, CopiesOfAFrozenListAnswerAsTheListDidAndTakeTheirOwnElementsWhenLookedInto) {
    SVElementList source = ScriptList({"Cast List"});
    source.GetElement(3)->SetShortcuts("Ctrl+D");
    source.RebuildStyleIndex();
    const std::vector<int> expected = Lookups(source);
    // Taken before anything is frozen, as the reference for what the frozen lists write.
    const std::string bytes = Bytes(Written(source, 1));
    SVElementList frozen(source);
    frozen.Freeze();
    ASSERT_TRUE(frozen.IsFrozen());

    const SVElementList written(frozen);
    // Copying keeps the frozen state, and so do counting and writing, as the second check below
    // shows.
    EXPECT_TRUE(written.IsFrozen());
    EXPECT_EQ(written.GetCount(), source.GetCount());
    EXPECT_EQ(Bytes(Written(written, 1)), bytes);
    EXPECT_TRUE(written.IsFrozen());

    SVElementList changed(frozen);
    // Asking for an element to change gives this list elements of its own, so the new name must
    // not reach the lists made from frozen below.
    changed.GetElement(1)->SetName("Renamed");
    changed.RebuildStyleIndex();
    EXPECT_FALSE(changed.IsFrozen());
    SVElementList assigned = ScriptList({"General"});
    assigned = frozen;
    SVElementList movedFrom(frozen);
    const SVElementList moved(std::move(movedFrom));
    SVElementList moveAssigned = ScriptList();
    SVElementList again(frozen);
    moveAssigned = std::move(again);
    // Taken while written is still frozen; the loop below ends that state.
    SVElementList copyOfCopy(written);
    std::vector<const SVElement*> firsts;
    for (const auto& [what, list] : std::vector<std::pair<const char*, const SVElementList*>>{
             {"copy", &written}, {"assigned", &assigned}, {"moved", &moved}, {"move-assigned", &moveAssigned},
             {"copy of a copy", &copyOfCopy}, {"the frozen list", &frozen}}) {
        EXPECT_EQ(Lookups(*list), expected) << what;
        // Lookups has looked into the elements by now, which ends the frozen state even through a
        // pointer to const.
        EXPECT_FALSE(list->IsFrozen()) << what;
        EXPECT_EQ(list->GetElement(1)->GetName(), source.GetElement(1)->GetName()) << what;
        // The address of element 0 must be new for each of the six lists; a repeat would mean that
        // two of them share elements.
        EXPECT_EQ(std::find(firsts.begin(), firsts.end(), list->GetElement(0)), firsts.end()) << what;
        firsts.push_back(list->GetElement(0));
    }
    EXPECT_EQ(Bytes(Written(frozen, 1)), bytes);
    EXPECT_EQ(movedFrom.GetCount(), 0); // NOLINT(bugprone-use-after-move)

    // A frozen copy cleared or read over holds what it was given, not the store.
    SVElementList cleared(source);
    cleared.Freeze();
    SVElementList readOver(cleared);
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(cleared.GetActionElement(), nullptr);
    SVMemObject other = Written(changed, 1);
    SVIStream in(other);
    readOver.Read(in);
    EXPECT_EQ(readOver.GetElement(1)->GetName(), "Renamed");
    EXPECT_EQ(Lookups(readOver), Lookups(changed));
}

// Copies of frozen lists whose elements differ in one name, one list with its own elements among
// them, written in turn: each writes the bytes of its own elements, those taken without a
// comparison for a store written before as well as those compared.
TEST(SVElementList, FrozenListsOfOtherElementsWrittenInTurnWriteTheirOwnBytes) {
    SVElementList first = ScriptList({"Cast List"});
    SVElementList second = ScriptList({"Cast List"});
    second.GetElement(2)->SetName("Renamed");
    second.RebuildStyleIndex();
    const std::string firstBytes = Bytes(Written(first, 7));
    const std::string secondBytes = Bytes(Written(second, 7));
    // If the two byte strings were equal, a mix-up of the lists could not be seen.
    ASSERT_NE(firstBytes, secondBytes);
    SVElementList frozenFirst(first);
    frozenFirst.Freeze();
    SVElementList frozenSecond(second);
    frozenSecond.Freeze();
    // Alternates the two stores, so neighbours in the array write different bytes. Even positions
    // belong to first.
    const SVElementList copies[] = {frozenFirst, frozenSecond, frozenFirst, frozenSecond};
    // From the second round on the stores have been written before, which is the case where bytes
    // may be taken without comparing elements.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(copies); ++i) {
            EXPECT_EQ(Bytes(Written(copies[i], 7)), i % 2 == 0 ? firstBytes : secondBytes) << round << " " << i;
            EXPECT_TRUE(copies[i].IsFrozen());
        }
        // Same values as frozenSecond, but with elements of its own and not frozen, written
        // between the rounds.
        EXPECT_EQ(Bytes(Written(second, 7)), secondBytes) << round;
    }
}

namespace {

// The first element of the list, in list order, that the test holds for; null when none.
const SVElement* FirstInOrder(const SVElementList& list, const std::function<bool(const SVElement&)>& test) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (test(*list.GetElement(i)))
            return list.GetElement(i);
    }
    return nullptr;
}

// A search in list order for the element of a shortcut: the event's own, else without Shift
// where Shift may be ignored.
const SVElement* ShortcutInOrder(const SVElementList& list, const SVKeyEvent& event) {
    const SVElementShortcut wanted = SVElementShortcut::FromEvent(event);
    // An event without a key must not match elements whose shortcut text is empty.
    if (wanted.IsEmpty())
        return nullptr;
    const auto withShortcut = [&list](const SVElementShortcut& shortcut) {
        return FirstInOrder(list, [&shortcut](const SVElement& element) {
            return SVElementShortcut::FromText(element.GetShortcut()) == shortcut;
        });
    };
    // The whole list is searched with Shift before it is searched without, so an exact match late
    // in the list wins over an earlier one that ignores Shift. Shift with a colon finds nothing
    // the first time and End of Act the second.
    if (const SVElement* found = withShortcut(wanted))
        return found;
    return wanted.ShiftMayBeIgnored() ? withShortcut(wanted.WithoutShift()) : nullptr;
}

// Every indexed lookup of the list against a search in list order.
void ExpectLookupsInListOrder(const SVElementList& list, const std::string& what) {
    // Goes from -1 to 13, past both ends of the range that Lookups asks for, so types no element
    // has are covered too.
    for (int type = -1; type < 14; ++type) {
        const auto classType = static_cast<SVElement::ClassType>(type);
        EXPECT_EQ(list.FindElement(classType),
                  FirstInOrder(list, [classType](const SVElement& element) { return element.GetClassType() == classType; }))
            << what << ", type " << type;
    }
    std::vector<int> styles = {255, 256, 3999, 4000, -4000};
    for (int style = -20; style < 22; ++style)
        styles.push_back(style);
    for (const int style : styles) {
        const SVStyleSheetID id(style);
        EXPECT_EQ(list.FindElement(id), FirstInOrder(list, [style](const SVElement& element) {
                      // Both sides are compared without their sign: style -6 matches an element
                      // with 6 and the other way round. An element without a paragraph spec
                      // matches none.
                      const SVParagraphSpec* spec = element.GetParagraphSpec();
                      return spec && std::abs(spec->GetStyleSheetID().GetParagraphStyleID()) == std::abs(style);
                  }))
            << what << ", style " << style;
    }
    int number = 0;
    for (const SVKeyEvent& event :
         {Event(SVKey(SVKey::kF1)), Event(SVKey(SVKey::kF1 + 1)), Event(SVKey(SVKey::kF1 + 7)),
          Event(SVKey(SVKey::kF1 + 11)), Event(SVKey(U'1', 0), true), Event(SVKey(U'0', 0), true),
          Event(SVKey(U':', 0), false, true), Event(SVKey(U'd', 0), false, true), Event(SVKey(U'd', 0)),
          Event(SVKey(U'q', 0), true, true)})
        EXPECT_EQ(list.FindElementByShortcut(event), ShortcutInOrder(list, event)) << what << ", key " << number++;
}

} // namespace

// The indexes answer as a search in list order over a list whose types, styles (of either sign)
// and shortcuts repeat, its copies answer alike from their own elements, and the indexes follow
// removals, appends and in-place changes that are rebuilt.
TEST(SVElementList, IndexedLookupsAnswerAsASearchInListOrder) {
    // The rows added below repeat what kRows has: F1 again, style 17 again, style 2 on a second
    // Dialogue and Shift+d again. Styles -3 and -11 bring in the negative sign. Being later in the
    // list, they must not take over an answer an earlier element gives.
    SVElementList list = ScriptList();
    for (const Row& row : std::vector<Row>{{"Action", "", -3, 1, "F1", "Action", ""},
                                           {"Second Note", "Outline", 17, 1, "F12", "Summary", ""},
                                           {"Dialogue", "", 2, 1, "Shift+d", "Action", ""},
                                           {"Scene Heading", "", -11, 2, "Ctrl+Shift+q", "Action", ""}})
        list.Append(MakeElement(row));
    ExpectLookupsInListOrder(list, "list");
    const SVElementList copy(list);
    ExpectLookupsInListOrder(copy, "copy");
    EXPECT_NE(copy.FindElement(SVElement::kAction), list.FindElement(SVElement::kAction));

    SVElementList changed(copy);
    // With the first Action gone, the added one with style -3 has to answer for the type and for
    // style 3.
    changed.RemoveAt(changed.IndexOf(*changed.GetActionElement()));
    ExpectLookupsInListOrder(changed, "removed");
    // General gives up F8, which then belongs to Cast List, and takes F2, which no element has
    // since the removal.
    changed.GetElement(0)->SetShortcut("F2");
    // Style -6 at position 0 now comes before Dialogue with 6, so both signs of 6 must answer
    // General.
    changed.GetElement(0)->GetParagraphSpec()->SetStyleSheetID(SVStyleSheetID(-6));
    changed.RebuildStyleIndex();
    ExpectLookupsInListOrder(changed, "changed in place");
    // Appended without a rebuild: Append has to keep the indexes right by itself.
    changed.Append(MakeElement(kRows[2]));
    SVElementList assigned;
    assigned = changed;
    ExpectLookupsInListOrder(assigned, "appended and assigned");
    ExpectLookupsInListOrder(copy, "copy after the others changed");

    // Style numbers past the small ones are searched for, as are the others after them.
    for (const int style : {4000, 255, -256}) {
        SVElementList large(copy);
        large.Append(MakeElement({"Large", "", style, 1, "", "Action", ""}));
        ExpectLookupsInListOrder(large, "style " + std::to_string(style));
        ExpectLookupsInListOrder(SVElementList(large), "copy with style " + std::to_string(style));
        large.RemoveAt(large.GetCount() - 1);
        ExpectLookupsInListOrder(large, "style " + std::to_string(style) + " removed");
    }
}

// The same bytes read again give a list equal to the first read, which answers its lookups alike
// and leaves the stream where a fresh read leaves it; other bytes read afresh.
TEST(SVElementList, ReadingTheSameBytesAgainGivesWhatAFreshReadGives) {
    const SVElementList original = ScriptList();
    SVElementList renamed = ScriptList();
    renamed.GetElement(2)->SetName("Acts");
    renamed.RebuildStyleIndex();
    struct ReadCase {
        const char* what;
        const SVElementList* written;
        int trailing;
        std::string thirdName;
    };
    // The order of the cases matters, as each is read after the ones before it: the same bytes
    // twice, then a different trailing integer, then a different list, then the first bytes once
    // more.
    for (const ReadCase& c : std::vector<ReadCase>{{"first read", &original, 7, "Action"},
                                                   {"the same bytes", &original, 7, "Action"},
                                                   {"the same list, other bytes after it", &original, 8, "Action"},
                                                   {"one name changed", &renamed, 7, "Acts"},
                                                   {"back to the first bytes", &original, 7, "Action"}}) {
        SVMemObject block = Written(*c.written, c.trailing);
        SVIStream in(block);
        SVElementList read;
        read.Read(in);
        int trailing = 0;
        // Reads the integer after the list; a wrong value means the read stopped too early or too
        // late.
        in.ReadInt(trailing);
        EXPECT_EQ(trailing, c.trailing) << c.what;
        ASSERT_EQ(read.GetCount(), original.GetCount()) << c.what;
        // Element 0 of the list read in the previous pass was renamed at its end, so this
        // comparison also shows that the change stayed there.
        for (int i = 0; i < read.GetCount(); ++i)
            EXPECT_EQ(*read.GetElement(i), *c.written->GetElement(i)) << c.what << " " << i;
        EXPECT_EQ(read.GetElement(2)->GetName(), c.thirdName) << c.what;
        EXPECT_EQ(Lookups(read), Lookups(*c.written)) << c.what;
        // A list read is the reader's own: changing it changes no later read.
        read.GetElement(0)->SetName("Changed");
    }
}

namespace {

// A stream of the program's binary encoding that is not the plain one: a list writes it from its
// elements every time.
class ElementByElementStream : public SVOStream {
public:
    using SVOStream::SVOStream;
};

// The stream type picks how the list is written: with SVOStream itself kept bytes may be used,
// with ElementByElementStream the elements are gone through.
template <class Stream>
std::string WrittenBytes(const SVElementList& list) {
    SVMemObject block;
    {
        Stream out(block);
        out.WriteObject(list);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

} // namespace

// A list written again takes the bytes kept for a list whose elements write the same values: for
// each value an element writes, a list changed in that one value writes what writing it element
// by element gives, and not the bytes of the list before the change, which it writes again after.
TEST(SVElementList, WritingAListAgainGivesWhatWritingItElementByElementGives) {
    const SVElementList original = ScriptList();
    const std::string before = WrittenBytes<ElementByElementStream>(original);
    ASSERT_EQ(WrittenBytes<SVOStream>(original), before);
    struct Change {
        const char* what;
        std::function<void(SVElement&)> apply;
    };
    // Turns a change of the font into a change of the element. The inner lambda captures the
    // function by value, since the parameter ends when font returns.
    const auto font = [](std::function<void(SVFontSpec&)> change) {
        return [change](SVElement& element) { change(element.GetFontSpec()); };
    };
    // Dereferences the paragraph spec, which exists because the change is applied to an element
    // fresh from ScriptList.
    const auto paragraph = [](std::function<void(SVParagraphSpec&)> change) {
        return [change](SVElement& element) { change(*element.GetParagraphSpec()); };
    };
    // Many changes are relative, such as adding 1 or flipping a flag, so the value differs from
    // the old one whatever that was. A value an element newly writes needs an entry here.
    const std::vector<Change> changes = {
        {"name", [](SVElement& e) { e.SetName("Acts"); }},
        {"font name", font([](SVFontSpec& f) { f.SetName("Other"); })},
        {"font size", font([](SVFontSpec& f) { f.SetSize(f.GetSize() + 1); })},
        {"font style", font([](SVFontSpec& f) { f.SetStyle(f.GetStyle() ^ 1); })},
        {"text colour", font([](SVFontSpec& f) { f.SetTextColor(SVColor(1, 2, 3)); })},
        {"background colour", font([](SVFontSpec& f) { f.SetBackgroundColor(SVColor(4, 5, 6)); })},
        {"custom style", font([](SVFontSpec& f) { f.SetCustomStyle(f.GetCustomStyle() + 1); })},
        {"adornment", font([](SVFontSpec& f) { f.SetAdornmentStyle(f.GetAdornmentStyle() + 1); })},
        {"tag", font([](SVFontSpec& f) { f.SetTagNumber(f.GetTagNumber() + 1); })},
        {"tracked addition", font([](SVFontSpec& f) { f.SetTrackedAdditionNumber(3); })},
        {"tracked deletion", font([](SVFontSpec& f) { f.SetTrackedDeletionNumber(3); })},
        {"addition time", font([](SVFontSpec& f) { f.SetTrackedAdditionTimestamp(9); })},
        {"deletion time", font([](SVFontSpec& f) { f.SetTrackedDeletionTimestamp(9); })},
        {"autocorrect typo", font([](SVFontSpec& f) { f.SetAutocorrectTypo("teh"); })},
        {"no paragraph spec", [](SVElement& e) { e.RemoveParagraphSpec(); }},
        {"style id", paragraph([](SVParagraphSpec& p) {
             const SVStyleSheetID id = p.GetStyleSheetID();
             p.SetStyleSheetID(SVStyleSheetID(id.GetStyleID() + 100, id.GetParagraphStyleID(), id.IsConsistent()));
         })},
        {"paragraph style sign", paragraph([](SVParagraphSpec& p) {
             // Style 4 becomes -4. Lookups treat these alike, but the bytes must differ.
             const SVStyleSheetID id = p.GetStyleSheetID();
             p.SetStyleSheetID(SVStyleSheetID(id.GetStyleID(), -id.GetParagraphStyleID(), id.IsConsistent()));
         })},
        {"consistent", paragraph([](SVParagraphSpec& p) {
             const SVStyleSheetID id = p.GetStyleSheetID();
             p.SetStyleSheetID(SVStyleSheetID(id.GetStyleID(), id.GetParagraphStyleID(), !id.IsConsistent()));
         })},
        {"first indent", paragraph([](SVParagraphSpec& p) { p.SetFirstIndent(p.GetFirstIndent() + 1); })},
        {"left indent", paragraph([](SVParagraphSpec& p) { p.SetLeftIndent(p.GetLeftIndent() + 1); })},
        {"right indent", paragraph([](SVParagraphSpec& p) { p.SetRightIndent(p.GetRightIndent() + 1); })},
        {"space before", paragraph([](SVParagraphSpec& p) { p.SetSpaceBefore(p.GetSpaceBefore() + 1); })},
        {"spacing", paragraph([](SVParagraphSpec& p) { p.SetSpacing(p.GetSpacing() + 1); })},
        {"new page", paragraph([](SVParagraphSpec& p) { p.SetNewPage(!p.GetNewPage()); })},
        {"alignment", paragraph([](SVParagraphSpec& p) { p.SetAlignment(p.GetAlignment() + 1); })},
        {"leading", paragraph([](SVParagraphSpec& p) { p.SetLeading(p.GetLeading() + 1); })},
        {"identifier", paragraph([](SVParagraphSpec& p) { p.SetIdentifier(SVUUID::Repeated('7')); })},
        {"outline level", paragraph([](SVParagraphSpec& p) { p.SetOutlineLevel(p.GetOutlineLevel() + 1); })},
        {"can hide", paragraph([](SVParagraphSpec& p) { p.SetCanHide(!p.GetCanHide()); })},
        {"shortcut", [](SVElement& e) { e.SetShortcut("F12"); }},
        {"other shortcut", [](SVElement& e) { e.SetWinShortcut("F11"); }},
        {"return key", [](SVElement& e) { e.SetReturnKey("General"); }},
        {"tab key", [](SVElement& e) { e.SetTabKey("General"); }},
        {"paginate as", [](SVElement& e) { e.SetPaginateAs("Action"); }},
    };
    for (const Change& change : changes) {
        // A new list for each change keeps the changes from adding up. Position 3 is Character.
        SVElementList changed = ScriptList();
        change.apply(*changed.GetElement(3));
        changed.RebuildStyleIndex();
        const std::string fresh = WrittenBytes<ElementByElementStream>(changed);
        // A change that left the bytes alone would prove nothing below.
        EXPECT_NE(fresh, before) << change.what;
        EXPECT_EQ(WrittenBytes<SVOStream>(changed), fresh) << change.what;
        // The second write can take the bytes kept from the first, the path this test is about.
        EXPECT_EQ(WrittenBytes<SVOStream>(changed), fresh) << change.what << ", again";
        // Writing the unchanged list between changes shows that bytes kept for the changed one are
        // not used for it.
        EXPECT_EQ(WrittenBytes<SVOStream>(original), before) << change.what;
    }
    // A list with one element fewer matches original up to its end, so the length has to count as
    // well.
    SVElementList shorter = ScriptList({"Note"});
    EXPECT_EQ(WrittenBytes<SVOStream>(shorter), WrittenBytes<ElementByElementStream>(shorter));
    EXPECT_EQ(WrittenBytes<SVOStream>(SVElementList()), WrittenBytes<ElementByElementStream>(SVElementList()));
}
