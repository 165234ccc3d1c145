#pragma once

#include "core/services/commands/SVCommand.h"

class SVScenePane;

// The edit and scene menu commands of a scene pane: they work on whole scenes (the selected cards
// or rows) through the script's scene operations, never on text. Made per validation or run.
class SVScenePaneCommand : public SVCommandImp {
public:
    explicit SVScenePaneCommand(SVScenePane& pane) : mPane(pane) {}
    bool Execute() override { return false; }

protected:
    SVScenePane& GetPane() const { return mPane; }
    // Cut, copy and clear: enabled with a selection whose first scene is not empty.
    bool UpdateForSelection(SVCommandUIObject& uiObject) const;
    // Cut and clear: the scenes go, then the scene now at the place of the last one in the
    // selection list is selected alone (none when no scene is left).
    void RemoveSelected(bool toClipboard) const;

private:
    SVScenePane& mPane;
};

class SVScenePaneCutCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 12;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override { return UpdateForSelection(uiObject); }
};

class SVScenePaneCopyCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 13;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override { return UpdateForSelection(uiObject); }
};

class SVScenePanePasteCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 14;
    using SVScenePaneCommand::SVScenePaneCommand;
    // The clipboard's scenes after the last selected scene (at the start of a script without
    // scenes), selected.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

class SVScenePaneClearCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 15;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override { return UpdateForSelection(uiObject); }
};

class SVScenePaneSelectAllCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 16;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

class SVScenePaneInsertNewSceneCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 1701;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

// The card font menu: served by the card pane's controller; the scene pane keeps it enabled.
class SVScenePaneFontCommand : public SVScenePaneCommand {
public:
    static constexpr int kCommandID = 50001;
    using SVScenePaneCommand::SVScenePaneCommand;
    bool Update(SVCommandUIObject& uiObject) override;
};
