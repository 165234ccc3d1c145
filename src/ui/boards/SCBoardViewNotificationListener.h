#pragma once

#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"

#include <QPointer>

class SCBoardView;
class SVBoardScript;

// What a board view hears of its board and its board's script: "Update Boards" (the board's
// update messages), "Script Destroyed" (the focus leaves the view), "scene properties changed"
// (a light resync), "Plotwall Items Changed" (emptiness may have changed) and "Scene Color
// Changed" (the selected scene cards are redrawn), each only from the board or its script; and
// "Theme changed" from any other sender (every item drawn again). Registered from construction
// to destruction.
class SCBoardViewNotificationListener : public SVObserver, public SVSubject {
public:
    SCBoardViewNotificationListener(SCBoardView& view, SVBoardScript* script);
    ~SCBoardViewNotificationListener() override;
    SCBoardViewNotificationListener(const SCBoardViewNotificationListener&) = delete;
    SCBoardViewNotificationListener& operator=(const SCBoardViewNotificationListener&) = delete;

    void Notify(const SVNotification& notification) override;

private:
    QPointer<SCBoardView> mView;
    SVBoardScript* mScript;
};
