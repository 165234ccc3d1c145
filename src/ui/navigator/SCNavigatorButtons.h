#pragma once

#include <string>

class QToolButton;

// The navigator window's auxiliary action button and context-menu button, by the name of the
// shown panel ("Scenes", "ScriptNotes", "Characters", "Tags").
namespace sv::navigator {

// The tags tab: a checkable tag-mode button; the scenes and characters tabs: the CSV export;
// any other tab: hidden.
void ConfigureAuxButton(QToolButton& button, const std::string& panelName);
// Enabled, except: the CSV export while the front script is the document of a running
// collaboration session; the tag-mode button while tagging is disabled (its state shows tag
// mode).
void ConfigureAuxButtonState(QToolButton& button, const std::string& panelName);
// Disabled while the front script is the document of a running collaboration session.
void ConfigureContextButtonState(QToolButton& button);
// The panel name of a tab type ("NavDynScenes" is "Scenes"); other types answer themselves.
std::string PanelNameForType(const std::string& panelType);

} // namespace sv::navigator
