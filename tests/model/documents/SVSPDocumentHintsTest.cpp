/*
 * Checks the hint strings a script document composes for the selected element and for the modifier
 * keys being held. The fixture loads a four-paragraph scene, blanks the elements' shortcuts and
 * leaves the caret in the character cue. The tests then change elements of the document's own
 * script in place and compare whole strings, so a stray shortcut, separator or prompt fails them.
 */
#include "model/documents/SVSPDocument.h"

#include "model/ScriptBuilder.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A script document over a short scene, the caret in its character line, whose elements have
// exactly the shortcuts the test gives them.
class ElementHintsTest : public GalleyEngineFixture {
protected:
    ElementHintsTest()
    {
        ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"C", "JO|HN"}, {"D", "Hello."}});
        document.SetScript(built.ReleaseScript());
        SVElementList& elements = Elements();
        for (int i = 0; i < elements.GetCount(); ++i)
            Element(elements.GetElement(i)->GetName()).SetShortcuts("");
    }

    SVElementList& Elements() const { return document.GetScript()->GetElementList(); }
    // The lookup is dereferenced unchecked, so the name must be one the script's element list
    // holds.
    SVElement& Element(const std::string& name) const { return *Elements().FindElement(name); }
    void GiveShortcuts(const std::vector<std::pair<const char*, const char*>>& shortcuts) const
    {
        for (const auto& [abbreviation, shortcut] : shortcuts)
            Element(ScriptBuilder::ElementName(abbreviation)).SetShortcut(shortcut);
        Elements().RebuildStyleIndex();
    }

    SVSPDocument document;
};

TEST_F(ElementHintsTest, TheDefaultHintNamesTheElementOfTheSelectionAndWhatFollowsIt)
{
    SVElement& character = Element("Character");
    character.SetReturnKey("Dialogue");
    character.SetTabKey("Action");
    EXPECT_EQ(document.GetElementHint(), "Character  Enter: Dialogue  Tab: Action, [Ctrl] hold for Elements");
    // An empty key and a key naming no element of the list both drop their part of the hint, while
    // the name and the Ctrl prompt stay.
    character.SetReturnKey("");
    character.SetTabKey("No Such Element");
    EXPECT_EQ(document.GetElementHint(), "Character, [Ctrl] hold for Elements");
}

TEST_F(ElementHintsTest, EachHeldKeyListsTheElementsItReaches)
{
    // The modifiers decide which hint lists an element: Ctrl alone, Ctrl+Meta and the Alt
    // combinations go to different ones. S, on a bare F5, turns up in none.
    GiveShortcuts({{"SH", "Ctrl+1"},
                   {"A", "Ctrl+2"},
                   {"C", "Ctrl+Meta+3"},
                   {"D", "Alt+4"},
                   {"T", "Alt+Shift+T"},
                   {"P", "Ctrl+Alt+P"},
                   {"S", "F5"}});
    EXPECT_EQ(document.GetCommandKeyHint(),
              "[1] Scene Heading  [2] Action, [Ctrl+Meta] hold for more Elements");
    EXPECT_EQ(document.GetCommandControlKeyHint(), "[3] Character");
    EXPECT_EQ(document.GetOptionKeyHint(false, false, true), "[4] Dialogue, [Alt+Shift] hold for more Elements");
    EXPECT_EQ(document.GetOptionKeyHint(true, false, true), "[T] Transition");
    EXPECT_EQ(document.GetOptionKeyHint(false, true, false), "[P] Parenthetical");
}

TEST_F(ElementHintsTest, WithoutShortcutsOnlyTheKeyPromptsRemain)
{
    // The Ctrl prompt does not depend on there being elements to list; a hint with no further key
    // to offer comes out empty.
    EXPECT_EQ(document.GetCommandKeyHint(), "[Ctrl+Meta] hold for more Elements");
    EXPECT_EQ(document.GetCommandControlKeyHint(), "");
    EXPECT_EQ(document.GetOptionKeyHint(true, false, true), "");
}

} // namespace
