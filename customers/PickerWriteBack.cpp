/*
 * Translates a picked grid row into an ordered list of property writes, without touching the
 * opener. MapPick chooses a block by mode; the block reads the row through PickRow::c and
 * addresses the opener's controls by name, mostly through box(). The column numbers follow the
 * grid that was shown, so column 4 is a phone number in a customer row but the partner's name in a
 * partner row. Whoever changes the column tables of the dialog or the queries behind them has to
 * change the numbers here as well.
 */
#include "customers/PickerWriteBack.h"

#include "core/text/CodeText.h"

namespace {

QString box(int index) {
    return QStringLiteral("txtUpdate_%1").arg(index);
}

// The contract window's boxes of one party: renter, driver, second driver.
struct PartyBoxes {
    // The fields are control numbers, not values: box() turns 23 into "txtUpdate_23".
    int name, jumin, tel, hphone, licenNo, licenLimit, licenIssue, aptTest, zip, addr1, addr2, age;
};
// Indexed by party, in the field order of PartyBoxes. For the driver, kParty[1].name is 32, so the
// name goes to txtUpdate_32.
const PartyBoxes kParty[3] = {
    {4, 23, 6, 7, 24, 25, 26, 44, 27, 28, 29, 5},
    {32, 33, 34, 35, 37, 41, 42, 43, 38, 39, 40, 36},
    {45, 46, 47, 48, 50, 54, 55, 56, 51, 52, 53, 49},
};

// The table rows up to the detail address.
void writeParty(QList<PickWrite>& w, int party, const PickRow& r) {
    // No range check here: the caller must pass 0, 1 or 2.
    const PartyBoxes& b = kParty[party];
    w << PickWrite{box(b.name), PickProp::Tag, r.c(1)} << PickWrite{box(b.name), PickProp::Text, r.c(2)}
      << PickWrite{box(b.jumin), PickProp::Text, r.c(3)} << PickWrite{box(b.tel), PickProp::Text, r.c(4)}
      << PickWrite{box(b.hphone), PickProp::Text, r.c(5)};
    // The value is applied as a combo index, so a customer with an empty column 12 gets index 1,
    // the second entry.
    const QString licence = r.c(12).isEmpty() ? QStringLiteral("1") : r.c(12);
    w << PickWrite{QStringLiteral("CbLiseType_%1").arg(party), PickProp::Position, licence}
      << PickWrite{box(b.licenNo), PickProp::Text, r.c(13)}
      << PickWrite{box(b.licenLimit), PickProp::Text, r.c(14)}
      << PickWrite{box(b.licenIssue), PickProp::Text, r.c(17)}
      << PickWrite{box(b.aptTest), PickProp::Text, r.c(19)} << PickWrite{box(b.zip), PickProp::Text, r.c(15)}
      << PickWrite{box(b.addr1), PickProp::Text, r.c(6)} << PickWrite{box(b.addr2), PickProp::Text, r.c(7)};
}

// The age only from a number of at least 13 characters; otherwise the box keeps its value.
void writeAge(QList<PickWrite>& w, int party, const PickRow& r, const QDate& today) {
    // The length counts any separator in the trimmed text. A 12-character entry adds no write, so
    // an age already in the box stays there after the new name has been set.
    QString jumin = r.c(3);
    if (jumin.size() < 13)
        return;
    w << PickWrite{box(kParty[party].age), PickProp::Text, QString::number(GetAgeFromJumin(jumin, today))};
}

} // namespace

QString PickRow::c(int n) const {
    // Columns count from 1 while the list counts from 0: c(1) is cells[0]. A column outside the
    // row reads as empty, so the mappings need no length checks of their own.
    return n >= 1 && n <= cells.size() ? cells[n - 1].trimmed() : QString();
}

QString CustLevelCaption(const QString& levelName) {
    if (levelName.isEmpty())
        return QString();
    // Works on a copy, because remove() changes the string in place. "VIP고객" becomes "(VIP)".
    return QLatin1Char('(') + QString(levelName).remove(QStringLiteral("고객")) + QLatin1Char(')');
}

