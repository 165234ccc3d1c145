#pragma once

#include "core/services/notify/SVObserver.h"

#include <memory>

class SCSpeechControlDialogController;
class SVTextToSpeechPlayer;

// The speech control panel: one per process, owning its table-read player (none when the
// program has no speech engine) and its window, and refreshing the window's controls whenever
// the player reports the end of an utterance ("Finished Speaking"). Closing the window only stops
// the reading; the panel lives until the writer asks for the assign-voices dialog from it or
// the application object goes. Main thread only.
class SCSpeechControlDialog : public SVObserver {
public:
    // The documents' speech-control action: makes the panel when there is none, then brings its
    // window to the front as the active window.
    static void Show();
    // Deletes the panel when there is one: its window closes (which stops the reading) and its
    // player goes.
    static void DestroyIfPresent();
    // The panel, or null.
    static SCSpeechControlDialog* GetExisting();

    ~SCSpeechControlDialog() override;
    SCSpeechControlDialog(const SCSpeechControlDialog&) = delete;
    SCSpeechControlDialog& operator=(const SCSpeechControlDialog&) = delete;

    // "Finished Speaking": the controls follow the player.
    void Notify(const SVNotification& notification) override;

    const std::shared_ptr<SVTextToSpeechPlayer>& GetPlayer() const { return mPlayer; }
    SCSpeechControlDialogController& GetController() const { return *mController; }

private:
    SCSpeechControlDialog();

    std::shared_ptr<SVTextToSpeechPlayer> mPlayer;
    std::unique_ptr<SCSpeechControlDialogController> mController;
};
