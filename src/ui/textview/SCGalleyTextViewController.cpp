/*
 * Keeps the Qt widgets around one text view in agreement with the text engine. Engine state flows
 * out through AdjustScrollers and UpdatePlacards, while user input flows back through
 * ScrollAction, the zoom handlers and the named actions. The constructors only assemble widgets;
 * InitWithText attaches a text and subscribes to its notices, and methods that need a text return
 * early until then. The scroll position is not stored here but read again from the pane at each
 * adjustment. Ruler visibility lives in a shared preference and is announced by a notice, and each
 * placard records in a property which controller it is wired to.
 */
#include "ui/textview/SCGalleyTextViewController.h"

#include "core/resources/SVStringResource.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVScrivoraApp.h"
#include "model/find/SVFindDialog.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVScalingMenuCommand.h"
#include "model/textcommands/SVStructureLinesMenuCommand.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVZoomLevels.h"
#include "platform/commands/SCCommandValidation.h"
#include "platform/commands/SCControlledView.h"
#include "ui/menus/SCScriptContextMenu.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCPlacardsHost.h"
#include "ui/textview/SCRuler.h"
#include "ui/textview/SCRulerToggle.h"
#include "ui/textview/SCRulerView.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr char kAppearanceChanged[] = "Appearance Changed";
constexpr char kSelectionChanged[] = "Selection Changed";
// The spelling is part of the notice's name. ToggleRuler posts it and AddNotifications subscribes
// with it, so code that uses the text itself must match it letter for letter.
constexpr char kRulerToggled[] = "Ruler toggeled";
constexpr char kZoomLevelChanged[] = "Zoom level Changed";

// Calls its handler for every notice it is registered for.
class HandlerObserver : public SVObserver {
public:
    explicit HandlerObserver(std::function<void(const SVNotification&)> handler) : mHandler(std::move(handler)) {}
    // The destructor body runs before mHandler is destroyed, so the centre is asked to drop this
    // observer while its handler is still whole.
    ~HandlerObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    // The centre knows an observer by its address, so a copy would not be registered for the
    // notices of the one it was copied from.
    HandlerObserver(const HandlerObserver&) = delete;
    HandlerObserver& operator=(const HandlerObserver&) = delete;
    void Notify(const SVNotification& notification) override { mHandler(notification); }

private:
    std::function<void(const SVNotification&)> mHandler;
};

constexpr char kControllerProperty[] = "scrivoraController";
// The separator between the page and the page count ("Additional Strings"), and the placard's
// text outside page and normal view (a numbered resource).
constexpr int kPageSeparatorString = 218;
constexpr int kSpeedViewString = 238;

// The controller a placard is set up for, null for none (or one that is gone).
QObject* PlacardOwner(const QObject& placard)
{
    // A placard without the property yields a null QPointer, and a QPointer also turns null when
    // its controller is destroyed, so the stored owner is never a dangling address.
    return placard.property(kControllerProperty).value<QPointer<QObject>>().data();
}

// The placard leaves the controller it was set up for: its actions no longer reach that one.
void ReleasePlacard(QObject& placard)
{
    // With no signal or slot named, this drops every connection from the placard to that
    // controller. An owner already destroyed needs nothing, since Qt removes a receiver's
    // connections with it.
    if (QObject* owner = PlacardOwner(placard))
        QObject::disconnect(&placard, nullptr, owner, nullptr);
    // Storing an invalid QVariant removes the dynamic property, so the placard then counts as
    // having no owner.
    placard.setProperty(kControllerProperty, QVariant());
}

// Whether the placard was set up for this controller; marks it so from now on, taking it from
// the controller it served before.
bool TakePlacard(QObject& placard, QObject* controller)
{
    // The false result keeps the callers' setup blocks to one run per change of owner. Without it
    // each refresh would add another connection, and one click would then run its slot several
    // times.
    if (PlacardOwner(placard) == controller)
        return false;
    // This must come before the new owner is recorded, because ReleasePlacard finds the controller
    // to disconnect through the same property.
    ReleasePlacard(placard);
    placard.setProperty(kControllerProperty, QVariant::fromValue(QPointer<QObject>(controller)));
    return true;
}

