#pragma once

#include "model/boards/streams/SVListItemStream.h"

class SVGalleyText;
class SVMemObject;
class SVRangeSpec;
class SVSPText;

// Readers of board items ("lCPY") that write each item into a text instead of making a list item.
// SVListItemToText, for any text: the title, then the plain text of the content, each as a
// paragraph at the selection. SVListItemToSPText, for the script text: a new paragraph for each
// item after the first (and for the first in the middle of a paragraph), the title in the element
// of the item's style (the outline element for a style the script does not have, else the
// default element) with the item's colour on its paragraph run, and the content as summary
// paragraphs.
class SVListItemToText : public SVListItemStream {
public:
    explicit SVListItemToText(SVGalleyText& target) : mTarget(target) {}
    std::list<ReadFunctor> GetReadFunctors() override;

private:
    SVGalleyText& mTarget;
};

class SVListItemToSPText : public SVListItemStream {
public:
    SVListItemToSPText(SVSPText& target, bool notFirst) : mTarget(target), mNotFirst(notFirst) {}
    std::list<ReadFunctor> GetReadFunctors() override;

private:
    void StartParagraph();
    void InsertTitle(const std::string& title);

    SVSPText& mTarget;
    bool mNotFirst;
    std::int32_t mStyle = 0;
    SVColor mColor = SVColor::NoColor();
};

namespace sv::boards {

// Pastes the board items of the block (a "bCPY" stream as the clipboard holds it) into the text at
// the range, as one undo step; on the script text under a "ListItemScrapPaste" token, with the
// collaboration's commands held until it ends. Damaged bytes paste what was read before the damage
// and are logged.
void PasteListItems(SVGalleyText& text, const SVMemObject& items, const SVRangeSpec& range);

} // namespace sv::boards
