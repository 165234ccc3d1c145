#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/print/SVPrintMgr.h"

#include <memory>

class SVPrintContext;
class SVScriptPrintMgr;
class SVSPDocument;
class SVSPText;

// The interactive steps of printing a script that the print dialogs bring: the setup sequence
// (print dialog, colour prompt, Format Assistant check) and the header and footer margin check
// against the job's context. None is installed until the dialogs are.
class SVScriptPrintSteps : public SVAbstractSingleton<SVScriptPrintSteps> {
public:
    // Runs the setup sequence; true when the job should print.
    virtual bool RunSetup(SVScriptPrintMgr& manager) = 0;
    // Checks the script's header and footer margins against the context's paper.
    virtual void CheckMargins(SVSPText& script, SVPrintContext& context) = 0;
};

// The print manager of a script document: setup, then the job on paper of the script's page
// size, with the notes hidden and the script marked as printing for the job's length.
class SVScriptPrintMgr : public SVPrintMgr {
public:
    SVScriptPrintMgr(std::shared_ptr<SVPrintSpecImp> spec, SVSPDocument* document);

    // True at once with skip setup; else the installed setup sequence's answer (false without
    // one: nothing is confirmed, nothing prints).
    bool Setup() override;
    // Prints the document: its script pages (and title pages when "Print Title Page" is on) on
    // paper of the script's page size. Every mark and setting it changes is put back, also when
    // the job throws.
    void DoPrint() override;

    void SetSkipSetup(bool skip) { mSkipSetup = skip; }
    bool GetSkipSetup() const { return mSkipSetup; }
    // What the last DoPrint's job answered (SVPrintScript::PrintAll); false before one ran.
    bool GetPrinted() const { return mPrinted; }

private:
    bool mSkipSetup = false;
    bool mPrinted = false;
};
