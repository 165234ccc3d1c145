#pragma once

#include "model/pagination/printing/SVScriptPrintMgr.h"

// The interactive steps of printing a script, installed at launch: the print dialog of the
// document (from the common-dialog factory), the colour prompt for a job saved to a file while
// colours are kept, and the Format Assistant check (asked first with the pre-scan prompt while
// "Print Run Format Assistant Ask" is on) when a pre-print check is registered; and the header
// and footer margin check before the job prints.
class SVScriptPrintSetup : public SVScriptPrintSteps {
public:
    static constexpr char kKeepColorsSuppressAskKey[] = "Print Keep Colors Suppress Ask";

    // False when the dialog is cancelled (or there is none), the colour prompt is cancelled or
    // the Format Assistant check finds the script not ready.
    bool RunSetup(SVScriptPrintMgr& manager) override;
    void CheckMargins(SVSPText& script, SVPrintContext& context) override;

    // Makes these the steps of every script print job.
    static void Install();
};
