#include "rental/contract/save/OrderWrite.h"

#include "core/text/Decimal.h"
#include "core/app/MsgBox.h"
#include "core/db/RowVersion.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/db/TypedNull.h"
#include "core/db/WriteResult.h"
#include "customers/CustomerStore.h"
#include "rental/contract/save/OrderCarHold.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderPartyRows.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/save/OrderSaveVars.h"
#include "rental/contract/save/SetOrder.h"

namespace {

using K = OrderKey;
using P = OrderParty;

QString trimmed(const OrderModel& m, OrderKey key) {
    return m.text(key).trimmed();
}

// A level code of the settings as the Customer row stores it; Null when blank or no number.
QVariant levelCode(const QString& setting) {
    bool ok = false;
    const int code = setting.trimmed().toInt(&ok);
    return ok ? QVariant(code) : NullInt();
}

// The 13 columns a party panel gives the Customer row, typed Nulls for blanks.
QVariantList partyValues(const OrderModel& m, P party) {
    const QVariantMap v = PartyColumnValues(m, party);
    QVariantList out;
    for (const QString& c : PartyColumns()) {
        const QVariant value = v.value(c);
        out << (value.isValid() ? value : NullText());
    }
    return out;
}

// A new customer from the party's panel; its key, 0 after a reported failure.
int insertParty(const OrderModel& m, P party, int usePoint, const QVariant& level) {
    QVariantList params{usePoint};
    params << partyValues(m, party);
    params << QStringLiteral("1") << QStringLiteral("1") << level
           << (gAgentCd > 0 ? QVariant(gAgentCd) : NullInt()) << gAdminCd;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Customer (UsePoint, ") +
                     PartyColumns().join(QStringLiteral(", ")) +
                     QStringLiteral(
                         ", OK_SMS, OK_Mail, CustLevel, AgentCd, AdminCd, RegDt) VALUES (?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate()) RETURNING CustCd"),
                 params, &back))
        return 0;
    if (back.recordCount() < 1)
        return 0;
    back.moveFirst();
    return back.text(u"CustCd").trimmed().toInt();
}

QString plainText(const QString& t) {
    QString s = t;
    return s.remove(u' ');
}

// A linked customer takes what the clerk changed in the party's panel; points, level, consents and
// whatever another desk changed meanwhile stay.
bool updateParty(const OrderModel& m, P party, PartyRowsWrite& rows) {
    return rows.add(m, party, m.tag(PartyNameKey(party)).trimmed().toInt());
}

// The parties' customer rows. The codes go into the model's tags as they are drawn, because the
// contract row reads them there; WriteOrder puts the old tags back when the transaction fails. A
// clash with another desk's change of a linked row stops here with `rows.clash()` set.
bool writeParties(OrderModel& m, OrderSaveVars& vars, PartyRowsWrite& rows) {
    const QString layout = GetStpType2();
    const bool insurance = trimmed(m, K::rentType) == u"1";
    const QVariant level = levelCode(insurance ? GetStpType11() : GetStpType7());
    vars.boolNewRenter = false;
    if (m.tag(K::renterName).trimmed().isEmpty()) {
        const int code = insertParty(m, P::Renter, layout == u"0" ? gUsePoint : 0, level);
        if (code <= 0)
            return false;
        m.setTag(K::renterName, QString::number(code));
        rows.inserted(code);
        vars.boolNewRenter = true;
    } else if (!updateParty(m, P::Renter, rows)) {
        return false;
    }
    if (layout == u"1" || layout == u"2") {
        if (m.tag(K::driverName).trimmed().isEmpty()) {
            if (!trimmed(m, K::driverName).isEmpty()) {
                const bool same =
                    plainText(m.text(K::driverName)) == plainText(m.text(K::renterName)) &&
                    plainText(m.text(K::driverRegNo)) == plainText(m.text(K::renterRegNo)) &&
                    plainText(m.text(K::driverLicenceNo)) == plainText(m.text(K::renterLicenceNo));
                if (!same) {
                    const int code = insertParty(m, P::Driver, layout == u"1" ? gUsePoint : 0, level);
                    if (code <= 0)
                        return false;
                    m.setTag(K::driverName, QString::number(code));
                    rows.inserted(code);
                } else if (m.isChecked(K::sameDriver)) {
                    m.setTag(K::driverName, plainText(m.tag(K::renterName)));
                }
            }
        } else if (!updateParty(m, P::Driver, rows)) {
            return false;
        }
    }
    if (layout == u"2") {
        if (m.tag(K::secondName).trimmed().isEmpty()) {
            if (!trimmed(m, K::secondName).isEmpty()) {
                const int code = insertParty(m, P::SecondDriver, 0, levelCode(GetStpType7()));
                if (code <= 0)
                    return false;
                m.setTag(K::secondName, QString::number(code));
                rows.inserted(code);
            }
        } else if (!updateParty(m, P::SecondDriver, rows)) {
            return false;
        }
    }
    return rows.write();
}

