#pragma once

#include "core/kernel/SVException.h"
#include "galley/records/gal_engine.h"

// What gal_raise_error throws to the innermost error frame: the code and the reference the
// failing operation worked on. Operations that turn a failure into a result catch it; every
// other operation lets it pass and frees what it made through RAII.
class gal_error : public SVException {
public:
    gal_error(int64_t code, memory_ref ref);

    int64_t code() const { return mCode; }
    memory_ref reference() const { return mRef; }

private:
    int64_t mCode;
    memory_ref mRef;
};

// What the default fatal procedure throws when an error finds no frame: the process goes on, so
// the text objects can report the failure and the terminate handler can still back up documents.
// GetCode answers 522; GetErrorCode the code that was raised.
class SVGalleyFatalException : public SVException {
public:
    explicit SVGalleyFatalException(int64_t raised);

    int64_t GetErrorCode() const { return mRaised; }

private:
    int64_t mRaised;
};