PickResult MapContractParty(const PickRow& r, const PickContext& ctx) {
    PickResult out;
    // Also guards kParty, which writeParty and writeAge index unchecked.
    if (ctx.party < 0 || ctx.party > 2)
        return out;
    writeParty(out.writes, ctx.party, r);
    // A driver's pick ends here, so the level label, the discount list and the rate, which follow
    // the renter, stay as they are.
    if (ctx.party != 0) {
        writeAge(out.writes, ctx.party, r, ctx.today);
        return out;
    }
    out.writes << PickWrite{QStringLiteral("lblCustLevel"), PickProp::Caption, CustLevelCaption(r.c(18))};
    writeAge(out.writes, 0, r, ctx.today);
    // The same row fills the driver's boxes too: column 2 goes to both txtUpdate_4 and
    // txtUpdate_32.
    if (ctx.driverIsRenter) {
        writeParty(out.writes, 1, r);
        writeAge(out.writes, 1, r, ctx.today);
    }
    // Column 16 drives the discount refill, whereas column 18 above is the level's name for the
    // label.
    out.discountLevel = r.c(16);
    out.renter = true;
    return out;
}

// Each value is read from one of two layouts, depending on ctx.customerList; a wrong flag would
// read valid but unrelated columns.
PickResult MapTaxParty(const PickRow& r, const PickContext& ctx) {
    PickResult out;
    if (ctx.taxParty < 0 || ctx.taxParty > 1)
        return out;
    const bool cust = ctx.customerList;
    // A customer without a business number in column 8 is entered with the resident number from
    // column 3; a partner has no such fallback.
    const QString regNo = cust ? (r.c(8).isEmpty() ? r.c(3) : r.c(8)) : r.c(5);
    const QString name = cust ? r.c(2) : r.c(4);
    const QString repre = cust ? r.c(9) : r.c(6);
    const QString address = cust ? r.c(6) + QLatin1Char(' ') + r.c(7) : r.c(9) + QLatin1Char(' ') + r.c(10);
    // The position in this array is the number in the label's name: for party 0 the name, at index
    // 1, goes to LblInputTax_1. An empty representative is replaced by the name.
    const QString values[6] = {regNo,
                               name,
                               repre.isEmpty() ? name : repre,
                               address,
                               cust ? r.c(10) : r.c(11),
                               cust ? r.c(11) : r.c(12)};
    const QString group =
        ctx.taxParty == 0 ? QStringLiteral("LblInputTax_%1") : QStringLiteral("LblOutPutTax_%1");
    for (int i = 0; i < 6; ++i)
        out.writes << PickWrite{group.arg(i), PickProp::Text, QString()};
    out.writes << PickWrite{QStringLiteral("BtnItemSelect_%1").arg(ctx.taxParty), PickProp::Tag, r.c(1)};
    for (int i = 0; i < 6; ++i)
        out.writes << PickWrite{group.arg(i), PickProp::Text, values[i]};
    // A customer has no separate contact person, so the customer's own name stands in for the
    // staff name.
    out.writes << PickWrite{QStringLiteral("LblStaff"), PickProp::Text, cust ? r.c(2) : r.c(15)}
               << PickWrite{QStringLiteral("LblEmail"), PickProp::Text, cust ? r.c(22) : r.c(20)}
               << PickWrite{QStringLiteral("LblTelNo"), PickProp::Text, cust ? r.c(5) : r.c(16)}
               << PickWrite{QStringLiteral("lblCustCorp"), PickProp::Tag,
                            cust ? QStringLiteral("CUST") : QStringLiteral("CORP")};
    return out;
}

PickResult MapCustomerCorp(const PickRow& r, const PickContext& ctx) {
    PickResult out;
    // A name the user has already typed into box 1 is kept; box 5 takes the partner's name in
    // either case.
    if (ctx.typedName.trimmed().isEmpty())
        out.writes << PickWrite{box(1), PickProp::Text, r.c(4)};
    out.writes << PickWrite{box(2), PickProp::Text, r.c(7)} << PickWrite{box(3), PickProp::Text, r.c(14)}
               << PickWrite{box(4), PickProp::Text, r.c(5)} << PickWrite{box(5), PickProp::Text, r.c(4)}
               << PickWrite{box(7), PickProp::Text, r.c(13)} << PickWrite{box(8), PickProp::Text, r.c(9)}
               << PickWrite{box(9), PickProp::Text, r.c(10)} << PickWrite{box(14), PickProp::Text, r.c(11)}
               << PickWrite{box(15), PickProp::Text, r.c(12)};
    return out;
}

