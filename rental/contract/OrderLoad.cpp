#include "rental/contract/OrderLoad.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/RentOrderStore.h"

#include <QHash>

namespace {

using K = OrderKey;

// The contract's columns that the field table names, by their lower-case spelling.
const QHash<QString, QString>& columnSpelling() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const OrderField& f : OrderFields()) {
            for (const char* c : {f.column, f.tagColumn, f.custColumn}) {
                if (c)
                    h.insert(QString::fromLatin1(c).toLower(), QString::fromLatin1(c));
            }
        }
        return h;
    }();
    return names;
}

QString text(const DbRecordset& row, const char* column) {
    return row.text(QString::fromLatin1(column)).trimmed();
}

int key(const DbRecordset& row, const char* column) {
    return text(row, column).toInt();
}

} // namespace

QVariantMap OrderRowMap(const DbRecordset& row) {
    QVariantMap out;
    for (int c = 0; c < row.fieldCount(); ++c) {
        const QString name = row.fieldName(c);
        out.insert(columnSpelling().value(name.toLower(), name), row.value(c));
    }
    return out;
}

LoadedOrder ShowStoredOrder(OrderModel& model, const DbRecordset& row, int orderId, const QString& autoOrderNo) {
    LoadedOrder out;
    model.setTag(K::orderKey, QString::number(orderId));

    // The number: a stored one is shown; Null and a number alike lock the box unless numbering is manual.
    const QString orderNo = text(row, "OrderNo");
    if (row.isNull(u"OrderNo") || !orderNo.isEmpty()) {
        out.orderNoTouched = true;
        out.orderNoLocked = autoOrderNo.trimmed() != u"0";
        model.setText(K::orderNo, orderNo);
    }

    out.orderStatus = text(row, "OrderStatus");
    out.sDt = text(row, "S_Dt");
    out.eDt = text(row, "E_Dt");
    out.carSubIdNm = text(row, "CarSubIDNm");
    model.setText(K::statusName, text(row, "OrderStatusNm"));

    // The status list offers only what may follow the stored state; outside the seven it stays empty.
    QList<ComboItem> choices;
    for (const StatusChoice& c : OrderStatusChoices(out.orderStatus))
        choices << ComboItem{c.name, c.code.toInt()};
    model.setItems(K::status, choices, choices.isEmpty() ? -1 : 0);
    if (choices.isEmpty())
        model.setTag(K::status, out.orderStatus); // kept, so that a save writes back what was stored
    out.dispatchButton = ShowsDispatchButton(out.orderStatus);

    QVariantMap values = OrderRowMap(row);
    // What the load sets by its own rules below, not as the plain column: the rent type after the
    // other fields, the status already chosen, the discount list left at its first entry.
    for (const char* own : {"SgCheck", "OrderStatus", "OrderRateNm", "OrderNo"})
        values.remove(QLatin1String(own));
    ShowOrderColumns(model, values);
    model.storedRateName = text(row, "OrderRateNm");

    // Car and model: a reservation by model shows the model and no car.
    const bool byModel = !row.isNull(u"RCarSubID");
    const QString carSubId = text(row, "CarSubID");
    if (!carSubId.isEmpty()) {
        model.setTag(K::carNo, carSubId);
        model.setText(K::model, text(row, "CarSubIDNm"));
    } else {
        model.setTag(K::carNo, text(row, "RCarSubID"));
        model.setText(K::model, text(row, "RCarSubIDNm"));
    }
    model.setTag(K::model, text(row, "CarID"));
    model.setText(K::carClass, text(row, "CarTypeNm"));
    if (!byModel) {
        model.setText(K::carNo, text(row, "CarNo"));
        const QString fuel = text(row, "FuelTypeNm");
        model.setText(K::fuelGear, text(row, "ChangeTypeNm") + (fuel.isEmpty() ? QString() : QStringLiteral("  /  ") + fuel));
        model.setTag(K::fuelGear, fuel); // the fuel name, as a picked car leaves it
        model.setText(K::specialTerms, text(row, "InSuRemark"));
    }
    model.setText(K::registered, text(row, "RegDt"));
    model.setTag(K::branchPanel, text(row, "OrderAgentCd"));
    model.setTag(K::dispatcherFrame, text(row, "InAdminCd"));
    model.setTag(K::returnerFrame, text(row, "OutAdminCd"));
    model.setText(K::period, LoadedPeriodText(text(row, "OrderPeriod"), text(row, "S_Dt"), text(row, "S_Time"),
                                              text(row, "S_Min"), text(row, "E_Dt"), text(row, "E_Time"),
                                              text(row, "E_Min"), row.isNull(u"S_Dt"), row.isNull(u"E_Dt")));
    out.discountLabel = DiscountAmtLabel(text(row, "OrderRateNm"));
    gRentAmt = row.text(u"OrderDeTimeMoney");
    model.setText(K::totalPanel, ShownOrderAmount(row.value(u"OrderToTalAmt")));
    out.inArea = text(row, "InArea");
    out.outArea = text(row, "OutArea");
    model.setText(K::carCondition, row.isNull(u"CarImgStatus") ? QString() : QStringLiteral("이미지 등록!"));

    // Overtime, or a refund when the car came back before the planned return.
    model.setText(K::overtimeCharge, OverMoneyShown(text(row, "OverTime"), model.text(K::overtimeCharge)));
    out.overLabels = OverTimeLabelsFor(IsEarlyReturn(text(row, "OutDt"), text(row, "E_Dt"), text(row, "E_Time"),
                                                     text(row, "E_Min")));
    if (out.overLabels.red)
        model.setText(K::overtimeKind, out.overLabels.money);

    // The rent type: Null selects none, "0" to "4" that button, anything else leaves the fresh choice.
    const QString sgCheck = text(row, "SgCheck");
    if (row.isNull(u"SgCheck")) {
        model.setText(K::rentType, QString());
    } else if (sgCheck.size() == 1 && sgCheck[0] >= u'0' && sgCheck[0] <= u'4') {
        model.setText(K::rentType, sgCheck);
    }
    out.carPickerLocked = model.text(K::rentType) == u"1";
    model.setTag(K::guaranteeStaffLoaded, sgCheck == u"1" ? text(row, "SgInPayDt") : QString());

    // Slots with an item chosen open their amount.
    for (int slot = 0; slot < kChargeSlots; ++slot) {
        if (model.position(ExtraKindKey(slot)) > 0)
            model.setEnabled(ExtraAmountKey(slot), true);
    }

    out.regLine = QStringLiteral("등록일시 : ") + text(row, "RegDt") + QStringLiteral(", 등록자 : ") + text(row, "AdminNm");
    if (!row.isNull(u"EditDt"))
        out.editLine = QStringLiteral("수정일시 : ") + text(row, "EditDt") + QStringLiteral(", 수정자 : ") +
                       text(row, "UpdateAdminNm");

    // The parties' keys are shown only with their customer rows.
    out.renterKey = key(row, "CustCd");
    out.driverKey = key(row, "DriCustCd");
    out.secondKey = key(row, "DriCustCdSub");
    for (OrderParty p : {OrderParty::Renter, OrderParty::Driver, OrderParty::SecondDriver})
        model.setTag(PartyNameKey(p), QString());
    model.setChecked(K::sameDriver, out.driverKey == out.renterKey);
    return out;
}

