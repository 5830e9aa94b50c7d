// The dispatch and return time panel of the contract window ("PlInOutDt"): a date box and a time box
// with five buttons, "확인" (0) applies the moment, "취소" (1) removes the recorded one, "현재" (2)
// puts the present moment, "삭제" (3) empties the boxes, "대여예정반영"/"반납예정반영" (4) puts the
// planned start or end. It checks the moment and its order against the other one; what a moment
// means for the contract (the dispatch command's save, the return's money) is the window's.
#pragma once

#include <QGroupBox>
#include <QString>

class OrderModel;
class QLineEdit;

class OrderMomentPanel : public QGroupBox {
    Q_OBJECT
public:
    // A floating panel over `window`, hidden until a moment button opens it.
    OrderMomentPanel(OrderModel* model, QWidget* window);

    // Opens for the dispatch (0) or the return (1) under `anchor`, on the recorded moment, else on
    // now (dispatch) or the proposed return.
    void openFor(int index, QWidget* anchor);
    // Hides; a dispatch panel closed without its moment applied ends the dispatch command.
    void closePanel(bool applied);
    bool isDispatch() const;
    // One of the five buttons.
    void click(int index);
    // The date box takes the focus while the panel shows.
    void focusDate();

Q_SIGNALS:
    // The dispatch moment is in the model and the panel closed.
    void dispatchApplied();
    // A return moment passed its checks ("yyyy-MM-dd HH:mm"); the panel is still open.
    void returnApplied(const QString& moment);
    // "취소": the recorded moment is to go; the panel closes after.
    void momentRemoved(bool dispatch);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OrderModel* m_model;
    QLineEdit* m_box[2] = {};
};
