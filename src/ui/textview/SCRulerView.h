#pragma once

#include <QWidget>

#include <memory>

class QMouseEvent;
class SCRuler;
class SVMouseEvent;
class SVRulerClient;

// The view of the ruler above a text view: it owns one ruler, draws it whole in every paint and
// hands it the mouse. While a button is held the view keeps the mouse (Qt's implicit grab), so a
// move above or below the view reaches it and counts as off the ruler: a tab dragged there comes
// off even when no move inside follows. The right button or Meta marks a secondary click.
class SCRulerView : public QWidget {
    Q_OBJECT
public:
    explicit SCRulerView(QWidget* parent = nullptr);
    ~SCRulerView() override;

    // Makes the ruler on first use and connects it to the client (null disconnects it; the
    // ruler stays).
    void SetupWithClient(SVRulerClient* client, bool tabsEnabled = true);
    std::shared_ptr<SCRuler> GetRuler() const { return mRuler; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SVMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount) const;

    std::shared_ptr<SCRuler> mRuler;
};
