#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "model/galleytext/embeds/SVLinkedData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVBitmap;

// The data item of a picture, kept in the linked-data registry under the picture's id: the file
// the picture came from, its image bytes, and the platform bitmap decoded from them.
//
// Any thread may read or replace the data: path, bytes and bitmap are guarded by the item's
// mutex. Decoding runs without the lock held, on whichever thread asks first; a bitmap decoded
// from bytes that were replaced meanwhile is thrown away. After replacing the data, the caller
// tells the item (DataChanged), and the pictures showing it learn of it on the main thread.
class SVImageBase : public SVLinkedData<kEmbeddedImage> {
public:
    enum class LoadState {
        kNotLoaded, // not decoded since the bytes were last set
        kLoaded,    // the bitmap is there
        kFailed,    // no bytes, bad bytes, or no bitmap factory: see GetLoadError
    };

    SVImageBase();
    SVImageBase(std::string path, std::vector<std::uint8_t> bytes);
    ~SVImageBase() override;

    std::string GetPath() const;
    void SetPath(std::string path);
    std::vector<std::uint8_t> GetBytes() const;
    bool HasBytes() const;
    // Replaces the bytes; the bitmap is decoded anew when next asked for.
    void SetBytes(std::vector<std::uint8_t> bytes);
    // Path and bytes together, as one change.
    void SetData(std::string path, std::vector<std::uint8_t> bytes);

    // The bitmap of the bytes, decoded on the first call after they were set; null when they
    // cannot be decoded (the failure is kept until the bytes change).
    std::shared_ptr<const SVBitmap> LoadBitmap();
    // The bitmap decoded so far, without decoding.
    std::shared_ptr<const SVBitmap> GetBitmap() const;
    LoadState GetLoadState() const;
    // Why the last decoding failed; empty otherwise.
    std::string GetLoadError() const;
    // The bitmap's size in pixels (one pixel per point), decoding when needed; 0 x 0 without one.
    SVGenericDimension<int> GetNaturalSize();

private:
    // Lock held.
    void ResetBitmap();

    std::string mPath;
    std::vector<std::uint8_t> mBytes;
    // Counts the replacements of the bytes, so that a decoding can tell its bytes are stale.
    std::uint64_t mGeneration = 0;
    std::shared_ptr<const SVBitmap> mBitmap;
    LoadState mLoadState = LoadState::kNotLoaded;
    std::string mLoadError;
};
