#include "core/services/dialogs/SVCommonDialogFactory.h"

int RunScriptFontDialog() {
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    return factory ? factory->RunScriptFontDialog() : 0;
}

std::unique_ptr<SVSaveAsDialogImp> SVCommonDialogFactory::NewSaveAsDialog(SVDocument&, const std::vector<std::string>&,
                                                                          const std::vector<std::string>&,
                                                                          const std::string&, const std::string&) {
    return nullptr;
}
