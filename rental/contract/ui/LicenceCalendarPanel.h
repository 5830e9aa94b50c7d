// The calendar beside the licence validity of the renter, the driver and the second driver in the
// contract window: the editors' pop-up calendar (MonthViewPanel), its slot the party. It writes the
// picked date into the party's validity in the contract model.
#pragma once

#include "rental/contract/OrderFields.h"
#include "widgets/inputs/MonthViewPanel.h"

class OrderModel;

class LicenceCalendarPanel : public MonthViewPanel {
    Q_OBJECT
public:
    // A floating panel over `window`, hidden until a party's calendar button opens it.
    LicenceCalendarPanel(OrderModel* model, QWidget* window);

    // The calendar button of party 0 (renter), 1 (driver) or 2 (second driver): closes the open
    // panel, else opens it under `button` on the party's validity (today when it has none).
    void toggleFor(int party, QWidget* button);
    // A date picked (clicked, or Enter): the party's validity takes it.
    void pickDate(bool byEnter);
    // "오늘로" (0) puts today into the party's validity; "취소" (1) only closes.
    void todayOrClose(int index);
    // A year button: the same day in that year; nothing while busy.
    void pickYear(int index) { BtnYear_Click(index); }
    void BtnYear_Click(int index) override;
    // The party's "취소" beside its validity: the date goes and the panel closes.
    void clearParty(int party);

Q_SIGNALS:
    // The box that takes the focus after a pick.
    void focusWanted(OrderKey key);

protected:
    // Enter picks even while busy, a click does not; so Enter is taken here, before the panel's
    // own handling that cannot tell the two apart.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OrderModel* m_model;
};
