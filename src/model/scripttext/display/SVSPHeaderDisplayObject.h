#pragma once

#include "model/galleytext/pages/SVHeaderDisplayObject.h"

#include <string>

class SVSPText;

// The header and footer fields of a script's pages: besides the kinds of every paginated text,
// kind 3 the scene number of the scene heading at or before the page's top, kind 4 the nearest
// paragraph label at or before it, kind 5 the active revision set's name and kind 6 the name of
// the set of the highest revision on the page. A field without an answer shows empty text; no
// kind throws while a page is drawn.
class SVSPHeaderDisplayObject : public SVHeaderDisplayObject {
public:
    SVSPHeaderDisplayObject(int kind, const SVSPText& owner);

    std::string GetText(int pageIndex) const override;
    // True when the document's own text is this object's script text.
    bool IsOwnerDocument(const SVDocument* document) const override;

    // The scene number of the scene heading at or before the position; empty when there is none.
    std::string GetSceneText(int position) const;

private:
    const SVSPText& mScript;
};
