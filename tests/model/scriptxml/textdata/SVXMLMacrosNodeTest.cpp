/*
 * Writes macro lists to XML, reads them back and compares, then feeds the reader hand-written
 * snippets. The round trip puts the 20 built-in macros first and the odd cases after them, so a
 * case at index i is read back at 20 + i. Both tests read through the fixture's Read, which also
 * checks that the cursor is back at the root node.
 */
#include "model/scriptxml/textdata/SVXMLMacrosNode.h"

#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/macros/SVMacroObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

class SVXMLMacrosNodeTest : public GalleyEngineFixture {
protected:
    // Takes the list by value: the caller's macros are the starting content, and the returned copy
    // shows what the reader left of them.
    std::vector<SVMacroObject> Read(SVXML& xml, std::vector<SVMacroObject> macros = {}) {
        SVXMLMacrosNode(xml, macros, script.Text().GetElementList()).Read();
        EXPECT_EQ(xml.GetCurrentNode(), xml.GetRootNode());
        return macros;
    }
    // The last name is followed by kElementEnd too, so this is a list of ended pieces, not of
    // separated ones.
    std::string AllElements() const {
        std::string all;
        const SVElementList& list = script.Text().GetElementList();
        for (int i = 0; i < list.GetCount(); ++i)
            all += list.GetElement(i)->GetName() + SVMacroObject::kElementEnd;
        return all;
    }
    ScriptBuilder script;
};

SVMacroObject MacroWith(const std::string& code, const std::string& element, const std::string& activateIn) {
    SVMacroObject macro;
    macro.SetName("macro");
    // A raw < or & would break the XML, so the round trip covers escaping as well.
    macro.SetText("typed <&> text");
    macro.SetShortcutCode(code);
    macro.SetElement(element);
    macro.SetTransition("Transition");
    macro.SetActivateIn(activateIn);
    macro.SetAliasText("al");
    // Leaves out kSmartReplace, which a macro without an Alias gets, so its absence must survive
    // too.
    macro.SetAliasFlags(SVMacroObject::kWordOnly | SVMacroObject::kMatchCase);
    return macro;
}

TEST_F(SVXMLMacrosNodeTest, TheBuiltInMacrosAndTheOddCasesComeBack) {
    std::vector<SVMacroObject> macros = SVSPDocument::DefaultMacros();
    ASSERT_EQ(macros.size(), 20u);
    // An empty activation list would come back as all elements, so an explicit one keeps the
    // comparison exact.
    for (SVMacroObject& macro : macros)
        macro.SetActivateIn("Action\xFF");
    struct Case {
        SVMacroObject written;
        const char* shortcutText;
        SVMacroObject expected;
    };
    // A code is three switches in the order Shift, Ctrl, Alt, then the key: "0111" is Ctrl+Alt+1
    // and "100x" is Shift+X. Writing puts the letter in upper case, hence "100X" on return.
    std::vector<Case> cases = {
        {MacroWith("0111", "Action", "Action\xFF"), "Ctrl+Alt+1", MacroWith("0111", "Action", "Action\xFF")},
        {MacroWith("1111", "Action", "Action\xFF"), "Ctrl+Shift+Alt+1", MacroWith("1111", "Action", "Action\xFF")},
        {MacroWith("100x", "Action", "Action\xFF"), "Shift+X", MacroWith("100X", "Action", "Action\xFF")},
        {MacroWith("000q", "Action", "Action\xFF"), "\"Q\"", MacroWith("000Q", "Action", "Action\xFF")},
        // No shortcut and no element are written "None"; the element reads back as that name.
        {MacroWith("", "", "Action\xFF"), "\"None\"", MacroWith("", "None", "Action\xFF")},
        // An empty activation list stands for every element; an empty piece is dropped.
        {MacroWith("001x", "Action", ""), "Alt+X", MacroWith("001X", "Action", AllElements())},
        {MacroWith("001y", "Action", "Action\xFF\xFF"), "Alt+Y", MacroWith("001Y", "Action", "Action\xFF")},
    };
    for (const Case& c : cases)
        macros.push_back(c.written);
    std::string saved;
    auto xml = RoundTrip([&](SVXML& tree) { SVXMLMacrosNode(tree, macros, script.Text().GetElementList()).Write(); },
                         &saved);
    const std::vector<SVMacroObject> read = Read(*xml);
    ASSERT_EQ(read.size(), macros.size());
    for (std::size_t i = 0; i < 20; ++i) {
        // An empty element name is written "None" and stays that name.
        SVMacroObject expected = macros[i];
        if (expected.GetElement().empty())
            expected.SetElement("None");
        // A missing transition is written the same way.
        if (expected.GetTransition().empty())
            expected.SetTransition("None");
        EXPECT_EQ(read[i], expected) << i;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].shortcutText);
        EXPECT_NE(saved.find(cases[i].shortcutText), std::string::npos);
        EXPECT_EQ(read[20 + i], cases[i].expected) << read[20 + i].GetShortcutCode() << " " << read[20 + i].GetActivateIn();
    }
    // The bare "None" sought above could belong to another attribute; this ties it to Element.
    EXPECT_NE(saved.find("Element=\"None\""), std::string::npos);
}

TEST_F(SVXMLMacrosNodeTest, SnippetsOfTheFile) {
    const std::vector<SVMacroObject> builtIn = SVSPDocument::DefaultMacros();
    EXPECT_EQ(Read(*ReadSnippet("6", "<Other/>"), builtIn), builtIn) << "no Macros keeps the list";
    EXPECT_TRUE(Read(*ReadSnippet("6", "<Macros/>"), builtIn).empty()) << "an empty Macros empties it";

    const std::vector<SVMacroObject> read = Read(*ReadSnippet(
        "6", "<Macros>"
             "<Macro Name=\"plain\" Shortcut=\"Shift+Alt+x\"/>"
             "<Other/>"
             "<Macro Name=\"alias\" Shortcut=\"Ctrl+\xC3\xA9\"><Alias Text=\"bk\" Confirm=\"Yes\" MatchCase=\"Yes\">"
             "<ActivateIn Element=\"Action\"/><ActivateIn Element=\"Dialogue\"/></Alias></Macro>"
             "<Macro/>"
             "</Macros>"));
    ASSERT_EQ(read.size(), 3u) << "macros separated by another element are all read";
    // Reading keeps the key's case, unlike writing.
    EXPECT_EQ(read[0].GetShortcutCode(), "101x");
    EXPECT_EQ(read[0].GetAliasFlags(), SVMacroObject::kSmartReplace) << "without Alias smart replace stays on";
    // A non-ASCII key gives no shortcut, so no lone byte is written back.
    EXPECT_EQ(read[1].GetShortcutCode(), "");
    // Once an Alias is present, flags it does not name are off, smart replace included.
    EXPECT_EQ(read[1].GetAliasFlags(), SVMacroObject::kConfirm | SVMacroObject::kMatchCase);
    // Two literals are needed: in one, the D of Dialogue would be taken as a further digit of the
    // \xFF escape.
    EXPECT_EQ(read[1].GetActivateIn(), "Action\xFF"
                                       "Dialogue\xFF");
    EXPECT_EQ(read[1].GetAliasText(), "bk");
    EXPECT_EQ(read[2], SVMacroObject()) << "a macro without attributes is kept empty";
}

} // namespace
