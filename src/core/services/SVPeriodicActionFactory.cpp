#include "core/services/SVPeriodicActionFactory.h"

#include "core/services/SVPeriodicAction.h"
#include "core/services/SVTypingState.h"

#include <exception>
#include <iostream>

bool SVPeriodicActionFactory::Fire(SVPeriodicAction& action) {
    const SVTypingState::Holder& typing = SVTypingState::GetInstance();
    if (typing && !typing->MayRun(action))
        return false;
    try {
        action.TakeAction();
    } catch (const std::exception& e) {
        std::cerr << "Periodic action exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Periodic action unknown exception" << std::endl;
    }
    return true;
}
