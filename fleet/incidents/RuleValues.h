// The traffic-violation notice as the editor holds it (texts and tags, as typed or picked) and the
// rules that turn it into the columns of CarRule: texts trimmed (NULL when nothing is left), the
// violation date never NULL, amounts read with their separators in whole won, codes from the
// fields' tags, the status from the radio buttons and the time from the two time lists. Plain
// functions, so that the forming is tested without a screen.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

struct RuleForm {
    int status = -1; // the radio button selected: 0 접수, 1 처리, 2 미결; another: 미결
    QString ruleDt, hour, minute; // txtUpdateDt; CbTime(0) and CbTime(1) texts ("09시", "30분")
    QString orderId;              // PLRent(0)'s Tag
    QString ruleNo, corp, corpTel, corpFax, area, limitDt;
    QString reqAmt, preReqAmt;    // txtUpdate(10), (18)
    QString bCd;                  // txtUpdate(3)'s Tag
    QVariant adminCd;             // CbAdmin's item data; invalid or 9999: none
    QString proDt, proCd;         // txtUpdate(5); txtUpdate(11)'s Tag
    QString inPaidDt, inAmt, inName;
    QString payType, nabuDt, payAmt; // txtUpdate(15)'s Tag, (17), (14)
    QString remark;
    QString sDt, eDt, carNo, carNm, custNm, agentNm, juminNo, telNo, address; // txtRent(0), (8), (1)..(7)
    QString orderNo;              // lblOrderNo's Tag
};

// Text: trimmed, NULL when empty.
QVariant RuleTextValue(const QString& text);
// Amount: NULL when empty; "12,000" 12000, "0" 0; false for a text that is no whole number of won
// that a bigint holds.
bool RuleAmountValue(const QString& text, QVariant* out);
// Code (a tag): NULL when empty; false for a tag that is no whole number.
bool RuleCodeValue(const QString& tag, QVariant* out);
// "0", "1" or "2" for the radio button; neither of the first two is "2".
QString RuleStatusValue(int selected);
// "09시:30분" from the two lists' texts.
QString RuleTimeValue(const QString& hour, const QString& minute);
// The hour and minute of a stored time "HH시:MM분"; false for a text of another form.
bool ReadRuleTime(const QString& stored, int* hour, int* minute);
// The time lists' four digits "HHMM" that the rental search passes on.
QString RuleTimeDigits(const QString& hour, const QString& minute);

// The columns of the INSERT (36, RegDt last) and of the UPDATE (34, EditDt last), in order. The
// UPDATE keeps the branch and the registration: an edit at head office leaves a branch's row in
// the branch's list.
const QStringList& RuleInsertColumns();
const QStringList& RuleUpdateColumns();

// Every column's value but the two server times; false with the caption of the first field whose
// value cannot be converted (nothing is then written). `adminCd` is the saver (RegAdminCd on an
// insert, UpdateAdminCd on an update), `agentCd` the saver's branch (0: the head office, NULL).
bool RuleColumnValues(const RuleForm& form, int adminCd, int agentCd, QHash<QString, QVariant>* out,
                      QString* badField);
