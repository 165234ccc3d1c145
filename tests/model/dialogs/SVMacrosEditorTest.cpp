// The macros window's row labels, element items and shortcut codes.
#include "model/dialogs/SVMacrosEditor.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The code "000x" is none of those expected after assignment, so a test can tell an untouched
// macro from an assigned one.
std::vector<SVMacroObject> Macros(int count) {
    std::vector<SVMacroObject> macros(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        macros[i].SetShortcutCode("000x");
    return macros;
}

TEST(SVMacrosEditorLabels, RowsNameTheirKeysAndTheMacrosName) {
    std::vector<SVMacroObject> macros = Macros(20);
    macros[0].SetName("Fade");
    macros[10].SetName("Cut to");
    const SVMacrosEditor editor(macros);
    // Rows 0 to 9 carry Alt, rows 10 to 19 Alt+Shift, and the digit is (row + 1) % 10: row 8 gives
    // 9, row 9 gives 0. A macro without a name ends its label at the colon, with no trailing
    // blank.
    const struct {
        int row;
        const char* label;
    } cases[] = {{0, "Alt+1: Fade"}, {1, "Alt+2:"}, {8, "Alt+9:"}, {9, "Alt+0:"},
                 {10, "Alt+Shift+1: Cut to"}, {18, "Alt+Shift+9:"}, {19, "Alt+Shift+0:"}};
    for (const auto& c : cases)
        EXPECT_EQ(editor.GetRowLabel(c.row), c.label) << c.row;
    EXPECT_EQ(editor.GetRowLabel(1, "Typed"), "Alt+2: Typed");
    EXPECT_THROW((void)editor.GetRowLabel(20), std::out_of_range);
    EXPECT_THROW((void)editor.GetRowLabel(-1, "x"), std::out_of_range);
}

TEST(SVMacrosEditorCodes, TwentyMacrosGetTheAltDigitCodesAndOtherCountsKeepTheirs) {
    SVMacrosEditor twenty(Macros(20));
    twenty.AssignShortcutCodes();
    const std::vector<SVMacroObject>& set = twenty.GetMacros();
    // The first character is 0 for the first ten macros and 1 for the next ten; the last is the
    // key's digit.
    EXPECT_EQ(set[0].GetShortcutCode(), "0111");
    EXPECT_EQ(set[8].GetShortcutCode(), "0119");
    EXPECT_EQ(set[9].GetShortcutCode(), "0110");
    EXPECT_EQ(set[10].GetShortcutCode(), "1111");
    EXPECT_EQ(set[19].GetShortcutCode(), "1110");
    // The counts 19 and 21 lie on either side of twenty; with 0 the inner loop compares nothing
    // and only the call is exercised.
    for (const int count : {0, 3, 19, 21}) {
        SVMacrosEditor other(Macros(count));
        other.AssignShortcutCodes();
        for (const SVMacroObject& macro : other.GetMacros())
            EXPECT_EQ(macro.GetShortcutCode(), "000x") << count;
    }
}

class SVMacrosEditorElements : public GalleyEngineFixture {
protected:
    ScriptBuilder script{{{"A", "Text"}}};
    const SVElementList& Elements() const { return script.Script().GetElementList(); }
};

TEST_F(SVMacrosEditorElements, ItemsShowDisplayNamesAndStoreElementNamesOrNone) {
    const SVElement& character = *Elements().FindElement("Character");
    EXPECT_EQ(SVMacrosEditor::GetElementTitle(Elements(), "Character"), character.GetDisplayName());
    // A name missing from the list is shown unchanged but stored as None, so it does not survive
    // being shown and stored.
    EXPECT_EQ(SVMacrosEditor::GetElementTitle(Elements(), "Gone Element"), "Gone Element");
    EXPECT_EQ(SVMacrosEditor::GetStoredElement(Elements(), character.GetDisplayName()), "Character");
    EXPECT_EQ(SVMacrosEditor::GetStoredElement(Elements(), ""), "None");
    EXPECT_EQ(SVMacrosEditor::GetStoredElement(Elements(), "Gone Element"), "None");
}

} // namespace
