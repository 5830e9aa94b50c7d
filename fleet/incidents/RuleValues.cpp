/*
 * Converts the editor's texts into the typed values that CarRule stores, and names the columns
 * that an insert and an update write. RuleColumnValues runs the whole form through the small
 * converters into one hash, which serves both column lists; a writer then picks from it by name.
 * The converters turn blank text into a typed NULL, and those that can fail return false for the
 * caller to report. The stored time form is built by RuleTimeValue and read back by ReadRuleTime,
 * so the two must change together.
 */
#include "fleet/incidents/RuleValues.h"

#include "core/db/TypedNull.h"

#include <QRegularExpression>

namespace {

QVariant nullBigint() {
    return QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

QVariant RuleTextValue(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// Blank text is a valid answer and gives NULL, while a lone "," is refused, because nothing is
// left for the pattern to match. `out` is untouched on false.
bool RuleAmountValue(const QString& text, QVariant* out) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = nullBigint();
        return true;
    }
    // Thousands separators anywhere a typist leaves them ("1,2,3" is 123); nothing else.
    t.remove(QLatin1Char(','));
    // Eighteen digits always fit a qint64, whose largest value has nineteen. A minus sign is
    // accepted, a decimal point is not.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!whole.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 won = t.toLongLong(&ok);
    if (!ok)
        return false;
    *out = won;
    return true;
}

// Blank means no code was picked and is stored as NULL; other text must be a whole int, or the
// caller reports the field.
bool RuleCodeValue(const QString& tag, QVariant* out) {
    const QString t = tag.trimmed();
    if (t.isEmpty()) {
        *out = NullInt();
        return true;
    }
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok)
        return false;
    *out = code;
    return true;
}

// Any selection other than 0 or 1, a -1 included, is stored as "2".
QString RuleStatusValue(int selected) {
    if (selected == 0)
        return QStringLiteral("0");
    if (selected == 1)
        return QStringLiteral("1");
    return QStringLiteral("2");
}

QString RuleTimeValue(const QString& hour, const QString& minute) {
    return hour + QLatin1Char(':') + minute;
}

// The pattern wants two digits in each part, so "9시:30분" fails, and the range test then turns down
// "24시:00분". Neither output is set unless both parts hold.
bool ReadRuleTime(const QString& stored, int* hour, int* minute) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})시:([0-9]{2})분$"));
    const QRegularExpressionMatch m = form.match(stored.trimmed());
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    if (h > 23 || mi > 59)
        return false;
    *hour = h;
    *minute = mi;
    return true;
}

// Keeps the two leading digits of each box: "09시" and "30분" give "0930". Empty boxes give an empty
// text, as nothing is checked here.
QString RuleTimeDigits(const QString& hour, const QString& minute) {
    return hour.left(2) + minute.left(2);
}

// Each name here other than RegDt must have an entry in RuleColumnValues, because
// RuleWriteStatement looks values up by name and reports no missing one.
const QStringList& RuleInsertColumns() {
    static const QStringList cols = {
        "RuleStatus", "RuleDt",   "RuleTime",    "OrderID",    "RuleNo",        "RuleCorp",  "RuleCorpTelNo",
        "RuleCorpFaxNo", "RuleArea", "RuleLimitDt", "RuleReqAmt", "PreRuleReqAmt", "RuleBCd", "RuleAdminCd",
        "RuleProDt",  "RuleProCd", "RuleInAmt",  "RuleInName", "RulePayAmt",    "RulePayType", "Remark",
        "RCarNo",     "RCarNm",   "RuleInPaidDt", "RuleNabuDt", "RegAdminCd",   "RS_Dt",     "RE_Dt",
        "ROrderNo",   "RCustNm",  "RAgentNm",    "RJuminNo",   "RTelNo",        "RAddress",  "RAgentCd",
        "RegDt"};
    return cols;
}

// RegAdminCd and RegDt are left out, so an edit keeps who registered the notice and when;
// UpdateAdminCd and EditDt record the change instead.
const QStringList& RuleUpdateColumns() {
    static const QStringList cols = {
        "RuleStatus", "RuleDt",   "RuleTime",    "OrderID",    "RuleNo",        "RuleCorp",  "RuleCorpTelNo",
        "RuleCorpFaxNo", "RuleArea", "RuleLimitDt", "RuleReqAmt", "PreRuleReqAmt", "RuleBCd", "RuleAdminCd",
        "RuleProDt",  "RuleProCd", "RuleInAmt",  "RuleInName", "RulePayAmt",    "RulePayType", "Remark",
        "RuleInPaidDt", "RuleNabuDt", "RCarNo",   "RCarNm",     "RS_Dt",         "RE_Dt",     "RCustNm",
        "RAgentNm",   "RJuminNo", "RTelNo",      "RAddress",   "UpdateAdminCd", "EditDt"};
    return cols;
}

