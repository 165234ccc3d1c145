#pragma once

#include "core/services/commands/SVCommand.h"

class QButtonGroup;

// One segment of a segmented toolbar control under validation: an exclusive QButtonGroup whose
// buttons are the segments. With segment index -1 the segments carry their command ids as their
// ids in the group: setting the state on selects the segment whose id is the command id (off
// does nothing). With an index, the state selects or deselects that segment (the group's buttons
// in order). Enabling enables or disables the whole control. Lives for one validation.
class SCSegmentedControlCommandUIObject : public SVCommandUIObjectImp {
public:
    SCSegmentedControlCommandUIObject(QButtonGroup* group, int commandID, int segment)
        : mGroup(group), mCommandID(commandID), mSegment(segment) {}

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return "Segmented Control from a toolbar"; }
    void SetEnabled(bool enabled) override;
    void SetState(int state) override;
    int GetCommandID() const override { return mCommandID; }

private:
    QButtonGroup* mGroup;
    int mCommandID;
    int mSegment;
};
