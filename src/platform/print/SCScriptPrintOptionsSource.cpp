/*
 * Passes print options between script printing and the shared SCPrintOptions record. GetOptions
 * hands out a snapshot, so later changes to the record do not reach it, while the other methods
 * write to the shared options directly. SetAside lets a caller work from reset options and put the
 * earlier ones back afterwards.
 */
#include "platform/print/SCScriptPrintOptionsSource.h"

#include "core/services/prefs/SVPreferences.h"
#include "platform/print/SCPrintOptions.h"

#include <utility>

SVScriptPrintOptions SCScriptPrintOptionsSource::GetOptions() {
    const SCPrintOptions& record = SCPrintOptions::GetInstance();
    SVScriptPrintOptions options;
    options.printBackwards = record.printBackwards;
    options.whichPages = record.whichPages;
    options.revisionSet = record.revisionSet;
    options.revisionName = record.revisionName;
    options.titlePage = record.titlePage;
    options.characterSides = record.characterSides;
    options.topOfPage = record.topOfPage;
    options.colouredText = record.colouredText;
    options.colouredBackground = record.colouredBackground;
    options.colouredRevisionText = record.colouredRevisionText;
    options.colouredRevisionPages = record.colouredRevisionPages;
    options.preserveColors = record.preserveColors;
    // These two checks come from static getters, not from fields of the record.
    options.runFormatAssistant = SCPrintOptions::GetRunFormatAssistant();
    options.runFormatAssistantAsk = SCPrintOptions::GetRunFormatAssistantAsk();
    return options;
}

void SCScriptPrintOptionsSource::ClearCharacterSides() { SCPrintOptions::GetInstance().ClearCharacterSides(); }

void SCScriptPrintOptionsSource::ReloadCharacterSides() {
    std::string sides;
    SVPreferences().GetString("Print Character Sides", sides);
    SCPrintOptions::GetInstance().SetCharacterSides(sides);
}

void SCScriptPrintOptionsSource::SetFormatAssistantChecks(bool run, bool ask) {
    SCPrintOptions::SetRunFormatAssistant(run);
    SCPrintOptions::SetRunFormatAssistantAsk(ask);
}

std::function<void()> SCScriptPrintOptionsSource::SetAside() {
    SCPrintOptions& record = SCPrintOptions::GetInstance();
    // The copy must be taken before Reset. Nothing is restored until the returned function is
    // called, and that call overwrites whatever was changed in the record meanwhile. Nested calls
    // must be undone last first, since the inner copy holds the outer call's reset state.
    SCPrintOptions kept = record;
    record.Reset();
    return [kept = std::move(kept)] { SCPrintOptions::GetInstance() = kept; };
}
