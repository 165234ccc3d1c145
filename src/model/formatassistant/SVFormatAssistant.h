#pragma once

class SVTextDisplay;
class SVTextInterface;

// The Format Assistant's check before printing and its options.

// Checks the script text before it prints, on the display that shows that text (the front one
// when it does). True means print: no problem found, or no display of that text to check. With
// problems the caret goes to the start and the Format Assistant panel opens.
bool RunFormatAssistantBeforePrint(SVTextInterface& scriptText);
// The same on the given display of the script text.
bool RunFormatAssistantBeforePrint(SVTextInterface& scriptText, SVTextDisplay* display);

// Edits the two print choices of the check in the options dialog; Cancel keeps both.
void ShowFormatAssistantOptions();

// Makes the check the one printing runs.
void RegisterFormatAssistantPrePrintCheck();
