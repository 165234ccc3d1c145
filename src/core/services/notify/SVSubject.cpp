#include "core/services/notify/SVSubject.h"

#include "core/services/notify/SVNotificationCenter.h"

#include <exception>
#include <iostream>

SVSubject::~SVSubject() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Work still waiting in this subject's name must not outlive it, not even for the length
    // of the farewell post.
    centre.ForgetSubject(this, false);
    try {
        centre.PostNotification(kClearAllNotifications, this);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unknown exception while a subject was destroyed" << std::endl;
    }
    centre.ForgetSubject(this, true);
}

std::string SVSubject::GetName() const { return {}; }
