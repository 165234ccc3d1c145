/*
 * Drives the shared macro parser through a small fake text field and checks what typing leaves in
 * the text. The host hands each UTF-16 unit to the parser, which looks at the text before the
 * caret through the host's getters and calls back to run or offer a macro; the host inserts the
 * unit if the parser did not take it. The parser is a singleton holding a pointer to a macro list,
 * so a host installs its list when made and releases it when destroyed. The last test calls the
 * parser directly to check its suffix tables.
 */
#include "core/strings/SVEncodings.h"
#include "model/macros/SVMacroHost.h"
#include "model/macros/SVMacroObject.h"
#include "model/macros/SVMacroParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line of text with a caret that takes typed units the way the script text does: each unit
// goes to the parser first and is inserted only when no macro took it. A run macro replaces
// its range by "<" + its name + ">".
class TypingHost : public SVMacroHost {
public:
    // The "|" in the text marks the caret and is removed; without one the caret goes to the end.
    // The parser is given the address of mMacros, so the host must not be copied or moved while in
    // use, and making a second host takes the parser away from the first.
    TypingHost(std::vector<SVMacroObject> macros, const std::string& textWithCaret, std::string element)
        : mMacros(std::move(macros)), mElement(std::move(element)) {
        const std::u16string text = sv::ToUTF16(textWithCaret);
        const std::size_t caret = text.find(u'|');
        // Without a marker the second part must be left out: npos + 1 wraps to 0, and "ab" would
        // become "abab".
        mText = text.substr(0, caret) + (caret == std::u16string::npos ? u"" : text.substr(caret + 1));
        mCaret = caret == std::u16string::npos ? static_cast<int>(mText.size()) : static_cast<int>(caret);
        SVMacroParser::GetInstance().SetMacros(&mMacros, true);
    }
    // Runs before mMacros is destroyed, so the singleton is not left pointing at a dead list.
    ~TypingHost() override { SVMacroParser::GetInstance().ReleaseMacros(&mMacros); }

    void Type(const std::string& typed) {
        for (const char16_t unit : sv::ToUTF16(typed)) {
            // The parser sees the text before the unit is in it. It can run a macro and still
            // decline the unit, as with a separator: "sm" and a space become "<M>" first, and the
            // space then goes in at the caret that ExecuteMacro moved.
            if (!SVMacroParser::GetInstance().OnCharTyped(*this, unit))
                mText.insert(static_cast<std::size_t>(mCaret++), 1, unit);
        }
    }
    std::string Dump() const {
        std::u16string text = mText;
        text.insert(static_cast<std::size_t>(mCaret), u"|");
        return sv::ToUTF8(text);
    }

    const std::vector<SVMacroObject>& GetMacros() const override { return mMacros; }
    int GetMacroSelectionStart() const override { return mCaret; }
    int GetMacroTextSize() const override { return static_cast<int>(mText.size()); }
    // at() throws on an offset outside the text, negative ones included after the cast, so a stray
    // read by the parser fails the test.
    char16_t GetMacroCharacterAt(int offset) const override { return mText.at(static_cast<std::size_t>(offset)); }
    std::string GetMacroElementName() const override { return mElement; }
    bool HasPendingMacroOffer() const override { return mOffer != nullptr; }
    void WithdrawMacroOffer() override {
        mOffer = nullptr;
        ++withdrawals;
    }
    // Only records the offer and leaves the text alone, so the typed unit is still inserted.
    void OfferMacro(const SVMacroObject& macro, const SVGenericRange<int>& entry) override {
        mOffer = &macro;
        offered = entry;
    }
    // When the last letter of an alias runs the macro, the range ends at the caret and excludes
    // that letter, which is not in the text yet. Typing "tx" before "end" replaces 0 to 1 of
    // "tend" and gives "<M>end". The typed word does include the letter.
    void ExecuteMacro(const SVMacroObject& macro, const SVGenericRange<int>& range,
                      const std::string& typedWord) override {
        // A failed assertion returns from this function, so a bad range never reaches the replace
        // below.
        ASSERT_LE(0, range.start);
        ASSERT_LE(range.start, range.end);
        mText.replace(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start),
                      sv::ToUTF16("<" + macro.GetName() + ">"));
        mCaret = range.start + sv::UTF16Length("<" + macro.GetName() + ">");
        typedWords.push_back(typedWord);
    }

    std::vector<std::string> typedWords;
    // Stays at -1, -1 until a macro is offered.
    SVGenericRange<int> offered{-1, -1};
    int withdrawals = 0;

