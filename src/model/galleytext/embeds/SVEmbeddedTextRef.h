#pragma once

#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include <memory>

class SVGalleyText;

// An embedded object that carries a text of its own (omitted scenes, script notes) and the frame
// of the window in which that text was last shown.
class SVEmbeddedTextRef : public SVEmbeddedRef {
public:
    SVEmbeddedTextRef();
    explicit SVEmbeddedTextRef(memory_ref record);
    explicit SVEmbeddedTextRef(const gal_embed_rec* record);
    SVEmbeddedTextRef(int kind, std::int64_t firstValue, std::int64_t secondValue);
    // Holds the text (see TakeText) from the start, without making a held text of its own first.
    explicit SVEmbeddedTextRef(std::shared_ptr<SVGalleyText> text);
    // A copy shares the held text.
    SVEmbeddedTextRef(const SVEmbeddedTextRef&) = default;
    SVEmbeddedTextRef& operator=(const SVEmbeddedTextRef&) = default;
    ~SVEmbeddedTextRef() override;

    using SVEmbeddedRef::GetText;
    // The held text.
    SVGalleyText& GetText() const { return *mText; }
    std::shared_ptr<SVGalleyText> GetTextPtr() const { return mText; }
    // Copies the text into the held one; on a screen of more than 125 dots per inch the held text
    // is shown at 180 thousandths.
    void SetText(const SVGalleyText& text);
    // Holds the text itself, which nothing else holds (a copy made for the object), instead of a
    // copy of it; the same scale as SetText.
    void TakeText(std::shared_ptr<SVGalleyText> text);

    // A width or height below 1: never shown.
    SVGenericRect<int> GetWindowRect() const { return mWindowRect; }
    void SetWindowRect(const SVGenericRect<int>& rect) { mWindowRect = rect; }

private:
    void MakeText();

    std::shared_ptr<SVGalleyText> mText;
    SVGenericRect<int> mWindowRect;
};
