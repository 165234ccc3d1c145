#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

bool SVGalleyText::HandleKeyEvent(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::HandleKey(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::CharTyped(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetMouseListener(std::shared_ptr<SVMouseListener> listener) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::TrackClick(const SVGenericPoint<int>& point, int verb, int modifiers) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::HandleKeyDown(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::WillTypeOverSelection(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::AfterCharTyped(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::DidHandleKey(const SVKeyEvent& event) {
    SV_GALLEY_TEXT_UNBUILT();
}
