// 발신자번호 환경설정: the workstation's caller-ID role and what starts after login, kept in
// CIDSetup.ini. Opened from the received-calls list's settings; a save writes the file and starts
// the program of the chosen role.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class dlgMorrabClient : public QDialog {
    Q_OBJECT
public:
    explicit dlgMorrabClient(QWidget* parent = nullptr);

    // With nShow: fills the dialog from CIDSetup.ini and shows it modal; nothing while the file is
    // missing. Returns when the dialog has closed.
    void GetCidCSType(bool& nShow);
    // The save (BtnSave, F5): the role first, then the eight keys, the message, the program start.
    void BtnSave_Click();
    void BtnExit_Click();
    // The missed-call notice's boxes follow Check4.
    void Check4_Click();

private:
    void buildLayout();
    void fill();

    QRadioButton* m_role[2] = {}; // OptCSType_0 client, OptCSType_1 server
    QCheckBox* m_check[5] = {};   // Check1 to Check4 (index 0 unused)
    QComboBox* m_telPrefix = nullptr;
    QLineEdit* m_telNo = nullptr;
    QPlainTextEdit* m_msg = nullptr;
};
