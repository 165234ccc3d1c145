#pragma once

#include <string>

// Reports errors that should leave a lasting trace for the writer or for support.
class SVErrorHandler {
public:
    // Reports one error. On the main thread (or before one is recorded) it dispatches an
    // SVLogErrorMessage through the notification centre and returns when every observer has
    // run; the error logger writes it to the product log. The centre belongs to the main
    // thread, so on any other thread the line goes straight to the product log instead, when
    // an error logger exists. Reports nothing and never throws.
    void LogError(const std::string& title, const std::string& description) const;
};
