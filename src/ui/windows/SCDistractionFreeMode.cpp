/*
 * Enters and leaves focus mode by taking interface items away and recording, for the items taken,
 * actions that put them back. Building the window part first adds the application part under the
 * null owner, unless one is active there, and then deals with full screen; the application part
 * goes through navigator, Arcway and rulers in turn. The settings map steers both: an empty one
 * means entering now, so the defaults apply and the items are toggled, while a filled one records
 * the actions without toggling. A navigator or Arcway that is already hidden gets no action, so
 * leaving does not bring it up.
 */
#include "ui/windows/SCDistractionFreeMode.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "model/windows/SVPreferencesDisplayModeStore.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/windows/SCFullscreenToggle.h"
#include "ui/windows/SCScriptWindowController.h"

namespace {

// Hiding and putting back both post under this exact text; changing a letter would make it a
// different notification.
constexpr char kRulerToggled[] = "Ruler toggeled";

SVDisplayModeMgr* Modes() { return SVDisplayModeMgr::GetInstance().get(); }

bool ArcwayPreferenceShown() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetShowArcway();
}

// Asked of the command itself, so that the settings map and the restore action use the same key as
// the command.
std::string ArcwayKey() { return SVShowHideArcwayCommand().GetKey(); }

} // namespace

// Only the presence of an item's key is tested, never its value: a map of just the name and the
// ruler key would leave navigator, Arcway and full screen alone.
SCDistractionFreeMode::Settings SCDistractionFreeMode::DefaultSettings() {
    return {{kNameKey, kName},
            {SVCommonPaletteCommand::kKey, ""},
            {ArcwayKey(), ""},
            {kRulerKey, ""},
            {SCFullscreenToggle::kKey, ""}};
}

SCDistractionFreeMode::SCDistractionFreeMode(SCScriptWindowController& controller, const Settings& settings)
    : SVDisplayMode({}, {}), mController(&controller) {
    const bool restoring = !settings.empty();
    const Settings used = restoring ? settings : DefaultSettings();
    SVDisplayModeMgr* modes = Modes();
    // A second window finds the application part active and adds none, so what the first window
    // recorded is not taken again from an interface that is already reduced.
    if (modes && !modes->IsModeActive(nullptr, kDistractionFree))
        modes->AddDisplayMode(nullptr, std::make_shared<SCAppDistractionFreeMode>(controller, restoring, used));

    const SCScrivoraDocumentWindow* window = controller.GetMainWindow();
    if (window && !window->isFullScreen() && used.count(SCFullscreenToggle::kKey)) {
        if (!restoring)
            controller.ToggleFullScreen();
        // The action holds a guarded pointer, which turns null when the controller is destroyed
        // first; the toggle is then skipped.
        SetRestoreAction(SCFullscreenToggle::kKey, [held = mController] {
            if (held)
                held->ToggleFullScreen();
        });
    }
}

SCDistractionFreeMode::~SCDistractionFreeMode() {
    // This body runs before the base class is destroyed, so the application part goes while this
    // mode's own members are still whole.
    SVDisplayModeMgr* modes = Modes();
    if (modes && !modes->IsModeActiveAnywhere(kDistractionFree, true))
        modes->RemoveDisplayMode(nullptr, kDistractionFree);
    if (mController)
        if (SCScrivoraDocumentWindow* window = mController->GetMainWindow())
            window->activateWindow();
}

void SCDistractionFreeMode::SaveState() {
    SVPreferences().SetDictionary(SVPreferencesDisplayModeStore::kDisplayModeKey, {{kNameKey, kName}});
}

SCDistractionFreeMode::SCAppDistractionFreeMode::SCAppDistractionFreeMode(SCScriptWindowController& controller,
                                                                          bool restoring, const Settings& settings)
    : SVDisplayMode({}, {}) {
    if (settings.count(SVCommonPaletteCommand::kKey))
        TakeNavigator(restoring);
    if (settings.count(ArcwayKey()))
        TakeArcway(restoring);
    if (settings.count(kRulerKey))
        TakeRulers(controller, restoring);
}

void SCDistractionFreeMode::SCAppDistractionFreeMode::TakeNavigator(bool restoring) {
    const SVNavigatorPalette::Holder& palette = SVNavigatorPalette::GetInstance();
    if (!palette || !palette->IsVisible())
        return;
    if (!restoring)
        SVShowHideNavigatorCommand().Execute();
    // The command is a toggle: the same call that hid the navigator shows it again.
    SetRestoreAction(SVCommonPaletteCommand::kKey, [] { SVShowHideNavigatorCommand().Execute(); });
}

void SCDistractionFreeMode::SCAppDistractionFreeMode::TakeArcway(bool restoring) {
    if (!ArcwayPreferenceShown())
        return;
    if (!restoring)
        SVShowHideArcwayCommand().Execute();
    // With a front script the command toggles the strip back. Without one the preference is set
    // directly, and true is the right value because this point is reached only when it was shown.
    SetRestoreAction(ArcwayKey(), [] {
        const auto& displays = SVDisplayMgr::GetInstance();
        if (!displays || !displays->GetFrontScript()) {
            if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
                prefs->SetShowArcway(true);
            return;
        }
        SVShowHideArcwayCommand().Execute();
    });
}

void SCDistractionFreeMode::SCAppDistractionFreeMode::TakeRulers(SCScriptWindowController& controller,
                                                                 bool restoring) {
    // Stays true when no ruler preference can be read, so rulers count as shown by default.
    bool old = true;
    SVPreferences().GetBool(sv::prefs::kRulerShown, old);
    Action restoreRuler = [old] { SVPreferences().SetBool(sv::prefs::kRulerShown, old); };
    // Without panels there is no ruler to switch, so the preference alone is cleared, also when
    // restoring, and its old value is what the action writes back.
    if (!controller.HasPanels()) {
        SVPreferences().SetBool(sv::prefs::kRulerShown, false);
        SetRestoreAction(kRulerKey, restoreRuler);
        return;
    }
    // Panels that are not text (cards, outlines) have no ruler: the walk passes over them.
    std::vector<QPointer<SCGalleyTextViewController>> hidden;
    for (QObject* panel : controller.GetPanels()) {
        auto* text = qobject_cast<SCGalleyTextViewController*>(panel);
        // A text whose ruler is already off is not collected: of two texts with one ruler showing,
        // the list gets one entry.
        if (!text || !text->IsRulerShown())
            continue;
        if (!restoring) {
            SVPreferences().SetBool(sv::prefs::kRulerShown, false);
            text->ShowHideRuler(false);
            SVNotificationCenter::GetInstance().PostNotification(kRulerToggled, text);
        }
        hidden.emplace_back(text);
    }
    // Nothing was collected, so the preference was not written in the loop either and there is
    // nothing to undo.
    if (hidden.empty())
        return;
    // The list is copied into the action as guarded pointers; a text closed during focus mode
    // reads as null and is passed over.
    SetRestoreAction(kRulerKey, [old, hidden] {
        SVPreferences().SetBool(sv::prefs::kRulerShown, old);
        for (const QPointer<SCGalleyTextViewController>& text : hidden) {
            if (!text)
                continue;
            text->ShowHideRuler(old);
            SVNotificationCenter::GetInstance().PostNotification(kRulerToggled, text.data());
        }
    });
}
