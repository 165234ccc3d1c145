#pragma once

#include "model/boards/SVItem.h"

#include <string>

class SVGraphics;

// The card of one beat on the Plotwall: a title line, a page-goal line in its top-right corner
// and a body text on a coloured card with a border. Its labels name the attributes of its list
// item ("Title", "PageGoal", "Content", "Color", "GoalLength", "IsSelected"); the board view
// shows each at the frame UpdateLayout gives it. Which of title and body the card shows follows
// its shown-attribute set: title only, body only, or both.
class SVBeatItem : public SVItem {
public:
    // Goal lengths below this many pages count as this many.
    static constexpr double kMinimumGoalLength = 0.125;
    // Page goals from this on are unset.
    static constexpr double kUnsetPageGoal = 9999.0;

    SVBeatItem();
    ~SVBeatItem() override;

    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    int GetMaxBorderWidth() const override { return 3; }
    int GetBorderWidth() const override;
    SVColor GetBorderColor() const override;
    bool CanEditInPlace() const override { return true; }
    void UpdateLayout() override;
    virtual std::string GetDefaultTitle() const { return "Beat Title"; }
    virtual void Initialize();
    // True for a label the card does not show (and a name without label), so that find and
    // replace skips its text.
    bool IsLabelHidden(const std::string& name);

    // The whole pages plus one and the glyph of the eighths: 11.5 gives "12½".
    static std::string FormatPageEighths(double pages);
    // "Goal: " for a page goal in [0, 9999), else empty.
    static std::string PageGoalText(double pageGoal);
    // "first - last" pages of a goal of that length from the page goal, else empty.
    static std::string GoalRangeText(double pageGoal, double goalLength);
    // The graphics labels are measured on (the process's scratch graphics until one is set).
    static void SetMeasureGraphics(SVGraphics* graphics);

protected:
    explicit SVBeatItem(SVItemType type);
    // Builds the labels of a beat card.
    void MakeBeatLabels();
    // Every label's text takes the colour that reads on the card.
    void UseContrastTextColour();
    static SVGraphics& MeasureGraphics();

private:
    int MeasureLabel(const std::string& name, const std::string& text);
};
