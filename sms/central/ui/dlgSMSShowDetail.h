// "문자메시지 상세보기": one message of the history, with its failure reason, and the cancel of a
// reserved message that still waits.
#pragma once

#include "sms/ui/SmsDetailDialog.h"

class dlgSMSShowDetail : public SmsDetailDialog {
    Q_OBJECT
public:
    explicit dlgSMSShowDetail(QWidget* parent = nullptr);

    // Loads the message `nSMSKey` of the month `nYearMonth` ("YYYY-MM"); a key that finds nothing
    // leaves the labels empty. The caller then shows the dialog.
    void Sp_SMSDeTail(int nSMSKey, const QString& nYearMonth);

public Q_SLOTS:
    // "예약취소" (F12): only a waiting message; the dialog closes and says how it went.
    void CancelReserved();

protected:
    void cancelPressed() override { CancelReserved(); }
};