bool IsZoomLevel(int zoom)
{
    // A value is on the ladder only if converting it to an index and back returns the same number;
    // one between two steps comes back as something else.
    return sv::zoom::ZoomValueOfIndex(sv::zoom::ZoomIndexOfValue(zoom)) == zoom;
}

std::string TypewriterScroll()
{
    // This preset stands as the result if the preference call leaves the string alone, so
    // typewriter scrolling is then off.
    std::string mode = "disabled";
    SVPreferences().GetString(sv::prefs::kTypewriterScroll, mode);
    return mode;
}

std::string TypewriterView()
{
    std::string style = "line";
    SVPreferences().GetString(sv::prefs::kTypewriterView, style);
    return style;
}

bool ShowsAlts()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetShowAlts();
}

// The bar's state for one direction: hidden and disabled when nothing scrolls that way.
void SetBar(QScrollBar& bar, int maximum, int position, int extent, int thickness, bool vertical)
{
    // A maximum of zero, or below, means that everything fits in this direction.
    const bool scrolls = maximum > 0;
    bar.setEnabled(scrolls);
    bar.setVisible(scrolls);
    if (vertical)
        bar.setFixedWidth(scrolls ? thickness : 0);
    else
        bar.setFixedHeight(scrolls ? thickness : 0);
    // A bar that does not scroll keeps its old range and value; they are set afresh once the
    // maximum is positive again.
    if (!scrolls)
        return;
    bar.setRange(0, maximum);
    bar.setPageStep(std::max(1, extent));
    // A view 600 high gets a page step of 600 and a single step of 30. At 15 high the division
    // gives 0, and the lower bound of 1 keeps the arrows working.
    bar.setSingleStep(std::max(1, extent / 20));
    // The value goes in after the range because Qt bounds it by the current range: position 900
    // set while the old maximum was still 500 would end up at 500.
    bar.setValue(std::clamp(position, 0, maximum));
}

} // namespace

SCGalleyTextViewController::SCGalleyTextViewController(QWidget* parent)
{
    Build(new SCGalleyTextView, parent);
}

SCGalleyTextViewController::SCGalleyTextViewController(SCGalleyTextView* textView, QWidget* parent)
{
    Build(textView ? textView : new SCGalleyTextView, parent);
}

SCGalleyTextViewController::~SCGalleyTextViewController()
{
    // The observer goes first, so that no notice raised by the teardown below calls back into a
    // controller that is being destroyed.
    mObserver.reset();
    if (mRulerView)
        mRulerView->SetupWithClient(nullptr);
    if (mTextView) {
        // The view may have been given another controller since; only a link that still points
        // here is cleared.
        if (mTextView->GetController() == this)
            mTextView->SetController(nullptr);
        mTextView->CloseGalleyText();
        mTextView->EndGalleyText();
    }
    if (mView) {
        mView->SetViewController(nullptr);
        // With a parent widget, Qt's ownership deletes the view; without one nobody else would.
        // The QPointer is already null if the parent deleted it earlier.
        if (!mView->parent())
            delete mView.data();
    }
}

void SCGalleyTextViewController::Build(SCGalleyTextView* textView, QWidget* parent)
{
    mView = new SCControlledView(parent);
    mTextView = textView;
    mTextView->setParent(mView);
    mTextView->SetController(this);
    mVertical = new QScrollBar(Qt::Vertical, mView);
    mHorizontal = new QScrollBar(Qt::Horizontal, mView);
    // The horizontal bar's natural height serves as the thickness of both bars. SetBar switches
    // between it and 0.
    mScrollerSize = mHorizontal->sizeHint().height();
    auto* grid = new QGridLayout(mView);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Row 0 stays free for the ruler, which SetRulerView places there across both columns.
    grid->addWidget(mTextView, 1, 0);
    grid->addWidget(mVertical, 1, 1);
    grid->addWidget(mHorizontal, 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    mView->SetViewController(this);
    for (QScrollBar* bar : {mVertical, mHorizontal})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { ScrollAction(*bar, action); });
    mTextView->installEventFilter(this);
    AddActions();
    // No text is attached at this point as a rule, and without a pane, text or scroller both bars
    // start out hidden.
    AdjustScrollers();
}

