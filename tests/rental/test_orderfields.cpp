// The contract's field table and its row forms, without a window.
#include "QStringPrint.h"

#include "core/settings/Session.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderRecord.h"

#include <gtest/gtest.h>

namespace {

using K = OrderKey;
using P = OrderParty;
using F = OrderFormat;

// What the field table must say about one numbered box. Where a field has both a contract column
// and a customer column, the row lists the contract's: box 4 is OrderNm here, and its customer
// column CustNm is checked apart in the test.
struct BoxCase {
    int index;
    const char* column; // RentOrder column of the text, or the Customer column of a party's box
    P party;
    int bytes;
    F format;
    bool digits;
};

// Every box of the window's field map.
// clang-format off
const BoxCase kBoxes[] = {
    {0, "InArea", P::Contract, 50, F::None, false},          {1, "OutArea", P::Contract, 50, F::None, false},
    {2, "OrderRate", P::Contract, 3, F::None, true},         {3, "OrderMoney", P::Contract, 15, F::Amount, true},
    {4, "OrderNm", P::Renter, 50, F::PartyName, false},      {5, "InSuYear", P::Renter, 3, F::None, true},
    {6, "TelNo", P::Renter, 15, F::Phone, true},             {7, "HTelNo", P::Renter, 15, F::Phone, true},
    {8, "OverMoney", P::Contract, 15, F::Amount, true},      {9, "Remark", P::Contract, 250, F::None, false},
    {10, "CurMile", P::Contract, 15, F::Amount, true},       {11, "GaCarNo", P::Insurance, 50, F::None, false},
    {12, "PiCarNo", P::Insurance, 20, F::None, false},       {13, "InSuCorp", P::Insurance, 50, F::None, false},
    {14, "InSuNo", P::Insurance, 30, F::None, false},        {15, "InSuStaff", P::Insurance, 30, F::None, false},
    {16, "InSuCarCorp", P::Insurance, 50, F::None, false},   {17, "InSuStaffTelNo", P::Insurance, 15, F::Phone, true},
    {18, "InSuCarNm", P::Insurance, 50, F::None, false},     {19, "SgArea", P::Insurance, 250, F::None, false},
    {20, "SgAdminNm", P::Insurance, 10, F::Date, true},      {21, "SgRate", P::Insurance, 15, F::Amount, true},
    {22, "InSuInPaySuNo1", P::Insurance, 5, F::Time, true},  {23, "JuminNo", P::Renter, 14, F::RegNo, true},
    {24, "LicenNo", P::Renter, 50, F::None, false},          {25, "LicenLimitDt", P::Renter, 10, F::Date, true},
    {26, "LicenissueDt", P::Renter, 10, F::Date, true},      {27, "ZipCode", P::Renter, 8, F::None, true},
    {28, "Address1", P::Renter, 80, F::None, false},         {29, "Address2", P::Renter, 80, F::None, false},
    {30, "InSuStaffFaxNo", P::Insurance, 15, F::Phone, false}, {31, "InSuInPaySuNo", P::Insurance, 10, F::GuaranteeDate, true},
    {32, "CustNm", P::Driver, 50, F::PartyName, false},      {33, "JuminNo", P::Driver, 14, F::RegNo, true},
    {34, "TelNo", P::Driver, 15, F::Phone, true},            {35, "HPhoneNo", P::Driver, 15, F::Phone, true},
    {36, "InsuAge", P::Driver, 3, F::None, true},            {37, "LicenNo", P::Driver, 50, F::None, false},
    {38, "ZipCode", P::Driver, 8, F::None, true},            {39, "Address1", P::Driver, 80, F::None, false},
    {40, "Address2", P::Driver, 80, F::None, false},         {41, "LicenLimitDt", P::Driver, 10, F::Date, true},
    {42, "LicenissueDt", P::Driver, 10, F::Date, true},      {43, "AptTestEndDt", P::Driver, 10, F::Date, true},
    {44, "AptTestEndDt", P::Renter, 10, F::Date, true},      {45, "CustNm", P::SecondDriver, 50, F::PartyName, false},
    {46, "JuminNo", P::SecondDriver, 14, F::RegNo, true},    {47, "TelNo", P::SecondDriver, 15, F::Phone, true},
    {48, "HPhoneNo", P::SecondDriver, 15, F::Phone, true},   {49, "InsuAge", P::SecondDriver, 3, F::None, true},
    {50, "LicenNo", P::SecondDriver, 50, F::None, false},    {51, "ZipCode", P::SecondDriver, 8, F::None, true},
    {52, "Address1", P::SecondDriver, 80, F::None, false},   {53, "Address2", P::SecondDriver, 80, F::None, false},
    {54, "LicenLimitDt", P::SecondDriver, 10, F::Date, true}, {55, "LicenissueDt", P::SecondDriver, 10, F::Date, true},
    {56, "AptTestEndDt", P::SecondDriver, 10, F::Date, true}, {57, "OrderRateAmt", P::Contract, 15, F::Amount, true},
    {58, "OrderToTalAmt", P::Contract, 15, F::Amount, true}, {59, "PreMile", P::Contract, 15, F::Amount, true},
    {61, "PreOil", P::Contract, 15, F::Amount, true},        {62, "CurOil", P::Contract, 15, F::Amount, true},
    {63, "RCarRemark", P::Contract, 80, F::None, false},     {64, "InSuJoTelNo", P::Insurance, 15, F::Phone, false},
    {65, "InSuCarCorpTelNo", P::Insurance, 15, F::Phone, true}, {66, "UseTxt1", P::Contract, 50, F::None, false},
    {67, "UseTxt2", P::Contract, 50, F::None, false},
};
// clang-format on

TEST(OrderFieldsTest, EveryBoxOfTheMapWithItsColumnPartyLimitAndFormat) {
    // Numbers 0 to 67 with no box 60 make 67 rows, so a row lost from this list is noticed.
    // BoxField must answer null for the gap and for the first number past the end.
    EXPECT_EQ(std::size(kBoxes), 67u);
    EXPECT_EQ(BoxField(60), nullptr);
    EXPECT_EQ(BoxField(68), nullptr);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.index);
        const OrderField* f = BoxField(c.index);
        // The lines below dereference the field, so a missing one has to end the test here.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(QLatin1String(f->control), QStringLiteral("txtUpdate_%1").arg(c.index));
        // The way back from key to number; together with BoxField it shows that both directions
        // agree.
        EXPECT_EQ(BoxIndex(f->key), c.index);
        // The contract column wins; the customer column is used only when the field has no place
        // in the contract row.
        const char* column = f->column ? f->column : f->custColumn;
        EXPECT_STREQ(column, c.column);
        EXPECT_EQ(f->party, c.party);
        EXPECT_EQ(f->bytes, c.bytes);
        EXPECT_EQ(f->format, c.format);
        EXPECT_EQ(f->digits, c.digits);
        // Compares pointers, not contents: the lookup by name must return the very same table
        // entry, which also fails when two fields share a name.
        EXPECT_EQ(FieldByName(QString::fromLatin1(f->name)), f);
    }
    // The renter's boxes that the contract row also keeps, and the codes kept in tags.
    EXPECT_STREQ(Field(K::renterName).custColumn, "CustNm");
    EXPECT_STREQ(Field(K::renterInsuAge).custColumn, "InsuAge");
    EXPECT_STREQ(Field(K::renterMobile).custColumn, "HPhoneNo");
    // These boxes fill two columns, one from the text and one from the tag. Box 13, for example,
    // puts the insurer's name in InSuCorp and its code in InSuCorpCd.
    const std::pair<int, const char*> tags[] = {{4, "CustCd"},         {32, "DriCustCd"},   {45, "DriCustCdSub"},
                                                {11, "InSuJoCd"},      {13, "InSuCorpCd"},  {16, "InSuCarCorpCd"},
                                                {18, "InSuPHCarCd"},   {19, "InSuCGCarCd"}};
    for (const auto& [box, column] : tags)
        EXPECT_STREQ(BoxField(box)->tagColumn, column) << box;
    // The caption panels and slots by their suite names.
    EXPECT_EQ(FieldByControl(u"PlOrder_8")->key, K::standardRent);
    EXPECT_EQ(FieldByControl(u"CbAddAmt_7")->key, K::extraKind7);
    EXPECT_EQ(FieldByControl(u"txtUpdateRentAmt_0")->key, K::extraAmount0);
    EXPECT_EQ(FieldByControl(u"LblTitle_0")->key, K::orderKey);
    EXPECT_EQ(FieldByControl(u"CbAdmin_2")->key, K::guaranteeStaff);
    // The reverse lookup, from key to control name; the total is box 58.
    EXPECT_EQ(ControlName(K::total), QStringLiteral("txtUpdate_58"));
}

