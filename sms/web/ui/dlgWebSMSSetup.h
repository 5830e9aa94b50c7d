// The web-service edition's account dialog ("문자메시지 환경설정"): the account id, password and
// domain at the SMS web service, the call-back number and sender name that go out with every
// message, and two stored switches. It edits the shop's one SMSSetup row in place, reads it on its
// first activation, and after a save closes and loads the row into the program again.
#pragma once

#include "sms/ui/SmsDialogFrame.h"
#include "widgets/screens/FirstActivation.h"

class QCheckBox;
class QFrame;
class QLineEdit;

class dlgWebSMSSetup : public SmsEntryDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit dlgWebSMSSetup(QWidget* parent = nullptr);

protected:
    bool firstActivation() override;
    void showEvent(QShowEvent* event) override;

private:
    void save() override;
    QLineEdit* m_box[5] = {};
    QCheckBox* m_option[2] = {};
};
