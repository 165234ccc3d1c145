#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class SCPillButton;

// Receives the suggested response the writer clicked.
class SCSuggestedResponsesDelegate {
public:
    SCSuggestedResponsesDelegate() = default;
    virtual ~SCSuggestedResponsesDelegate() = default;
    SCSuggestedResponsesDelegate(const SCSuggestedResponsesDelegate&) = delete;
    SCSuggestedResponsesDelegate& operator=(const SCSuggestedResponsesDelegate&) = delete;

    virtual void DidSelectSuggestedResponse(const QString& response) = 0;
};

// One suggested response as a pill button; a click hands its text to the delegate. An item whose
// button has gone ignores everything that would reach the button.
class SCSuggestedResponseCollectionViewItem : public QWidget {
    Q_OBJECT
public:
    static constexpr char kIdentifier[] = "example.scrivora.suggested-response";
    static constexpr char kNibName[] = "SCSuggestedResponseCollectionViewItem";
    // Button states: off, on, mixed (shown as off: a pill has two looks).
    static constexpr int kOff = 0;
    static constexpr int kOn = 1;
    static constexpr int kMixed = -1;

    explicit SCSuggestedResponseCollectionViewItem(QWidget* parent = nullptr);
    ~SCSuggestedResponseCollectionViewItem() override;

    const std::optional<QString>& GetResponse() const { return mResponse; }
    // Also the represented object (nothing for none), which titles the button.
    void SetResponse(const std::optional<QString>& response);
    int GetState() const { return mState; }
    void SetState(int state);
    bool IsSelected() const { return mSelected; }
    // The pill is on exactly while the item is selected.
    void SetSelected(bool selected);
    const std::shared_ptr<SCSuggestedResponsesDelegate>& GetDelegate() const { return mDelegate; }
    void SetDelegate(std::shared_ptr<SCSuggestedResponsesDelegate> delegate) { mDelegate = std::move(delegate); }
    const QVariant& GetRepresentedObject() const { return mRepresentedObject; }
    // A string titles the button in the 12-point system font; anything else leaves it as it was.
    void SetRepresentedObject(const QVariant& object);
    // The pill's plain look again, for an item used anew.
    void PrepareForReuse();
    // The delegate receives the response, when there are both.
    void BtnClicked();

    SCPillButton* GetBtn() const { return mBtn; }
    QSize sizeHint() const override;

protected:
    // The button fills the item.
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<SCPillButton> mBtn;
    std::optional<QString> mResponse;
    int mState = kOff;
    bool mSelected = false;
    std::shared_ptr<SCSuggestedResponsesDelegate> mDelegate;
    QVariant mRepresentedObject;
};

// The 12-point system font of the suggested responses.
QFont SCSuggestedResponseFont();