TEST(OrderFieldsTest, ValueFormsOfTheRecord) {
    // Texts and the column values they must become. A QVariant built from a QMetaType is a null
    // that still has a type, which differs from the invalid QVariant in the refused rows. Blank
    // text becomes null for Text, Number and Code but "0" for Flag, and 9999 becomes null for Code
    // but "0" for CodeText. A number with a fraction is passed on as text.
    const struct {
        OrderForm form;
        const char* text;
        QVariant value;
        bool ok;
    } cases[] = {
        {OrderForm::Text, "  인천공항  ", QStringLiteral("인천공항"), true},
        {OrderForm::Text, "   ", QVariant(QMetaType(QMetaType::QString)), true},
        {OrderForm::Hour, " 09시 ", QStringLiteral("09"), true},
        {OrderForm::Number, "12,000", QVariant(qint64(12000)), true},
        {OrderForm::Number, "0", QVariant(qint64(0)), true},
        {OrderForm::Number, "", QVariant(QMetaType(QMetaType::LongLong)), true},
        {OrderForm::Number, "12.5", QStringLiteral("12.5"), true},
        {OrderForm::Number, "1-2", QVariant(), false},
        {OrderForm::Number, "--", QVariant(), false},
        {OrderForm::Code, "17", QVariant(17), true},
        {OrderForm::Code, "9999", QVariant(QMetaType(QMetaType::Int)), true},
        {OrderForm::Code, "", QVariant(QMetaType(QMetaType::Int)), true},
        {OrderForm::Code, "x1", QVariant(), false},
        {OrderForm::CodeText, "9999", QStringLiteral("0"), true},
        {OrderForm::CodeText, "12", QStringLiteral("12"), true},
        {OrderForm::ListPosText, "-1", QStringLiteral("-1"), true},
        {OrderForm::ListPosText, "2", QStringLiteral("2"), true},
        {OrderForm::Flag, "1", QStringLiteral("1"), true},
        {OrderForm::Flag, "", QStringLiteral("0"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as true, so the refused rows prove that the function itself sets it to false.
        bool ok = true;
        const QVariant v = FormOrderValue(c.form, QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok);
        // For refused text only the flag matters; the value returned with it is not checked.
        if (!c.ok)
            continue;
        // Null is compared on its own because a null and an empty string both give "" from
        // toString, and the database column would tell them apart.
        EXPECT_EQ(v.isNull(), c.value.isNull());
        if (!c.value.isNull()) {
            // Compared as text, so 12000 passes whether it is held as a number or as a string.
            EXPECT_EQ(v.toString(), c.value.toString());
        }
    }
}

// A contract filled as a user and the pickers would, turned into columns and shown again.
void fillContract(OrderModel& m) {
    // Lower case on purpose: an insert turns the number into upper case, while an update keeps it
    // as it is.
    m.setText(K::orderNo, QStringLiteral("a202401050001"));
    m.choose(K::status, 0);
    m.setText(K::startDate, QStringLiteral("2024-01-05"));
    m.setText(K::startHour, QStringLiteral("09"));
    m.setText(K::startMin, QStringLiteral("30"));
    m.setText(K::endDate, QStringLiteral("2024-01-07"));
    m.setText(K::endHour, QStringLiteral("18"));
    m.setText(K::endMin, QStringLiteral("00"));
    // CarID is filled from this tag. The car number's own tag, 7, goes to RCarSubID only while no
    // car number is shown, so here that column stays null.
    m.setTag(K::model, QStringLiteral("41"));
    m.setText(K::carNo, QStringLiteral("12허3456"));
    m.setTag(K::carNo, QStringLiteral("7"));
    m.setText(K::deliveryPlace, QStringLiteral("인천공항 1터미널"));
    m.setText(K::renterName, QStringLiteral("김하늘"));
    m.setTag(K::renterName, QStringLiteral("305"));
    m.setText(K::renterTel, QStringLiteral("0212345678"));
    m.setText(K::renterMobile, QStringLiteral("01098765432"));
    m.setText(K::discountRate, QStringLiteral("10"));
    m.setText(K::rent, QStringLiteral("150000"));
    m.setText(K::period, QStringLiteral("2일 8시 30분"));
    m.setText(K::standardRent, QStringLiteral("165,000"));
    m.setTag(K::standardRent, QStringLiteral("165000"));
    m.setText(K::startMile, QStringLiteral("35200"));
    m.setText(K::discountAmount, QStringLiteral("15000"));
    m.setText(K::total, QStringLiteral("160000"));
    m.setText(K::startFuel, QStringLiteral("80"));
    m.setText(K::rentType, QStringLiteral("1"));
    m.setTag(K::insurer, QStringLiteral("12"));
    m.setText(K::insurer, QStringLiteral("한빛화재"));
    m.setText(K::insurerStaffTel, QStringLiteral("0313334444"));
    m.setText(K::faultRatio, QStringLiteral("80"));
    // Bare digits again: the date becomes 2024-01-06 and the time below 10:30.
    m.setText(K::guaranteeDate, QStringLiteral("20240106"));
    m.setText(K::guaranteeTime, QStringLiteral("1030"));
    m.setText(K::remark, QStringLiteral("유아용 카시트\r\n요청"));
    m.choose(K::extraKind0, 3);
    m.setText(K::extraAmount0, QStringLiteral("20,000"));
    // An item without an amount, while slot 0 has both and slot 1 neither.
    m.choose(K::extraKind6, 2);
    m.setChecked(K::washed, true);
    m.setText(K::userText1, QStringLiteral("법인"));
}

TEST(OrderFieldsTest, ContractGoesToColumnsAndBackUnchanged) {
    // Both are globals that other code may have changed. gBusy must be off for the entries to be
    // formatted, and an agent code of 0 is what makes OrderAgentCd null below.
    gBusy = false;
    gAgentCd = 0;
    OrderModel typed;
    fillContract(typed);
    EXPECT_EQ(typed.text(K::rent), QStringLiteral("150,000"));
    EXPECT_EQ(typed.text(K::guaranteeTime), QStringLiteral("10:30"));

    // The same model is turned into an insert (true) and an update (false). They differ in three
    // checked points: the case of the contract number, OverMoney, which only the update has, and
    // OrderMoneyType, which only the insert has.
    for (bool add : {true, false}) {
        SCOPED_TRACE(add);
        const OrderColumns cols = OrderColumnValues(typed, add);
        // A field in bad means that its text was refused, and the column checks below would then
        // say nothing useful.
        ASSERT_EQ(cols.bad, nullptr);
        const QVariantMap& v = cols.values;
        EXPECT_EQ(v.value("OrderNo").toString(), add ? QStringLiteral("A202401050001") : QStringLiteral("a202401050001"));
        EXPECT_EQ(v.value("OrderStatus").toString(), QStringLiteral("0"));
        EXPECT_EQ(v.value("OrderMoney").toLongLong(), 150000);
        EXPECT_EQ(v.value("OrderDeMoney").toLongLong(), 165000);
        EXPECT_EQ(v.value("CarID").toInt(), 41);
        EXPECT_TRUE(v.value("RCarSubID").isNull()); // a car is shown
        EXPECT_EQ(v.value("CustCd").toInt(), 305);
        // No driver code was set, and that must give null and not 0, which would read as a
        // customer code.
        EXPECT_TRUE(v.value("DriCustCd").isNull());
        EXPECT_EQ(v.value("InSuCorpCd").toInt(), 12);
        EXPECT_EQ(v.value("SgCheck").toString(), QStringLiteral("1"));
        EXPECT_EQ(v.value("OrderAddChk0").toString(), QStringLiteral("3"));
        // An extra that was not chosen is stored as "0", but its missing amount as null.
        EXPECT_EQ(v.value("OrderAddChk1").toString(), QStringLiteral("0"));
        EXPECT_EQ(v.value("OrderAddAmt0").toLongLong(), 20000);
        EXPECT_TRUE(v.value("OrderAddAmt1").isNull());
        EXPECT_EQ(v.value("SgInPayDt").toString(), QStringLiteral("0"));
        EXPECT_TRUE(v.value("OrderAgentCd").isNull());
        EXPECT_TRUE(v.value("OrderRateNm").isNull());
        EXPECT_EQ(v.value("CleanType").toString(), QStringLiteral("1"));
        EXPECT_EQ(v.value("InSuInPaySuNo").toString(), QStringLiteral("2024-01-06"));
        EXPECT_EQ(v.contains("OverMoney"), !add);
        EXPECT_EQ(v.contains("OrderMoneyType"), add);

        gBusy = true; // the loader shows stored values as they are
        // A new model, so whatever it holds afterwards can only have come from the columns.
        OrderModel shown;
        ShowOrderColumns(shown, v);
        // Reset by hand, so nothing between the two assignments may leave the test early, or later
        // tests would run with formatting off.
        gBusy = false;
        const OrderColumns again = OrderColumnValues(shown, add);
        // Turning the shown model into columns again must give each column of the first pass. Null
        // and text are checked apart, because a null turned into "" would look the same as text.
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == u"OrderNo" && add)
                continue; // upper-cased on insert, shown as stored
            EXPECT_EQ(again.values.value(it.key()).isNull(), it.value().isNull()) << it.key().toStdString();
            EXPECT_EQ(again.values.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        }
        // The column holds the number 150000, and the model must show it with its comma again.
        EXPECT_EQ(shown.text(K::rent), QStringLiteral("150,000"));
        EXPECT_EQ(shown.position(K::extraKind0), 3);
    }
}

TEST(OrderFieldsTest, ReservationByModelAndPartnersWithoutNames) {
    gBusy = false;
    OrderModel m;
    m.setTag(K::carNo, QStringLiteral("7")); // no car number shown: a reservation by model
    // The code alone isn't stored: without the name InSuCorpCd becomes null, while the full
    // contract above, with both, gives 12.
    m.setTag(K::insurer, QStringLiteral("12")); // a code without its name
    // The comma and the currency sign are dropped, leaving 15000. The columns are built as an
    // update because an insert has no OverMoney.
    m.setText(K::overtimeCharge, QStringLiteral("15,000원"));
    const OrderColumns c = OrderColumnValues(m, false);
    EXPECT_EQ(c.values.value("RCarSubID").toInt(), 7);
    EXPECT_TRUE(c.values.value("CarID").isNull());
    EXPECT_TRUE(c.values.value("InSuCorpCd").isNull());
    EXPECT_EQ(c.values.value("OverMoney").toLongLong(), 15000);

    // Two digits around a minus are no number. The conversion must name the rent as the field at
    // fault instead of passing on null or 0.
    m.setText(K::rent, QStringLiteral("1-2"));
    const OrderColumns bad = OrderColumnValues(m, true);
    ASSERT_NE(bad.bad, nullptr);
    EXPECT_EQ(bad.bad->key, K::rent);
}

TEST(OrderFieldsTest, PartyColumnsAndBack) {
    gBusy = false;
    OrderModel m;
    m.setText(K::driverName, QStringLiteral("이도윤"));
    // Thirteen bare digits; the model puts the hyphen after the sixth.
    m.setText(K::driverRegNo, QStringLiteral("9001011234567"));
    m.setText(K::driverLicenceEnd, QStringLiteral("2030-12-31"));
    m.choose(K::driverLicence, 2);
    const QVariantMap cols = PartyColumnValues(m, OrderParty::Driver);
    EXPECT_EQ(cols.value("CustNm").toString(), QStringLiteral("이도윤"));
    EXPECT_EQ(cols.value("JuminNo").toString(), QStringLiteral("900101-1234567"));
    // No age is entered; it follows from the registration number, which gives a birth date of 1
    // January 1990. The age grows with the current date, so the test checks a lower bound and no
    // exact value.
    EXPECT_GT(cols.value("InsuAge").toInt(), 30);
    EXPECT_EQ(cols.value("LicenType").toString(), QStringLiteral("2"));
    EXPECT_TRUE(cols.value("Address1").isNull());
    // Empty fields keep their column as null, so the count doesn't depend on what was filled in:
    // the driver's twelve boxes and the licence type.
    EXPECT_EQ(cols.size(), 13);
    OrderModel back;
    // The columns are shown as the loader does it, with formatting off, so the hyphenated number
    // and the age must be taken over as stored.
    gBusy = true;
    ShowPartyColumns(back, OrderParty::Driver, cols);
    gBusy = false;
    // Compares the whole maps, so a column that is lost, added or changed on the way back fails
    // here.
    EXPECT_EQ(PartyColumnValues(back, OrderParty::Driver), cols);
}

} // namespace
