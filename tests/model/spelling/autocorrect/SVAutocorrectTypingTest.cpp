/*
 * Types characters one at a time into a one-row script and checks what autocorrect makes of each
 * finished word. The fixture installs the text hook over the correction manager and a fresh
 * default database, so CharTyped alone sets off the correction. Results are read back as text with
 * the caret shown as a bar, as the typo kept in the font description, and as the states that undo
 * passes through.
 */
#include "model/ScriptBuilder.h"

#include "AutocorrectTestDatabase.h"
#include "core/services/events/SVEvent.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SVKeyEvent CharKey(const std::string& text) {
    return SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), text, false, SVKey(text));
}

class AutocorrectTypingTest : public ::testing::Test {
protected:
    AutocorrectTypingTest() : script(std::vector<ScriptRow>{{"A", "He said |"}}) {
        Text().SetOwnerUndoMgr(&undo);
        // Drops anything recorded while the script was set up, so the undo loop below meets typing
        // steps only.
        undo.ClearUndoStacks();
    }

    SVSPText& Text() const { return script.Text(); }
    void Type(const std::string& typed) {
        for (const char c : typed)
            Text().CharTyped(CharKey(std::string(1, c)));
    }
    // Reads the originally typed word from the font description of the range; it is empty where no
    // correction was made.
    std::string Typo(int start, int end) const {
        return Text().GetFontDesc(SVRangeSpec(start, end)).GetAutocorrectTypo();
    }
    int Caret() const { return Text().GetSelectionRange().start; }

    // Declaration order matters: the script goes before the undo manager its text points to, and
    // the hook installation ends before the database closes.
    SVScopedPreferences preferences;
    AutocorrectTestDatabase database;
    SVSPTextAutocorrectHook::Installation hook{SVAutocorrectMgr::GetInstance()};
    SVUndoMgr undo;
    ScriptBuilder script;
};

} // namespace

TEST_F(AutocorrectTypingTest, AWordEndingCharacterCorrectsTheWordBeforeIt) {
    struct Case {
        std::string typed;
        std::string dump;
    };
    // The misses matter as much as the hits: abcde is unknown, xabotu merely contains a known
    // misspelling, and abotu without a following character is not finished yet.
    const std::vector<Case> cases = {
        {"abotu ", "A|He said about |"},   {"Abotu ", "A|He said About |"}, {"ABOTU ", "A|He said ABOUT |"},
        {"i ", "A|He said I |"},           {"abotu.", "A|He said about.|"}, {"teh,", "A|He said the,|"},
        {"dosen't!", "A|He said doesn't!|"}, {"abcde ", "A|He said abcde |"}, {"tampa ", "A|He said Tampa |"},
        {"Tampa ", "A|He said Tampa |"},   {"abotu", "A|He said abotu|"},   {"xabotu ", "A|He said xabotu |"}};
    for (const Case& c : cases) {
        script.SetRows({{"A", "He said |"}});
        Type(c.typed);
        EXPECT_EQ(script.Dump(true), c.dump) << c.typed;
    }
}

TEST_F(AutocorrectTypingTest, TheCorrectionCarriesTheTypedWordAndWhatFollowsDoesNot) {
    const int start = Caret();
    Type("abotu. ok");
    ASSERT_EQ(script.Dump(), "A|He said about. ok");
    // The five letters of about carry the typo. The next four positions, the full stop, the space
    // and ok, carry none.
    EXPECT_EQ(Typo(start, start + 5), "abotu");
    EXPECT_EQ(Typo(start + 5, start + 9), "");
}

TEST_F(AutocorrectTypingTest, UndoGivesBackWhatWasTyped) {
    const std::string before = script.Dump(true);
    const int start = Caret();
    Type("teh ");
    ASSERT_EQ(script.Dump(true), "A|He said the |");
    // Kept without the caret, because the comparison after redo is about the text alone.
    const std::string corrected = script.Dump();
    std::vector<std::string> states;
    // Each state is recorded, so an extra step, for instance one that shows teh, would lengthen
    // the list and fail the comparison.
    while (undo.CanUndo()) {
        undo.Undo();
        states.push_back(script.Dump(true));
    }
    // The space, then the word with its correction: the correction never stands half undone.
    EXPECT_EQ(states, (std::vector<std::string>{"A|He said the|", before}));
    while (undo.CanRedo())
        undo.Redo();
    EXPECT_EQ(script.Dump(), corrected);
    EXPECT_EQ(Typo(start, start + 3), "teh");
    EXPECT_EQ(Typo(start + 3, start + 4), "");
}

TEST_F(AutocorrectTypingTest, AWordMarkedWithItsOwnTypoIsLeftAlone) {
    // The writer put the typed word back over its correction: it keeps the mark and stays.
    const int start = Caret();
    Type("abotu");
    // Sets the mark by hand on the five letters. Without it the space typed next would turn abotu
    // into about.
    Text().SetFontDesc(SVFontDesc::OnlyAutocorrectTypo("abotu"), SVRangeSpec(start, start + 5), false, false);
    Type(" x");
    EXPECT_EQ(script.Dump(), "A|He said abotu x");
    EXPECT_EQ(Typo(start + 5, start + 7), "");
}

TEST_F(AutocorrectTypingTest, NothingIsCorrectedWhenTheTextOrThePreferenceSaysNo) {
    SVPreferences().SetBool(sv::prefs::kAutocorrect, false);
    Type("abotu ");
    EXPECT_EQ(script.Dump(), "A|He said abotu ");

    // The preference is on again, so the read-only flag is the one thing left that can hold the
    // correction back.
    SVPreferences().SetBool(sv::prefs::kAutocorrect, true);
    script.SetRows({{"A", "He said |"}});
    Text().SetReadOnly(true);
    Type("abotu ");
    Text().SetReadOnly(false);
    EXPECT_EQ(script.Dump(), "A|He said ");
}
