// Adds a member of a recipient group or changes one ("구성원 등록" / "구성원 수정"): the group, the
// name and the mobile number.
#pragma once

#include "sms/ui/SmsDialogFrame.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class dlgSMSGroupSub : public SmsEntryDialog {
    Q_OBJECT
public:
    explicit dlgSMSGroupSub(QWidget* parent = nullptr);

    // True: the dialog adds a member; false: it changes the member whose code is the name box's Tag.
    bool pboolAdd = true;
    // The change of a member: the captions "구성원 수정" and the member loaded (GetGroupSubData).
    void setChange(const QString& member);
    // Loads the member into the boxes and chooses its group ("기타" for none, or one deleted since).
    void GetGroupSubData(const QString& nSubCd);
    // Whether the last GetGroupSubData found its member.
    bool loaded() const { return m_loaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save() override;
    void fillGroups(const QString& code);
    QLabel* m_title = nullptr;
    QComboBox* m_group = nullptr;
    QLineEdit* m_box[2] = {};
    QFrame* m_back[2] = {};
    bool m_loaded = false;
};
