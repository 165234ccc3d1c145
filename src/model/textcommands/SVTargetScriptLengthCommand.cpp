#include "model/textcommands/SVTargetScriptLengthCommand.h"

#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/NumberRangeFilter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <string>

bool SVTargetScriptLengthCommand::Execute()
{
    if (!mScript)
        return true;
    const InputDialogResult answer = ShowInputDialog(kPrompt, kTitle, std::to_string(mScript->GetTargetScriptLength()),
                                                     "OK", NumberRangeFilter(1, kLongestTarget));
    if (answer.IsCancelled())
        return true;
    const int pages = answer.GetInt();
    if (pages > 0)
        mScript->SetTargetScriptLength(std::min(pages, kLongestTarget));
    return true;
}
