// Writes the seed corpus of the text object reader: texts in their stream form, with the
// program's embedded objects (a header field, a picture), one file each, into the folder named on
// the command line.
#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cstdio>
#include <string>

namespace {

bool Save(const SVGalleyText& text, const std::string& path)
{
    SVMemObject block;
    {
        SVOStream out(block);
        text.Write(out);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const auto size = static_cast<std::size_t>(block.GetSize());
    const bool written = std::fwrite(block.GetData(), 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    GalleyEngineStartUp();
    int failures = 0;
    {
        SVGalleyText header;
        header.InsertText("Page . Draft\rScene heading\r", SVRangeSpec(0, 0), false, false);
        const SVEmbeddedHeaderObject field(SVEmbeddedHeaderObject::GetFieldLabel(SVEmbeddedHeaderObject::kPageNumber),
                                           SVEmbeddedHeaderObject::kPageNumber);
        header.InsertEmbeddedRef(field, SVPositionSpec(5), false);
        failures += !Save(header, std::string(argv[1]) + "/header-field.svt");

        SVGalleyText picture;
        picture.InsertText("INT. HOUSE - DAY\rA photograph on the wall.\r", SVRangeSpec(0, 0), false, false);
        const SVEmbeddedImage image(SVUUID::Generate(), {120, 90});
        picture.InsertEmbeddedRef(image, SVPositionSpec(17), false);
        failures += !Save(picture, std::string(argv[1]) + "/picture.svt");
    }
    GalleyEngineShutDown();
    return failures ? 1 : 0;
}
