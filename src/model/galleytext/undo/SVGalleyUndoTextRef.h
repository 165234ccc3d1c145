#pragma once

#include "core/kernel/SVPlug.h"

class SVGalleyText;

// The text an undo step works on, held so that the step learns when the text goes: the undo
// manager may keep steps longer than the text lives. Get throws std::runtime_error once the text
// is gone.
class SVGalleyUndoTextRef : public SVSocket<SVGalleyText> {
public:
    explicit SVGalleyUndoTextRef(SVGalleyText& text);
    ~SVGalleyUndoTextRef() override;
    SVGalleyUndoTextRef(const SVGalleyUndoTextRef&) = delete;
    SVGalleyUndoTextRef& operator=(const SVGalleyUndoTextRef&) = delete;

    SVGalleyText& Get() const;
    // Null once the text is gone.
    SVGalleyText* Find() const { return mText; }

    void PlugDestroyed(const SVPlug<SVGalleyText>* plug) override;

private:
    SVGalleyText* mText;
};