void SCGalleyTextViewController::AddActions()
{
    // Wraps a plain call as an action that always reports success. The zoom level action below is
    // registered directly because it can refuse.
    const auto add = [this](const char* name, std::function<void()> run) {
        AddAction(name, [run = std::move(run)](SVCommandUIObject&) {
            run();
            return true;
        });
    };
    add("zoomIn:", [this] { ZoomIn(); });
    add("zoomOut:", [this] { ZoomOut(); });
    add("toggleRuler:", [this] { ToggleRuler(); });
    add("toggleShowAlts:", [this] { ToggleShowAlts(); });
    add("toggleStructureLines:", [this] { ToggleStructureLines(); });
    add("toggleTypewriterView:", [this] { ToggleTypewriterView(); });
    add("changeTypewriterViewFrame:", [this] { ChangeTypewriterView("rect"); });
    add("changeTypewriterViewLine:", [this] { ChangeTypewriterView("line"); });
    add("changeTypewriterViewNone:", [this] { ChangeTypewriterView("none"); });
    AddAction("changeZoomLevel:", [this](SVCommandUIObject& item) {
        // Zero marks a command that stands for no ladder step, and the action then reports that it
        // did nothing. Picking the zoom already in force still counts as handled.
        const int zoom = sv::zoom::ZoomValueOfCommand(item.GetCommandID());
        if (zoom == 0)
            return false;
        if (zoom != GetCurrentZoom())
            SetZoom(zoom);
        return true;
    });
}

SVGalleyText* SCGalleyTextViewController::GetGalleyText() const
{
    return mTextView ? mTextView->GetGalleyText() : nullptr;
}

SCGalleyTextPP* SCGalleyTextViewController::GetPane() const
{
    return mTextView ? mTextView->GetDisplayPane() : nullptr;
}

bool SCGalleyTextViewController::IsTextSecure() const
{
    SCGalleyTextPP* pane = GetPane();
    // A missing pane, or one without text, counts as not secure, so UpdateCommand does not disable
    // items on that ground.
    return pane && pane->HasText() && pane->IsSecure();
}

void SCGalleyTextViewController::InitWithText(const std::shared_ptr<SVGalleyText>& text)
{
    // The lock belongs to the text shown before; each newly attached text starts with its
    // horizontal bar available.
    mLockHScroll = false;
    mTextView->SetGalleyText(text);
    mTextView->UpdateVisibleRect();
    // This has to follow SetGalleyText, since without a text UpdateRulerVisibility returns at
    // once. The null sender never equals this controller, so the stored preference is applied.
    UpdateRulerVisibility(nullptr);
    AdjustScrollers();
    mTextView->setFocus();
    AddNotifications();
    UpdatePlacards();
}

void SCGalleyTextViewController::AddNotifications()
{
    // Assigning a new observer destroys the previous one, so calling InitWithText again replaces
    // the handler instead of adding a second. The text and pane are looked up afresh, hence the
    // call after the text is set.
    mObserver = std::make_unique<HandlerObserver>([this](const SVNotification& notification) {
        const std::string name = notification.GetName();
        if (name == kRulerToggled)
            UpdateRulerVisibility(notification.GetSender());
        else
            UpdatePlacards();
    });
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    if (SVGalleyText* text = GetGalleyText())
        centre.AddObserver(mObserver.get(), kAppearanceChanged, text);
    if (SCGalleyTextPP* pane = GetPane())
        centre.AddObserver(mObserver.get(), kSelectionChanged, static_cast<SVDisplayPane*>(pane));
    // The null sender subscribes to toggles from whichever controller posts them, this one
    // included; UpdateRulerVisibility filters out its own.
    centre.AddObserver(mObserver.get(), kRulerToggled, nullptr);
}

