#pragma once

// Registers the navigator's bottom panes with its loader registry, each under its auxiliary kind;
// the interactive launch runs it once.
void RegisterNavigatorPanes();
