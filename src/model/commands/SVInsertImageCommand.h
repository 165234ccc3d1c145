#pragma once

#include "core/files/SVFileSpec.h"
#include "core/geometry/SVGenericRange.h"
#include "core/services/commands/SVCommand.h"

#include <memory>

class SVEmbeddedImage;
class SVGalleyText;
class SVRangeSpec;

namespace sv::commands {

// Replaces what lies in the range with the image as an embedded object; on a script text through
// its "InsertImage" edit token. The object's range; start 0x7fffffff when nothing was inserted.
SVGenericRange<int> InsertEmbeddedImage(SVGalleyText& text, const SVEmbeddedImage& image, const SVRangeSpec& range);

} // namespace sv::commands

// Inserts an image file at the selection of a text, sized to fit there. Only a regular image
// file under the size cap is read (sv::images::IsAcceptableImageFile).
class SVInsertImageCommand : public SVCommandImp {
public:
    SVInsertImageCommand(std::weak_ptr<SVGalleyText> text, SVFileSpec file);

    // Whether it inserted the image.
    bool Execute() override;

private:
    std::weak_ptr<SVGalleyText> mText;
    SVFileSpec mFile;
};
