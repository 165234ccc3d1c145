/*
 * Reads the platform's selection colour, converts it to the engine's fill format and stores it
 * there, once when a follower is constructed and again on each theme notification it observes.
 */
#include "model/galleytext/graphics/UpdateEngineHighlightColor.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

namespace {

constexpr char kThemeChanged[] = "Theme changed";

// Maps 0 to 0.0 and SVColor::kFull to 1.0; the cast keeps the division in floating point, so
// values in between keep their fraction.
double Channel(int value) { return static_cast<double>(value) / SVColor::kFull; }

} // namespace

void UpdateEngineHighlightColor() {
    // The selection colour follows the appearance the theme chose, so it is read afresh.
    const SVColor selection = SVColor::SelectionHighlight();
    // Alpha goes in as it is, without the scaling the three colour channels get.
    const gal_rgba fill{Channel(selection.GetRed()), Channel(selection.GetGreen()), Channel(selection.GetBlue()),
                        selection.GetAlpha()};
    gal_set_hilite_fill(&fill);
}

SVEngineHighlightFollower::SVEngineHighlightFollower() {
    UpdateEngineHighlightColor();
    SVNotificationCenter::GetInstance().AddObserver(this, kThemeChanged);
}

SVEngineHighlightFollower::~SVEngineHighlightFollower() {
    // Must name the same observer and notification as the constructor, so that the centre does not
    // call a destroyed follower.
    SVNotificationCenter::GetInstance().RemoveObserver(this, kThemeChanged);
}

void SVEngineHighlightFollower::Notify(const SVNotification& notification) {
    if (notification.GetName() == kThemeChanged)
        UpdateEngineHighlightColor();
}
