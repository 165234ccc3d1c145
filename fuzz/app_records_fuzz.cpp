// Arbitrary bytes read as the application's own records: the autosave settings record "AutO"
// (straight from the stream and as an object block) and the "Image" text of a template preview.
// A settings read either completes with an allowed interval or raises "Corrupted file" and leaves
// the settings as they were; settings that read write bytes that read back to the same settings.
// A preview text decodes without undefined behaviour to nothing (under 10 characters) or to at
// least as many bytes as it has characters, a whole number of words plus zero bytes.
#include "core/kernel/SVException.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVTemplatePreviewMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Settings {
    bool enabled;
    std::int32_t interval;
    bool askBefore;
    bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const SVAutoSaveMgr& manager) {
    return {manager.IsEnabled(), manager.GetInterval(), manager.IsAskBefore()};
}

std::string Written(const SVAutoSaveMgr& manager) {
    SVMemObject block;
    {
        SVOStream out(block);
        manager.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

void ReadSettings(const std::uint8_t* data, std::size_t size, bool inObject) {
    SVMemObject block;
    if (inObject) {
        SVOStream out(block);
        out.WriteInt(static_cast<int>(size));
    }
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    SVIStream in(block);
    SVAutoSaveMgr manager;
    manager.SetInterval(30);
    const Settings before = SettingsOf(manager);
    try {
        if (inObject)
            in.ReadObject(manager);
        else
            manager.Read(in);
    } catch (const SVException&) {
        if (SettingsOf(manager) != before)
            std::abort();
        return;
    }
    if (!SVAutoSaveMgr::IsValidInterval(manager.GetInterval()))
        std::abort();
    const std::string first = Written(manager);
    SVMemObject again;
    again.Write(first.data(), static_cast<int>(first.size()));
    again.SetPosition(0);
    SVIStream reread(again);
    SVAutoSaveMgr copy;
    copy.Read(reread);
    if (SettingsOf(copy) != SettingsOf(manager) || Written(copy) != first)
        std::abort();
}

void DecodePreview(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = SVTemplatePreviewMgr::DecodeImageText(text);
    if (size < 10 ? !bytes.empty() : bytes.size() < size)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (std::size_t{1} << 20))
        return 0;
    ReadSettings(data, size, false);
    ReadSettings(data, size, true);
    DecodePreview(data, size);
    return 0;
}
