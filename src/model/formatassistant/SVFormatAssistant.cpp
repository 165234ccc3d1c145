/*
 * Connects the proofreading rules to printing and to the stored print options. The registered
 * check passes the printed text to the one-argument function, which looks for a front display of
 * that text and calls the two-argument one. That one runs an incremental action over the display
 * and turns its problem count into the answer whether to print. The options dialog is a separate
 * path that reads the current choices and writes them back after OK.
 */
#include "model/formatassistant/SVFormatAssistant.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVIncrementalActionRunner.h"
#include "model/formatassistant/SVFormatAssistantOptionsDialog.h"
#include "model/formatassistant/SVProofreader.h"
#include "model/formatassistant/SVProofreaderIncrementalActionTaker.h"
#include "model/textpanes/SVTextDisplay.h"

namespace {

constexpr int kProgressMessage = 526;

class FormatAssistantPrePrintCheck : public SVPrePrintCheck {
public:
    bool Run(SVTextInterface& scriptText) override { return RunFormatAssistantBeforePrint(scriptText); }
};

} // namespace

bool RunFormatAssistantBeforePrint(SVTextInterface& scriptText)
{
    SVTextDisplay* display = nullptr;
    if (const SVDisplayMgr::Holder& manager = SVDisplayMgr::GetInstance()) {
        SVTextDisplay* front = manager->GetFrontTextDisplay();
        // Only a display of the printed text itself: a script in another window is not checked.
        if (front && front->GetText() == &scriptText)
            display = front;
    }
    return RunFormatAssistantBeforePrint(scriptText, display);
}

bool RunFormatAssistantBeforePrint(SVTextInterface& scriptText, SVTextDisplay* display)
{
    // Tested again because this overload can be called directly with a display of another text, or
    // with none.
    if (!display || display->GetText() != &scriptText)
        return true;
    SVProofreaderIncrementalActionTaker taker(display);
    SVIncrementalActionRunner runner(std::string(), SVProofreader::Text(kProgressMessage), taker, true);
    runner.Run();
    // The count is read after Run, since the runner works through the taker that gathers it.
    if (taker.GetProblemCount() == 0)
        return true;
    scriptText.SetSelection(SVRangeSpec(0), false);
    if (const SVFormatAssistantFactory::Holder& factory = SVFormatAssistantFactory::GetInstance())
        factory->ShowFormatAssistant();
    // Printing is held back even when there is no factory to open the panel.
    return false;
}

void ShowFormatAssistantOptions()
{
    SVFormatAssistantOptionsDialog dialog;
    const SVScriptPrintOptions options = SVScriptPrintOptionsSource::Current();
    dialog.SetScanBeforePrinting(options.runFormatAssistant);
    dialog.SetAlwaysAskBeforePrinting(options.runFormatAssistantAsk);
    // The result is also nonzero when the dialog has no platform part, so the getters' false
    // values are not stored as choices.
    if (dialog.RunModal() != 0)
        return;
    if (const SVScriptPrintOptionsSource::Holder& source = SVScriptPrintOptionsSource::GetInstance())
        source->SetFormatAssistantChecks(dialog.GetScanBeforePrinting(), dialog.GetAlwaysAskBeforePrinting());
}

void RegisterFormatAssistantPrePrintCheck()
{
    // Ownership of the check passes to the printing side's holder.
    SVPrePrintCheck::GetInstance(std::make_unique<FormatAssistantPrePrintCheck>());
}
