/*
 * Holds the single shared set of conversions, created empty on first use.
 */
#include "model/commands/SVClipboardConversions.h"

SVClipboardConversions::Conversions& SVClipboardConversions::Get()
{
    static Conversions conversions;
    return conversions;
}