bool SCGalleyTextViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTextView && event->type() == QEvent::Resize)
        ViewDidResize();
    // The resize is only observed here. The base filter returns false, so the text view still
    // receives the event.
    return QObject::eventFilter(watched, event);
}

// ---- scrolling ----

void SCGalleyTextViewController::AdjustScrollers()
{
    SVGalleyText* text = GetGalleyText();
    SCGalleyTextPP* pane = GetPane();
    SVGalleyTextScroller* scroller = text ? text->GetScroller() : nullptr;
    if (!mTextView || !pane || !scroller) {
        SetBar(*mVertical, 0, 0, 0, mScrollerSize, true);
        SetBar(*mHorizontal, 0, 0, 0, mScrollerSize, false);
        return;
    }
    const SVGenericPoint<int> most = scroller->GetMaxScroll();
    const SVGenericPoint<int> at = pane->GetScrollPosition();
    // While this is set, ScrollAction ignores any bar action, so updating the bars cannot move the
    // text.
    mAdjusting = true;
    SetBar(*mVertical, most.y, at.y, mTextView->height(), mScrollerSize, true);
    // The lock passes a maximum of 0, so a text with 300 units left to scroll sideways still has
    // its horizontal bar hidden.
    SetBar(*mHorizontal, mLockHScroll ? 0 : most.x, at.x, mTextView->width(), mScrollerSize, false);
    mAdjusting = false;
}

// Steps and pages become engine scroll codes, and the engine decides how far they go; knob drags
// and jumps to an end set an absolute position. Either way the bars are read back from the pane
// afterwards.
void SCGalleyTextViewController::ScrollAction(QScrollBar& bar, int action)
{
    SVGalleyText* text = GetGalleyText();
    SCGalleyTextPP* pane = GetPane();
    if (!text || !pane || mAdjusting)
        return;
    const bool vertical = &bar == mVertical;
    mTextView->LockDisplay();
    mTextView->SyncToDisplay();
    // Codes 1 and 2 are a single step forward and back, 3 and 4 a page forward and back. An action
    // not listed below leaves 0, which asks for no movement.
    int code = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = 1; break;
    case QAbstractSlider::SliderSingleStepSub: code = 2; break;
    case QAbstractSlider::SliderPageStepAdd: code = 3; break;
    case QAbstractSlider::SliderPageStepSub: code = 4; break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum: {
        SVGalleyTextScroller* scroller = text->GetScroller();
        if (!scroller)
            return;
        const SVGenericPoint<int> most = scroller->GetMaxScroll();
        // Starting from the current position keeps the other axis where it is; only the dragged
        // bar's coordinate is replaced.
        SVGenericPoint<int> to = text->GetScrollPosition();
        // Qt emits actionTriggered after moving the slider position but before updating the value,
        // so value() would still give the place before this action.
        const int knob = bar.sliderPosition();
        if (vertical)
            to.y = std::clamp(knob, 0, std::max(0, most.y));
        else
            to.x = std::clamp(knob, 0, std::max(0, most.x));
        {
            const auto drawing = mTextView->LockDrawing();
            scroller->SetScrollPosition(to);
            // The pane must follow the scroller before ScriptDidScroll runs, because
            // AdjustScrollers takes the bars' positions from the pane.
            pane->SyncScrollPosition();
        }
        mTextView->InvalidateAll();
        ScriptDidScroll();
        return;
    }
    default: break;
    }
    const SVGenericPoint<int> before = pane->GetScrollPosition();
    {
        const auto drawing = mTextView->LockDrawing();
        // Only the bar's own axis receives the code: a page forward on the vertical bar is
        // Scroll(0, 3), a step back on the horizontal one Scroll(2, 0).
        pane->Scroll(vertical ? 0 : code, vertical ? code : 0);
    }
    mTextView->InvalidateAll();
    // The pane's own notice came inside the change batch, where the placards wait: a step that
    // moved the text refreshes them now; one that did not leaves the bar where the engine is.
    const SVGenericPoint<int> after = pane->GetScrollPosition();
    if (after.x != before.x || after.y != before.y)
        ScriptDidScroll();
    else
        AdjustScrollers();
}

