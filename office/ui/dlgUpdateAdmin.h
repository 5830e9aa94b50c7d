// "직원 등록" / "직원 수정": one staff member, with the login-id check of a new member, the password
// typed twice and stored hashed, the level, the employment state and the branch. The rights
// button opens the rights editor of the member shown.
#pragma once

#include "widgets/screens/EditDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgUpdateAdmin : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAdmin(bool add, QWidget* parent = nullptr);

    // Loads the member for an edit; false (reported) when it could not be loaded: the dialog is
    // then not shown.
    bool Sp_GetAdmin(int nAdminCd);

public Q_SLOTS:
    void BtnLoginIDCheck_Click();
    void BtnSerchJuSo_Click();

protected:
    bool checkInput() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    void extraButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    void wireInput();
    void Form_Load();
    QLineEdit* box(int index) const { return m_box[index]; }

    QLineEdit* m_box[14] = {};
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_loginCheck = nullptr;
    QPushButton* m_postcode = nullptr;
    QPushButton* m_rights = nullptr;
    QComboBox* m_cbAdminUse = nullptr;
    QComboBox* m_cbApprove = nullptr;
    QComboBox* m_cbAgent = nullptr;
};