PickResult MapPartnerWithCode(const QString& mode, const PickRow& r) {
    struct Target {
        const char16_t* mode;
        const char* control;
    };
    // The code goes into the control's tag and the name into its text, so both must be written
    // together to stay in step.
    static const Target kTargets[] = {
        {u"ORDER_Insu", "txtUpdate_13"},      {u"ORDER_Fac", "txtUpdate_16"},
        {u"ORDER_JO", "txtUpdate_11"},        {u"CarRp3_Fac", "txtUpdate_2"},
        {u"CarRp3_FacSerch", "txtCodeSerch"}, {u"CUSCORPCAR", "CbCarBuyAgent"},
    };
    PickResult out;
    for (const Target& t : kTargets) {
        // Each mode occurs once in the table, so at most one entry gets past this test; a mode
        // that is not listed leaves the result empty.
        if (mode != QStringView(t.mode))
            continue;
        const QString control = QLatin1String(t.control);
        out.writes << PickWrite{control, PickProp::Tag, r.c(1)} << PickWrite{control, PickProp::Text, r.c(4)};
        // Extra boxes by mode. ORDER_Fac prefers the number in column 7 and falls back to column
        // 8, while ORDER_JO takes column 8 alone.
        if (mode == u"ORDER_Insu")
            out.writes << PickWrite{box(15), PickProp::Text, r.c(15)}
                       << PickWrite{box(17), PickProp::Text, r.c(16)}
                       << PickWrite{box(30), PickProp::Text, r.c(17)};
        else if (mode == u"ORDER_Fac")
            out.writes << PickWrite{box(65), PickProp::Text, r.c(7).isEmpty() ? r.c(8) : r.c(7)};
        else if (mode == u"ORDER_JO")
            out.writes << PickWrite{box(64), PickProp::Text, r.c(8)};
        else if (mode == u"CarRp3_Fac")
            out.writes << PickWrite{box(3), PickProp::Text, r.c(7)};
    }
    return out;
}

PickResult MapCustomerWithCode(const QString& mode, const PickRow& r) {
    PickResult out;
    const QString control = mode == u"CarRp3_Cust"        ? box(9)
                            : mode == u"CarRp3_CustSerch" ? QStringLiteral("txtCodeSerch")
                                                          : QString();
    if (!control.isEmpty())
        out.writes << PickWrite{control, PickProp::Tag, r.c(1)} << PickWrite{control, PickProp::Text, r.c(2)};
    return out;
}

// Writes the same three boxes as ORDER_Insu does, but leaves the insurer's code and name in
// txtUpdate_13 untouched.
PickResult MapInsurerContact(const PickRow& r) {
    PickResult out;
    out.writes << PickWrite{box(15), PickProp::Text, r.c(15)} << PickWrite{box(17), PickProp::Text, r.c(16)}
               << PickWrite{box(30), PickProp::Text, r.c(17)};
    return out;
}

PickResult MapPartnerName(const QString& mode, const PickRow& r) {
    // The number is that of the box, so CarAcc1_Fac writes txtUpdate_10; 0 marks a mode without a
    // box. The name alone is written, no code.
    const int target = mode == u"CarAcc1_Insu"   ? 5
                       : mode == u"CarAcc1_Fac"  ? 10
                       : mode == u"CarAcc2_Insu" ? 21
                       : mode == u"CarAcc2_Fac"  ? 26
                                                 : 0;
    PickResult out;
    if (target > 0)
        out.writes << PickWrite{box(target), PickProp::Text, r.c(4)};
    return out;
}

PickResult MapPick(const QString& mode, const PickRow& row, const PickContext& ctx) {
    if (mode.isEmpty())
        return MapContractParty(row, ctx);
    if (mode == u"TAX")
        return MapTaxParty(row, ctx);
    if (mode == u"CUSCORP")
        return MapCustomerCorp(row, ctx);
    if (mode == u"ORDER_InsuMan")
        return MapInsurerContact(row);
    if (mode.startsWith(QStringLiteral("CarAcc")))
        return MapPartnerName(mode, row);
    if (mode == u"CarRp3_Cust" || mode == u"CarRp3_CustSerch")
        return MapCustomerWithCode(mode, row);
    // What is left goes to the table lookup, which also takes care of unknown modes by finding no
    // entry.
    return MapPartnerWithCode(mode, row);
}