void SCGalleyTextViewController::ScriptDidScroll()
{
    AdjustScrollers();
    UpdatePlacards();
    if (mRulerView)
        mRulerView->update();
}

void SCGalleyTextViewController::ToggleHorizontalScrollLock()
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    // The current lock state doubles as the new enabled state: locked (true) enables scrolling,
    // free (false) disables it.
    text->SetHorizontalScrollEnabled(mLockHScroll);
    // The flag is read back from the text rather than flipped, so it matches the state the text
    // actually reports.
    mLockHScroll = !text->IsHorizontalScrollEnabled();
    AdjustScrollers();
}

void SCGalleyTextViewController::ViewDidResize()
{
    SVGalleyText* text = GetGalleyText();
    SCGalleyTextPP* pane = GetPane();
    if (text && pane && pane->IsFocused()) {
        if (SVGalleyTextScroller* scroller = text->GetScroller())
            scroller->SetScrollPosition(pane->GetScrollPosition());
        // The focused pane's selection is the text's: one a command has just made is taken
        // (quietly: a resize is no selection change), never put back to the one the pane kept
        // before it.
        pane->RememberSelection();
        pane->SyncScrollPosition();
    }
    // The bars are adjusted even for an unfocused pane, since the page step and maximum depend on
    // the new size.
    AdjustScrollers();
}

// ---- the ruler ----

SCRuler* SCGalleyTextViewController::GetRuler() const
{
    return mRulerView ? mRulerView->GetRuler().get() : nullptr;
}

void SCGalleyTextViewController::SetRulerView(SCRulerView* ruler)
{
    if (mRulerView == ruler)
        return;
    auto* grid = static_cast<QGridLayout*>(mView->layout());
    if (mRulerView)
        grid->removeWidget(mRulerView);
    mRulerView = ruler;
    if (!ruler)
        return;
    ruler->setParent(mView);
    grid->addWidget(ruler, 0, 0, 1, 2);
    // Measured before the height is fixed at 0 below, because setFixedHeight also overwrites the
    // minimum height. ShowHideRuler restores this value when the ruler appears.
    mRulerHeight = std::max({ruler->sizeHint().height(), ruler->minimumHeight(), 0});
    // The ruler starts hidden so that IsRulerShown is false and the last call here can reveal it
    // if the preference says so; ShowHideRuler ignores a request for the state already in force.
    ruler->setVisible(false);
    ruler->setFixedHeight(0);
    ruler->SetupWithClient(GetPane(), HasRulerTabStops());
    UpdateRulerVisibility(nullptr);
}

bool SCGalleyTextViewController::IsRulerShown() const
{
    // isHidden tells whether the ruler itself was hidden, so a ruler that is switched on counts as
    // shown even while its window is not on screen.
    return mRulerView && !mRulerView->isHidden();
}

void SCGalleyTextViewController::ShowHideRuler(bool show)
{
    if (!mRulerView || show == IsRulerShown())
        return;
    if (show && GetRuler())
        GetRuler()->SetNeedsFullRefresh();
    mRulerView->setVisible(show);
    mRulerView->setFixedHeight(show ? mRulerHeight : 0);
    mView->update();
    AdjustScrollers();
    mRulerView->update();
    bool stored = true;
    SVPreferences().GetBool(sv::prefs::kRulerShown, stored);
    SCRulerToggle().RulerChanged(show, stored);
}

void SCGalleyTextViewController::ToggleRuler()
{
    ShowHideRuler(!IsRulerShown());
    // The preference must be stored before the notice is posted, because the other controllers
    // answer the notice by reading it.
    SVPreferences().SetBool(sv::prefs::kRulerShown, IsRulerShown());
    SVNotificationCenter::GetInstance().PostNotification(kRulerToggled, this);
}

