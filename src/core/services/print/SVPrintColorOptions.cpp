#include "core/services/print/SVPrintColorOptions.h"

#include "core/services/prefs/SVPreferences.h"

namespace {

// The options held for the jobs running on this thread (they run on the thread that started
// them), and how many snapshots hold them.
thread_local SVPrintColorOptions tHeldOptions;
thread_local int tSnapshots = 0;

} // namespace

SVPrintColorOptions SVPrintColorOptions::Current() {
    return tSnapshots > 0 ? tHeldOptions : Read();
}

SVPrintColorOptions SVPrintColorOptions::Read() {
    const SVPreferences preferences;
    const auto option = [&preferences](const char* key) {
        bool value = false;
        preferences.GetBool(key, value);
        return value;
    };
    SVPrintColorOptions options;
    options.text = option("Print Colored Text");
    options.background = option("Print Colored Background");
    options.revisions = option("Print Colored Revisions");
    options.textRevisions = option("Print Colored Text Revisions");
    return options;
}

SVPrintColorOptions::JobSnapshot::JobSnapshot() {
    if (tSnapshots == 0)
        tHeldOptions = Read();
    ++tSnapshots;
}

SVPrintColorOptions::JobSnapshot::~JobSnapshot() { --tSnapshots; }