QString ShowOrderParties(OrderModel& model, const LoadedOrder& loaded, PartyRowsSeen* seen, int* reads) {
    int n = 0;
    QString useCnt;
    // A failed read has been reported and closed the connection; the load goes on with the next.
    auto read = [&](int custCd, bool withUseCnt, DbRecordset* row) {
        ++n;
        const WriteResult r = ReadOrderParty(custCd, withUseCnt, row);
        if (r == WriteResult::Failed) {
            gBusy = true;
            if (!gConn.isOpen())
                OpenDB();
        }
        return r == WriteResult::Done;
    };
    // Each row is taken up with its panel as shown, so that a save writes only what the clerk changes.
    auto takeUp = [&](OrderParty party, int custCd, const DbRecordset& row) {
        if (seen)
            SeenOf(*seen, party) = SeenPartyRow(model, party, custCd, row);
    };
    DbRecordset row;
    if (loaded.renterKey != 0 && read(loaded.renterKey, true, &row)) {
        useCnt = row.text(u"UseCnt");
        // The renter's name and telephones are the contract's own, and so is the insurance age it
        // was let with: the customer's present one only fills a contract that stored none.
        const QString name = model.text(K::renterName), tel = model.text(K::renterTel),
                      mobile = model.text(K::renterMobile), insuAge = model.text(K::renterInsuAge).trimmed();
        ShowPartyRow(model, OrderParty::Renter, row);
        model.setText(K::renterName, name);
        model.setText(K::renterTel, tel);
        model.setText(K::renterMobile, mobile);
        if (!insuAge.isEmpty())
            model.setText(K::renterInsuAge, insuAge);
        model.setTag(K::renterName, QString::number(loaded.renterKey));
        takeUp(OrderParty::Renter, loaded.renterKey, row);
        if (loaded.driverKey == loaded.renterKey) {
            ShowPartyRow(model, OrderParty::Driver, row);
            model.setTag(K::driverName, QString::number(loaded.renterKey));
            takeUp(OrderParty::Driver, loaded.renterKey, row);
        }
    }
    if (loaded.driverKey != 0 && loaded.driverKey != loaded.renterKey && read(loaded.driverKey, false, &row)) {
        ShowPartyRow(model, OrderParty::Driver, row);
        model.setTag(K::driverName, QString::number(loaded.driverKey));
        takeUp(OrderParty::Driver, loaded.driverKey, row);
    }
    if (loaded.secondKey != 0 && read(loaded.secondKey, false, &row)) {
        ShowPartyRow(model, OrderParty::SecondDriver, row);
        model.setTag(K::secondName, QString::number(loaded.secondKey));
        takeUp(OrderParty::SecondDriver, loaded.secondKey, row);
    }
    if (reads)
        *reads = n;
    return useCnt;
}
