/*
 * Builds the light and dark window palettes and judges from the application's palette whether the
 * desktop is dark. InitSystemAppearance passes that judgement on to the preferences as night mode.
 */
#include "ui/windows/support/SCWindowAppearance.h"

#include "core/services/app/SVAppPrefs.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>

namespace sv::ui {

QPalette LightWindowPalette() {
    if (const QStyle* style = QApplication::style())
        return style->standardPalette();
    // QPalette works out its other colours from this one button grey.
    return QPalette(QColor(239, 239, 239));
}

QPalette DarkWindowPalette() {
    QPalette palette;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(230, 230, 230);
    const QColor disabledText(128, 128, 128);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    // The bevel shades follow from the window colour: its brightest component, 48, becomes 72 with
    // lighter(150) and 32 with darker(150).
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(86, 156, 214));
    // setColor without a group sets a role for all groups, so the disabled colours must come after
    // the lines above or they would be overwritten.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

bool IsSystemAppearanceDark() {
    // Lightness runs from 0 to 255: a window grey of 239 counts as light, the dark palette's 45,
    // 45, 48 as dark. Without an application object the answer is false.
    return qGuiApp && QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void InitSystemAppearance() {
    SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
    if (prefs && prefs->GetUseSystemMode())
        prefs->SetNightMode(IsSystemAppearanceDark());
}

} // namespace sv::ui
