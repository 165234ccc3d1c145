// Writes the seed corpus of the text object reader: texts in their stream form, with the
// program's embedded objects (a header field, a picture), one file each, into the folder named on
// the command line.
#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"

#include "fuzz_seed_file.h"

#include <cstdio>
#include <string>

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
        failures += !fuzz_save_seed(header, std::string(argv[1]) + "/header-field.svt");

        SVGalleyText picture;
        picture.InsertText("INT. HOUSE - DAY\rA photograph on the wall.\r", SVRangeSpec(0, 0), false, false);
        const SVEmbeddedImage image(SVUUID::Generate(), {120, 90});
        picture.InsertEmbeddedRef(image, SVPositionSpec(17), false);
        failures += !fuzz_save_seed(picture, std::string(argv[1]) + "/picture.svt");
    }
    GalleyEngineShutDown();
    return failures ? 1 : 0;
}
