// The writer's road through spelling in a long screenplay: typing with autocorrect, the mark of a
// misspelling after a tick, the correction from the spelling menu through the script pane's
// factory, and the mark gone after the next tick.
#include "model/LongScreenplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/SpellTestSupport.h"
#include "model/spelling/autocorrect/AutocorrectTestDatabase.h"
#include "model/spelling/commands/SpellingCommandPane.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAutocorrectHook.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

SVKeyEvent CharKey(char c) {
    const std::string text(1, c);
    return SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), text, false, SVKey(text));
}

class SpellingEndToEndTest : public GalleyEngineFixture {
protected:
    SpellingEndToEndTest() {
        spelltest::UseHunspell();
        Text().SetOwnerUndoMgr(&undo);
        manager = std::make_shared<SVGalleyTextSpellMgr>(screenplay.Builder().Script().GetSharedText(), nullptr);
        checker = std::make_shared<SVAutoSpellChecker>(&Text(), manager);
        pane = std::make_unique<spelltest::SpellPane>(Text());
        pane->SetAutoSpellChecker(checker);
    }
    ~SpellingEndToEndTest() override {
        pane->ReleaseAutoSpellChecker();
        pane.reset();
        checker.reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
    SVSPText& Text() const { return screenplay.Text(); }
    void Type(const std::string& typed) {
        for (const char c : typed)
            Text().CharTyped(CharKey(c));
        // The writer stops typing: the checker's timer runs again.
        typing->NoteEvent(SVTypingState::kPlainEvent);
    }
    void Tick() {
        ASSERT_TRUE(spelltest::FireTimerOf(*timers, checker.get()));
    }
    void TickUntilDone() {
        for (int i = 0; i < 20 && checker->HasPendingWork(); ++i)
            Tick();
        EXPECT_FALSE(checker->HasPendingWork());
    }

    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    SVScopedProgramStrings strings;
    SVScopedPreferences preferences;
    AutocorrectTestDatabase database;
    SVSPTextAutocorrectHook::Installation hook{SVAutocorrectMgr::GetInstance()};
    SVUndoMgr undo;
    LongScreenplay screenplay;
    std::shared_ptr<SVGalleyTextSpellMgr> manager;
    std::shared_ptr<SVAutoSpellChecker> checker;
    std::unique_ptr<spelltest::SpellPane> pane;
};

} // namespace

TEST_F(SpellingEndToEndTest, AMisspellingTypedOnTheLastPageIsMarkedAndCorrectedFromTheMenu) {
    ASSERT_GE(Text().CountPages(0), 110);
    // The last paragraph is dialogue on the last page; the view shows it.
    const int dialogue = screenplay.ParagraphStarts().back();
    ASSERT_EQ(Text().GetParagraphElement(dialogue)->GetName(), "Dialogue");
    const SVGenericRect<int> caret = Text().GetCaretRect(SVPositionSpec(dialogue));
    Text().SetVisibleRect({0, caret.y - 200, 2000, 1000});
    TickUntilDone();
    const int end = Text().GetTextSize();
    ASSERT_EQ(spelltest::Marks(Text(), dialogue, end), std::string(end - dialogue, '.'));

    // Autocorrect types through: "Abotu " becomes "About ".
    Text().SetSelection(SVRangeSpec(end, end), false);
    Type(" Abotu wrod ok");
    const std::string typed = Text().GetText(SVRangeSpec(end, Text().GetTextSize()), 0, 0, 0, 0);
    ASSERT_EQ(typed, " About wrod ok");
    const int word = end + 7;
    TickUntilDone();
    EXPECT_EQ(spelltest::Marks(Text(), end, Text().GetTextSize()), ".......~~~~...");

    // The menu at the word offers its guesses; the first one, from the script pane's factory.
    Text().SetSelection(SVRangeSpec(word + 1, word + 1), false);
    const SVContextMenuItem::List menu = pane->BuildSpellingMenu(&Text());
    std::string firstGuess;
    for (const SVContextMenuItem::Ptr& item : menu)
        if (item->GetCommandID() == SVSpellCheckedTextPane::kFirstSuggestionCommand)
            firstGuess = item->GetTitle().GetText();
    ASSERT_FALSE(firstGuess.empty());
    SVScriptPaneCommandFactory factory;
    ASSERT_TRUE(factory.Create(SVSpellCheckedTextPane::kFirstSuggestionCommand, *pane).Execute());
    EXPECT_EQ(Text().GetText(SVRangeSpec(end, Text().GetTextSize()), 0, 0, 0, 0), " About " + firstGuess + " ok");

    // The next ticks take the mark away.
    Text().SetSelection(SVRangeSpec(Text().GetTextSize(), Text().GetTextSize()), false);
    TickUntilDone();
    EXPECT_EQ(spelltest::Marks(Text(), dialogue, Text().GetTextSize()),
              std::string(Text().GetTextSize() - dialogue, '.'));
    // The correction is one undo step that gives the misspelling back.
    undo.Undo();
    EXPECT_EQ(Text().GetText(SVRangeSpec(end, Text().GetTextSize()), 0, 0, 0, 0), " About wrod ok");
}
