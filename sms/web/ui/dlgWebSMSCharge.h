// The web-service edition's charge entry ("문자메시지 충전"): a purchase of messages made on the
// provider's charge page, booked into the charge book with its raise of the prepaid counter.
#pragma once

#include "sms/ui/SmsDialogFrame.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class dlgWebSMSCharge : public SmsEntryDialog {
    Q_OBJECT
public:
    explicit dlgWebSMSCharge(QWidget* parent = nullptr);

private:
    void save() override;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_box[4] = {}; // txtUpdate_1 to _3 in [1] to [3]
    QPlainTextEdit* m_memo = nullptr;
};
