#include "core/services/SVCommonDialogFactory.h"

int RunScriptFontDialog() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    return factory ? factory->RunScriptFontDialog() : 0;
}