// Stops at the first field that cannot be read and puts its caption in `badField`. `out` is filled
// only at the end, so a failed call leaves no half-built set of values behind.
bool RuleColumnValues(const RuleForm& f, int adminCd, int agentCd, QHash<QString, QVariant>* out,
                      QString* badField) {
    QHash<QString, QVariant> v;
    v.insert(QStringLiteral("RuleStatus"), RuleStatusValue(f.status));
    // Never NULL: an empty box stores an empty text.
    const QString day = f.ruleDt.trimmed();
    v.insert(QStringLiteral("RuleDt"), day.isEmpty() ? QStringLiteral("") : day);
    v.insert(QStringLiteral("RuleTime"), RuleTimeValue(f.hour, f.minute));
    // The rows hold references into the form, not copies, and are used up within this call while
    // the form is alive.
    const struct {
        const char* column;
        const QString& text;
    } texts[] = {{"RuleNo", f.ruleNo},       {"RuleCorp", f.corp},       {"RuleCorpTelNo", f.corpTel},
                 {"RuleCorpFaxNo", f.corpFax}, {"RuleArea", f.area},      {"RuleLimitDt", f.limitDt},
                 {"RuleProDt", f.proDt},     {"RuleInName", f.inName},   {"RuleInPaidDt", f.inPaidDt},
                 {"RuleNabuDt", f.nabuDt},   {"Remark", f.remark},       {"RCarNo", f.carNo},
                 {"RCarNm", f.carNm},        {"RS_Dt", f.sDt},           {"RE_Dt", f.eDt},
                 {"ROrderNo", f.orderNo},    {"RCustNm", f.custNm},      {"RAgentNm", f.agentNm},
                 {"RJuminNo", f.juminNo},    {"RTelNo", f.telNo},        {"RAddress", f.address}};
    for (const auto& t : texts)
        v.insert(QLatin1String(t.column), RuleTextValue(t.text));
    // The amounts and the codes picked: a text that reads as none of them names its field.
    const struct {
        const char* column;
        const QString& text;
        const char* caption;
        bool (*value)(const QString&, QVariant*);
    } checked[] = {{"RuleReqAmt", f.reqAmt, "과태료(원금)", RuleAmountValue},
                   {"PreRuleReqAmt", f.preReqAmt, "과태료(감경)", RuleAmountValue},
                   {"RuleInAmt", f.inAmt, "입금금액", RuleAmountValue},
                   {"RulePayAmt", f.payAmt, "납부금액", RuleAmountValue},
                   {"OrderID", f.orderId, "대여내역", RuleCodeValue},
                   {"RuleBCd", f.bCd, "위반내용", RuleCodeValue},
                   {"RuleProCd", f.proCd, "처리방식", RuleCodeValue},
                   {"RulePayType", f.payType, "납부방식", RuleCodeValue}};
    // The rows are tried in table order, so with two bad fields the user hears of the upper one
    // first, the amounts before the codes.
    for (const auto& c : checked) {
        QVariant value;
        if (!c.value(c.text, &value)) {
            *badField = QString::fromUtf8(c.caption);
            return false;
        }
        v.insert(QLatin1String(c.column), value);
    }
    bool staff = false;
    const int admin = f.adminCd.toInt(&staff);
    // A blank or unreadable staff code, like 9999, becomes NULL here instead of failing the save,
    // unlike the codes checked above.
    v.insert(QStringLiteral("RuleAdminCd"), staff && admin != 9999 ? QVariant(admin) : NullInt());
    // Both staff columns are filled whatever the kind of save; the column list in use decides
    // which of them is written.
    v.insert(QStringLiteral("RegAdminCd"), adminCd);
    v.insert(QStringLiteral("UpdateAdminCd"), adminCd);
    v.insert(QStringLiteral("RAgentCd"), agentCd != 0 ? QVariant(agentCd) : NullInt());
    *out = v;
    return true;
}
