/*
 * Maps the settings dialog's controls to the columns of the settings row and converts values both
 * ways. One static field table drives everything: the initial form, the form for a stored row and
 * the values for a save each walk it and switch on the field's kind. List sizes, initial positions
 * and default SMS texts come from SetupPages, so a control's name must be spelled alike in both
 * places. Controls missing from the form do not stop a save; they yield an empty, false or -1
 * value.
 */
#include "office/SetupForm.h"

#include "office/SetupPages.h"

namespace {

// Builds the table in loading order. The number in a control's name is no guide to its column:
// CbRentType_10 edits StpType11 and CbRentType_13 edits AutoOrderLen. Check the pair here before
// renaming or renumbering either side.
std::vector<SetupField> makeFields() {
    std::vector<SetupField> f;
    auto add = [&f](const QString& control, const char* column, FieldKind kind) {
        f.push_back({control, QString::fromLatin1(column), kind});
    };
    // The position in this array is the box number: txtUpdate_14 edits UsePoint. Inserting a name
    // in the middle would shift all later boxes to the wrong columns.
    const char* const company[] = {
        "OwnRegNo", "CompanyNm", "RepreNm",    "CorpRegNo",  "JuminNo", "Zipcode",    "Address1",
        "Address2", "Uptae",     "JongMok",    "TelNo",      "FaxNo",   "Homepage",   "Remark",
        "UsePoint", "BankNm1",   "Despoiter1", "AccountNo1", "BankNm2", "Despoiter2", "AccountNo2"};
    for (int i = 0; i < 21; ++i)
        add(SetupControlName("txtUpdate", i), company[i], FieldKind::Text);
    add(QStringLiteral("txtReportFilePath"), "ReportFile", FieldKind::Text);
    const char* const options[] = {"StpType0", "StpType1", "StpType2", "StpType3",
                                   "StpType4", "StpType5", "StpType6"};
    for (int i = 0; i < 7; ++i)
        add(SetupControlName("CbRentType", i), options[i], FieldKind::ListIndex);
    add(SetupControlName("CbRentType", 8), "StpType8", FieldKind::ListIndex);
    add(SetupControlName("CbRentType", 9), "StpType9", FieldKind::ListIndex);
    // The list's first entry is a heading, so its position equals the number of visits: position 3
    // is stored as 3.
    add(SetupControlName("CbRentType", 11), "StpTypeCnt1", FieldKind::ListCount);
    add(SetupControlName("CbRentType", 14), "StpTypeToDay", FieldKind::ListIndex);
    const char* const amounts[] = {"StpTypeAmt1", "StpTypeAmt2", "StpTypeAmt3", "StpTypeAmt4"};
    for (int i = 0; i < 4; ++i)
        add(SetupControlName("txtUpdateRentAmt", i), amounts[i], FieldKind::Amount);
    for (int i = 0; i <= 10; ++i)
        f.push_back({SetupControlName("txtUpdateEtcTitle", i), QStringLiteral("EtcAddTxt%1").arg(i),
                     FieldKind::Text});
    // The file-server boxes start at 22; there is no txtUpdate_21.
    add(SetupControlName("txtUpdate", 22), "RFTP_HOST", FieldKind::Text);
    add(SetupControlName("txtUpdate", 23), "RFTP_USER", FieldKind::Text);
    add(SetupControlName("txtUpdate", 24), "RFTP_PASS", FieldKind::Secret);
    add(SetupControlName("txtUpdate", 25), "RFTP_PORT", FieldKind::Text);
    add(QStringLiteral("ChkPassive"), "RFTP_PASSIVE", FieldKind::Flag);
    for (int i = 0; i <= 10; ++i)
        f.push_back({SetupControlName("txtUpdateEtcAmt", i), QStringLiteral("EtcAddAmt%1").arg(i),
                     FieldKind::Amount});
    // Controls count from 0 and columns from 1: ChkSMS_0 edits SMS_Auto1 and txtUpdateSMSTitle_0
    // edits SMS_Msg1.
    for (int i = 0; i < 8; ++i)
        f.push_back(
            {SetupControlName("ChkSMS", i), QStringLiteral("SMS_Auto%1").arg(i + 1), FieldKind::Flag});
    for (int i = 0; i < 8; ++i)
        f.push_back({SetupControlName("txtUpdateSMSTitle", i), QStringLiteral("SMS_Msg%1").arg(i + 1),
                     FieldKind::SmsText});
    add(QStringLiteral("ChkAutoOrderNo"), "AutoOrderNo", FieldKind::Flag);
    add(SetupControlName("CbRentType", 15), "LongPayType", FieldKind::ListIndex);
    add(SetupControlName("CbRentType", 13), "AutoOrderLen", FieldKind::ListLength);
    const char* const tax[] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
    // T_PWD and T_KEY, at 2 and 3, are the protected ones; their boxes in SetupPages use the
    // password input.
    for (int i = 0; i < 7; ++i)
        add(SetupControlName("txtUpdateTax", i), tax[i],
            i == 2 || i == 3 ? FieldKind::Secret : FieldKind::Text);
    add(SetupControlName("Text1", 0), "UseTxt1", FieldKind::Text);
    add(SetupControlName("Text1", 1), "UseTxt2", FieldKind::Text);
    add(SetupControlName("CbRentType", 7), "StpType7", FieldKind::Code);
    add(SetupControlName("CbRentType", 10), "StpType11", FieldKind::Code);
    add(SetupControlName("CbRentType", 12), "StpType12", FieldKind::Code);
    for (int i = 0; i < 3; ++i)
        f.push_back({SetupControlName("CbBasicCd", i), QStringLiteral("BasicCd%1").arg(i), FieldKind::Code});
    return f;
}

// The event number of an SMS template box ("txtUpdateSMSTitle_2" is event 3).
int smsEvent(const QString& control) {
    return control.section(QLatin1Char('_'), -1).toInt() + 1;
}

// The position a list starts on, also handed to SetupListIndex when a row is read; 0 for a control
// that has no list.
int initialIndex(const QString& control) {
    const SetupList* list = FindSetupList(control);
    return list ? list->initial : 0;
}

int itemCount(const QString& control) {
    const SetupList* list = FindSetupList(control);
    return list ? int(list->items.size()) : 0;
}

} // namespace

