#pragma once

#include <memory>

class SVGalleyText;
class SVSPScrapText;
class SVSPText;

// The column of a dual dialogue of the older stored form, a plain text, as a script scrap: the
// text is pasted into the text of a temporary script that has the owner's page and a copy of the
// owner's elements, and that script text's whole content is copied to the scrap, so that the
// column's paragraphs carry the elements of the script they belong to. Every notification is
// held back meanwhile. Without an owner the temporary script keeps its built-in elements.
std::shared_ptr<SVSPScrapText> ConvertOldDualDialogueColumn(const SVGalleyText& column, const SVSPText* owner);
