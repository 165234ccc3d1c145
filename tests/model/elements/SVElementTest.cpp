/*
 * Checks how an SVElement derives its class type, outline level, indent, font size and Tab target
 * from its name and settings, and what survives copying, comparing and streaming. Small helpers
 * build an outline element and a fully populated one, then move elements through a memory block.
 * Several tests deliberately query an element, change it and query again, because its class types
 * are cached and its indent, level and font size depend on earlier calls. The fully populated
 * element serves as the common baseline for the copy, equality and stream tests.
 */
#include "model/elements/SVElement.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVParagraphSpec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Type = SVElement::ClassType;

// Paginating as "Outline" gives the element the outline effective type whatever its name; "Outline
// 3" alone would count as user-defined. The level is then set to 3 with the font flag off and the
// indent flag on, so the requested size stays and the left indent becomes 99. Later font shifts
// are measured from level 3.
SVElement OutlineElement(const std::string& name, int size) {
    SVElement element(name);
    element.SetPaginateAs("Outline");
    element.GetFontSpec().SetSize(size);
    element.SetParagraphSpec(SVParagraphSpec());
    element.SetOutlineLevel(3, false, true);
    return element;
}

// The values are chosen so that mix-ups show. The name gives kTransition while the paginate-as
// name gives kCharacter, and the Tab callback answers "Note", which matches neither the stored Tab
// key "Action" nor the "Scene Heading" rule for transitions. The two shortcuts differ as well.
SVElement FullElement() {
    SVElement element("Transition");
    element.GetFontSpec().SetStyle(SVFontSpec::kAllCaps);
    element.GetFontSpec().SetSize(13);
    // Level 2 is set on the spec itself rather than through the element, so the left indent of 396
    // stays as given.
    SVParagraphSpec spec(SVStyleSheetID(7, -12, true), 0, 396, 511, 1, 0, 0, false, SVParagraphSpec::kAlignRight);
    spec.SetOutlineLevel(2);
    spec.SetCanHide(true);
    element.SetParagraphSpec(spec);
    element.SetShortcut("Ctrl+6");
    element.SetWinShortcut("Shift+6");
    element.SetReturnKey("Scene Heading");
    element.SetTabKey("Action");
    element.SetPaginateAs("Character");
    element.SetTabBehavior([](bool, bool) { return std::string("Note"); });
    return element;
}

SVMemObject Written(const SVElement& element) {
    SVMemObject block(0, 256);
    SVOStream out(block);
    out.WriteObject(element);
    return block;
}

// A fresh input stream is made over the block, and the element is overwritten in place. Callers
// can therefore pass one that already holds data to check that the old state is replaced.
void ReadInto(SVMemObject& block, SVElement& element) {
    SVIStream in(block);
    in.ReadObject(element);
}

} // namespace

TEST(SVElement, ClassTypesOfNames) {
    const std::vector<std::pair<std::string, Type>> cases = {
        {"General", SVElement::kGeneral},
        {"Scene Heading", SVElement::kSceneHeading},
        {"Action", SVElement::kAction},
        {"Character", SVElement::kCharacter},
        {"Parenthetical", SVElement::kParenthetical},
        {"Dialogue", SVElement::kDialogue},
        {"Transition", SVElement::kTransition},
        {"Outline 1", SVElement::kOutline},
        {"Outline", SVElement::kOutline},
        {"Summary", SVElement::kOutlineBody},
        {"Outline Body", SVElement::kOutlineBody},
        {"Act", SVElement::kAct},
        {"Shot", SVElement::kShot},
        {"Cast List", SVElement::kCastList},
        {"New Act", SVElement::kNewAct},
        {"Sequence", SVElement::kSequence},
        {"End of Act", SVElement::kEndOfAct},
        {"", SVElement::kInvalid},
        {"Invalid", SVElement::kInvalid},
        {"Outline 2", SVElement::kUserDefined},
        {"Note", SVElement::kUserDefined},
        {"action", SVElement::kUserDefined}, // exact comparison
        {"Action ", SVElement::kUserDefined},
    };
    for (const auto& [name, type] : cases) {
        // The static lookup and the type an element reports for itself must agree for each name.
        EXPECT_EQ(SVElement::ClassTypeFromName(name), type) << name;
        EXPECT_EQ(SVElement(name).GetClassType(), type) << name;
    }
}

