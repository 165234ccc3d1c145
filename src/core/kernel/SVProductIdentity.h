#pragma once

#include <string>

namespace sv {

// The product's name and version as the application object gives them, or the product's own
// fixed values while no application object exists (before start-up, after shut-down), so that
// the diagnostic log and crash reports can name the product at any moment.
std::string GetProductName();
std::string GetProductVersion();

} // namespace sv