void SCGalleyTextViewController::UpdateRulerVisibility(const SVSubject* sender)
{
    if (sender == this || !GetGalleyText())
        return;
    bool shown = false;
    SVPreferences().GetBool(sv::prefs::kRulerShown, shown);
    ShowHideRuler(shown);
}

// ---- zoom ----

int SCGalleyTextViewController::GetCurrentZoom() const
{
    SCGalleyTextPP* pane = GetPane();
    return pane && pane->HasText() ? pane->GetZoom() : sv::zoom::kNaturalZoom;
}

void SCGalleyTextViewController::ApplyZoom(int zoom)
{
    SCGalleyTextPP* pane = GetPane();
    SVGalleyText* text = GetGalleyText();
    if (!pane || !text)
        return;
    // The pane is scaled first; the visible area, the repaint, the notice and the bars then all
    // work from the new scale.
    SVScalingMenuCommand(*pane, zoom).Execute();
    mTextView->UpdateVisibleRect();
    mTextView->InvalidateAll();
    SVNotificationCenter::GetInstance().PostNotification(kZoomLevelChanged, text);
    AdjustScrollers();
}

void SCGalleyTextViewController::SetZoom(int zoom)
{
    SCGalleyTextPP* pane = GetPane();
    if (!pane || !pane->HasText())
        return;
    // SetZoom activates the pane before scaling. ZoomSliderChanged calls ApplyZoom directly, so
    // dragging the slider leaves the focus alone.
    pane->Focus();
    ApplyZoom(zoom);
}

void SCGalleyTextViewController::ZoomIn()
{
    const int now = GetCurrentZoom();
    const int next = IsZoomLevel(now) ? sv::zoom::NextZoomValue(now) : now;
    if (next != now)
        SetZoom(next);
}

void SCGalleyTextViewController::ZoomOut()
{
    // A value off the ladder stays where it is.
    const int now = GetCurrentZoom();
    const int previous = IsZoomLevel(now) ? sv::zoom::PreviousZoomValue(now) : now;
    if (previous != now)
        SetZoom(previous);
}

void SCGalleyTextViewController::ChangeZoomLevel(const QString& title)
{
    QString digits = title;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    // "125%" gives 125. An empty title or one with other characters fails to convert, and the zoom
    // stays unchanged.
    const int percent = digits.trimmed().toInt(&ok);
    if (!ok)
        return;
    const int zoom = sv::zoom::SnapToZoomLevel(percent);
    if (zoom != GetCurrentZoom())
        SetZoom(zoom);
}

void SCGalleyTextViewController::ZoomSliderChanged(int index)
{
    const int zoom = sv::zoom::ZoomValueOfIndex(index);
    if (zoom == GetCurrentZoom())
        return;
    ApplyZoom(zoom);
    UpdatePlacards();
}

void SCGalleyTextViewController::UpdateZoomPlacard(QComboBox& popUp)
{
    if (TakePlacard(popUp, this)) {
        popUp.setVisible(true);
        popUp.setEnabled(true);
        popUp.clear();
        for (int i = 0; i < sv::zoom::kStepCount; ++i)
            popUp.addItem(QString::fromStdString(sv::zoom::ZoomLabelOfIndex(i)), sv::zoom::kFirstZoomCommand + i);
        connect(&popUp, &QComboBox::textActivated, this, &SCGalleyTextViewController::ChangeZoomLevel);
    }
    const QString label = QStringLiteral("%1%").arg(sv::zoom::ZoomPercentOfValue(GetCurrentZoom()));
    const QSignalBlocker blocker(popUp);
    // The index is found by label, so zoom 125 % selects "125%". When no item has that label
    // findText returns -1, and the pop-up shows no selection instead of a wrong step.
    popUp.setCurrentIndex(popUp.findText(label));
}

