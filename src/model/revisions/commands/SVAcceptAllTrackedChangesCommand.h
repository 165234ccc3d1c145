#pragma once

#include "core/services/commands/SVCommand.h"

class SVDocument;

// Script → Accept All Tracked Changes (1105): every tracked change of the script text (its dual
// dialogues and alternates included) accepted as one undo step; tracking stays on. Enabled while
// tracking is on and the script view has the focus, whether or not the script holds a change.
// Does nothing for a document that is not a script. Made for one validation or one execution.
class SVAcceptAllTrackedChangesCommand : public SVCommandImp {
public:
    explicit SVAcceptAllTrackedChangesCommand(SVDocument* document) : mDocument(document) {}

    // Answers true.
    bool Execute() override { return ResolveAll(true); }
    bool Update(SVCommandUIObject& uiObject) override;

protected:
    bool ResolveAll(bool accept);

private:
    SVDocument* mDocument;
};
