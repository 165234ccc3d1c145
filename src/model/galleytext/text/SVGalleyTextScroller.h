#pragma once

class SVGalleyText;

// The scrolling of one text inside its view: the selection brought into view, the scroll position
// and its maximum, scroll commands, typewriter scrolling and the auto-scroll switches.
class SVGalleyTextScroller {
public:
    explicit SVGalleyTextScroller(SVGalleyText& text);
    SVGalleyTextScroller(const SVGalleyTextScroller&) = delete;
    SVGalleyTextScroller& operator=(const SVGalleyTextScroller&) = delete;
    ~SVGalleyTextScroller();

    SVGalleyText& GetText() const { return mText; }

private:
    SVGalleyText& mText;
};
