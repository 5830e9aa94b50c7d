// Nerrow's "문자메시지 상세보기" (dlgSMSShowDetail): one message of the year's send log with its
// failure reason, and its cancel while it is still a reservation.
#pragma once

#include "sms/ui/SmsDetailDialog.h"

class dlgWebSMSDetail : public SmsDetailDialog {
    Q_OBJECT
public:
    explicit dlgWebSMSDetail(QWidget* parent = nullptr);

    // Loads the message `key` of the log of `year`; a key that finds nothing leaves the labels
    // empty. The caller then shows the dialog.
    void Sp_SMSDeTail(int key, const QString& year);

public Q_SLOTS:
    // The run button (F12): only a reservation is cancelled.
    void BtnSendS_Click(int index);

protected:
    void cancelPressed() override { BtnSendS_Click(0); }

private:
    void CancelReservation();
};