TEST(SVElement, ClassTypeNamesReadBackAsTheirTypes) {
    const std::vector<std::string> names = {"",           "General",  "Scene Heading", "Action",
                                            "Character",  "Parenthetical", "Dialogue", "Transition",
                                            "Outline",    "Outline Body"};
    // The loop runs past the ten named types on purpose: values 10 to 20 must yield an empty name
    // instead of reading beyond the table. Empty names are not read back, since several types
    // share them and "" maps to kInvalid alone.
    for (int type = 0; type <= 20; ++type) {
        const std::string name = SVElement::ClassTypeName(static_cast<Type>(type));
        EXPECT_EQ(name, type < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(type)] : "") << type;
        if (!name.empty()) {
            EXPECT_EQ(SVElement::ClassTypeFromName(name), type);
        }
    }
}

TEST(SVElement, DefaultOutlineLevelsAndDisplayNames) {
    // Names without a level of their own get 1, and the comparison is exact: "Outline 1" gives 7
    // but "outline 1" gives 1.
    const std::vector<std::pair<std::string, int>> levels = {
        {"Outline 1", 7}, {"New Act", 6},  {"End of Act", 6}, {"Outline 2", 5}, {"Sequence", 4},
        {"Outline 3", 3}, {"Scene Heading", 2}, {"Summary", 0}, {"Action", 1}, {"Note", 1},
        {"Mine", 1},      {"", 1},         {"outline 1", 1},
    };
    for (const auto& [name, level] : levels)
        EXPECT_EQ(SVElement::DefaultOutlineLevel(name), level) << name;

    // Display names, unlike class types, are matched without regard to case and come back in the
    // standard spelling. A name that matches nothing is returned unchanged.
    EXPECT_EQ(SVElement("scene HEADING").GetDisplayName(), "Scene Heading");
    EXPECT_EQ(SVElement("outline body").GetDisplayName(), "Outline Body");
    EXPECT_EQ(SVElement("My Insert").GetDisplayName(), "My Insert");
    EXPECT_EQ(SVElement().GetDisplayName(), "");
}

TEST(SVElement, CachedTypesFollowTheNameAndThePaginateAsName) {
    SVElement element("Shot");
    // These reads fill the cache before the changes below, so a setter that failed to clear it
    // would still report kShot.
    EXPECT_EQ(element.GetClassType(), SVElement::kShot);
    EXPECT_EQ(element.GetEffectiveClassType(), SVElement::kShot);

    element.SetPaginateAs("Scene Heading");
    EXPECT_EQ(element.GetClassType(), SVElement::kShot);
    EXPECT_EQ(element.GetEffectiveClassType(), SVElement::kSceneHeading);

    element.SetPaginateAs("Mine");
    EXPECT_EQ(element.GetEffectiveClassType(), SVElement::kUserDefined); // not folded to 0

    // With the paginate-as name empty, the effective type falls back to the element's own type, so
    // both getters must now follow the new name.
    element.SetPaginateAs("");
    element.SetName("Cast List");
    EXPECT_EQ(element.GetClassType(), SVElement::kCastList);
    EXPECT_EQ(element.GetEffectiveClassType(), SVElement::kCastList);
    EXPECT_EQ(element.GetName(), "Cast List");

    SVNameObject& base = element; // renaming through the base forgets the types too
    base.SetName("Dialogue");
    EXPECT_EQ(element.GetEffectiveClassType(), SVElement::kDialogue);
}

