// Writes the seeds of the legacy reader's target (scripts/fuzz --seeds): files of the older
// format made by the engine's own writer from a short script, with custom keys packed by the
// program's packers.
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/base/SVGalleyStreamFileProc.h"
#include "model/legacy/S4PackObjects.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "fuzz_model_support.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

std::map<int64_t, std::string>& Keys()
{
    static std::map<int64_t, std::string> keys;
    return keys;
}

int64_t WriteKey(galley_rec*, int64_t key, memory_ref output, int64_t* extra, void*, int64_t* size)
{
    const std::string& bytes = Keys()[key];
    gal_set_memory_size(output, static_cast<int64_t>(bytes.size()));
    if (!bytes.empty()) {
        const gal_locked<char> target(output);
        std::memcpy(target.get(), bytes.data(), bytes.size());
    }
    *extra = 0;
    *size = 0;
    return 1;
}

bool WriteSeed(const std::string& path, const std::string& content, bool withKeys)
{
    SVSPDocument document;
    SVSPText& text = *document.GetScript()->GetText();
    text.SetText(content, SVRangeSpec(0, text.GetTextSize()), false, false);
    engine_globals* globals = gal_get_globals(text.GetGalleyRef());
    Keys().clear();
    if (withKeys) {
        S4PackObjectArray names;
        for (const char* name : {"MARA", "JOS\x83"}) {
            auto object = std::make_unique<S4NameObject>();
            object->SetName(name);
            names.Append(std::move(object));
        }
        Keys()[1799] = names.PackArrayToBytes();
        S4PageLayout layout;
        layout.values[S4PageLayout::kTopMargin] = 60;
        Keys()[1804] = layout.PackToBytes();
        S4PackObjectArray duals;
        auto dual = std::make_unique<S4DualDialogObject>();
        dual->position = 1;
        duals.Append(std::move(dual));
        Keys()[10000] = duals.PackArrayToBytes();
    }
    for (const auto& [key, data] : Keys())
        gal_set_file_handler(globals, key, nullptr, &WriteKey, nullptr, nullptr);
    SVMemObject block;
    bool written = false;
    {
        SVOStream out(block);
        out.WriteInt(20);
        for (int i = 0; i < 4; ++i)
            out.WriteInt(0);
        int64_t position = 20;
        void* file = &out;
        written = gal_write_doc(text.GetGalleyRef(), &position, nullptr, 0, SVGalleyStreamFileProc::Write, file, 0) == 0 &&
                  gal_write_doc_data(text.GetGalleyRef(), &position, SVGalleyStreamFileProc::Write, file) == 0;
    }
    for (const auto& [key, data] : Keys())
        gal_remove_file_handler(globals, key);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(block.GetData()), block.GetSize());
    return written && static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fuzz_start_engine();
    const std::string folder = argv[1];
    bool ok = WriteSeed(folder + "/plain.svr", "INT. DOCK - NIGHT\rRain.\r", false);
    ok = WriteSeed(folder + "/keys.svr", "INT. DOCK - NIGHT\rMARA\rHello.\rJOSE\rHi.\r", true) && ok;
    return ok ? 0 : 1;
}
