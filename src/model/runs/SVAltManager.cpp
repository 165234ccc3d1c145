/*
 * Keeps alternate texts in a map from id to shared text and streams that map. AddAlt draws an id
 * from NewId, which moves mLastId on, while SetAltText writes under an id the caller already has
 * and leaves mLastId alone. Read leaves mLastId alone too, so RaiseLastId is the call that moves
 * it past ids that were loaded.
 */
#include "model/runs/SVAltManager.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>

namespace {

// The smallest stored entry: an id and the length of an empty object block.
constexpr int kMinEntryBytes = 8;

// Steps to the following id within 0 to kLastId: 7 gives 8, and 16380 gives 0.
std::int32_t After(std::int32_t id) { return id == SVAltManager::kLastId ? 0 : id + 1; }

} // namespace

std::int32_t SVAltManager::NewId() {
    if (mAlternates.size() >= kMaxAlternates) {
        mLastId = After(mLastId);
        return kNoId;
    }
    // This ends because there are 16381 ids from 0 to kLastId and fewer than 16380 entries here,
    // so one is free. With mLastId at 4 and ids 5 and 6 in use, it answers 7.
    do
        mLastId = After(mLastId);
    while (mAlternates.count(mLastId) != 0);
    return mLastId;
}

std::int32_t SVAltManager::AddAlt(std::shared_ptr<SVGalleyText> text) {
    const std::int32_t id = NewId();
    if (id != kNoId)
        mAlternates[id] = std::move(text);
    return id;
}

std::int32_t SVAltManager::SetAltText(std::int32_t id, std::shared_ptr<SVGalleyText> text) {
    mAlternates[id] = std::move(text);
    return id;
}

void SVAltManager::RemoveAlt(std::int32_t id) { mAlternates.erase(id); }

SVGalleyText* SVAltManager::GetAltText(std::int32_t id) const {
    const auto found = mAlternates.find(id);
    return found == mAlternates.end() ? nullptr : found->second.get();
}

std::shared_ptr<SVGalleyText> SVAltManager::GetAltTextShared(std::int32_t id) const {
    const auto found = mAlternates.find(id);
    return found == mAlternates.end() ? nullptr : found->second;
}

std::vector<std::int32_t> SVAltManager::GetAltIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(mAlternates.size());
    for (const auto& entry : mAlternates)
        ids.push_back(entry.first);
    return ids;
}

void SVAltManager::RaiseLastId(std::int32_t id) { mLastId = std::max(mLastId, id); }

void SVAltManager::Read(SVIStream& stream) {
    if (stream.IsAtEnd())
        return;
    int count = 0;
    stream.ReadInt(count);
    if (count <= 0)
        return;
    // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
    // overflowing. With 80 bytes left, at most 10 entries pass.
    if (count > stream.GetBytesLeft() / kMinEntryBytes)
        sv::ThrowCorruptedFile();
    for (int i = 0; i < count; ++i) {
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        int id = 0;
        stream.ReadInt(id);
        auto text = std::make_shared<SVGalleyText>();
        stream.ReadObject(*text);
        // The text block has been consumed by now, but it is dropped; entries stored before this
        // one stay in the map.
        if (id == kNoId)
            return;
        mAlternates[id] = std::move(text);
    }
}

void SVAltManager::Write(SVOStream& stream) const {
    stream.WriteInt(static_cast<int>(mAlternates.size()));
    for (const auto& [id, text] : mAlternates) {
        stream.WriteInt(id);
        stream.WriteObject(*text);
    }
}
