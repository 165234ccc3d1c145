/*
 * Supplies the fallback answers of a text: empty rectangles, lists and formats, and handlers that
 * do nothing. The text getters forward to the Imp functions that a concrete text must provide.
 */
#include "core/text/interface/SVTextInterface.h"

#include "core/services/events/SVMouseListener.h"
#include "core/text/formats/SVParagraphDesc.h"

SVTextInterface::~SVTextInterface() = default;

std::string SVTextInterface::GetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                     int expandMode) const {
    return ImpGetText(range, caseStyles, removePlaceholders, hiddenMode, expandMode);
}

std::u16string SVTextInterface::GetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders,
                                          int hiddenMode, int expandMode) const {
    return ImpGetText16(range, caseStyles, removePlaceholders, hiddenMode, expandMode);
}

// Returning by value needs the complete type, which the header only declares; hence the include
// above.
SVParagraphDesc SVTextInterface::GetParagraphDesc(const SVRangeSpec&) const { return SVParagraphDesc(); }

SVGenericRect<int> SVTextInterface::GetViewRect() const { return SVGenericRect<int>(); }

SVGenericRect<int> SVTextInterface::GetLineRect(int, int, const SVPositionSpec&) const { return SVGenericRect<int>(); }

SVGenericRect<int> SVTextInterface::GetCaretRect(const SVPositionSpec&) const { return SVGenericRect<int>(); }

SVGenericRect<int> SVTextInterface::GetCharacterRect(int, int, const SVPositionSpec&) const {
    return SVGenericRect<int>();
}

// If the count is 0 the answer is true, and a nested call answers false. The redraw mode is
// ignored here.
bool SVTextInterface::BeginChange(int) {
    // Must be asked before BeginUpdate, which raises the count and would make every batch look
    // nested.
    const bool outermost = !IsUpdating();
    BeginUpdate();
    return outermost;
}

void SVTextInterface::SetMouseListener(std::shared_ptr<SVMouseListener>) {}

void SVTextInterface::Idle() {}

void SVTextInterface::HandleKey(const SVKeyEvent&) {}

// A text that overrides GetScale changes this answer too.
int SVTextInterface::GetViewScale() const { return GetScale(); }

int SVTextInterface::GetLineCount() const { return 0; }

std::list<std::string> SVTextInterface::GetList() const { return {}; }
