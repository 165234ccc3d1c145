#pragma once

#include "ui/boards/SCBoardView.h"

class SCLasso;

// The Plotwall's board view: a board view with the selection lasso over the board's lasso
// rectangle while the writer drags one out.
class SCPlotwallView : public SCBoardView {
    Q_OBJECT

public:
    explicit SCPlotwallView(std::weak_ptr<SVDisplayBoard> board, QWidget* parent = nullptr);
    ~SCPlotwallView() override;

    SCLasso* lasso() const { return mLasso; }
    // Shows the lasso at the board's lasso rectangle while the board's lasso is active, hides it
    // otherwise.
    void syncLasso() override;

protected:
    void mouseDragged(QMouseEvent* event) override;

private:
    SCLasso* mLasso;
};
