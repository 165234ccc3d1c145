// Writes the seeds of the page streams target, one file each into the folder named on the command
// line: a multi-page text of two pages with its page data, the page data alone, a header manager
// whose header holds a page-number field, a picture and a header field.
#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/pages/SVMultiPageData.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include "fuzz_seed_file.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    GalleyEngineStartUp();
    int failures = 0;
    {
        const SVEmbeddedHeaderObject field(SVEmbeddedHeaderObject::GetFieldLabel(SVEmbeddedHeaderObject::kPageNumber),
                                           SVEmbeddedHeaderObject::kPageNumber);
        const SVEmbeddedImage image(SVUUID::Generate(), {120, 90});
        SVGalleyText header;
        header.InsertText("Draft page .\r", SVRangeSpec(0, 0), false, false);
        header.InsertEmbeddedRef(field, SVPositionSpec(11), false);

        static const SVPaper paper{"", 8.5, 11.0};
        SVMultiPageText text(nullptr, 0, &paper);
        std::string lines;
        for (int i = 0; i < 80; ++i)
            lines += "A line of the script that fills the page\r";
        text.InsertText(lines, SVRangeSpec(0, 0), false, false);
        text.InsertEmbeddedRef(image, SVPositionSpec(2), false);
        text.GetHeaderMgr().SetHeaderText(header);
        text.SetHeaderMargin(30);
        failures += !fuzz_save_seed(text, folder + "/multi-page-text.bin");

        SVMultiPageData data;
        data.GetHeaderMgr().SetHeaderText(header);
        data.SetTopMargin(90);
        failures += !fuzz_save_seed(data, folder + "/page-data.bin");
        failures += !fuzz_save_seed(data.GetHeaderMgr(), folder + "/header-manager.bin");
        failures += !fuzz_save_seed(image, folder + "/picture.bin");
        failures += !fuzz_save_seed(field, folder + "/header-field.bin");
    }
    GalleyEngineShutDown();
    return failures ? 1 : 0;
}
