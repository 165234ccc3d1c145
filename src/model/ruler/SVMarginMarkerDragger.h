#pragma once

#include "core/text/formats/SVParagraphDesc.h"
#include "model/ruler/SVRulerDragger.h"

#include <memory>

class SVRulerMarginMarker;

// Drags an indent marker within its limits: the first line and the left indent stay at least an
// inch left of the right indent, the right indent at least an inch right of both. A drag of the
// left marker's box moves the first-line marker along and keeps the first indent; a drag of its
// pentagon keeps the first line where it was. On release the new indents become one undo step of
// the client. One instance serves the whole program.
class SVMarginMarkerDragger : public SVRulerDragger {
public:
    static SVMarginMarkerDragger& GetInstance();

    // The marker the next drag moves; linked moves the first-line marker with the left one.
    void Aim(SVRulerMarginMarker& marker, bool linked);

    void BeginDrag(const SVMouseEvent& event) override;
    void MouseDragged(const SVMouseEvent& event) override;
    void EndDrag(const SVMouseEvent& event) override;
    void Abandon() override;

private:
    // The snapped position kept inside the marker's limits and the page.
    double Limit(SVRuler& ruler, double position) const;
    SVParagraphDesc ChangedIndents(const SVParagraphDesc& current) const;

    SVRulerMarginMarker* mMarker = nullptr;
    std::unique_ptr<SVRulerMarginMarker> mCopy;
    SVRulerMarginMarker* mPartner = nullptr;
    std::unique_ptr<SVRulerMarginMarker> mPartnerCopy;
    bool mLinked = false;
    SVParagraphDesc mStart;
};