// Built on the first call and unchanged afterwards, so the reference stays valid while the program
// runs.
const std::vector<SetupField>& SetupFieldList() {
    static const std::vector<SetupField> fields = makeFields();
    return fields;
}

SetupFormValues SetupInitialForm() {
    SetupFormValues form;
    for (const SetupField& f : SetupFieldList()) {
        switch (f.kind) {
        case FieldKind::ListIndex:
        case FieldKind::ListCount:
        case FieldKind::ListLength:
            form.insert(f.control, initialIndex(f.control));
            break;
        case FieldKind::Flag:
            form.insert(f.control, false);
            break;
        case FieldKind::SmsText:
            form.insert(f.control, DefaultSmsText(smsEvent(f.control)));
            break;
        case FieldKind::Code:
            break; // the code lists stay empty until the stored settings are read
        // Text, Amount and Secret boxes start empty.
        default:
            form.insert(f.control, QString());
            break;
        }
    }
    // This has to follow the loop, which has already put an empty text under the same key; insert
    // replaces it.
    form.insert(QStringLiteral("txtUpdateEtcTitle_0"), QStringLiteral("주차료"));
    return form;
}

SetupFormValues SetupFormFromRow(const QHash<QString, QString>& row) {
    SetupFormValues form;
    for (const SetupField& f : SetupFieldList()) {
        // A column missing from the row reads as an empty text, the same as a Null one.
        const QString stored = row.value(f.column).trimmed();
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Secret:
        case FieldKind::Code:
            form.insert(f.control, stored);
            break;
        case FieldKind::SmsText:
            // An emptied template does not stay empty: once its column is stored empty, the next
            // load shows the event's default again.
            form.insert(f.control, stored.isEmpty() ? DefaultSmsText(smsEvent(f.control)) : stored);
            break;
        case FieldKind::Amount:
            form.insert(f.control, SetupAmountText(stored));
            break;
        case FieldKind::ListIndex:
        case FieldKind::ListCount:
            form.insert(f.control, SetupListIndex(stored, itemCount(f.control), initialIndex(f.control)));
            break;
        case FieldKind::ListLength:
            form.insert(f.control, SetupAutoOrderLenIndex(stored));
            break;
        case FieldKind::Flag:
            form.insert(f.control, SetupFlag(stored, false));
            break;
        }
    }
    return form;
}

// Every column of the table gets a value, even when its control is not in the form. Text, amounts,
// secrets, templates and codes go on as plain text from here, separators included.
SetupValues SetupValuesFromForm(const SetupFormValues& form) {
    // Must equal the first entry of the length list that makeLists builds.
    constexpr int kShortestOrderNo = 7;
    SetupValues values;
    for (const SetupField& f : SetupFieldList()) {
        const QVariant v = form.value(f.control);
        switch (f.kind) {
        case FieldKind::ListIndex:
        case FieldKind::ListCount:
            // -1 stands for no choice, since 0 is a real position.
            values.insert(f.column, v.isValid() ? v.toInt() : -1);
            break;
        case FieldKind::ListLength: {
            const int index = v.isValid() ? v.toInt() : -1;
            // Position 0 stores "7" and position 7 stores "14"; no choice stores an empty text.
            values.insert(f.column, index < 0 ? QString() : QString::number(index + kShortestOrderNo));
            break;
        }
        case FieldKind::Flag:
            values.insert(f.column, v.toBool());
            break;
        default:
            values.insert(f.column, v.toString());
            break;
        }
    }
    return values;
}

// Commas are dropped before parsing, so "1,000" is read as 1000 and gives true. "0" and "100" are
// within the range and give false, "-1" gives true. An empty box or "12.5" does not parse as a
// whole number, so ok stays false and the result is false.
bool SetupPointRateOutOfRange(const QString& text) {
    bool ok = false;
    const qlonglong rate = QString(text).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return ok && (rate < 0 || rate > kPointRateMax);
}
