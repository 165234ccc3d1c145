#include "ui/app/support/SCExchangeExports.h"

#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/exchange/import/SVExchangeImports.h"
#include "model/exchange/import/SVRichTextClipboard.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCExportRegistry.h"

#include <string>

void sv::ui::InstallExchangeExports() {
    sv::exchange::InstallExports();
    sv::exchange::InstallImports();
    sv::exchange::InstallRichTextConversions();
    SCExportRegistry* registry = SCExportRegistry::GetInstance().get();
    if (!registry)
        return;
    for (const std::string_view type : sv::exporttypes::kMadeTypes) {
        registry->Register(std::string(type), [type = std::string(type)](SCDocument& document, const std::string& name)
                               -> std::optional<std::string> {
            SVDocument* core = document.GetDocument();
            if (!core)
                return std::nullopt;
            return sv::exchange::ExportToMemory(type, *core, name);
        });
    }
}