TEST(SVElement, OutlineLevelSetsTheIndentInEighthsOfAnInch) {
    // The indent is 126 - 9 * level, nine units being an eighth of an inch at 72 to the inch:
    // level 7 gives 126 - 63 = 63 and level 0 gives 126.
    const std::vector<std::pair<int, int>> indents = {{7, 63}, {6, 72}, {5, 81}, {4, 90}, {3, 99}, {2, 108}, {0, 126}};
    for (const auto& [level, indent] : indents) {
        SVElement element("Outline 1");
        element.SetOutlineLevel(level, false, true);
        // Setting a level on an element without a paragraph spec creates one. The assertion ends
        // the test on null, before the pointer is dereferenced below.
        ASSERT_NE(element.GetParagraphSpec(), nullptr);
        EXPECT_EQ(element.GetParagraphSpec()->GetLeftIndent(), indent) << level;
        EXPECT_EQ(element.GetOutlineLevel(), level);

        // The indent leads back to the level.
        if (level >= 3) {
            // The starting level of 3 is needed because an indent moves the level only from 3
            // upward. Levels 2 and 0 are left out, as the way back never yields less than 3.
            SVElement back("Outline 1");
            back.SetOutlineLevel(3, false, false);
            back.SetLeftIndent(indent);
            EXPECT_EQ(back.GetOutlineLevel(), level);
        }
    }

    SVElement kept("Sequence");
    // The last argument decides whether the indent is rewritten. With it false, 117 stays,
    // although level 4 would otherwise give 90.
    kept.SetLeftIndent(117);
    kept.SetOutlineLevel(4, false, false);
    EXPECT_EQ(kept.GetParagraphSpec()->GetLeftIndent(), 117);
    EXPECT_EQ(SVElement().GetOutlineLevel(), 1); // no paragraph spec

    // Far-out levels are held to the 32-bit range, not wrapped.
    SVElement far("Outline 1");
    // The formula gives 126 + 18,000,000,000 here, far above the largest 32-bit value, so the
    // result stops at 2147483647.
    far.SetOutlineLevel(-2000000000, false, true);
    EXPECT_EQ(far.GetParagraphSpec()->GetLeftIndent(), 2147483647);
}

TEST(SVElement, LeftIndentMovesOutlineLevelsOnly) {
    // (indent, level) for an element at level 3 or more.
    const std::vector<std::pair<int, int>> cases = {{99, 3},  {95, 3},  {94, 4}, {63, 7},
                                                    {27, 11}, {-500, 11}, {117, 3}, {2000, 3}};
    for (const auto& [indent, level] : cases) {
        SVElement element("Outline 2");
        element.SetOutlineLevel(5, false, false);
        element.SetLeftIndent(indent);
        EXPECT_EQ(element.GetParagraphSpec()->GetLeftIndent(), indent);
        EXPECT_EQ(element.GetOutlineLevel(), level) << indent;
    }
    SVElement body("Action");
    // If the level did follow here, 63 would turn it into 7.
    body.SetLeftIndent(63); // level 1 (a new paragraph spec's level) stays
    EXPECT_EQ(body.GetOutlineLevel(), 1);
    EXPECT_EQ(body.GetParagraphSpec()->GetLeftIndent(), 63);
}

TEST(SVElement, OutlineLevelShiftsTheFontOfOutlineElements) {
    SVElement outline = OutlineElement("Outline 1", 12);
    // The second argument shifts the font by one point per level moved, relative to the current
    // level: from 3 to 7 makes 12 into 16, and from 7 to 5 makes 16 into 14. The last call passes
    // false, so the level drops to 3 but the size stays 14.
    outline.SetOutlineLevel(7, true, true);
    EXPECT_EQ(outline.GetFontSpec().GetSize(), 16);
    outline.SetOutlineLevel(5, true, true);
    EXPECT_EQ(outline.GetFontSpec().GetSize(), 14);
    outline.SetOutlineLevel(3, false, true);
    EXPECT_EQ(outline.GetFontSpec().GetSize(), 14);

    SVElement summary("Summary"); // effective type 9: not an outline element
    summary.SetPaginateAs("Outline Body");
    summary.SetOutlineLevel(7, true, true);
    EXPECT_EQ(summary.GetFontSpec().GetSize(), 12);

    SVElement small = OutlineElement("Outline 3", 2);
    // Going from 3 to -20 would take 23 points off a size of 2, so the lower bound applies. The
    // indent stays at 99 because the indent flag is false.
    small.SetOutlineLevel(-20, true, false);
    EXPECT_EQ(small.GetFontSpec().GetSize(), 1); // never below one point
    EXPECT_EQ(small.GetParagraphSpec()->GetLeftIndent(), 99);
}