void SCGalleyTextViewController::UpdateZoomSlider(QSlider& slider)
{
    if (TakePlacard(slider, this)) {
        slider.setVisible(true);
        slider.setEnabled(true);
        // The range is set before the signal is connected: changing it can shift the slider's
        // value, which would otherwise reach ZoomSliderChanged as a zoom request.
        slider.setRange(0, sv::zoom::kStepCount - 1);
        connect(&slider, &QSlider::valueChanged, this, &SCGalleyTextViewController::ZoomSliderChanged);
    }
    const int index = sv::zoom::ZoomIndexOfValue(GetCurrentZoom());
    // Unlike textActivated, valueChanged is also emitted for setValue. Without the blocker a mere
    // refresh would call ZoomSliderChanged, which would replace a zoom off the ladder with the
    // value of the nearest index found.
    const QSignalBlocker blocker(slider);
    slider.setValue(index);
    slider.setAccessibleDescription(QString::fromStdString(sv::zoom::ZoomLabelOfIndex(index)));
}

void SCGalleyTextViewController::UpdatePagePlacard(QPushButton& placard)
{
    if (TakePlacard(placard, this)) {
        placard.setVisible(true);
        placard.setEnabled(true);
        placard.setChecked(false);
        connect(&placard, &QAbstractButton::clicked, this, &SCGalleyTextViewController::PerformGotoPageCommand);
    }
    // Only a multi-page text has page labels; for other texts the placard keeps the title it had.
    auto* text = dynamic_cast<SVMultiPageText*>(GetGalleyText());
    SCGalleyTextPP* pane = GetPane();
    if (!text || !pane || !mView || !mView->window())
        return;
    if (text->IsPageView() || text->IsNormalView()) {
        int offset = 0;
        if (mView->window()->isActiveWindow()) {
            offset = text->GetVisibleFocusPosition();
        } else {
            const SVGenericRange<int> stored = pane->GetStoredRange();
            // A stored range of 12 to 40 gives offset 12, while one of 40 to 12 gives 1.
            offset = stored.start > stored.end ? 1 : stored.start;
        }
        const std::string current = text->GetPageLabelAt(SVPositionSpec(offset), 0);
        // Page indexes start at 0, so in a text of 120 pages the last label is that of index 119.
        const std::string last = text->GetPageLabel(text->CountPages(0) - 1, 0);
        const QString title = QString::fromStdString(
            current + sv::GetStringCopy(SVStringID(sv::strings::kAdditionalSet, kPageSeparatorString)) + last);
        // The comparison must come before setText, and it limits the notice to real changes; the
        // placards are refreshed on every scroll and selection change.
        if (title != placard.text())
            SVNotificationCenter::GetInstance().PostNotificationWithInfo(kPageNumberDidChange,
                                                                         text->GetUUID().ToString());
        placard.setText(title);
    } else {
        placard.setText(QString::fromStdString(GetStringResourceText(kSpeedViewString)));
    }
    placard.update();
}

void SCGalleyTextViewController::PerformGotoPageCommand()
{
    const SVScrivoraApp* app = SVScrivoraApp::Get();
    if (SVFindDialog* dialog = app ? app->GetFindDialog() : nullptr)
        dialog->Show(SVFindDialog::kGotoPage);
}

void SCGalleyTextViewController::UpdateDistractionFreeButton(QAbstractButton& button)
{
    const auto& modes = SVDisplayModeMgr::GetInstance();
    button.setChecked(modes && modes->IsModeActive(SVDisplayMode::kDistractionFree));
}

void SCGalleyTextViewController::UpdateNightModeButton(QAbstractButton& button) { button.setEnabled(true); }

void SCGalleyTextViewController::UpdateScenePlacard(QWidget& placard)
{
    placard.setVisible(false);
    // Clearing the owner means that a controller which later shows this placard runs its setup
    // block again and reconnects it.
    ReleasePlacard(placard);
}

void SCGalleyTextViewController::UpdateStatusText(QLabel& text) { text.setVisible(false); }

// ---- view options ----

void SCGalleyTextViewController::ToggleShowAlts()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    if (!prefs)
        return;
    prefs->SetShowAlts(!prefs->GetShowAlts());
    mTextView->InvalidateAll();
}