struct StoredReturn {
    bool exists = false;
    QString status, curMile, curOil;
};

// The stored state and return readings of the contract, locked until the commit.
bool readStoredReturn(int orderId, StoredReturn* out) {
    DbRecordset rs;
    if (!ExecSQL(
            QStringLiteral("SELECT OrderStatus, CurMile, CurOil FROM RentOrder WHERE OrderID = ? FOR UPDATE"),
            {orderId}, &rs))
        return false;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        out->exists = true;
        out->status = rs.text(u"OrderStatus").trimmed();
        out->curMile = rs.text(u"CurMile").trimmed();
        out->curOil = rs.text(u"CurOil").trimmed();
    }
    return true;
}

QString readingText(const QString& box) {
    bool ok = true;
    const QVariant v = FormOrderValue(OrderForm::Number, box, &ok);
    return ok && !v.isNull() ? v.toString() : QString();
}

bool isReturnState(const QString& s) {
    return s == u"3" || s == u"4";
}

// The dispatch's odometer against the car's record as the car's lock read it: a record that shows
// more is written down to the reading when the user agreed; unasked, the write stops for the question.
enum class MileStep { Done, Ask, Failed };
MileStep writeAgreedMile(const OrderWritePlan& plan, const OrderCarHold& hold) {
    if (plan.mileCarId <= 0)
        return MileStep::Done;
    std::optional<qint64> recorded = hold.lockedMile(plan.mileCarId);
    if (!recorded) {
        // The save locked no car of that key (another car chosen meanwhile): read it under a lock.
        DbRecordset rs;
        if (!ExecSQL(QStringLiteral("SELECT Mile FROM Car WHERE CarID = ? FOR UPDATE"), {plan.mileCarId},
                     &rs))
            return MileStep::Failed;
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            recorded = rs.text(u"Mile").trimmed().toLongLong();
        }
    }
    if (!recorded || *recorded <= plan.carMile || plan.mileAnswer == OrderWritePlan::MileAnswer::No)
        return MileStep::Done;
    if (plan.mileAnswer == OrderWritePlan::MileAnswer::Unasked)
        return MileStep::Ask;
    return ExecSQL(QStringLiteral("UPDATE Car SET Mile = ? WHERE CarID = ?"), {plan.carMile, plan.mileCarId})
               ? MileStep::Done
               : MileStep::Failed;
}

// The car's readings, the renter's points and level, after the contract row.
bool writeFollowUp(const OrderModel& m, const OrderSaveVars& vars, const StoredReturn& before) {
    const QString state = m.tag(K::status).trimmed();
    const QString carKey = m.tag(K::model).trimmed();
    if (carKey.isEmpty() || !isReturnState(state))
        return true;
    const QString mile = readingText(m.text(K::returnMile));
    const QString fuel = readingText(m.text(K::returnFuel));
    // Once when the contract comes back, and again only when its readings were corrected: an old
    // contract saved again leaves the car's later readings.
    const bool arriving = !before.exists || !isReturnState(before.status);
    const bool corrected = before.exists && (mile != before.curMile || fuel != before.curOil);
    if (arriving || corrected) {
        if (!ExecSQL(QStringLiteral("UPDATE Car SET Mile = COALESCE(CAST(? AS bigint), Mile), "
                                    "RemainFuel = COALESCE(CAST(? AS integer), RemainFuel) WHERE CarID = ?"),
                     {mile.isEmpty() ? NullText() : QVariant(mile), fuel.isEmpty() ? NullText() : QVariant(fuel),
                      carKey.toInt()}))
            return false;
    }
    const QString renter = m.tag(K::renterName).trimmed();
    const QString total = trimmed(m, K::totalPanel);
    const bool completing = state == u"4" && (!before.exists || before.status != u"4");
    if (completing && !renter.isEmpty() && !total.isEmpty()) {
        if (const std::optional<Decimal> amount = Decimal::fromText(total)) {
            const Decimal points = Decimal::fromUnits(amount->units() * gUsePoint, amount->scale() + 2);
            if (!AddCustomerPoints(renter.toInt(), points))
                return false;
        }
    }
    bool cntOk = false, useOk = false, levelOk = false;
    const QString cnt1 = GetStpTypeCnt1().trimmed();
    const QString level = GetStpType12().trimmed();
    const int threshold = cnt1.toInt(&cntOk);
    const int used = vars.strUseCnt.trimmed().toInt(&useOk);
    const int levelNo = level.toInt(&levelOk);
    if (cnt1 != u"0" && !level.isEmpty() && cntOk && useOk && levelOk && used <= threshold &&
        !renter.isEmpty()) {
        if (!ExecSQL(QStringLiteral("UPDATE Customer SET CustLevel = ? WHERE CustCd = ?"),
                     {levelNo, renter.toInt()}))
            return false;
    }
    return true;
}

