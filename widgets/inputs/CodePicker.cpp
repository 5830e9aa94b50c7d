/*
 * Puts the row chosen in the code picker into the dialog that opened it. FindCodeWriteBack looks
 * the caller up in a fixed table and returns the target as a value; WriteCodePick then finds that
 * widget among the caller's children and either fills the box or refills the combo box through the
 * shared combo fillers. A further caller with one of the existing kinds of target needs a table
 * row, not new code.
 */
#include "widgets/inputs/CodePicker.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// Rows are tried from the top and the first match wins, so a row with group "" would hide rows of
// the same caller below it. comboGroup and firstText count for BasicCombo only.
struct WriteBackRow {
    const char* callerId;
    const char* group; // "" for any group
    CodeWriteBack::Kind kind;
    const char* target;
    const char* comboGroup;
    const char* firstText;
};

using K = CodeWriteBack::Kind;

// clang-format off
// Callers that choose by group list their groups; a group they do not list writes nothing.
const WriteBackRow kWriteBacks[] = {
    {"dlgUpdateCarCode",            "",   K::BasicCombo, "CbType",       "11", " ---- 차량분류 ----"},
    {"dlgUpdateCarCodeAmtDiscount", "",   K::Nothing,    "",             "",   ""}, // refills itself on activation
    {"dlgUpdateCar",                "12", K::TextBox,    "txtUpdate_7",  "",   ""},
    {"dlgUpdateCar",                "13", K::TextBox,    "txtUpdate_15", "",   ""},
    {"dlgUpdateCar",                "19", K::TextBox,    "txtUpdate_25", "",   ""},
    {"dlgUpdateCar",                "16", K::TextBox,    "txtUpdate_33", "",   ""},
    {"dlgUpdateCustomer",           "",   K::TextBox,    "txtUpdate_19", "",   ""},
    {"dlgUpdatePayment",            "",   K::TextBox,    "txtUpdate_3",  "",   ""},
    {"dlgUpdateCash",               "",   K::TextBox,    "txtUpdate_4",  "",   ""},
    {"dlgUpdateCarMM2",             "",   K::SomoCombo,  "CbType",       "",   ""},
    {"dlgUpdateCarLocation",        "",   K::TextBox,    "txtUpdate_4",  "",   ""},
    {"dlgUpdateAccident",           "",   K::TextBox,    "txtUpdate_29", "",   ""},
    {"dlgUpdateRule",               "05", K::TextBox,    "txtUpdate_3",  "",   ""},
    {"dlgUpdateRule",               "55", K::TextBox,    "txtUpdate_11", "",   ""},
    {"dlgUpdateRule",               "03", K::TextBox,    "txtUpdate_15", "",   ""},
    {"dlgUpdateInSuPay",            "",   K::TextBox,    "txtUpdate_3",  "",   ""},
    {"dlgUpdateHarPay",             "",   K::TextBox,    "txtUpdate_3",  "",   ""},
    {"dlgUpdateCompany",            "",   K::TextBox,    "txtUpdate_2",  "",   ""},
    {"dlgUpdateCompanyTrade",       "",   K::TextBox,    "txtUpdate_0",  "",   ""},
};
// clang-format on

// Holds the busy flag and the main connection while a caller's combo box is refilled.
class RefillScope {
public:
    // The flag is raised before the connection opens, and a failed first open gets one more try.
    RefillScope() : m_busy(gBusy, true) {
        if (!OpenDB())
            OpenDB();
    }
    // Runs before m_busy is destroyed, so the connection closes under the flag; the flag then
    // returns to its earlier value.
    ~RefillScope() { CloseDB(); }

private:
    QScopedValueRollback<bool> m_busy;
};

} // namespace

CodeWriteBack FindCodeWriteBack(const QString& callerId, const QString& group) {
    const QString id = callerId.trimmed();
    for (const WriteBackRow& row : kWriteBacks) {
        if (id != QLatin1String(row.callerId))
            continue;
        // For "dlgUpdateCar" with "13" the "12" row is passed over and txtUpdate_15 is returned;
        // "14" fits no row and ends in Nothing.
        if (*row.group && group != QLatin1String(row.group))
            continue;
        return {row.kind, QString::fromUtf8(row.target), QString::fromUtf8(row.comboGroup),
                QString::fromUtf8(row.firstText)};
    }
    return {};
}

bool WriteCodePick(QWidget* caller, const CodeWriteBack& writeBack, const CodePick& pick) {
    if (!caller || writeBack.kind == CodeWriteBack::Nothing)
        return false;
    if (writeBack.kind == CodeWriteBack::TextBox) {
        auto* box = caller->findChild<QLineEdit*>(writeBack.target);
        if (!box)
            return false;
        box->setText(pick.name);
        SetTag(box, pick.code);
        return true;
    }
    auto* combo = caller->findChild<QComboBox*>(writeBack.target);
    if (!combo)
        return false;
    // Created only once the combo is found, so a missing target opens no connection.
    RefillScope scope;
    // A BasicCombo gets the picked code selected; a SomoCombo is passed a blank code, so the first
    // row listed is selected instead.
    if (writeBack.kind == CodeWriteBack::BasicCombo)
        FillBasicCombo(combo, writeBack.comboGroup, pick.code, writeBack.firstText);
    else
        FillSomoCombo(combo, QString(), QStringLiteral("1"));
    return true;
}
