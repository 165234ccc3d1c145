#pragma once

#include <string>

// Base of every object that posts notifications. The centre uses a subject only as an identity.
// Destroying a subject posts "Clear All Notifications" with it as sender, so that holders of the
// subject drop it, and then takes it out of the centre: its idle entries, the posts queued in its
// name and the registrations filtered on it are gone, so it is never posted or delivered later.
class SVSubject {
public:
    SVSubject() = default;
    SVSubject(const SVSubject&) = default;
    SVSubject& operator=(const SVSubject&) = default;
    virtual ~SVSubject();

    virtual std::string GetName() const;
};
