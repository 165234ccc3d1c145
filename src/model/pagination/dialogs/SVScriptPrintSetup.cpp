/*
 * Asks the questions that come before a script print job and answers whether the job may go on.
 * RunSetup leads from the print dialog through the colour prompt to the Format Assistant check,
 * and a refusal at any of them ends the job. The dialog works on the manager's own print spec.
 * CheckMargins is a separate step with no say in whether the job runs.
 */
#include "model/pagination/dialogs/SVScriptPrintSetup.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVHeaderFooterMargins.h"
#include "model/pagination/dialogs/SVPreScanDialog.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

namespace {

constexpr char kKeepColorsMessage[] = "Printing with \"Keep colors\"";
constexpr char kKeepColorsInformative[] = "Do you want to print with a colored background?";
// The note that the check before printing can be turned on again.
constexpr int kSkippedCheckString = 237;

// The colour prompt; true for Print (also when the writer asked not to see it again).
bool ConfirmKeptColours() {
    return ShowAlert(kKeepColorsMessage, kKeepColorsInformative, kAlertOKCancel, nullptr, nullptr, "Print", "Cancel",
                     SVScriptPrintSetup::kKeepColorsSuppressAskKey) == kAlertResultOK;
}

} // namespace

bool SVScriptPrintSetup::RunSetup(SVScriptPrintMgr& manager) {
    auto* document = dynamic_cast<SVSPDocument*>(manager.GetDocument());
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    if (!document || !factory)
        return false;
    bool toFile = false;
    {
        // The dialog lives only in this block and is destroyed before any further prompt appears,
        // so whether the job goes to a file has to be read here.
        const std::unique_ptr<SVPrintDialog> dialog = factory->CreatePrintDialog(document);
        if (!dialog || !dialog->Run(manager.GetPrintSpec()))
            return false;
        toFile = dialog->IsSavingToFile(manager.GetPrintSpec());
    }
    // The options are read after the dialog has closed, so a change made while it was up counts.
    const SVScriptPrintOptions options = SVScriptPrintOptionsSource::Current();
    // Either colour option is enough for the prompt, but a job that is not saved to a file never
    // gets it.
    if (toFile && (options.preserveColors || options.colouredBackground) && !ConfirmKeptColours())
        return false;
    if (!options.runFormatAssistant)
        return true;
    // Without a registered check there is nothing to scan for: no prompt, the job prints.
    const SVPrePrintCheck::Holder& check = SVPrePrintCheck::GetInstance();
    const std::shared_ptr<SVSPText> script = document->GetScriptText();
    if (!check || !script)
        return true;
    if (options.runFormatAssistantAsk) {
        SVPreScanDialog prompt;
        const int choice = prompt.RunModal();
        const bool skip = prompt.GetSkipFormatAssistant();
        // The boxes are stored inverted. With the skip box clear and the other ticked, the values
        // are true and false: later jobs are checked without asking. Without a source the answers
        // are not kept.
        if (const SVScriptPrintOptionsSource::Holder& source = SVScriptPrintOptionsSource::GetInstance())
            source->SetFormatAssistantChecks(!skip, !prompt.GetDontAskAgain());
        if (skip)
            ShowAlert(GetStringResourceText(kSkippedCheckString), std::string(), kAlertOK);
        // The button alone decides this job: with Scan Now and the skip box ticked, the check
        // below still runs, and the box matters only for later jobs.
        if (choice == SVPreScanDialog::kPrintNow)
            return true;
    }
    return check->Run(*script);
}

void SVScriptPrintSetup::CheckMargins(SVSPText& script, SVPrintContext& context) {
    // Whether margins were raised is not passed on, as the step returns nothing.
    sv::CheckHeaderFooterMargins(script, context);
}

void SVScriptPrintSetup::Install() { SVScriptPrintSteps::GetInstance(std::make_unique<SVScriptPrintSetup>()); }
