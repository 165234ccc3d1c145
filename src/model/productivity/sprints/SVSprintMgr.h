#pragma once

#include <memory>

class SVSprintController;

// The process's one sprint manager: it keeps the sprint controller, made by the sprint dialog
// factory at the first request for the dialog and kept from then on. Reset drops the controller
// (the interactive launch's teardown, before the platform goes). Main thread only.
class SVSprintMgr {
public:
    static SVSprintMgr& GetInstance();

    // Shows the dialog of the controller, made (with its dialog shown) at the first request.
    void ShowSprintDialog();
    // Service 0 reports "TweetSprint"; the controller's share request is then carried out.
    void ShareSprint(int service);
    std::shared_ptr<SVSprintController> GetController() const { return mController; }
    void Reset();

private:
    SVSprintMgr() = default;

    std::shared_ptr<SVSprintController> mController;
};