void SCGalleyTextViewController::ToggleStructureLines()
{
    if (SVGalleyText* text = GetGalleyText())
        SVStructureLinesMenuCommand(text).Execute();
}

void SCGalleyTextViewController::ToggleTypewriterView()
{
    // The toggle knows two outcomes: "disabled" becomes "all", and every other stored mode becomes
    // "disabled".
    SVPreferences().SetString(sv::prefs::kTypewriterScroll, TypewriterScroll() == "disabled" ? "all" : "disabled");
    mTextView->InvalidateAll();
}

void SCGalleyTextViewController::ChangeTypewriterView(const char* style)
{
    SVPreferences().SetString(sv::prefs::kTypewriterView, style);
}

void SCGalleyTextViewController::UpdatePlacards()
{
    SVGalleyText* text = GetGalleyText();
    if (!text || text->IsUpdating() || !mView || !mView->window() || !mPlacardsHost)
        return;
    mPlacardsHost->UpdatePlacards(*this);
}

// ---- validation ----

void SCGalleyTextViewController::ShowContextMenu(SCGalleyTextPP& pane, const QPoint& globalPoint)
{
    if (mTextView)
        sv::ui::menus::ShowScriptContextMenu(pane, *mTextView, globalPoint);
}

bool SCGalleyTextViewController::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}

void SCGalleyTextViewController::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    const bool secure = IsTextSecure();
    if (id == kViewModeSegmentCommand) {
        item.SetEnabled(!secure);
    } else if (id == kToggleAltsCommand) {
        item.SetTitle(ShowsAlts() ? "Hide Alts." : "Show Alts.");
        item.SetEnabled(!secure && dynamic_cast<SVSPText*>(GetGalleyText()) != nullptr);
    } else if (id == kToggleRulerCommand) {
        item.SetTitle(IsRulerShown() ? "Hide Ruler" : "Show Ruler");
        item.SetEnabled(true);
        item.SetState(0);
    } else if (id >= sv::zoom::kFirstZoomCommand && id <= sv::zoom::kLastZoomCommand) {
        const int zoom = sv::zoom::ZoomValueOfCommand(id);
        item.SetTitle(sv::zoom::ZoomLabelOfIndex(id - sv::zoom::kFirstZoomCommand));
        item.SetEnabled(true);
        item.SetState(GetCurrentZoom() == zoom ? 1 : 0);
    } else if (id == kZoomInCommand || id == kZoomOutCommand) {
        const bool in = id == kZoomInCommand;
        // The last step that the command can reach: the top of the ladder for zooming in, index 0
        // for zooming out. The item is disabled once the zoom is there.
        const int end = sv::zoom::ZoomValueOfIndex(in ? sv::zoom::kStepCount - 1 : 0);
        item.SetTitle(in ? "Zoom In" : "Zoom Out");
        item.SetEnabled(GetCurrentZoom() != end);
        item.SetState(0);
    } else if (id == kTypewriterCommand) {
        item.SetEnabled(true);
        item.SetState(TypewriterScroll() != "disabled" ? 1 : 0);
    } else if (id >= kTypewriterRectCommand && id <= kTypewriterNoneCommand) {
        // The order must follow the three consecutive command ids: 13136 is "rect", 13137 gives
        // index 1 and so "line", 13138 is "none".
        static constexpr const char* kStyles[] = {"rect", "line", "none"};
        // The styles can be chosen only in mode "all", whereas the typewriter item above is ticked
        // for any mode but "disabled".
        item.SetEnabled(TypewriterScroll() == "all");
        item.SetState(TypewriterView() == kStyles[id - kTypewriterRectCommand] ? 1 : 0);
    } else if (id == kStructureLinesCommand) {
        // Without a text the item is left as it came, yet the command still counts as handled.
        if (SVGalleyText* text = GetGalleyText())
            SVStructureLinesMenuCommand(text).Update(item);
    } else {
        // An id that no branch knows is reported as unhandled, and the early return keeps the line
        // below from overwriting that.
        SetCommandHandled(false);
        return;
    }
    SetCommandHandled(true);
}
