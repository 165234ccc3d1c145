/*
 * Gives SVScript one factory per automatic processor kind and takes both away again by entering an
 * empty maker for the same kinds. Each maker builds its processor on the script it is handed and
 * returns it as an owned base pointer.
 */
#include "model/processors/SVScriptProcessorsInstall.h"

#include "model/processors/SVAutoCastListProcessor.h"
#include "model/processors/SVAutoContinuedsProcessor.h"
#include "model/script/SVScript.h"

#include <memory>

void InstallScriptProcessors()
{
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, [](SVScript& script) {
        return std::unique_ptr<SVTextProcessor>(std::make_unique<SVAutoContinuedsProcessor>(script));
    });
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, [](SVScript& script) {
        return std::unique_ptr<SVTextProcessor>(std::make_unique<SVAutoCastListProcessor>(script));
    });
}

void RemoveScriptProcessors()
{
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoContinueds, {});
    SVScript::SetProcessorMaker(SVScript::ProcessorKind::AutoCastList, {});
}
