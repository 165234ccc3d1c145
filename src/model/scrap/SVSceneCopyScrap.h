#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SVSceneScrapHost;
class SVSPScrapText;

// Whole scenes on the clipboard: one script scrap per copied scene, keyed by the scene's index in
// the script it came from, and the identity of that script (SVScrapSourceIdentity; kNone when
// the scrap was not made from a script). A paste puts the scenes before the scene at an index,
// or after the last scene, and mends the paragraph breaks around them; within one script the
// views use it to move scenes.
//
// Stream form: the scene count, then per scene in ascending index order the index and the
// scrap as a block, then the source as 8 bytes, most significant first. Clipboard bytes come
// from any program: a count or length the bytes left cannot hold raises "Corrupted file".
class SVSceneCopyScrap : public SVStreamObject {
public:
    using Scenes = std::map<std::int32_t, std::shared_ptr<SVSPScrapText>>;

    SVSceneCopyScrap();
    // Copies the scenes at the indices of the script.
    SVSceneCopyScrap(SVSceneScrapHost& script, const std::vector<int>& sceneIndices);
    ~SVSceneCopyScrap() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Reads the scrap the board holds under the scene type; an empty scrap when it holds none.
    void GetFromClipboard(int board);
    // Puts the scrap on the board under the scene type (the caller clears the board first).
    void PutOnClipboard(int board) const;

    int GetSceneCount() const { return static_cast<int>(mScenes.size()); }
    std::set<int> GetSceneIndices() const;
    const Scenes& GetScenes() const { return mScenes; }
    // The plain text of the held scenes, in index order.
    std::string GetText() const;
    std::uint64_t GetSource() const { return mSource; }
    bool IsFromScript(const SVSceneScrapHost& script) const;

    // Whether a paste at the index is allowed: any index up to the scene count of another
    // script; in the source script not onto or right after a held scene.
    bool CanPasteAt(const SVSceneScrapHost& target, int index) const;
    // Pastes the held scenes before the scene at the index, or after the last scene when the
    // index is the scene count.
    void PasteInto(SVSceneScrapHost& script, int index);

private:
    Scenes mScenes;
    std::uint64_t mSource;
};
