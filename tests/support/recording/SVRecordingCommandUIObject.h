#pragma once

#include "core/services/commands/SVCommand.h"

#include <memory>
#include <optional>
#include <string>

// A UI object under validation that records what its validator told it: the enabled flag, the
// title, the state and the check, each empty until set; the images come from the holder's
// providers. A menu item by default, a toolbar item on request.
class SVRecordingCommandUIObject : public SVCommandUIObjectImp {
public:
    explicit SVRecordingCommandUIObject(int commandID, bool toolbarItem = false)
        : mCommandID(commandID), mToolbarItem(toolbarItem) {}

    // A holder over a new recording object, and the object.
    static SVCommandUIObject Make(int commandID, std::shared_ptr<SVRecordingCommandUIObject>& recorder,
                                  bool toolbarItem = false) {
        recorder = std::make_shared<SVRecordingCommandUIObject>(commandID, toolbarItem);
        return SVCommandUIObject(recorder);
    }

    // What one validation of the command told a new recording object for the id.
    static std::shared_ptr<SVRecordingCommandUIObject> Validated(const SVCommand& command, int commandID) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject holder = Make(commandID, recorder);
        command.Update(holder);
        return recorder;
    }

    void SetTitle(const std::string& text) override { title = text; }
    std::string GetTitle() const override { return title.value_or(std::string()); }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int value) override { state = value; }
    void SetChecked(bool value) override { checked = value; }
    void SetToolTip(const std::string& text) override { toolTip = text; }
    int GetCommandID() const override { return mCommandID; }
    bool IsToolbarItem() const override { return mToolbarItem; }

    std::optional<bool> enabled;
    std::optional<std::string> title;
    std::optional<int> state;
    std::optional<bool> checked;
    std::optional<std::string> toolTip;

private:
    int mCommandID;
    bool mToolbarItem;
};
