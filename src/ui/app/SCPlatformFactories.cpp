/*
 * Fills the core's service slots with this platform's implementations, by plain functions that a
 * launch calls explicitly. The common set comes first; a conversion can then replace single
 * services, so the order of the calls decides which implementation remains.
 */
#include "ui/app/SCPlatformFactories.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVWriter.h"
#include "model/app/SVHeadlessDialogFactory.h"
#include "platform/fonts/SCFontManager.h"
#include "platform/fonts/SCFontconfigFamilies.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/locale/SCLanguageUtils.h"
#include "platform/locale/SCLocale.h"
#include "platform/loop/SCMainThreadQueue.h"
#include "platform/loop/SCNotifyMainThreadFactory.h"
#include "platform/loop/SCPeriodicActionFactory.h"
#include "platform/notify/SCPlatformNotificationBridge.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "platform/print/SCPDFFactory.h"

#include <memory>

namespace sv::ui {

void RegisterPlatformFactories() {
    // Settings go in first, because the writer source set next builds its writer from the
    // preferences.
    sv::platform::InstallPreferences();
    // The person at this computer: the stored writer, named after the account until one is chosen.
    SVWriter::SetCurrentWriterSource(&SVWriter::MakeFromPreferences);
    sv::platform::InstallGraphics();
    sv::platform::InstallPDFFactory();
    sv::platform::InstallFontManager();
    sv::platform::InstallMainThreadQueue();
    sv::platform::InstallNotifyMainThreadFactory();
    sv::platform::InstallPeriodicActionFactory();
    sv::platform::InstallLocale();
    sv::platform::InstallLanguageUtils();
    InstallQtNotificationBridge();
}

void RegisterHeadlessDialogs() { SVDialogFactory::GetInstance(std::make_unique<SVHeadlessDialogFactory>()); }

// Called before RegisterPlatformFactories, this would lose its effect: InstallFontManager there
// would put the Qt font list back.
void RegisterConversionFontList() { sv::platform::InstallFontconfigFamilies(); }

} // namespace sv::ui
