#pragma once

#include <functional>
#include <memory>

class SVEmbeddedRef;
class SVGalleyText;
class SVMemObject;
class SVRangeSpec;

// What copy and paste put on the clipboard besides the scrap: the embedded images of a range
// and the tag data of a script text's selection.
class SVCopyPasteUtils {
public:
    // Hands each text an embedded object holds to the visitor (a dual dialogue its left, then its
    // right column; an omitted scene its text).
    using InnerTexts = std::function<void(SVEmbeddedRef& object, const std::function<void(SVGalleyText&)>& visit)>;

    SVCopyPasteUtils() = delete;

    // Puts the range's embedded images, those inside objects that hold texts included, as
    // consecutive image records under the embedded-images type, also when there are none.
    static void CopyEmbedded(const SVRangeSpec& range, SVGalleyText* text);
    // The image records CopyEmbedded writes, in a new block positioned at 0.
    static std::unique_ptr<SVMemObject> EmbeddedImages(const SVRangeSpec& range, SVGalleyText& text);
    // The tag data of the selection of a script text as one tags data stream, in a new block
    // positioned at 0; null for another text or a selection without tags.
    static std::unique_ptr<SVMemObject> GetTagsData(const SVRangeSpec& range, SVGalleyText* text);
    // Puts the tag data of the text's selection under the tags type when there is any.
    static void PutTagsData(SVGalleyText* text);

    // Installs how the objects of a kind reach the texts they hold (an empty function removes
    // it). The subsystems that make such objects install theirs. Main thread only.
    static void SetInnerTexts(int kind, InnerTexts reach);
};
