#pragma once

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "model/spelling/ScriptedSpellEngine.h"
#include "model/spelling/SpellTestSupport.h"
#include "model/textpanes/TestTextPane.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/commands/SVSpellingCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace spelltest {

// A text pane that checks spelling, as the script display is: the test pane over a text with the
// spell-checked mix-in.
class SpellPane : public TestTextPane, public SVSpellCheckedTextPane {
public:
    using TestTextPane::TestTextPane;
};

// A one-script fixture: a paged script with an undo manager, its pane and the pane's checker, and
// the spelling menu built at a caret; the commands are made as the pane's factory makes them.
class SpellingCommandFixture : public GalleyEngineFixture {
protected:
    ~SpellingCommandFixture() override {
        if (pane)
            pane->ReleaseAutoSpellChecker();
        pane.reset();
        checker.reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
    ScriptedSpellEngine& UseScripted() { return spelltest::InstallScriptedEngine(); }
    void Build(const std::vector<ScriptRow>& rows) {
        if (pane)
            pane->ReleaseAutoSpellChecker();
        pane.reset();
        checker.reset();
        built = displaytest::PagedScript(rows);
        Text().SetVisibleRect({0, 0, 2000, 20000});
        Text().SetOwnerUndoMgr(&undo);
        undo.ClearUndoStacks();
        manager = std::make_shared<SVGalleyTextSpellMgr>(built->Script().GetSharedText(), nullptr);
        checker = std::make_shared<SVAutoSpellChecker>(&Text(), manager);
        pane = std::make_unique<SpellPane>(Text());
        pane->SetAutoSpellChecker(checker);
    }
    SVSPText& Text() const { return built->Text(); }
    // The menu for the caret at the offset, as the pane builds it before the writer chooses.
    SVContextMenuItem::List MenuAt(int caret) {
        Text().SetSelection(SVRangeSpec(caret, caret), false);
        return pane->BuildSpellingMenu(&Text());
    }
    SVCommand Command(int id) { return SVSpellingCommand::Make(id, *pane); }
    void Tick() {
        ASSERT_TRUE(spelltest::FireTimerOf(*timers, checker.get()));
    }
    // Undoes every step.
    void UndoAll() {
        while (undo.CanUndo())
            undo.Undo();
    }

    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    SVScopedProgramStrings strings;
    SVUndoMgr undo;
    std::unique_ptr<ScriptBuilder> built;
    std::shared_ptr<SVGalleyTextSpellMgr> manager;
    std::shared_ptr<SVAutoSpellChecker> checker;
    std::unique_ptr<SpellPane> pane;
};

} // namespace spelltest
