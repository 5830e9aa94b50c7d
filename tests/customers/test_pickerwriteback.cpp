// The picker's write-back, mode by mode: one table of picked rows and opener states against the
// writes each mode makes, without widgets.
#include "QStringPrint.h"

#include "customers/PickerModes.h"
#include "customers/PickerWriteBack.h"

#include <gtest/gtest.h>

namespace {

// A customer row of the picker's 22 columns.
PickRow customerRow(const QString& jumin, const QString& licence, const QString& levelNm,
                    const QString& level) {
    // MapPick gets bare cells, so the order here is part of the test: 0 is the code, 2 the
    // resident number, 11 the licence class, 15 the level's code and 17 its name. The name at 1
    // has a blank on both sides while the expected writes hold 홍길동 without them, so a name check
    // also covers trimming. The three dates differ, so 2029-01-01 in a write can only come from
    // column 18.
    return PickRow{{QStringLiteral("17"),
                    QStringLiteral(" 홍길동 "),
                    jumin,
                    QStringLiteral("02-555-1234"),
                    QStringLiteral("010-2222-3333"),
                    QStringLiteral("서울시 강남구"),
                    QStringLiteral("101호"),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    licence,
                    QStringLiteral("11-22-333333-44"),
                    QStringLiteral("2030-05-01"),
                    QStringLiteral("06236"),
                    level,
                    QStringLiteral("2015-05-01"),
                    levelNm,
                    QStringLiteral("2029-01-01"),
                    QStringLiteral("1,200"),
                    QStringLiteral("3"),
                    QStringLiteral("hong@example.kr")}};
}

// A partner row of the picker's 20 columns.
PickRow partnerRow(const QString& mainTel, const QString& mobile) {
    // Only the two phone cells, 6 and 7, vary between cases. The fixed numbers differ in their
    // last digit, so an expected value points at one column: 031-700-0002 is 13, 031-700-0003 is
    // 15 and 031-700-0009 is 16. The 5 at 0 is the code expected in a Tag; the 31 next to it would
    // turn up there if the neighbouring column were read.
    return PickRow{{QStringLiteral("5"),
                    QStringLiteral("31"),
                    QStringLiteral("공업사"),
                    QStringLiteral("한빛모터스"),
                    QStringLiteral("123-45-67890"),
                    QStringLiteral("김대표"),
                    mainTel,
                    mobile,
                    QStringLiteral("경기도 성남시"),
                    QStringLiteral("2층"),
                    QStringLiteral("서비스"),
                    QStringLiteral("정비"),
                    QStringLiteral("13487"),
                    QStringLiteral("031-700-0002"),
                    QStringLiteral("이과장"),
                    QStringLiteral("031-700-0003"),
                    QStringLiteral("031-700-0009"),
                    QStringLiteral("과장"),
                    QStringLiteral("정비팀"),
                    QStringLiteral("hanbit@example.kr")}};
}

// Shortens the table's rows. The control name goes through QLatin1String and must stay plain
// ASCII; the value may be Korean.
PickWrite T(const char* c, const QString& v) {
    return {QLatin1String(c), PickProp::Text, v};
}
// The Tag takes the record's code while the Text of the same control takes the name: a picked
// customer gives txtUpdate_4 the Tag 17 and the Text 홍길동. These are two writes, and each counts
// separately in writeCount.
PickWrite G(const char* c, const QString& v) {
    return {QLatin1String(c), PickProp::Tag, v};
}

// The writes to one control and property, in order.
QStringList valuesOf(const PickResult& r, const char* control, PickProp prop) {
    // Repeats are kept, so a control that is cleared and then filled gives two entries. The tax
    // test depends on that.
    QStringList out;
    for (const PickWrite& w : r.writes)
        if (w.control == QLatin1String(control) && w.prop == prop)
            out << w.value;
    return out;
}

// One row of the table. The entries are filled by position, so a new field belongs at the end,
// with a default, or every row has to change. A row that expects nothing and forbids nothing
// checks the writes only through writeCount, which is why the "writes nothing" cases set it to 0.
struct Case {
    const char* what;
    QString mode;
    PickRow row;
    PickContext ctx;
    QList<PickWrite> expected; // writes that must be among the result's
    QStringList absent;        // controls that must not be written
    QString discountLevel;
    int writeCount = -1; // exact number of writes; -1 any
};

// Runs MapPick once per row of the table. The expected list is a subset check, so a row may name
// just the writes that matter to it; absent and writeCount are what catch writes too many.
TEST(PickerWriteBack, WritesByMode) {
    // Ages are counted to this fixed day, so the expected values don't move with the calendar:
    // 900101-1234567 is born on 1990-01-01 and gives 34. In 0001013123456 the seventh digit, 3,
    // puts the birth in the 2000s, which gives 24.
    const QDate today(2024, 6, 1);
    // Context for the customer rows with an empty mode. The cases use party 0 for the renter, 2
    // for the second driver and -1 for no selection; same stands for 상동, which copies the renter
    // into the driver's controls.
    auto ctx = [&](int party, bool same) {
        PickContext c;
        c.party = party;
        c.driverIsRenter = same;
        c.today = today;
        return c;
    };
    // A name already typed by the user must survive the pick: CUSCORP then leaves txtUpdate_1
    // alone and makes 9 writes, against 10 with an empty name.
    PickContext typed;
    typed.typedName = QStringLiteral("내가 쓴 이름");
    PickContext none;
    // Related rows differ in one input, so the difference shows the rule. The number 900101-1 has
    // 8 characters and writes no age, while 0001013123456 has exactly 13 and does, without a
    // hyphen. Licence class 2 goes out as position 2, an empty one as 1. ORDER_Fac takes the main
    // number when there is one and the mobile only when it is empty. With party -1 even the level
    // 41 in the row leaves discountLevel empty.
    const Case cases[] = {
        {"renter with 상동 fills renter and driver",
         QString(),
         customerRow(QStringLiteral("900101-1234567"), QStringLiteral("2"), QStringLiteral("VIP고객"),
                     QStringLiteral("41")),
         ctx(0, true),
         {G("txtUpdate_4", QStringLiteral("17")),
          T("txtUpdate_4", QStringLiteral("홍길동")),
          T("txtUpdate_23", QStringLiteral("900101-1234567")),
          T("txtUpdate_5", QStringLiteral("34")),
          G("txtUpdate_32", QStringLiteral("17")),
          T("txtUpdate_32", QStringLiteral("홍길동")),
          T("txtUpdate_33", QStringLiteral("900101-1234567")),
          T("txtUpdate_36", QStringLiteral("34")),
          T("txtUpdate_44", QStringLiteral("2029-01-01")),
          T("txtUpdate_43", QStringLiteral("2029-01-01")),
          {QStringLiteral("CbLiseType_0"), PickProp::Position, QStringLiteral("2")},
          {QStringLiteral("CbLiseType_1"), PickProp::Position, QStringLiteral("2")},
          {QStringLiteral("lblCustLevel"), PickProp::Caption, QStringLiteral("(VIP)")}},
         {QStringLiteral("txtUpdate_45")},
         QStringLiteral("41")},
        {"renter without 상동 leaves the driver",
         QString(),
         customerRow(QStringLiteral("900101-1234567"), QStringLiteral("0"), QString(), QString()),
         ctx(0, false),
         {{QStringLiteral("lblCustLevel"), PickProp::Caption, QString()}},
         {QStringLiteral("txtUpdate_32"), QStringLiteral("txtUpdate_36")},
         QString()},
        {"age only from at least 13 characters",
         QString(),
         customerRow(QStringLiteral("900101-1"), QStringLiteral("0"), QString(), QString()),
         ctx(0, true),
         {T("txtUpdate_23", QStringLiteral("900101-1"))},
         {QStringLiteral("txtUpdate_5"), QStringLiteral("txtUpdate_36")},
         QString()},
        {"empty licence class writes position 1 (second driver)",
         QString(),
         customerRow(QStringLiteral("0001013123456"), QString(), QString(), QString()),
         ctx(2, true),
         {{QStringLiteral("CbLiseType_2"), PickProp::Position, QStringLiteral("1")},
          G("txtUpdate_45", QStringLiteral("17")),
          T("txtUpdate_49", QStringLiteral("24")),
          T("txtUpdate_53", QStringLiteral("101호"))},
         {QStringLiteral("lblCustLevel"), QStringLiteral("txtUpdate_4")},
         QString()},
        {"no party selected writes nothing",
         QString(),
         customerRow(QStringLiteral("900101-1234567"), QStringLiteral("0"), QString(), QStringLiteral("41")),
         ctx(-1, true),
         {},
         {},
         QString(),
         0},
        {"dealer's name and code into the vehicle dialog",
         QStringLiteral("CUSCORPCAR"),
         partnerRow(QStringLiteral("031-700-0001"), QString()),
         none,
         {G("CbCarBuyAgent", QStringLiteral("5")), T("CbCarBuyAgent", QStringLiteral("한빛모터스"))},
         {},
         QString(),
         2},
        {"repair shop with an empty main number takes the mobile",
         QStringLiteral("ORDER_Fac"),
         partnerRow(QString(), QStringLiteral("010-7000-0001")),
         none,
         {G("txtUpdate_16", QStringLiteral("5")), T("txtUpdate_16", QStringLiteral("한빛모터스")),
          T("txtUpdate_65", QStringLiteral("010-7000-0001"))},
         {},
         QString(),
         3},
        {"repair shop's main number first",
         QStringLiteral("ORDER_Fac"),
         partnerRow(QStringLiteral("031-700-0001"), QStringLiteral("010-7000-0001")),
         none,
         {T("txtUpdate_65", QStringLiteral("031-700-0001"))},
         {},
         QString(),
         3},
        {"insurer with its contact",
         QStringLiteral("ORDER_Insu"),
         partnerRow(QString(), QString()),
         none,
         {G("txtUpdate_13", QStringLiteral("5")), T("txtUpdate_15", QStringLiteral("이과장")),
          T("txtUpdate_17", QStringLiteral("031-700-0003")),
          T("txtUpdate_30", QStringLiteral("031-700-0009"))},
         {},
         QString(),
         5},
        {"insurer's contact only",
         QStringLiteral("ORDER_InsuMan"),
         partnerRow(QString(), QString()),
         none,
         {T("txtUpdate_15", QStringLiteral("이과장"))},
         {QStringLiteral("txtUpdate_13")},
         QString(),
         3},
        {"assisting partner",
         QStringLiteral("ORDER_JO"),
         partnerRow(QString(), QStringLiteral("010-7000-0001")),
         none,
         {G("txtUpdate_11", QStringLiteral("5")), T("txtUpdate_64", QStringLiteral("010-7000-0001"))},
         {},
         QString(),
         3},
        {"company keeps a typed name",
         QStringLiteral("CUSCORP"),
         partnerRow(QStringLiteral("031-700-0001"), QString()),
         typed,
         {T("txtUpdate_5", QStringLiteral("한빛모터스")), T("txtUpdate_4", QStringLiteral("123-45-67890")),
          T("txtUpdate_3", QStringLiteral("031-700-0002")), T("txtUpdate_15", QStringLiteral("정비"))},
         {QStringLiteral("txtUpdate_1")},
         QString(),
         9},
        {"company fills an empty name",
         QStringLiteral("CUSCORP"),
         partnerRow(QString(), QString()),
         none,
         {T("txtUpdate_1", QStringLiteral("한빛모터스"))},
         {},
         QString(),
         10},
        {"accident: other party's repair shop, name only",
         QStringLiteral("CarAcc2_Fac"),
         partnerRow(QString(), QString()),
         none,
         {T("txtUpdate_26", QStringLiteral("한빛모터스"))},
         {},
         QString(),
         1},
        {"repair dialog's customer",
         QStringLiteral("CarRp3_Cust"),
         customerRow(QString(), QString(), QString(), QString()),
         none,
         {G("txtUpdate_9", QStringLiteral("17")), T("txtUpdate_9", QStringLiteral("홍길동"))},
         {},
         QString(),
         2},
        {"unknown mode writes nothing",
         QStringLiteral("ORDER_Other"),
         partnerRow(QString(), QString()),
         none,
         {},
         {},
         QString(),
         0},
    };
    for (const Case& c : cases) {
        // Every case fails at the same source lines, so the trace names the row. The checks are
        // EXPECT, not ASSERT, and one bad row doesn't stop the rest.
        SCOPED_TRACE(c.what);
        const PickResult r = MapPick(c.mode, c.row, c.ctx);
        // Order is not looked at here; RenterWritesInTheDocumentedOrder covers that.
        for (const PickWrite& w : c.expected)
            EXPECT_TRUE(r.writes.contains(w)) << w.control.toStdString() << " = " << w.value.toStdString();
        // A forbidden control fails on a write to any of its properties, not just its text.
        for (const QString& control : c.absent)
            for (const PickWrite& w : r.writes)
                EXPECT_NE(w.control, control);
        // Compared for every row. A null and an empty QString are equal, so QString() in the table
        // means no level either way.
        EXPECT_EQ(r.discountLevel, c.discountLevel);
        if (c.writeCount >= 0) {
            EXPECT_EQ(r.writes.size(), c.writeCount);
        }
    }
}

// Order gets its own test because the table above would pass with the same writes shuffled.
TEST(PickerWriteBack, RenterWritesInTheDocumentedOrder) {
    PickContext ctx;
    // Both settings are needed: party 0 gives the renter's writes, and driverIsRenter adds the
    // driver's column that has to come last.
    ctx.party = 0;
    ctx.driverIsRenter = true;
    ctx.today = QDate(2024, 6, 1);
    const PickResult r = MapPick(QString(),
                                 customerRow(QStringLiteral("9001011234567"), QStringLiteral("1"),
                                             QStringLiteral("일반고객"), QStringLiteral("40")),
                                 ctx);
    // Only names are kept, and a control with both a Tag and a Text appears twice. indexOf finds
    // the first of them, so a comparison is between the points where two controls are first
    // written.
    QStringList order;
    for (const PickWrite& w : r.writes)
        order << w.control;
    // The renter's detail address, then the level, the renter's age, then the driver's column.
    const int addr = int(order.indexOf(QStringLiteral("txtUpdate_29")));
    // indexOf gives -1 for a missing control, so the comparison fails if lblCustLevel was never
    // written. The next two lines do the same for txtUpdate_5 and txtUpdate_32.
    EXPECT_LT(addr, order.indexOf(QStringLiteral("lblCustLevel")));
    EXPECT_LT(order.indexOf(QStringLiteral("lblCustLevel")), order.indexOf(QStringLiteral("txtUpdate_5")));
    EXPECT_LT(order.indexOf(QStringLiteral("txtUpdate_5")), order.indexOf(QStringLiteral("txtUpdate_32")));
    // The caption is the level's name without 고객, in brackets: 일반고객 becomes (일반). Comparing the
    // whole list also proves that it is written just once.
    EXPECT_EQ(valuesOf(r, "lblCustLevel", PickProp::Caption), QStringList{QStringLiteral("(일반)")});
}

// In TAX mode taxParty picks the set of labels, 1 for LblOutPutTax and 0 for LblInputTax, and
// customerList tells which of the two column layouts the row has.
TEST(PickerWriteBack, TaxPartyFromCustomerOrPartner) {
    PickContext cust;
    cust.taxParty = 1;
    const PickResult r =
        MapPick(QStringLiteral("TAX"), customerRow(QStringLiteral("900101-1******"), {}, {}, {}), cust);
    // The label is first cleared and then filled, hence two values. The number arrives already
    // masked and is passed on as it stands.
    EXPECT_EQ(valuesOf(r, "LblOutPutTax_0", PickProp::Text),
              (QStringList{QString(), QStringLiteral("900101-1******")}));
    // No representative: the name.
    EXPECT_EQ(valuesOf(r, "LblOutPutTax_2", PickProp::Text).last(), QStringLiteral("홍길동"));
    // The row's kind and its code are stored in separate Tags, so that code 17 can be told apart
    // from a partner with the same code.
    EXPECT_EQ(valuesOf(r, "lblCustCorp", PickProp::Tag), QStringList{QStringLiteral("CUST")});
    EXPECT_EQ(valuesOf(r, "BtnItemSelect_1", PickProp::Tag), QStringList{QStringLiteral("17")});

    PickContext corp;
    corp.taxParty = 0;
    // Has to go with partnerRow: the same positions mean other things in a customer row.
    corp.customerList = false;
    const PickResult p = MapPick(QStringLiteral("TAX"), partnerRow(QString(), QString()), corp);
    // Address and detail address are joined with one blank, 경기도 성남시 and 2층. last() takes the value
    // that remains after earlier writes to the label, and needs at least one write to exist.
    EXPECT_EQ(valuesOf(p, "LblInputTax_3", PickProp::Text).last(), QStringLiteral("경기도 성남시 2층"));
    EXPECT_EQ(valuesOf(p, "LblEmail", PickProp::Text), QStringList{QStringLiteral("hanbit@example.kr")});

    // With taxParty left at its default neither set of labels is chosen, and the pick must change
    // nothing.
    PickContext hidden;
    EXPECT_TRUE(MapPick(QStringLiteral("TAX"), partnerRow(QString(), QString()), hidden).isEmpty());
}

// Checks the settings PickerModeOf derives from the mode's name alone; no row or context takes
// part.
TEST(PickerModes, CaptionsHintsAndPresets) {
    // ORDER_Insu and ORDER_InsuMan expect the same settings and differ only in what MapPick writes
    // for them. An empty mode is a valid one, the customer search.
    const struct {
        const char* mode;
        const char* caption;
        bool partners;
        const char* add; // "" hidden
        PickFirstSearch first;
        PickPreset preset;
    } cases[] = {
        {"", "고객찾기", false, "고객등록", PickFirstSearch::WhenText, PickPreset::None},
        {"CarRp3_Cust", "고객찾기", false, "고객등록", PickFirstSearch::EveryActive, PickPreset::None},
        {"ORDER_Insu", "거래처 찾기", true, "거 래 처", PickFirstSearch::Always, PickPreset::BasicCd0},
        {"ORDER_InsuMan", "거래처 찾기", true, "거 래 처", PickFirstSearch::Always, PickPreset::BasicCd0},
        {"ORDER_Fac", "거래처 찾기", true, "거 래 처", PickFirstSearch::Always, PickPreset::BasicCd1},
        {"ORDER_JO", "거래처 찾기", true, "거 래 처", PickFirstSearch::Always, PickPreset::BasicCd2},
        {"CUSCORPCAR", "거래처 찾기", true, "", PickFirstSearch::WhenText, PickPreset::None},
        {"TAX", "세금계산서 발행대상", false, "", PickFirstSearch::WhenText, PickPreset::None},
        {"nobody", "세금계산서 발행대상", false, "", PickFirstSearch::WhenText, PickPreset::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const PickerMode m = PickerModeOf(QString::fromUtf8(c.mode));
        EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m.partners, c.partners);
        EXPECT_EQ(m.addCaption, QString::fromUtf8(c.add));
        EXPECT_EQ(m.first, c.first);
        EXPECT_EQ(m.preset, c.preset);
        // Not being a partner mode is not enough for the hint: TAX has partners false and still
        // gets none. QByteArray makes this a comparison of text, where two plain literals would
        // compare addresses.
        EXPECT_EQ(m.customerHint, !c.partners && QByteArray(c.caption) == "고객찾기");
    }
    // The table expects the same for this name as for TAX, so known is what marks it as
    // unrecognised.
    EXPECT_FALSE(PickerModeOf(QStringLiteral("nobody")).known);
}

} // namespace
