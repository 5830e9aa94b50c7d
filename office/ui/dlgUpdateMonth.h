// "스케줄관리": one entry of the office schedule, shared ("전체일정"), personal ("개인일정") or
// monthly ("월간일정", a new one written once per month up to its end date). Opened by the schedule
// calendar, which checks the rights and hands in its refresh.
#pragma once

#include "widgets/screens/EditDialog.h"

#include <QDate>

class QButtonGroup;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;

class dlgUpdateMonth : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateMonth(bool add, QWidget* parent = nullptr);

    // Loads the entry for an edit and remembers its key in the subject box's Tag; false (reported)
    // when it could not be loaded or is no longer there: the dialog is then not shown.
    bool Sp_GetMonth(int nMonthCd);
    // The entry's date before the dialog shows (the day selected on the calendar).
    void setEntryDate(const QDate& day);

public Q_SLOTS:
    void OptType_Click(int index);

protected:
    bool checkInput() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    bool reloadRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    bool enterKey(QObject* watched);

    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QDateEdit* m_end = nullptr;
    QFrame* m_endPanel = nullptr;
    QRadioButton* m_type[3] = {};
    QRadioButton* m_knew[2] = {}; // by index: 0 "안함", 1 "확인"
    QButtonGroup* m_types = nullptr;
    QButtonGroup* m_knews = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QPlainTextEdit* m_result = nullptr;
};
