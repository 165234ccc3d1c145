/*
 * Checks how a macro object encodes its keyboard shortcut, matches keys and aliases, limits itself
 * to script elements and passes through streams. Several tests run a table of cases through the
 * setters and compare what the getters and matchers answer. A shortcut is held as four characters,
 * the shift, ctrl and alt digits followed by the key, and the display text, key matching and
 * modifier hints all follow from that code. The closing tests also work on whole lists of macros,
 * for vector streaming, element renames and hints.
 */
#include "core/services/events/SVKey.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "model/macros/SVMacroObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stores the code as given instead of going through SetShortcut, so malformed codes such as "01"
// can be tested too.
SVMacroObject WithCode(const std::string& code) {
    SVMacroObject macro;
    macro.SetShortcutCode(code);
    return macro;
}

SVMacroObject WithAlias(const std::string& name, const std::string& alias, int flags) {
    SVMacroObject macro;
    macro.SetName(name);
    macro.SetAliasText(alias);
    macro.SetAliasFlags(flags);
    return macro;
}

} // namespace

TEST(SVMacroObject, ShortcutTextsMakeFourCharacterCodes) {
    struct Case {
        const char* text;
        const char* code;
        const char* display;
        const char* key;
    };
    // The digits stand in the order shift, ctrl, alt whatever the order of the words, while the
    // display has a fixed order: "Shift+Ctrl+X" gives 1, 1, 0, X and shows as "Ctrl+Shift+X". The
    // display raises the key to upper case but the key character keeps its case, so "Ctrl+b" shows
    // "Ctrl+B" and answers "b". In "ctrl+a" the modifier is not recognized, which leaves 000 and
    // the last character.
    const Case cases[] = {
        {"Shift+Ctrl+X", "110X", "Ctrl+Shift+X", "X"},
        {"Alt+5", "0015", "Alt+5", "5"},
        {"Ctrl+Shift+Alt+1", "1111", "Ctrl+Shift+Alt+1", "1"},
        {"ctrl+a", "000a", "A", "a"}, // the modifier words are case-sensitive
        {"Ctrl+b", "010b", "Ctrl+B", "b"},
        {"Ctrl+\xC3\xA9", "010\xC3\xA9", "Ctrl+\xC3\xA9", "\xC3\xA9"}, // the last code point, not byte
        {"Alt+\xE2\x82\xAC", "001\xE2\x82\xAC", "Alt+\xE2\x82\xAC", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SVMacroObject macro;
        macro.SetShortcut(c.text);
        EXPECT_EQ(macro.GetShortcutCode(), c.code) << c.text;
        EXPECT_EQ(macro.GetShortcutDisplay(), c.display) << c.text;
        EXPECT_EQ(macro.GetKeyCharacter(), c.key) << c.text;
        EXPECT_TRUE(macro.HasShortcut());
    }

    // An empty text is ignored and does not clear the shortcut.
    SVMacroObject kept = WithCode("0111");
    kept.SetShortcut("");
    EXPECT_EQ(kept.GetShortcutCode(), "0111");

    // A code counts only with exactly four characters; "01" is too short and "11111" below is too
    // long. The length is in code points, since "010" with a two-byte key is accepted above.
    const SVMacroObject shortCode = WithCode("01");
    EXPECT_EQ(shortCode.GetShortcutDisplay(), "");
    EXPECT_EQ(shortCode.GetKeyCharacter(), "");
    EXPECT_FALSE(shortCode.HasShortcut());
    // The two digits of "01" would agree with shift up and ctrl down, yet a malformed code matches
    // no modifiers.
    EXPECT_FALSE(shortCode.MatchesModifiers(false, true, false));
    EXPECT_EQ(WithCode("11111").GetShortcutDisplay(), "");
}

TEST(SVMacroObject, KeysAndModifiersMatchWithAltIgnoringCtrl) {
    struct Case {
        const char* code;
        const char* key;
        bool shift, ctrl, alt;
        bool matches;
    };
    // The three flags are shift, ctrl, alt, in the order of the code's digits. Shift and alt must
    // agree with their digits; ctrl is compared only while alt is up. So "0011" matches with ctrl
    // and alt held, but "0111" fails with ctrl alone because its alt digit is 1.
    const Case cases[] = {
        {"0111", "1", false, true, true, true},   // Ctrl+Alt+1 as stored
        {"0111", "1", false, false, true, true},  // Alt held: Ctrl not compared
        {"0011", "1", false, true, true, true},   // Alt+1 matches with Ctrl held too
        {"0111", "1", false, true, false, false}, // Alt stored but not held
        {"0111", "1", true, true, true, false},   // Shift must agree
        {"1111", "1", true, true, true, true},    // the unshifted digit of Ctrl+Shift+Alt+1
        {"1111", "!", true, true, true, false},   // the shifted character is another key
        {"010K", "K", false, true, false, true},
        {"010K", "K", false, true, true, false},  // Ctrl+K stored: Alt must not be held
        {"010K", "K", false, false, false, false},
        {"010K", "k", false, true, false, false}, // case-sensitive
        {"010\xC3\xA9", "\xC3\xA9", false, true, false, true},
        {"010\xC3\xA9", "\xC3\xA9x", false, true, false, false}, // one character only
        {"01", "1", false, true, false, false},
    };
    for (const Case& c : cases) {
        const SVMacroObject macro = WithCode(c.code);
        EXPECT_EQ(macro.MatchesKey(SVKey(std::string(c.key)), c.shift, c.ctrl, c.alt), c.matches)
            << c.code << " " << c.key << " " << c.shift << c.ctrl << c.alt;
    }
}

TEST(SVMacroObject, FindByAliasNeverMatchesAnEmptyAlias) {
    // If an empty alias could match, the empty text would find "none", so it stands first in the
    // list. The last alias is split into two literals because a hex escape takes in every hex
    // digit after it, and the "e" would join the \x9F.
    const std::vector<SVMacroObject> macros = {
        WithAlias("none", "", SVMacroObject::kSmartReplace),
        WithAlias("int", "INT", SVMacroObject::kSmartReplace),
        WithAlias("ext", "ext", SVMacroObject::kMatchCase),
        WithAlias("street", "stra\xC3\x9F" "e", 0),
    };
    struct Case {
        const char* text;
        const char* found; // name, or "" for none
    };
    // Without kMatchCase the comparison folds case fully: the sharp s folds to "ss", so "STRASSE"
    // finds the seven-letter equivalent of a six-letter alias. The whole text must match, so
    // "INTX" finds nothing.
    const Case cases[] = {
        {"", ""}, {"INT", "int"}, {"int", "int"}, {"Int", "int"}, {"ext", "ext"},
        {"EXT", ""}, {"STRASSE", "street"}, {"INTX", ""},
    };
    for (const Case& c : cases) {
        const SVMacroObject* macro = SVMacroObject::FindByAlias(macros, c.text);
        // The lookup answers null when no alias matches; that is turned into an empty name to
        // compare with the table.
        EXPECT_EQ(macro ? macro->GetName() : std::string(), c.found) << c.text;
    }
}

TEST(SVMacroObject, AliasesWorkInTheirElementsOnly) {
    struct Case {
        const char* list;
        const char* element;
        bool active;
    };
    // Names in the list end with the byte FF and are compared whole, so "Act" and "Action" do not
    // match each other in either direction. "All" accepts every element tried here, even an empty
    // one, and needs no terminator. The empty names between two FF bytes match nothing, not even
    // an empty element.
    const Case cases[] = {
        {"All\xFF", "Action", true},
        {"All", "", true},
        {"Action\xFF" "Dialogue\xFF", "Dialogue", true},
        {"Action\xFF" "Dialogue\xFF", "Action", true},
        {"\xFF" "Action\xFF\xFF" "Dialogue\xFF", "Action", true}, // names framed on both sides
        {"Action\xFF" "Dialogue\xFF", "Character", false},
        {"Action\xFF", "Act", false},
        {"Act\xFF", "Action", false},
        {"", "Action", false},
        {"\xFF\xFF", "", false},
    };
    for (const Case& c : cases) {
        SVMacroObject macro;
        macro.SetActivateIn(c.list);
        EXPECT_EQ(macro.IsActiveIn(c.element), c.active) << c.element;
    }
}

TEST(SVMacroObject, StreamsItsFieldsInStreamOrderAndVectorsByCount) {
    SVMacroObject macro;
    macro.SetName("Name");
    macro.SetText("Text");
    macro.SetElement("Scene Heading");
    macro.SetTransition("Action");
    macro.SetShortcutCode("0111");
    macro.SetAliasText("int");
    macro.SetActivateIn("All\xFF");
    macro.SetAliasFlags(SVMacroObject::kWordOnly | SVMacroObject::kConfirm);

    // The writer's scope ends before the block is rewound; without the rewind, reading would not
    // start at the first field.
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        macro.Write(out);
    }
    block.SetPosition(0);
    {
        // The activate-in list is stored before the shortcut code.
        SVIStream in(block);
        // Reading the raw fields instead of calling the object's own reader pins the stored order;
        // a matching mistake in writing and reading would otherwise go unnoticed.
        std::vector<std::string> fields(7);
        for (std::string& field : fields)
            in.ReadString(field);
        int flags = 0;
        in.ReadInt(flags);
        const std::vector<std::string> expected = {"Name", "Text", "Scene Heading", "Action",
                                                   "All\xFF",  "0111", "int"};
        EXPECT_EQ(fields, expected);
        // The literal 3 pins the stored value of the two flags combined, so renumbering the
        // enumerators fails here.
        EXPECT_EQ(flags, 3);
        EXPECT_TRUE(in.IsAtEnd());
    }

    std::vector<SVMacroObject> macros = {macro, SVMacroObject()};
    SVMemObject vectorBlock(0, 256);
    {
        SVOStream out(vectorBlock);
        SVStreamObjectVector<SVMacroObject>(macros).Write(out);
    }
    vectorBlock.SetPosition(0);
    // The target starts with one element to show that reading replaces the contents: afterwards it
    // holds the two macros written, not three.
    std::vector<SVMacroObject> read = {SVMacroObject()};
    {
        SVIStream in(vectorBlock);
        // The wrapper works on the caller's vector, so the result shows up in read itself.
        SVStreamObjectVector<SVMacroObject>(read).Read(in);
    }
    EXPECT_EQ(read, macros);
    // A default-made macro has kSmartReplace set, and the flag survives the round trip.
    EXPECT_EQ(read[1].GetAliasFlags(), SVMacroObject::kSmartReplace);

    SVMemObject emptyBlock(0, 16);
    {
        SVOStream out(emptyBlock);
        SVStreamObjectVector<SVMacroObject>(std::vector<SVMacroObject>()).Write(out);
    }
    emptyBlock.SetPosition(0);
    SVIStream in(emptyBlock);
    // The vector still holds two macros here, so a stored count of zero must empty it.
    SVStreamObjectVector<SVMacroObject>(read).Read(in);
    EXPECT_TRUE(read.empty());
}