TEST(SVElement, TabRulesOfTheTypes) {
    struct Case {
        // The four columns hold the expected targets for Tab and Shift+Tab in an element with
        // text, then for the same keys in an empty one.
        Type type;
        std::string plain, shift, emptyPlain, emptyShift;
    };
    // Shift matters for scene headings and transitions whether or not there is text, but for
    // actions and characters only when they are empty. The remaining types listed ignore both
    // flags.
    const std::vector<Case> cases = {
        {SVElement::kSceneHeading, "Action", "Transition", "Action", "Transition"},
        {SVElement::kAction, "Action", "Action", "Character", "Scene Heading"},
        {SVElement::kCharacter, "Parenthetical", "Parenthetical", "Transition", "Action"},
        {SVElement::kParenthetical, "Dialogue", "Dialogue", "Dialogue", "Dialogue"},
        {SVElement::kDialogue, "Parenthetical", "Parenthetical", "Parenthetical", "Parenthetical"},
        {SVElement::kTransition, "Scene Heading", "Character", "Scene Heading", "Character"},
        {SVElement::kUserDefined, "Action", "Action", "Action", "Action"},
        {SVElement::kCastList, "Action", "Action", "Action", "Action"},
        {SVElement::kShot, "Action", "Action", "Action", "Action"},
        {SVElement::kAct, "Action", "Action", "Action", "Action"},
        {SVElement::kNewAct, "Scene Heading", "Scene Heading", "Scene Heading", "Scene Heading"},
        {SVElement::kEndOfAct, "New Act", "New Act", "New Act", "New Act"},
        {SVElement::kGeneral, "General", "General", "General", "General"},
        {SVElement::kOutline, "General", "General", "General", "General"},
        {SVElement::kOutlineBody, "General", "General", "General", "General"},
        {SVElement::kSequence, "General", "General", "General", "General"},
        {SVElement::kInvalid, "Action", "Action", "Action", "Action"},
    };
    for (const Case& c : cases) {
        const SVElement::SVElementType type(c.type);
        EXPECT_EQ(type.GetType(), c.type);
        EXPECT_EQ(type.GetTabTransition(false, false), c.plain) << c.type;
        EXPECT_EQ(type.GetTabTransition(true, false), c.shift) << c.type;
        EXPECT_EQ(type.GetTabTransition(false, true), c.emptyPlain) << c.type;
        EXPECT_EQ(type.GetTabTransition(true, true), c.emptyShift) << c.type;
    }

    // The element's own class type decides, not the type it paginates as.
    SVElement shot("Shot");
    // Shift+Tab tells the two types apart: the scene heading rule would answer "Transition", the
    // shot rule answers "Action".
    shot.SetPaginateAs("Scene Heading");
    EXPECT_EQ(shot.GetTabTransition(true, false), "Action");
    EXPECT_EQ(SVElement().GetTabTransition(false, true), "Action");

    // An own Tab behaviour decides first and gets both flags.
    std::vector<std::pair<bool, bool>> asked;
    // The callback keeps a reference to the local vector, so it may be called only while that
    // vector is alive. The unequal flags used below would reveal swapped arguments.
    shot.SetTabBehavior([&asked](bool shiftDown, bool empty) {
        asked.emplace_back(shiftDown, empty);
        return std::string("Note");
    });
    EXPECT_EQ(shot.GetTabTransition(true, false), "Note");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0], std::make_pair(true, false));
}

