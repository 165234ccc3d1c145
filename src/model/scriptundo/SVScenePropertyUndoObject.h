#pragma once

#include "model/script/SVScriptUndo.h"

#include <memory>
#include <string>
#include <vector>

class SVScene;

// The undo step of an edit of scene properties. The scenes are recorded by their index in the
// script's scene list (which is rebuilt after every text change), each with what the kind of step
// keeps of it, when the edit hands them over: as scene records (Notify with a vector of scenes)
// or by heading offset (the undo-data channel). Undoing reads the scenes at those indexes again,
// lets the inverse record their present values and puts the kept ones back; an index that names
// no scene any more is passed over. A step that recorded no scene is empty.
class SVScenePropertyUndoObject : public SVScriptUndo {
public:
    SVScenePropertyUndoObject(int actionID, SVScript& script, int nameIndex);

    void Notify(int code, void* data) override;
    void SetUndoData(int kind, std::int64_t value) override;
    bool IsEmpty() const override { return mIndexes.empty(); }
    std::string GetName() const override;
    std::unique_ptr<SVUndoObject> Perform() override;

    const std::vector<int>& GetSceneIndexes() const { return mIndexes; }
    // Records the scene (its index and what the step keeps of it).
    void RecordScene(const SVScene& scene);

    // Makes the steps of the scene-property actions for the script.
    static void Install(SVScript& script);

protected:
    // What the step keeps of the scene recorded as the n-th.
    virtual void Keep(const SVScene& scene, std::size_t position) = 0;
    // Puts back what was kept of the n-th recorded scene.
    virtual void Restore(const SVScene& scene, std::size_t position) = 0;
    virtual std::unique_ptr<SVScenePropertyUndoObject> MakeInverse() const = 0;
    // Posted with the script as sender after a restore.
    virtual std::vector<std::string> GetNotices() const { return {"Script Changed"}; }

private:
    int mNameIndex;
    std::vector<int> mIndexes;
};
