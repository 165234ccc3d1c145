#pragma once

#include "model/windows/SVStatusCaption.h"

class SVSPDocument;

// The status line's texts of a script document: its element hints, its text's selection start
// and scroll values. The pointer readout belongs to the window, which derives and answers it;
// here it is the origin.
class SVSPDocumentCaptionSource : public SVStatusCaptionSource {
public:
    explicit SVSPDocumentCaptionSource(const SVSPDocument& document) : mDocument(document) {}

    std::string GetElementHint() const override;
    std::string GetCommandKeyHint() const override;
    std::string GetCommandControlKeyHint() const override;
    std::string GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const override;
    int GetSelectionStart() const override;
    SVGenericPoint<int> GetScrollValues() const override;
    SVGenericPoint<int> GetPointerOnScreen() const override { return {}; }
    SVGenericPoint<int> GetPointerInWindow() const override { return {}; }

private:
    const SVSPDocument& mDocument;
};