TEST(SVElement, CopiesAndEquality) {
    const SVElement original = FullElement();
    SVElement copy(original);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.GetTabTransition(false, false), "Note");
    EXPECT_EQ(copy.GetEffectiveClassType(), SVElement::kCharacter);

    // The copy owns its paragraph spec.
    copy.GetParagraphSpec()->SetLeftIndent(1);
    EXPECT_EQ(original.GetParagraphSpec()->GetLeftIndent(), 396);

    SVElement assigned("Dialogue");
    assigned = original;
    EXPECT_EQ(assigned, original);
    EXPECT_EQ(assigned.GetClassType(), SVElement::kTransition);
    EXPECT_EQ(assigned.GetTabTransition(true, true), "Note");
    const SVElement& alias = assigned;
    assigned = alias; // self-assignment keeps everything
    EXPECT_EQ(assigned, original);

    // The Tab behaviour and the style's character half take no part; every other field does.
    SVElement behaviourless = original;
    behaviourless.SetTabBehavior(nullptr);
    EXPECT_EQ(behaviourless, original);

    const std::vector<std::function<void(SVElement&)>> changes = {
        [](SVElement& e) { e.SetName("Transition 2"); },
        [](SVElement& e) { e.GetFontSpec().SetSize(14); },
        [](SVElement& e) { e.GetParagraphSpec()->SetSpaceBefore(2); },
        [](SVElement& e) { e.GetParagraphSpec()->SetStyleSheetID(SVStyleSheetID(13)); },
        [](SVElement& e) { e.RemoveParagraphSpec(); },
        [](SVElement& e) { e.SetShortcut("F6"); },
        [](SVElement& e) { e.SetWinShortcut("F6"); },
        [](SVElement& e) { e.SetReturnKey("Action"); },
        [](SVElement& e) { e.SetTabKey("Dialogue"); },
        [](SVElement& e) { e.SetPaginateAs(""); },
    };
    // Each change is applied to a fresh copy, so exactly one setter causes the difference and a
    // field left out of the comparison fails under its own index.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SVElement changed = original;
        changes[i](changed);
        EXPECT_NE(changed, original) << i;
    }
}

TEST(SVElement, DefaultElementIsTheEmptyElement) {
    const SVElement& shared = SVElement::GetDefault();
    // Both calls must return the same object, not merely equal ones.
    EXPECT_EQ(&shared, &SVElement::GetDefault());
    EXPECT_EQ(shared.GetName(), "");
    EXPECT_EQ(shared.GetClassType(), SVElement::kInvalid);
    EXPECT_EQ(shared.GetParagraphSpec(), nullptr);
    EXPECT_EQ(shared, SVElement());
    EXPECT_EQ(shared.GetFontSpec().GetName(), SVFontSpec::kScriptFontName);
}

TEST(SVElement, StreamRoundTrip) {
    const SVElement original = FullElement();
    SVMemObject block = Written(original);

    SVElement read;
    (void)read.GetClassType(); // a cached type of the old name must not survive the read
    ReadInto(block, read);
    EXPECT_EQ(read, original);
    EXPECT_EQ(read.GetClassType(), SVElement::kTransition);
    EXPECT_EQ(read.GetEffectiveClassType(), SVElement::kCharacter);
    EXPECT_EQ(read.GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(), -12);
    EXPECT_EQ(read.GetParagraphSpec()->GetOutlineLevel(), 2);
    EXPECT_TRUE(read.GetParagraphSpec()->GetCanHide());
    // The Tab behaviour is not stored: the read element follows its type's rule.
    EXPECT_FALSE(read.GetTabBehavior());
    // "Note" here would mean the callback had survived, and "Action" that the stored Tab key
    // decides.
    EXPECT_EQ(read.GetTabTransition(false, false), "Scene Heading");

    // An element without a paragraph spec stays without one, also when read over one with a spec.
    SVElement plain("Mine");
    plain.SetShortcuts("Ctrl+7");
    SVMemObject plainBlock = Written(plain);
    // The target starts with a paragraph spec and a paginate-as name, so reading has to remove the
    // one and clear the other rather than skip values that are absent or empty.
    SVElement over = original;
    ReadInto(plainBlock, over);
    EXPECT_EQ(over, plain);
    EXPECT_EQ(over.GetParagraphSpec(), nullptr);
    EXPECT_EQ(over.GetWinShortcut(), "Ctrl+7");
    EXPECT_EQ(over.GetPaginateAs(), "");
    EXPECT_EQ(over.GetEffectiveClassType(), SVElement::kUserDefined);
}
