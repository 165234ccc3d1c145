/*
 * Builds the two engine exceptions: gal_error hands its own code to SVException, the fatal one
 * hands over gal_err_no_frame and keeps the raised code apart.
 */
#include "galley/memory/gal_error.h"

#include <string>

gal_error::gal_error(int64_t code, memory_ref ref)
    : SVException("Text engine error " + std::to_string(code), static_cast<int>(code)), mCode(code), mRef(ref)
{
}

SVGalleyFatalException::SVGalleyFatalException(int64_t raised)
    : SVException("Text engine error " + std::to_string(raised) + " with no error frame",
          static_cast<int>(gal_err_no_frame)),
      mRaised(raised)
{
}
