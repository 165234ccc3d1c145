#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <cstdint>
#include <functional>
#include <string>

// The print options a script print job reads: the writer's last choices in the print dialog
// (some kept in the preferences, some only in memory).
struct SVScriptPrintOptions {
    bool printBackwards = false;
    // 0 every page, 1 odd page numbers only, 2 even page numbers only.
    std::int32_t whichPages = 0;
    // 0 every page; 1 pages whose highest revision is the chosen set; 2 pages with a revision;
    // 3 pages without one.
    std::int32_t revisionSet = 0;
    std::string revisionName;
    bool titlePage = false;
    // When not empty, only the pages on which this character speaks.
    std::string characterSides;
    // With character sides: the character's name at the top of each page.
    bool topOfPage = false;
    bool colouredText = false;
    bool colouredBackground = false;
    bool colouredRevisionText = false;
    bool colouredRevisionPages = false;
    bool preserveColors = false;
    // "Print Run Format Assistant": check the script before printing.
    bool runFormatAssistant = true;
    // "Print Run Format Assistant Ask": ask the writer before that check.
    bool runFormatAssistantAsk = true;
};

// Where script print jobs take their options from: the platform's shared record, installed with
// the print factory. A job made while none is installed prints with the defaults (every page,
// forwards, nothing filtered).
class SVScriptPrintOptionsSource : public SVAbstractSingleton<SVScriptPrintOptionsSource> {
public:
    virtual SVScriptPrintOptions GetOptions() = 0;
    // Empties the character-sides choice, also where it is stored: it holds for one job only.
    virtual void ClearCharacterSides() = 0;
    // Reads the stored character-sides choice again.
    virtual void ReloadCharacterSides() = 0;
    // Stores the two Format Assistant print choices.
    virtual void SetFormatAssistantChecks(bool run, bool ask) = 0;
    // Sets the options aside for a job that must not follow the writer's last choices: keeps a
    // copy, resets them to their defaults (every switch off, every number 0, every text empty;
    // nothing is stored) and answers what puts the copy back.
    virtual std::function<void()> SetAside() = 0;

    // The installed source's options; the defaults without one.
    static SVScriptPrintOptions Current();
};
