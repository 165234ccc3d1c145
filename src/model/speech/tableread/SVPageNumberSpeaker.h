#pragma once

#include "core/services/notify/SVObserver.h"

// Speaks "Page N" in the narrator's voice when a script text posts "Say Page Number" (the
// writer's key for it), N being the page label at the start of the selection. It does not
// break into a table read that is sounding. Lives as long as the speech engine that makes it.
class SVPageNumberSpeaker : public SVObserver {
public:
    static constexpr char kSayPageNumber[] = "Say Page Number";

    SVPageNumberSpeaker();
    ~SVPageNumberSpeaker() override;
    SVPageNumberSpeaker(const SVPageNumberSpeaker&) = delete;
    SVPageNumberSpeaker& operator=(const SVPageNumberSpeaker&) = delete;

    void Notify(const SVNotification& notification) override;
};
