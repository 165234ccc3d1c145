/*
 * Rethrows the exception being handled to sort it by type; with none being handled, the bare throw
 * ends in std::terminate.
 */
#include "core/services/loop/SVCurrentException.h"

#include <exception>
#include <iostream>

void sv::WriteCurrentException(const std::string& subject) {
    try {
        throw;
    } catch (const std::exception& e) {
        std::cerr << subject << " exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << subject << " unknown exception" << std::endl;
    }
}
