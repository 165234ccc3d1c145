#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

SVUndoMgr* SVGalleyText::GetUndoMgr() const {
    SV_GALLEY_TEXT_UNBUILT();
}

std::unique_ptr<SVUndoObject> SVGalleyText::CreateUndoObject(int actionID) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::unique_ptr<SVGalleyUndo> SVGalleyText::CreateUndo(int type) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsTrackingChanges() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::HasTrackedChanges() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::AcceptTrackedChanges(const SVGenericRange<int>& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::RejectTrackedChanges(const SVGenericRange<int>& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::TrackDeleteText(const SVGenericRange<int>& range, short writer, int direction) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::DidTrackDelete(const SVGenericRange<int>& range, int caret, const std::string& writerName) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetTrackChangesState(unsigned char state, bool acceptPending) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::ExpandTrackedRange(const SVGenericRange<int>& range, style_info* out) const {
    SV_GALLEY_TEXT_UNBUILT();
}