private:
    std::vector<SVMacroObject> mMacros;
    std::string mElement;
    std::u16string mText;
    int mCaret = 0;
    const SVMacroObject* mOffer = nullptr;
};

SVMacroObject Macro(const std::string& name, const std::string& alias, int flags,
                    const std::string& scope = "All\xFF") {
    SVMacroObject macro;
    macro.SetName(name);
    macro.SetText(name);
    macro.SetAliasText(alias);
    macro.SetAliasFlags(flags);
    macro.SetActivateIn(scope);
    return macro;
}

constexpr int kPlain = SVMacroObject::kSmartReplace;
constexpr int kCase = SVMacroObject::kMatchCase;
constexpr int kWord = SVMacroObject::kWordOnly;

} // namespace

TEST(SVMacroParser, TypedAliasesRunTheirMacros) {
    // An alias this long does not run on its last letter, only on the separator after it, which
    // then stays in the text.
    const std::string longAlias(40, 'q');
    struct Case {
        const char* label;
        SVMacroObject macro;
        const char* before;
        const char* element;
        // Owns its characters because one case builds the text from a temporary, which a plain
        // pointer would outlive.
        std::string typed;
        std::string after;
    };
    // The wide-unit case types U+0174, whose low byte is 0x74, the letter "t"; comparing bytes
    // would wrongly find "tx". A whole-word alias such as "sm" runs on its last letter if no
    // letter stands on either side, but a one-letter one does not. On a separator the whole word
    // before it is compared even for a plain alias, so "prism" does not run "sm".
    const Case cases[] = {
        {"alias typed", Macro("M", "tx", kPlain), "|", "Action", "tx", "<M>|"},
        {"other case", Macro("M", "tx", kPlain), "|", "Action", "TX", "<M>|"},
        {"case kept", Macro("M", "tx", kCase), "|", "Action", "TX", "TX|"},
        {"case matched", Macro("M", "TX", kCase), "|", "Action", "TX", "<M>|"},
        {"inside a word", Macro("M", "tx", kPlain), "|", "Action", "abtx", "ab<M>|"},
        {"before text", Macro("M", "tx", kPlain), "|end", "Action", "tx", "<M>|end"},
        {"not a byte of a wider unit", Macro("M", "tx", kPlain), "|", "Action", "\xC5\xB4x", "\xC5\xB4x|"},
        {"wider units match", Macro("M", "\xC5\xB5x", kPlain), "|", "Action", "\xC5\xB4X", "<M>|"},
        {"element in scope", Macro("M", "tx", kPlain, "Action\xFF" "Dialogue\xFF"), "|", "Dialogue", "tx", "<M>|"},
        {"element out of scope", Macro("M", "tx", kPlain, "Dialogue\xFF"), "|", "Action", "tx", "tx|"},
        {"whole word alone", Macro("M", "sm", kWord), "a |", "Action", "sm", "a <M>|"},
        {"whole word before a separator", Macro("M", "sm", kWord), "|.", "Action", "sm", "<M>|."},
        {"whole word ending a longer word", Macro("M", "sm", kWord), "pri|", "Action", "sm", "prism|"},
        {"whole word with a letter after", Macro("M", "sm", kWord), "|a", "Action", "sm", "sm|a"},
        {"one-letter whole word at a word start", Macro("M", "a", kWord), "|", "Action", "a", "a|"},
        {"one-letter alias", Macro("M", "a", kPlain), "|", "Action", "a", "<M>|"},
        {"long alias needs a separator", Macro("M", longAlias, kPlain), "|", "Action", longAlias + " ",
         "<M> |"},
        {"separator after an alias", Macro("M", "sm", kWord), "sm|", "Action", " ", "<M> |"},
        {"separator in another element", Macro("M", "sm", kWord, "Dialogue\xFF"), "sm|", "Action", " ", "sm |"},
        {"separator after a longer word", Macro("M", "sm", kPlain), "prism|", "Action", " ", "prism |"},
        {"no macro", Macro("M", "", kPlain), "|", "Action", "tx ", "tx |"},
    };
    for (const Case& c : cases) {
        // A new host for each case forces the tables to be rebuilt for that case's macro.
        TypingHost host({c.macro}, c.before, c.element);
        host.Type(c.typed);
        EXPECT_EQ(host.Dump(), c.after) << c.label;
    }
}