TEST(SVMacroObject, ElementRenamesAndTheModifierHint) {
    std::vector<SVMacroObject> macros(3);
    macros[0].SetName("INT");
    macros[0].SetElement("Scene Heading");
    macros[0].SetShortcutCode("0111");
    macros[1].SetName("DAY");
    macros[1].SetElement("Scene Heading");
    macros[1].SetTransition("Action");
    macros[1].SetShortcutCode("0114");
    macros[2].SetName("CUT");
    macros[2].SetShortcutCode("1111");

    // A rename reaches the transition as well as the element of each macro.
    sv::macros::RenameElement(macros, "Action", "Business");
    EXPECT_EQ(macros[1].GetTransition(), "Business");
    // Renaming to an empty name clears the reference in both macros that used it.
    sv::macros::RenameElement(macros, "Scene Heading", "");
    EXPECT_EQ(macros[0].GetElement(), "");
    EXPECT_EQ(macros[1].GetElement(), "");
    // Macros without an element hold an empty name, so an empty old name must change nothing;
    // otherwise they would all be given "Other".
    sv::macros::RenameElement(macros, "", "Other");
    EXPECT_EQ(macros[0].GetElement(), "");

    // The arguments are shift, ctrl, alt. Each macro whose modifiers match adds its key in
    // brackets, its name and a trailing space; CUT is left out because its shift digit is 1.
    EXPECT_EQ(sv::macros::ModifierHint(macros, false, true, true), "[1] INT [4] DAY ");
    // CUT is stored as "1111" but appears with ctrl up, since ctrl is not compared while alt is
    // held.
    EXPECT_EQ(sv::macros::ModifierHint(macros, true, false, true), "[1] CUT ");
    EXPECT_EQ(sv::macros::ModifierHint(macros, false, true, false), "");
}
