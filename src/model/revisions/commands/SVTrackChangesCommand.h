#pragma once

#include "core/services/commands/SVCommand.h"

class SVDocument;

// Script → Track Changes (1104) and its toolbar item (1109): turns change tracking of the
// document on or off. Switching off with changes pending (or in a document that is not a script
// document) first asks, as a sheet on the document's window, whether to accept or reject them
// all; the answer arrives after Execute has returned and acts only while the document still
// exists. During a collaboration session only the host may switch tracking, checked when the item
// is validated and again when the command runs. Made for one validation or one execution.
class SVTrackChangesCommand : public SVCommandImp {
public:
    static constexpr char kTurnOnTitle[] = "Turn &On Tracking";
    static constexpr char kTurnOffTitle[] = "Turn &Off Tracking";
    static constexpr char kTurnOffMessage[] = "Turn Off Change Tracking";
    static constexpr char kTurnOffInformative[] = "To turn off change tracking, you must accept or reject all changes.";
    static constexpr char kAcceptAllButton[] = "Accept All Changes";
    static constexpr char kRejectAllButton[] = "Reject All Changes";
    static constexpr char kCancelButton[] = "Cancel";

    SVTrackChangesCommand(SVDocument* document, bool setsTitle, bool setsState)
        : mDocument(document), mSetsTitle(setsTitle), mSetsState(setsState) {}

    // Answers true.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    // The sheet's answer for the document (kSheetFirstButton accepts every change, kSheetSecondButton
    // rejects them, anything else changes nothing). Nothing once tracking is no longer on, or when
    // this program may no longer switch tracking of the document.
    static void ApplyTurnOffAnswer(SVDocument& document, int answer);

private:
    SVDocument* mDocument;
    bool mSetsTitle;
    bool mSetsState;
};
