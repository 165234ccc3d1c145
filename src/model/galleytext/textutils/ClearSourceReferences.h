#pragma once

class SVGalleyText;

// Takes the tag numbers and the tracked-change marks (numbers and times) off every character of a
// copy of another text's range: they name entries of the source's tables, which the text the
// copy goes to does not have. Nothing else of the format changes; an empty copy stays as it is.
void ClearSourceReferences(SVGalleyText& copy);
