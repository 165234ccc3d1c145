#pragma once

#include "model/spelling/walk/SVSpellCheckDialog.h"

#include <memory>

class SCNSWindow;
class SCSpellingController;

// The application's one Spelling panel: the spell-check walk with its "Spelling" tool window,
// whose controller shows the walk's findings and whose buttons drive the walk. It is made on
// first use and kept in the application's holder until the application's teardown.
class SCSpellCheckDialog : public SVSpellCheckDialog {
public:
    SCSpellCheckDialog();
    ~SCSpellCheckDialog() override;

    // The panel, made and kept on first use.
    static SCSpellCheckDialog& GetSpellCheckDialog();
    // Brings the panel to the front; without a front text pane it is disabled, otherwise it
    // starts again, and with `start` it walks to the first finding at once (when there is text).
    static void ShowSpellCheckDialog(bool start);
    static void CloseSpellCheckDialog();
    // Mode 1 checks the whole document from the writer's place at once.
    static void RunSpellingDialog(int mode);

    bool IsVisible() const;
    bool IsShown() const override { return IsVisible(); }
    SCSpellingController& GetController() const { return *mController; }
    SCNSWindow& GetWindow() const { return *mWindow; }

    void ContinueCheck() override;
    void EnableControls(bool enabled) override;
    void SelectionChanged() override;
    void SetSpellingProblem(SVSpellProblemKind kind) override;
    void EnableStartButton(bool enabled) override;
    void EnableLearnButton(bool enabled) override;
    void EnableSkipAndReplaceAllButtons(bool enabled) override;
    void EnableChangeToField(bool enabled) override;
    void EnableGuessTable(bool enabled) override;
    void ClearSuggestions() override;
    void SetErrorWord(const std::string& word) override;
    void SetChangeTo(const std::string& text) override;

private:
    SCSpellingController* mController;
    std::unique_ptr<SCNSWindow> mWindow;
};
