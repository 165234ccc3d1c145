/*
 * Runs a script's print job from its document: the margin check, the paper size, then an
 * SVPrintScript that prints the pages. Setup and the margin check go through the installed
 * SVScriptPrintSteps, and without them Setup refuses while DoPrint just skips the check. Temporary
 * state is held by scope objects in DoPrint, so it is undone on return or when an exception
 * unwinds the call.
 */
#include "model/pagination/printing/SVScriptPrintMgr.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/strings/SVMeasurement.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/notes/StHideScriptNotes.h"
#include "model/pagination/printing/SVPrintScript.h"
#include "model/scripttext/SVSPText.h"

SVScriptPrintMgr::SVScriptPrintMgr(std::shared_ptr<SVPrintSpecImp> spec, SVSPDocument* document)
    : SVPrintMgr(std::move(spec), document) {}

bool SVScriptPrintMgr::Setup() {
    if (mSkipSetup)
        return true;
    const SVScriptPrintSteps::Holder& steps = SVScriptPrintSteps::GetInstance();
    return steps && steps->RunSetup(*this);
}

void SVScriptPrintMgr::DoPrint() {
    // Cleared first, so that a return without a script does not leave the previous job's answer
    // standing.
    mPrinted = false;
    auto* document = dynamic_cast<SVSPDocument*>(GetDocument());
    // The shared pointer keeps the script alive for the whole job; the print object and the guards
    // only refer to it.
    const std::shared_ptr<SVSPText> script = document ? document->GetScriptText() : nullptr;
    if (!script)
        return;
    SVPrintSpec spec(GetPrintSpec());
    if (const SVScriptPrintSteps::Holder& steps = SVScriptPrintSteps::GetInstance()) {
        SVPrintContext check = spec.CreatePrintContext();
        steps->CheckMargins(*script, check);
    }
    const StHideScriptNotes notes(*script);
    const SVGenericRect<int> paper{0, 0, SVMeasurement::GetRoundedPoints(script->GetPageWidth()),
                                   SVMeasurement::GetRoundedPoints(script->GetPageHeight())};
    // The job's paper is the script's page: set on a context of its own, which also makes it the
    // process-wide paper.
    spec.CreatePrintContext().SetPaperSize(paper);

    SVPrintContext context = spec.CreatePrintContext();
    const SVScriptPrintOptions options = SVScriptPrintOptionsSource::Current();
    // The title page is handed over in any case; options.titlePage decides whether it is included.
    SVPrintScript object(context, *script, document->GetName(), &document->GetTitlePage(), spec.GetPageRange(),
                         options.titlePage);
    const bool toFile = context.IsFileDestination();
    const SVScopeGuard marks(
        [&] {
            script->SetLaidOutForPrinting(true);
            script->SetLaidOutForExport(toFile);
        },
        [&] {
            script->SetLaidOutForPrinting(false);
            script->SetLaidOutForExport(false);
        });
    const SVScopeGuard after([&] {
        if (const SVScriptPrintOptionsSource::Holder& source = SVScriptPrintOptionsSource::GetInstance())
            source->ClearCharacterSides();
        document->Redraw();
    });
    mPrinted = object.PrintAll();
}
