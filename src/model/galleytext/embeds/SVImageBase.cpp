/*
 * Holds a picture's path and bytes and decodes the bytes into a bitmap when one is first asked
 * for. Replacing the bytes drops the bitmap and raises a generation count; the decoder compares
 * that count before it stores its result. State is read and changed under the item's data mutex,
 * while decoding works on a copy outside it.
 */
#include "model/galleytext/embeds/SVImageBase.h"

#include "core/graphics/SVBitmap.h"
#include "core/graphics/SVBitmapFactory.h"

#include <exception>

SVImageBase::SVImageBase() = default;

SVImageBase::SVImageBase(std::string path, std::vector<std::uint8_t> bytes)
    : mPath(std::move(path)), mBytes(std::move(bytes)) {}

SVImageBase::~SVImageBase() = default;

std::string SVImageBase::GetPath() const {
    std::lock_guard lock(GetDataMutex());
    return mPath;
}

// The path plays no part in decoding, so changing it keeps the bitmap and the load state.
void SVImageBase::SetPath(std::string path) {
    std::lock_guard lock(GetDataMutex());
    mPath = std::move(path);
}

// The caller gets a copy, which stays valid when another thread replaces the bytes.
std::vector<std::uint8_t> SVImageBase::GetBytes() const {
    std::lock_guard lock(GetDataMutex());
    return mBytes;
}

bool SVImageBase::HasBytes() const {
    std::lock_guard lock(GetDataMutex());
    return !mBytes.empty();
}

void SVImageBase::SetBytes(std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(GetDataMutex());
    mBytes = std::move(bytes);
    ResetBitmap();
}

void SVImageBase::SetData(std::string path, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(GetDataMutex());
    mPath = std::move(path);
    mBytes = std::move(bytes);
    ResetBitmap();
}

// Bitmaps already handed out live on through their shared pointers; only this item's reference is
// dropped.
void SVImageBase::ResetBitmap() {
    ++mGeneration;
    mBitmap.reset();
    mLoadState = LoadState::kNotLoaded;
    mLoadError.clear();
}

std::shared_ptr<const SVBitmap> SVImageBase::LoadBitmap() {
    std::vector<std::uint8_t> bytes;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(GetDataMutex());
        // A failure counts as a finished result too: later calls return null without decoding
        // again.
        if (mLoadState != LoadState::kNotLoaded)
            return mBitmap;
        // Bytes and generation are copied under one lock, so the number belongs to exactly these
        // bytes.
        bytes = mBytes;
        generation = mGeneration;
    }
    std::shared_ptr<const SVBitmap> bitmap;
    std::string error;
    if (bytes.empty()) {
        error = "No image data";
    } else if (auto& factory = SVBitmapFactory::GetInstance(); !factory) {
        error = "No bitmap factory";
    } else {
        try {
            bitmap = factory->Decode(bytes);
            if (!bitmap)
                error = "Bad image data";
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    std::unique_lock lock(GetDataMutex());
    // Another thread finished first: its result stands.
    if (mLoadState != LoadState::kNotLoaded)
        return mBitmap;
    // The bytes were replaced while they were decoded: decode the new ones.
    if (generation != mGeneration) {
        // The lock is released first so that the repeated call does not decode while it is held.
        lock.unlock();
        return LoadBitmap();
    }
    mBitmap = std::move(bitmap);
    // The state is taken from mBitmap, since the local pointer is null after the move.
    mLoadState = mBitmap ? LoadState::kLoaded : LoadState::kFailed;
    mLoadError = std::move(error);
    return mBitmap;
}

std::shared_ptr<const SVBitmap> SVImageBase::GetBitmap() const {
    std::lock_guard lock(GetDataMutex());
    return mBitmap;
}

SVImageBase::LoadState SVImageBase::GetLoadState() const {
    std::lock_guard lock(GetDataMutex());
    return mLoadState;
}

std::string SVImageBase::GetLoadError() const {
    std::lock_guard lock(GetDataMutex());
    return mLoadError;
}

SVGenericDimension<int> SVImageBase::GetNaturalSize() {
    // This can decode on the calling thread. The local pointer keeps the bitmap alive while its
    // size is read.
    const auto bitmap = LoadBitmap();
    return bitmap ? bitmap->GetSize() : SVGenericDimension<int>(0, 0);
}
