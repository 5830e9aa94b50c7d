// Adds a recipient group or renames one ("그룹 등록" / "그룹 수정").
#pragma once

#include "sms/ui/SmsDialogFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;

class dlgSMSGroupMst : public SmsEntryDialog {
    Q_OBJECT
public:
    explicit dlgSMSGroupMst(QWidget* parent = nullptr);

    // True: the dialog adds a group; false: it renames the group whose code is the name box's Tag.
    bool pboolAdd = true;
    // The rename of `group`, now named `name`: the captions "그룹 수정", the name and its Tag.
    void setRename(int group, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save() override;
    QLabel* m_title = nullptr;
    QLineEdit* m_name = nullptr;
};
