#include "model/galleytext/text/SVGalleyTextScroller.h"

SVGalleyTextScroller::SVGalleyTextScroller(SVGalleyText& text) : mText(text) {}

SVGalleyTextScroller::~SVGalleyTextScroller() = default;
