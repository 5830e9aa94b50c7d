// The web-service edition's charge entry ("문자메시지 충전"): a purchase of messages made on the
// provider's charge page, booked into the charge book with its raise of the prepaid counter.
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class dlgWebSMSCharge : public QDialog {
    Q_OBJECT
public:
    explicit dlgWebSMSCharge(QWidget* parent = nullptr);

public Q_SLOTS:
    // 0 saves, 1 closes without saving.
    void BtnFunc_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    QDateEdit* m_date = nullptr;
    QLineEdit* m_box[4] = {}; // txtUpdate_1 to _3 in [1] to [3]
    QPlainTextEdit* m_memo = nullptr;
};
