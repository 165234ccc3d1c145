/*
 * Writes a galley text, with custom keys, as the bytes of an older program's file, and embeds
 * older objects in a text. EngineFile registers a write procedure for each key through CustomKeys,
 * lets the engine write into memory and returns a copy; LegacyFile puts Header in front. The
 * procedures find their data in one static map, so only one write can be under way at a time.
 */
#include "model/legacy/LegacyTestFile.h"

#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/SVGalleyStreamFileProc.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cstring>
#include <stdexcept>

namespace legacytest {

namespace {

std::map<int, std::string>& KeyData()
{
    static std::map<int, std::string> data;
    return data;
}

int64_t WriteKeyData(galley_rec*, int64_t key, memory_ref output, int64_t* extra, void*, int64_t* size)
{
    // The map is filled before any write, so the key is found here. Empty data still sets the size
    // to 0 but skips the lock and the copy.
    const std::string& bytes = KeyData()[static_cast<int>(key)];
    gal_set_memory_size(output, static_cast<int64_t>(bytes.size()));
    if (!bytes.empty()) {
        const gal_locked<char> target(output);
        std::memcpy(target.get(), bytes.data(), bytes.size());
    }
    *extra = 0;
    *size = 0;
    return 1;
}

// The custom keys' write procedures for the extent of one write.
class CustomKeys {
public:
    CustomKeys(engine_globals* globals, const std::map<int, std::string>& keys) : mGlobals(globals)
    {
        KeyData() = keys;
        for (const auto& [key, data] : keys)
            gal_set_file_handler(globals, key, nullptr, &WriteKeyData, nullptr, nullptr);
    }
    // Handlers go before the map is emptied, since the map supplies the keys to remove. This also
    // runs when Expect throws in the middle of a write.
    ~CustomKeys()
    {
        for (const auto& [key, data] : KeyData())
            gal_remove_file_handler(mGlobals, key);
        KeyData().clear();
    }
    // A copy would remove the handlers and clear the shared map a second time, possibly during
    // another write.
    CustomKeys(const CustomKeys&) = delete;
    CustomKeys& operator=(const CustomKeys&) = delete;

private:
    engine_globals* mGlobals;
};

void Expect(int64_t code)
{
    if (code != 0)
        throw std::runtime_error("the engine could not write the test file: " + std::to_string(code));
}

} // namespace

std::string Header(std::int32_t length)
{
    SVMemObject block;
    {
        SVOStream out(block);
        out.WriteInt(length);
        out.WriteInt(0x53565047);
        out.WriteShort(1);
        out.WriteShort(2);
        out.WriteInt(-1);
        out.WriteShort(3);
        out.WriteShort(4);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

std::string EngineFile(SVGalleyText& text, const std::map<int, std::string>& keys)
{
    const memory_ref doc = text.GetGalleyRef();
    const CustomKeys custom(gal_get_globals(doc), keys);
    SVMemObject block;
    {
        SVOStream out(block);
        // The three calls share this position, each going on where the one before stopped, so
        // their order is the layout of the file.
        int64_t position = 0;
        void* file = &out;
        Expect(gal_write_doc(doc, &position, nullptr, 0, SVGalleyStreamFileProc::Write, file, 0));
        Expect(gal_save_doc_parts(doc, SVGalleyStreamFileProc::Write, SVGalleyStreamFileProc::Write, &position, file));
        Expect(gal_write_doc_data(doc, &position, SVGalleyStreamFileProc::Write, file));
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

std::string LegacyFile(SVGalleyText& text, const std::map<int, std::string>& keys)
{
    return Header() + EngineFile(text, keys);
}

void InsertLegacyObject(SVGalleyText& text, int offset, const std::string& data, std::int64_t kind)
{
    const memory_ref doc = text.GetGalleyRef();
    memory_ref record = gal_new_embed_ref(gal_get_memory_manager(doc), gal_embed_data_block, data.data(),
                                          static_cast<int64_t>(data.size()), 0, gal_embed_app_descent, kind, false);
    {
        // The lock is released at the end of this block, before the record is handed to the
        // insertion.
        const gal_locked<gal_embed_rec> locked(record);
        locked->width = 13;
        locked->height = 11;
    }
    gal_embed_callback callback = gal_get_globals(doc)->embed_callback;
    gal_insert_embed_ref(doc, record, offset, 0, callback ? callback : gal_default_embed_callback, 0, gal_draw_none);
}

} // namespace legacytest
