// Writes the seeds of the legacy reader's target (scripts/fuzz --seeds): files of the older
// format made by the engine's own writer from a short script, with custom keys packed by the
// program's packers.
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/S4PackObjects.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "fuzz_model_support.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

// Builds a throwaway document around the content and writes its packed form to the path. A file
// that does not open makes the later write a no-op, and the stream's state then gives false.
bool WriteSeed(const std::string& path, const std::string& content, const std::map<int, std::string>& keys)
{
    SVSPDocument document;
    SVSPText& text = *document.GetScript()->GetText();
    text.SetText(content, SVRangeSpec(0, text.GetTextSize()), false, false);
    const std::string bytes = legacytest::LegacyFile(text, keys);
    // Binary mode keeps the packed bytes from newline translation on platforms that do it.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::map<int, std::string> SomeKeys()
{
    S4PackObjectArray names;
    // The second name ends in byte 0x83, outside ASCII, so the seed does not hold plain names
    // only.
    for (const char* name : {"MARA", "JOS\x83"}) {
        auto object = std::make_unique<S4NameObject>();
        object->SetName(name);
        names.Append(std::move(object));
    }
    S4PageLayout layout;
    layout.values[S4PageLayout::kTopMargin] = 60;
    S4PackObjectArray duals;
    auto dual = std::make_unique<S4DualDialogObject>();
    dual->position = 1;
    duals.Append(std::move(dual));
    // The two arrays are packed as arrays, the layout as a single object.
    return {{1799, names.PackArrayToBytes()}, {1804, layout.PackToBytes()}, {10000, duals.PackArrayToBytes()}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Comes before the first document is made, and after the argument check, so a usage error
    // starts no engine.
    fuzz_start_engine();
    const std::string folder = argv[1];
    bool ok = WriteSeed(folder + "/plain.svr", "INT. DOCK - NIGHT\rRain.\r", {});
    // The call stands left of && so that this seed is written even when the first one failed.
    ok = WriteSeed(folder + "/keys.svr", "INT. DOCK - NIGHT\rMARA\rHello.\rJOSE\rHi.\r", SomeKeys()) && ok;
    return ok ? 0 : 1;
}
