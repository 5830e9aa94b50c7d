// "위반관리 처리" / "위반내역 수정": one traffic-violation notice (CarRule): when it happened, the
// rental running then (found through the rental search, its renter's data copied), the notice as
// the authority sent it with its issue number "제YYYY-NNNN호" of the year, and how the office
// processed and paid it. A new notice is numbered on opening and again before each rental search;
// the save asks before it stores a number that another notice has, and asks again when another
// desk took the number meanwhile; it refuses a rental that did not have the car out at the
// violation's moment, naming both. Prints the letter to the authority and the rental's contract.
// Made fresh for each opening; the list hands over its refresh (setRefresh).
#pragma once

#include "core/stores/RentPickTargets.h"
#include "fleet/incidents/RuleStore.h"
#include "widgets/screens/EditDialog.h"

class MonthViewPanel;
class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
struct RuleForm;

class dlgUpdateRule : public EditDialog, public RuleRentTarget {
    Q_OBJECT
public:
    explicit dlgUpdateRule(bool add, QWidget* parent = nullptr);

    // Loads one notice for an edit; false (reported) when it could not be loaded, or holds a value
    // the editor cannot show: the dialog is then not shown, so that nothing half-loaded is saved.
    bool Sp_GetRule(int nRuleKey);

    // The controls' handlers, as a user drives them.
    void BtnRuleNo_Click();
    void BtnSerchRent_Click();
    void SetNewRuleNo();
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void BtnDtSelect_Click(int index);
    void BtnDtCancel_Click(int index);
    void takeDate(const QDate& day);
    void takeToday();

    void setRentPick(const RuleRentValues& v) override;

    // The editor's values as the save reads them.
    RuleForm form() const;

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    void afterFailedWrite() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("위반내역을 "); }
    void extraButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    QLineEdit* rentBox(int index, const QString& caption, int width);
    QWidget* dateRow(QLineEdit* box, int selectIndex, bool clearButton);
    QWidget* codeRow(QLineEdit* box, int index);
    void dateCheck(QLineEdit* box, const QString& title, QLineEdit* selectNext);
    QLineEdit* dateBox(int tagIndex) const;
    QLineEdit* codeBox(int index) const;
    void writeNextRuleNo();
    // The calendar's day into the field its Tag names, and the focus on to the next field.
    void writeDate(const QDate& day);

    QLabel* m_lblKey = nullptr;
    QLabel* m_lblOrderNo = nullptr;
    QRadioButton* m_opt[3] = {};
    QLineEdit* m_dt = nullptr;
    QComboBox* m_time[2] = {};
    QComboBox* m_admin = nullptr;
    QLineEdit* m_rent[9] = {};
    QWidget* m_rentPanel = nullptr; // PLRent_0, whose Tag holds the rental
    QLineEdit* m_box[19] = {};      // txtUpdate_1 .. 18 but 6
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_btnDt[5] = {};
    MonthViewPanel* m_month = nullptr;
    QPushButton* m_search = nullptr; // BtnSerchRent
    bool m_duplicateAgreed = false;
    RuleSaveRefusal m_refusal;
};