TEST(SVMacroParser, TheFirstOfSeveralMacrosWinsAndTheTypedWordKeepsItsCase) {
    TypingHost host({Macro("Dialogue only", "int", kPlain, "Dialogue\xFF"), Macro("A", "int", kPlain),
                     Macro("B", "int", kPlain), Macro("C", "nt", kPlain)},
                    "|", "Action");
    // The "t" completes both "int" and "nt". The shorter ending wins over list order, so only "nt"
    // is replaced and the "I" stays.
    host.Type("Int");
    EXPECT_EQ(host.Dump(), "I<C>|"); // the shorter alias of a later macro ends first
    TypingHost second({Macro("A", "int", kPlain), Macro("B", "int", kPlain)}, "x |", "Action");
    second.Type("InT");
    // With equal aliases list order decides, so A runs.
    EXPECT_EQ(second.Dump(), "x <A>|");
    EXPECT_EQ(second.typedWords, std::vector<std::string>{"InT"});

    // The separator path takes the first macro that works in the element.
    TypingHost third({Macro("Dialogue only", "int", kWord, "Dialogue\xFF"), Macro("Any", "int", kWord)}, "int|",
                     "Action");
    third.Type(" ");
    EXPECT_EQ(third.Dump(), "<Any> |");
    EXPECT_EQ(third.typedWords, std::vector<std::string>{"int"});
}

TEST(SVMacroParser, AConfirmedMacroIsOfferedOverItsEntryAndWithdrawnByTheNextKey) {
    TypingHost host({Macro("M", "tx", kPlain | SVMacroObject::kConfirm)}, "ab|", "Action");
    host.Type("tx");
    EXPECT_EQ(host.Dump(), "abtx|");
    EXPECT_TRUE(host.HasPendingMacroOffer());
    // Unlike a range to run, the offered one counts the letter being typed: the caret is at 3 when
    // "x" arrives, and the entry runs from 2 to 4, as the text stands after the insertion.
    EXPECT_EQ(host.offered, SVGenericRange<int>(2, 4));
    host.Type("y");
    EXPECT_FALSE(host.HasPendingMacroOffer());
    // A count of one also shows that "t" and "x", typed with no offer pending, withdrew nothing.
    EXPECT_EQ(host.withdrawals, 1);

    // Offered on a separator, the entry is the word before it.
    TypingHost word({Macro("M", "tx", kWord | SVMacroObject::kConfirm)}, "ab tx|", "Action");
    word.Type(" ");
    EXPECT_EQ(word.Dump(), "ab tx |");
    EXPECT_EQ(word.offered, SVGenericRange<int>(3, 5));
}

TEST(SVMacroParser, TablesFollowTheListTheyAreGiven) {
    std::vector<SVMacroObject> macros = {Macro("M", "tx", kPlain)};
    SVMacroParser& parser = SVMacroParser::GetInstance();
    parser.SetMacros(&macros, true);
    const SVMacroObject* found = nullptr;
    // True means that the units are the ending of some alias; found is set only when they make up
    // a whole alias.
    EXPECT_TRUE(parser.MatchSuffix(u"tx", 2, found));
    EXPECT_EQ(found, &macros[0]);
    // Cleared so that the pointer from the match above cannot pass for a later result.
    found = nullptr;
    EXPECT_FALSE(parser.MatchSuffix(u"ax", 2, found));
    EXPECT_FALSE(parser.MatchSuffix(u"x", 0, found));

    // An unforced call with the same list keeps the tables; a forced one rebuilds them.
    macros[0].SetAliasText("ab");
    parser.SetMacros(&macros, false);
    // The tables still hold "tx", although the list now says "ab", so "b" ends no known alias.
    // Editing a list in place needs a forced call.
    EXPECT_FALSE(parser.MatchSuffix(u"b", 1, found));
    parser.SetMacros(&macros, true);
    EXPECT_TRUE(parser.MatchSuffix(u"b", 1, found));
    // "b" is only the ending of "ab", so the match is partial and no macro is reported.
    EXPECT_EQ(found, nullptr);

    // A list that goes away leaves empty tables.
    parser.ReleaseMacros(&macros);
    EXPECT_EQ(parser.GetMacros(), nullptr);
    EXPECT_FALSE(parser.MatchSuffix(u"b", 1, found));
}
