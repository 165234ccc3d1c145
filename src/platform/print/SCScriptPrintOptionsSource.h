#pragma once

#include "core/services/print/SVScriptPrintOptions.h"

// The script print jobs' options from the process-wide print options record (SCPrintOptions).
class SCScriptPrintOptionsSource : public SVScriptPrintOptionsSource {
public:
    SVScriptPrintOptions GetOptions() override;
    void ClearCharacterSides() override;
    void ReloadCharacterSides() override;
    void SetFormatAssistantChecks(bool run, bool ask) override;
    // The record in memory; the preferences keep what they hold.
    std::function<void()> SetAside() override;
};
