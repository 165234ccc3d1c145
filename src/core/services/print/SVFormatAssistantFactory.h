#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVTextInterface;

// The platform half of the Format Assistant options dialog: two check boxes, scan before
// printing and always ask before printing.
class SVFormatAssistantOptionsDialogImp {
public:
    virtual ~SVFormatAssistantOptionsDialogImp() = default;
    // Shows the dialog modally: 0 for OK, 1 for Cancel.
    virtual int RunModal() = 0;
    virtual void SetScanBeforePrinting(bool on) = 0;
    virtual void SetAlwaysAskBeforePrinting(bool on) = 0;
    virtual bool GetScanBeforePrinting() const = 0;
    virtual bool GetAlwaysAskBeforePrinting() const = 0;
};

// The platform half of the prompt before a script's Format Assistant check: Scan Now or Print
// Now, with a box not to be asked again and a box to stop checking before printing.
class SVPreScanDialogImp {
public:
    virtual ~SVPreScanDialogImp() = default;
    // Shows the prompt modally: 1 when the writer chose Print Now, 0 for any other end (Scan Now).
    virtual int RunModal() = 0;
    virtual bool GetDontAskAgain() const = 0;
    virtual bool GetSkipFormatAssistant() const = 0;
};

// The platform's Format Assistant: its one panel, its options dialog and the prompt before a
// print job's check. Each operation of this base shows or makes nothing, so that a platform
// installs the ones it has.
class SVFormatAssistantFactory : public SVAbstractSingleton<SVFormatAssistantFactory> {
public:
    static constexpr char kRunBeforePrintKey[] = "Print Run Format Assistant";
    static constexpr char kAskBeforePrintKey[] = "Print Run Format Assistant Ask";

    // Opens the Format Assistant panel, brings it to the front and moves it to its next problem.
    virtual void ShowFormatAssistant() {}
    virtual std::unique_ptr<SVFormatAssistantOptionsDialogImp> CreateOptionsDialogImp() { return nullptr; }
    virtual std::unique_ptr<SVPreScanDialogImp> CreatePreScanDialogImp() { return nullptr; }
};

// The check a script goes through before it prints; installed by the Format Assistant.
class SVPrePrintCheck : public SVAbstractSingleton<SVPrePrintCheck> {
public:
    // True when printing may go on.
    virtual bool Run(SVTextInterface& scriptText) = 0;
};
