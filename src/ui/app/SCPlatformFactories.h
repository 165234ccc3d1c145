#pragma once

namespace sv::ui {

// Installs the platform's implementations of the core's services that every launch uses: the
// settings, the graphics and PDF factories, the font list, the main-thread queue and its
// notifier, the periodic actions, the locale and language services and the notification bridge.
// An explicit call once the Qt application object exists (they need it), not a static
// initializer. The widget services (printing, dialogs, menus, the clipboard) are installed by the
// interactive launch; a conversion installs the headless dialog factory instead.
void RegisterPlatformFactories();

// Installs SVHeadlessDialogFactory: every alert goes to the error stream and nothing is modal.
void RegisterHeadlessDialogs();

// A conversion shows no font menu: the font list it installs in place of the one above is read
// straight from fontconfig (SCFontconfigFamilies), the same families without Qt's font database
// built for them. After RegisterPlatformFactories.
void RegisterConversionFontList();

} // namespace sv::ui
