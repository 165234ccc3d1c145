#pragma once

#include "model/spelling/SVAutoSpellChecker.h"

#include <memory>

class SVSPText;

// The as-you-type checker of a script text. It stops for good on "Script Destroyed" from the
// text's script, waits while the text's command delegate allows no automatic spell checking (a
// collaboration session; the queued work stays), gives the script's list words to the engine
// again on "Update Spelling Cache" and, before a tick's work, once the lists have changed (the
// whole text is queued again when their words did), and checks the two column texts of every
// dual dialogue it meets, always whole, posting "Invalidate Display" after checking any.
class SVSPAutoSpellChecker : public SVAutoSpellChecker {
public:
    static constexpr char kScriptDestroyed[] = "Script Destroyed";
    static constexpr char kInvalidateDisplay[] = "Invalidate Display";
    static constexpr int kDualDialogueKind = 3;

    SVSPAutoSpellChecker(SVSPText* text, std::shared_ptr<SVGalleyTextSpellMgr> manager);
    ~SVSPAutoSpellChecker() override;

    bool IsEnabled() const override;
    void Notify(const SVNotification& notification) override;
    void Step(int budget) override;
    void ClearMisspelledWords(const SVGenericRange<int>& range) override;
    void SpellCheckRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred,
                         SVSpellCheckContext context) override;

private:
    SVSPText* GetScriptText() const;
    // Runs the work on each column text of the dual dialogues starting in the range, then writes
    // each dual dialogue back; answers whether any column was visited.
    template <typename Work> bool ForEachColumn(const SVGenericRange<int>& range, const Work& work);

    SVSubject* mScript = nullptr;
};
