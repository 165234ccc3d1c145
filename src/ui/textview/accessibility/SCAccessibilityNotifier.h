#pragma once

#include "core/services/display/SVAccessibilityNotifier.h"
#include "ui/textview/accessibility/SCReaderRunningPreference.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class SCGalleyTextView;

// Tells assistive technology what happens in the text views: the selection and value notices
// through Qt's accessibility events, and the announcements of what the writer typed or passed
// over (the character or word beside the caret, the line moved to). Qt has no announcement event
// here: an announcement is written to the "scrivora.accessibility" log (at debug level, off
// unless asked for) and raised as an alert of a hidden label of the view that carries the words.
// The character, word and line announcements are made only while a screen reader runs (the
// predicate given, Qt's own by default); a typed key is always announced. Panes of no text view
// are told nothing. Main thread only.
class SCAccessibilityNotifier : public SVAccessibilityNotifier {
public:
    using ReaderRunning = std::function<bool()>;

    // Qt's own answer when the predicate is empty; the notifier then also keeps the
    // "Accessibility:Is Running" preference in step with Qt's answer while the application
    // object lives.
    explicit SCAccessibilityNotifier(ReaderRunning running = {});
    ~SCAccessibilityNotifier() override;

    void SelectedTextChanged(SVDisplayPane& pane) override;
    void ValueChanged(SVDisplayPane& pane) override;
    void TextChanged(SVDisplayPane& pane) override;
    void ReadKeyTyped(SVDisplayPane& pane, const std::string& typed) override;
    void AnnounceCurrentSelection(SVDisplayPane& pane, int side) override;
    void AnnounceCurrentWord(SVDisplayPane& pane, int side) override;
    void ReadCurrentLine(SVDisplayPane& pane, int previousOffset) override;

    // The object name of the hidden label that carries the announcements.
    static constexpr char kAnnouncementLabel[] = "Script Area Announcement";

protected:
    enum class Notice { kSelectedTextChanged, kValueChanged };
    // The deliveries.
    virtual void Post(SCGalleyTextView& view, Notice notice);
    virtual void Announce(SCGalleyTextView& view, const QString& words);

private:
    bool IsReaderRunning() const;

    ReaderRunning mRunning;
    // Gone with the application object when that goes first.
    QPointer<SCReaderRunningPreference> mRunningPreference;
};
