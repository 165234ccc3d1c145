/*
 * Gives a text pane its automatic spell checker for as long as the decoration lives. Install
 * registers Decorate with the window decorators; Decorate builds a spelling manager and a checker
 * to suit the window's text, and the decoration's constructor hands the checker to the pane. A
 * note's body takes the separate DecorateNoteBody, which is called directly.
 */
#include "ui/spelling/SCSpellingDecoration.h"

#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVIgnoreUncapInParentheticals.h"
#include "model/spelling/SVSPAutoSpellChecker.h"
#include "model/spelling/SVSPTextSpellMgr.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/windows/SCDocumentWindow.h"

#include <utility>

// The pane is held by reference and used again in the destructor, so it must outlive the
// decoration.
SCSpellingDecoration::SCSpellingDecoration(SVSpellCheckedTextPane& pane, std::shared_ptr<SVAutoSpellChecker> checker)
    : mPane(pane) {
    mPane.SetAutoSpellChecker(std::move(checker));
}

SCSpellingDecoration::~SCSpellingDecoration() { mPane.ReleaseAutoSpellChecker(); }

std::unique_ptr<SCWindowDecoration> SCSpellingDecoration::Decorate(SCDocumentWindow& window, SCGalleyTextPP& pane) {
    const std::shared_ptr<SVMultiPageText> text = window.GetSharedText();
    if (!text)
        return nullptr;
    std::shared_ptr<SVAutoSpellChecker> checker;
    // A script gets its own manager and checker classes and the parentheticals policy; other text
    // gets the general ones, with the policy the pane creates.
    if (const std::shared_ptr<SVSPText> script = std::dynamic_pointer_cast<SVSPText>(text)) {
        auto manager = std::make_shared<SVSPTextSpellMgr>(script, new SVIgnoreUncapInParentheticals(script.get()));
        checker = std::make_shared<SVSPAutoSpellChecker>(script.get(), std::move(manager));
    } else {
        auto manager = std::make_shared<SVGalleyTextSpellMgr>(text, pane.CreateIgnoreUncapPolicy());
        checker = std::make_shared<SVAutoSpellChecker>(text.get(), std::move(manager));
    }
    return std::make_unique<SCSpellingDecoration>(pane, std::move(checker));
}

std::unique_ptr<SCWindowDecoration> SCSpellingDecoration::DecorateNoteBody(SCGalleyTextPP& pane,
                                                                           const std::shared_ptr<SVGalleyText>& body,
                                                                           SVGalleyText& script) {
    if (!body)
        return nullptr;
    auto manager = std::make_shared<SVGalleyTextSpellMgr>(body, pane.CreateIgnoreUncapPolicy());
    // The script serves only to give its tag, so that the note is checked under the same one. With
    // tag 0 no override is set.
    if (const auto tag = script.GetSpellCheckDocData().GetDocumentTag(); tag != 0)
        manager->SetTagOverride(tag);
    auto checker = std::make_shared<SVAutoSpellChecker>(body.get(), std::move(manager));
    return std::make_unique<SCSpellingDecoration>(pane, std::move(checker));
}

// Makes the decorators first if there are none yet, and returns what AddPaneDecorator gives.
int SCSpellingDecoration::Install() {
    SCWindowDecorators::Holder& decorators = SCWindowDecorators::GetInstance();
    if (!decorators)
        SCWindowDecorators::GetInstance(std::make_unique<SCWindowDecorators>());
    return SCWindowDecorators::GetInstance()->AddPaneDecorator(&SCSpellingDecoration::Decorate);
}
