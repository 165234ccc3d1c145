#pragma once

#include "core/services/events/SVEvent.h"

class SVSPText;

// A mouse press in a script text: the platform's mouse event, the text and the element class type
// of the clicked paragraph. Cuewise makes the session of that element current.
class SVTextMouseEvent : public SVMouseEvent {
public:
    SVTextMouseEvent(const SVMouseEvent& event, SVSPText* text, int classType)
        : SVMouseEvent(event), mText(text), mClassType(classType) {}

    SVSPText* GetText() const { return mText; }
    int GetClassType() const { return mClassType; }

private:
    SVSPText* mText;
    int mClassType;
};
