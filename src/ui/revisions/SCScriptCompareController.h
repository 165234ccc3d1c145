#pragma once

#include "model/revisions/compare/SVScriptCompareController.h"

#include <functional>
#include <memory>
#include <string>

class QFileDialog;
class SCNSDocument;

// Compare Scripts on the desktop: an open panel over the current document's window offers the
// ".svx" files; the chosen file is opened as a script document of its own (never shown) and
// compared with the current script into a new "<name> Changes" document beside the current
// window. The application makes that result document. Main thread only; runs inside the menu
// action.
class SCScriptCompareController : public sv::compare::SVScriptCompareController {
public:
    // The menu action's name.
    static constexpr char kAction[] = "scriptCompare";
    // "Scrivora": the panel's prompt, message before and after the name, title.
    static constexpr int kPanelPrompt = 527;
    static constexpr int kPanelMessageBefore = 528;
    static constexpr int kPanelMessageAfter = 529;
    static constexpr int kPanelTitle = 530;

    using ResultFactory = std::function<std::unique_ptr<sv::compare::SVCompareResultDocument>()>;

    // The current platform document must hold a script document.
    SCScriptCompareController(SCNSDocument& current, ResultFactory results);
    ~SCScriptCompareController() override;

    std::unique_ptr<SVSPDocument> CreateDocument() override;
    std::unique_ptr<sv::compare::SVCompareResultDocument> CreateResultDocument() override;
    // Runs the panel modally, then PanelDidEnd.
    void ChooseAndCompare() override;

    std::unique_ptr<QFileDialog> CreateOpenPanel() const;
    // With a confirmed choice: the panel leaves the screen, the file is opened and compared, and
    // the chosen document is released.
    void PanelDidEnd(QFileDialog& panel, int result);
    // The current document's name as its window shows it, in compatibility composed form; empty
    // without a window.
    std::string GetPlatformName() const;

private:
    SCNSDocument& mCurrent;
    ResultFactory mResults;
};
