#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>
#include <vector>

class SVMacroObject;

// What the alias matcher asks of the text it watches: the macros, the selection start, the text
// around it, the element of the selection's paragraph, and the pending offer of a macro that
// waits for the writer to confirm it. The script text implements it.
class SVMacroHost {
public:
    virtual ~SVMacroHost() = default;

    virtual const std::vector<SVMacroObject>& GetMacros() const = 0;
    virtual int GetMacroSelectionStart() const = 0;
    virtual int GetMacroTextSize() const = 0;
    // The UTF-16 unit at the offset (inside the text).
    virtual char16_t GetMacroCharacterAt(int offset) const = 0;
    // The name of the element of the paragraph at the selection; empty when it has none.
    virtual std::string GetMacroElementName() const = 0;

    virtual bool HasPendingMacroOffer() const = 0;
    // Takes the offer's tip down and forgets the offer.
    virtual void WithdrawMacroOffer() = 0;
    // Remembers the macro and the range its entry will take, and shows the tip.
    virtual void OfferMacro(const SVMacroObject& macro, const SVGenericRange<int>& entry) = 0;
    // Selects the range (the alias typed so far) and types the macro there; the typed word is
    // the alias as the writer typed it.
    virtual void ExecuteMacro(const SVMacroObject& macro, const SVGenericRange<int>& range,
                              const std::string& typedWord) = 0;
};