StoredRow storedOrder(int orderId) {
    return {"RentOrder", "OrderID", orderId};
}

// The contract is still as the window loaded it; its row stays locked until the commit. A contract
// whose version the window does not know (not loaded by it) is not checked.
WriteResult stillAsLoaded(const OrderModel& m, const OrderSaveVars& vars, bool added) {
    if (added || vars.guard.version.isEmpty())
        return WriteResult::Done;
    return LockRowVersion(storedOrder(m.tag(K::orderKey).trimmed().toInt()), vars.guard.version);
}

// The version this save gives the contract, for a window that stays open after it.
bool newVersion(const OrderSaveVars& vars, int key, QString* version) {
    return !vars.boolPaySave || ReadRowVersion(storedOrder(key), version) == WriteResult::Done;
}

struct Tags {
    QString renter, driver, second;
};

} // namespace

OrderWriteResult WriteOrder(OrderModel& m, OrderSaveVars& vars, const OrderWritePlan& plan) {
    OrderWriteResult out;
    const bool added = vars.pboolAdd;
    const Tags before{m.tag(K::renterName), m.tag(K::driverName), m.tag(K::secondName)};
    const bool renterWasNew = vars.boolNewRenter;
    const int storedKey = added ? 0 : m.tag(K::orderKey).trimmed().toInt();
    bool written = false;
    PartyRowsSeen partiesAfter = vars.guard.parties;
    {
        DbTransaction tx;
        StoredReturn stored;
        OrderCarHold hold;
        PartyRowsWrite parties(vars.guard.parties);
        WriteResult asLoaded = WriteResult::Failed;
        if (tx.started())
            asLoaded = stillAsLoaded(m, vars, added);
        if (asLoaded == WriteResult::Changed)
            out.end = OrderWriteEnd::Changed;
        else if (asLoaded == WriteResult::Gone)
            out.end = OrderWriteEnd::Gone;
        written = asLoaded == WriteResult::Done && writeParties(m, vars, parties);
        if (parties.clash().isSet()) {
            out.end = OrderWriteEnd::PartyChanged;
            out.party = parties.clash();
        }
        written = written && (added || readStoredReturn(storedKey, &stored)) && hold.lock(m, storedKey);
        if (written) {
            const MileStep mile = writeAgreedMile(plan, hold);
            if (mile == MileStep::Ask)
                out.end = OrderWriteEnd::MileQuestion;
            written = mile == MileStep::Done;
        }
        if (written) {
            const WriteResult r = Sp_SetOrder(m, added, &out.key, &out.orderNo, &out.error);
            CarFreeResult car = CarFreeResult::NotChecked;
            if (r == WriteResult::Gone)
                out.end = OrderWriteEnd::Gone;
            if (r == WriteResult::Done)
                car = hold.recheck(out.key);
            if (car == CarFreeResult::Busy || out.error.carBusy) {
                out.end = OrderWriteEnd::CarBusy;
                out.error = {};
            }
            written = r == WriteResult::Done && car == CarFreeResult::Free &&
                      writeFollowUp(m, vars, stored) && newVersion(vars, out.key, &out.version) &&
                      (!vars.boolPaySave || parties.seenAfter(m, &partiesAfter)) && tx.commit();
            if (!written)
                out.inDoubt = tx.inDoubt();
        }
    }
    if (written) {
        out.end = OrderWriteEnd::Written;
        // The window stays open: its next save compares with the rows as this one left them.
        vars.guard.parties = partiesAfter;
        return out;
    }
    // Nothing of the write stays: the codes drawn inside the rolled-back transaction go too.
    const bool was = gBusy;
    gBusy = true;
    m.setTag(K::renterName, before.renter);
    m.setTag(K::driverName, before.driver);
    m.setTag(K::secondName, before.second);
    gBusy = was;
    vars.boolNewRenter = renterWasNew;
    return out;
}

void ShowOrderWriteError(OrderModel& m, const OrderWriteError& error) {
    if (error.db.isSet()) {
        ShowDBError(error.db);
        return;
    }
    if (error.text.isEmpty())
        return;
    if (error.focus)
        Q_EMIT m.focusWanted(*error.focus, false);
    MsgBox(error.text, MsgIcon::Critical, MsgButtons::Ok, error.title);
}
