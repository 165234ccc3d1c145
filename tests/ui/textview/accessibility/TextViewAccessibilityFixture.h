/*
 * Shows a script in an active window and records what its accessibility notifier posts or
 * announces, so that a test can compare the accessible interface with the text. Show does the
 * set-up and has to run before the accessors, because script, view and notifier are null until
 * then. Selections go into the model through Select, and the outcome is read back through the
 * accessible interface, the model or the recorded lists. Settle runs the queued events in between.
 */
#pragma once

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/textview/accessibility/SCAccessibilityNotifier.h"
#include "ui/textview/accessibility/SCTextViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// An Action paragraph that wraps over several lines.
inline const std::string kWrappingAction =
    "The rain comes down in sheets across the empty lot while the streetlights flicker on one by one, "
    "and somewhere a dog barks twice before the whole block falls silent again under the weight of the storm.";

// A notifier that keeps what it would have told: every notice, and every announcement with the
// size the text had when it was made. Whether a screen reader runs is the test's to say.
class RecordingAccessibilityNotifier : public SCAccessibilityNotifier {
public:
    using SCAccessibilityNotifier::Notice;

    // The lambda reads readerRunning at each call, so a test can switch the reader on or off after
    // the notifier is installed.
    RecordingAccessibilityNotifier() : SCAccessibilityNotifier([this] { return readerRunning; }) {}

    struct Spoken {
        std::string words;
        int sizeThen = 0;
    };
    bool readerRunning = true;
    std::vector<Notice> notices;
    std::vector<Spoken> spoken;

protected:
    void Post(SCGalleyTextView&, Notice notice) override { notices.push_back(notice); }
    void Announce(SCGalleyTextView& view, const QString& words) override
    {
        // The size is taken now, not when the test looks, so it tells whether the words were
        // spoken before or after an edit changed the text.
        spoken.push_back({words.toStdString(), view.GetGalleyText()->GetTextSize()});
    }
};

// A script in the script view of an active window, its accessible interface made by the
// installed factory, and the recording notifier installed.
class TextViewAccessibilityFixture : public GalleyEngineFixture {
public:
    void Show(const std::vector<ScriptRow>& rows, QSize size = {900, 700})
    {
        auto recording = std::make_unique<RecordingAccessibilityNotifier>();
        // The raw pointer has to be taken before the move empties recording; the object itself
        // keeps its address. Installing it before the view is made means that notices from the
        // view's own set-up are recorded too.
        notifier = recording.get();
        SVAccessibilityNotifier::GetInstance(std::move(recording));
        SCTextViewAccessible::Install();
        script = std::make_unique<ScriptBuilder>(rows);
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        window = std::make_unique<QWidget>();
        window->resize(size);
        window->move(130, 70);
        // The window owns the view as its child, so this plain pointer is valid only as long as
        // window is.
        view = new SCScriptGalleyTextView(window.get());
        view->setGeometry(0, 0, size.width(), size.height());
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        view->SetGalleyText(script->Script().GetSharedText());
        view->setFocus();
        Settle();
    }
    static void Settle()
    {
        // Handling one event can queue another, so a single pass could leave work behind.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    SVSPText& Text() const { return script->Text(); }
    QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(view); }
    QAccessibleTextInterface* TextInterface() const { return Accessible()->textInterface(); }
    void Select(int start, int end) const
    {
        Text().SetSelection(SVRangeSpec(start, end), false);
        view->GetDisplayPane()->RememberSelection();
    }
    SVGenericRange<int> Selection() const { return Text().GetRange(sv::textinterface::range::SELECTION); }
    std::string Plain(int start, int end) const { return Text().GetText(SVRangeSpec(start, end), 0, 0, 0, 0); }

    ~TextViewAccessibilityFixture() override
    {
        // The window goes first and takes the view with it, so the view is gone before the script
        // whose text it shows. The notifier is reset last and can still receive what the view
        // sends while it is torn down.
        window.reset();
        script.reset();
        SVAccessibilityNotifier::Reset();
    }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QWidget> window;
    SCScriptGalleyTextView* view = nullptr;
    RecordingAccessibilityNotifier* notifier = nullptr;
};
