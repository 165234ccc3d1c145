/*
 * Asks the installed source anew on each call and returns the options by value.
 */
#include "core/services/print/SVScriptPrintOptions.h"

SVScriptPrintOptions SVScriptPrintOptionsSource::Current() {
    const Holder& source = GetInstance();
    return source ? source->GetOptions() : SVScriptPrintOptions();
}
