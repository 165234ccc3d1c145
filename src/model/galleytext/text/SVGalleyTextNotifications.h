/*
 * Keeps the name of each notification in one place, so that code that posts a notice and code that
 * observes it can share a constant instead of repeating the text; being inline, each constant is
 * one object across all sources.
 */
#pragma once

// The notifications the text objects post, with the text as sender.
namespace SVGalleyTextNotifications {
inline constexpr char kTextChanged[] = "Text Changed";
inline constexpr char kSelectionChanged[] = "Selection Changed";
inline constexpr char kScrollPositionChanged[] = "Scroll Position Changed";
inline constexpr char kMaxScrollChanged[] = "Check to see if max scroll changed";
inline constexpr char kAppearanceChanged[] = "Appearance Changed";
inline constexpr char kParagraphStyleIdChanged[] = "Paragraph StyleId Changed";
inline constexpr char kFontChanged[] = "Font Changed";
inline constexpr char kUndoOccurred[] = "Undo Occurred";
inline constexpr char kParagraphRunsChanged[] = "Paragraph Runs Changed";
} // namespace SVGalleyTextNotifications
