#pragma once

#include <memory>

class SVScriptNoteMgr;
class SVSPText;

// Hides the script text's notes while it lives and puts the previous setting back at its end,
// leaving the document's switch and the screen-reader preference alone. Nothing happens for a
// text without a script-note manager.
class StHideScriptNotes {
public:
    explicit StHideScriptNotes(SVSPText& text);
    ~StHideScriptNotes();
    StHideScriptNotes(const StHideScriptNotes&) = delete;
    StHideScriptNotes& operator=(const StHideScriptNotes&) = delete;

private:
    std::shared_ptr<SVScriptNoteMgr> mNotes;
    bool mKept = false;
};

// Hides the script text's omitted scenes while it lives and puts the previous setting back.
class StHideOmittedScenes {
public:
    explicit StHideOmittedScenes(SVSPText& text);
    ~StHideOmittedScenes();
    StHideOmittedScenes(const StHideOmittedScenes&) = delete;
    StHideOmittedScenes& operator=(const StHideOmittedScenes&) = delete;

private:
    std::shared_ptr<SVScriptNoteMgr> mNotes;
    bool mKept = false;
};
