// The contract save: the chain of stages, the parties' customer rows, the follow-up after the
// contract row and the refresh of the opener.
#include "rental/OrderSave.h"

#include "core/DBConnect.h"
#include "core/Decimal.h"
#include "core/MsgBox.h"
#include "core/OpenForms.h"
#include "core/RowVersion.h"
#include "core/SaveOutcome.h"
#include "core/Session.h"
#include "core/SetupData.h"
#include "core/SmsHandOff.h"
#include "rental/OrderCarHold.h"
#include "rental/OrderModel.h"
#include "rental/OrderRecord.h"
#include "rental/OrderSaveStages.h"
#include "rental/SetOrder.h"

namespace {

using K = OrderKey;
using P = OrderParty;

QString trimmed(const OrderModel& m, OrderKey key) {
    return m.text(key).trimmed();
}

QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}

// A level code of the settings as the Customer row stores it; Null when blank or no number.
QVariant levelCode(const QString& setting) {
    bool ok = false;
    const int code = setting.trimmed().toInt(&ok);
    return ok ? QVariant(code) : nullInt();
}

// The 13 columns a party panel gives the Customer row, typed Nulls for blanks.
QVariantList partyValues(const OrderModel& m, P party, const QStringList& columns) {
    const QVariantMap v = PartyColumnValues(m, party);
    QVariantList out;
    for (const QString& c : columns) {
        const QVariant value = v.value(c);
        out << (value.isValid() ? value : QVariant(QMetaType(QMetaType::QString)));
    }
    return out;
}

const QStringList& partyColumns() {
    static const QStringList c = {
        QStringLiteral("CustNm"),       QStringLiteral("JuminNo"),      QStringLiteral("TelNo"),
        QStringLiteral("HPhoneNo"),     QStringLiteral("LicenType"),    QStringLiteral("LicenNo"),
        QStringLiteral("LicenLimitDt"), QStringLiteral("LicenissueDt"), QStringLiteral("AptTestEndDt"),
        QStringLiteral("ZipCode"),      QStringLiteral("Address1"),     QStringLiteral("Address2"),
        QStringLiteral("InsuAge")};
    return c;
}

// A new customer from the party's panel; its key, 0 after a reported failure.
int insertParty(const OrderModel& m, P party, int usePoint, const QVariant& level) {
    QVariantList params{usePoint};
    params << partyValues(m, party, partyColumns());
    params << QStringLiteral("1") << QStringLiteral("1") << level
           << (gAgentCd > 0 ? QVariant(gAgentCd) : nullInt()) << gAdminCd;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Customer (UsePoint, ") +
                     partyColumns().join(QStringLiteral(", ")) +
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

// The linked customer takes the panel's data; points, level and consents stay.
bool updateParty(const OrderModel& m, P party, const QString& code) {
    QVariantList params = partyValues(m, party, partyColumns());
    params << gAdminCd << code.trimmed().toInt();
    QStringList sets;
    for (const QString& c : partyColumns())
        sets << c + QStringLiteral(" = ?");
    return ExecSQL(QStringLiteral("UPDATE Customer SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(", UpdateAdminCd = ?, EditDt = getdate() WHERE CustCd = ?"),
                   params);
}

QString plainText(const QString& t) {
    QString s = t;
    return s.remove(u' ');
}

// The parties' customer rows. The codes go into the model's tags as they are drawn, because the
// contract row reads them there; the caller puts the old tags back when the transaction fails.
bool writeParties(OrderModel& m, OrderSaveVars& vars) {
    const QString layout = GetStpType2();
    const bool insurance = trimmed(m, K::rentType) == u"1";
    const QVariant level = levelCode(insurance ? GetStpType11() : GetStpType7());
    vars.boolNewRenter = false;
    if (m.tag(K::renterName).trimmed().isEmpty()) {
        const int code = insertParty(m, P::Renter, layout == u"0" ? gUsePoint : 0, level);
        if (code <= 0)
            return false;
        m.setTag(K::renterName, QString::number(code));
        vars.boolNewRenter = true;
    } else if (!updateParty(m, P::Renter, m.tag(K::renterName))) {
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
                } else if (m.isChecked(K::sameDriver)) {
                    m.setTag(K::driverName, plainText(m.tag(K::renterName)));
                }
            }
        } else if (!updateParty(m, P::Driver, m.tag(K::driverName))) {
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
            }
        } else if (!updateParty(m, P::SecondDriver, m.tag(K::secondName))) {
            return false;
        }
    }
    return true;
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
                     {mile.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(mile),
                      fuel.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fuel),
                      carKey.toInt()}))
            return false;
    }
    const QString renter = m.tag(K::renterName).trimmed();
    const QString total = trimmed(m, K::totalPanel);
    const bool completing = state == u"4" && (!before.exists || before.status != u"4");
    if (completing && !renter.isEmpty() && !total.isEmpty()) {
        if (const std::optional<Decimal> amount = Decimal::fromText(total)) {
            const Decimal points = Decimal::fromUnits(amount->units() * gUsePoint, amount->scale() + 2);
            if (!ExecSQL(QStringLiteral(
                             "UPDATE Customer SET UsePoint = COALESCE(UsePoint, 0) + CAST(? AS numeric) "
                             "WHERE CustCd = ?"),
                         {points.toPlainText(), renter.toInt()}))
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

QString messageText(const OrderModel& m, int kind) {
    QString text = GetSMS_Msg(kind);
    text.replace(QStringLiteral("[받는사람]"), m.text(K::renterName));
    text.replace(QStringLiteral("[계약번호]"), m.text(K::orderNo));
    if (!trimmed(m, K::startDate).isEmpty())
        text.replace(QStringLiteral("[대여예정일]"), m.text(K::startDate));
    if (!trimmed(m, K::endDate).isEmpty())
        text.replace(QStringLiteral("[반납예정일]"), m.text(K::endDate));
    if (!trimmed(m, K::model).isEmpty())
        text.replace(QStringLiteral("[차량명칭]"), m.text(K::model));
    return text;
}

QList<int> messageKinds(const OrderModel& m, const OrderSaveVars& vars, bool added) {
    if (added)
        return vars.boolNewRenter ? QList<int>{3} : QList<int>{};
    const QString state = m.tag(K::status).trimmed();
    QList<int> kinds;
    if (vars.strOldStatus == u"3" && state == u"4")
        kinds << 4;
    if (m.text(K::startDate) != vars.strOldSDt)
        kinds << 5;
    if (m.text(K::endDate) != vars.strOldEDt)
        kinds << 6;
    if (m.text(K::model) != vars.strOldCarNm)
        kinds << 7;
    if ((state == u"1" || state == u"5") && vars.strOldStatus != u"1" && vars.strOldStatus != u"5")
        kinds << 8;
    return kinds;
}

struct Tags {
    QString renter, driver, second;
};

StoredRow storedOrder(int orderId) {
    return {"RentOrder", "OrderID", orderId};
}

// The contract is still as the window loaded it; its row stays locked until the commit. A contract
// whose version the window does not know (not loaded by it) is not checked.
bool stillAsLoaded(const OrderModel& m, const OrderSaveVars& vars, bool added, bool* changed) {
    if (added || vars.guard.version.isEmpty())
        return true;
    const WriteResult r = LockRowVersion(storedOrder(m.tag(K::orderKey).trimmed().toInt()), vars.guard.version);
    if (r == WriteResult::Changed)
        *changed = true;
    else if (r == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("대여 수정"));
    return r == WriteResult::Done;
}

// The version this save gives the contract, for a window that stays open after it.
bool newVersion(const OrderSaveVars& vars, int key, QString* version) {
    return !vars.boolPaySave || ReadRowVersion(storedOrder(key), version) == WriteResult::Done;
}

// The stored contract shown again: through the window's loader, or, without a window, its key,
// number and version in the model, so that the next save updates it instead of storing it again.
void showStoredOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks, int key) {
    if (hooks.reload && hooks.reload(key))
        return;
    QString version, orderNo;
    if ((gConn.isOpen() || OpenDB()) && ReadRowVersion(storedOrder(key), &version) == WriteResult::Done &&
        OpenRs(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {key}) && !gRs.atEnd())
        orderNo = gRs.text(u"OrderNo").trimmed();
    const bool was = gBusy;
    gBusy = true;
    m.setTag(K::orderKey, QString::number(key));
    m.setText(K::orderNo, orderNo);
    gBusy = was;
    vars.pboolAdd = false;
    vars.guard.version = version;
}

// Asks the server what became of the save whose commit answer was lost, tells the user and shows
// what the server holds; while the server cannot be asked, the question stays for the next save.
void settleInDoubt(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    const QString title = QStringLiteral("대여 저장확인");
    const CommitFate fate =
        gConn.isOpen() || OpenDB() ? AskCommitFate(vars.guard.inDoubt) : CommitFate::Unknown;
    const int key = vars.guard.inDoubtKey;
    if (fate != CommitFate::Unknown)
        vars.guard.inDoubt = {};
    if (fate != CommitFate::Committed) {
        CloseDB();
        ShowSaveInDoubt(fate, title);
        return;
    }
    ShowSaveInDoubt(fate, title, QStringLiteral("서버에 저장된 계약을 다시 불러와 보여 드립니다."));
    showStoredOrder(m, vars, hooks, key);
    CloseDB();
    RefreshOrderOpener(vars.pFrm);
}

} // namespace

void OrderSaveRun::focus(OrderKey key) const {
    Q_EMIT model.focusWanted(key, false);
}

void OrderSaveRun::select(OrderParty party) const {
    if (hooks.selectParty)
        hooks.selectParty(party);
}

QString OrderSaveRun::state() const {
    return model.tag(OrderKey::status).trimmed();
}

OrderSaveEnd SaveOrder(OrderModel& m, OrderSaveVars& vars, const OrderSaveHooks& hooks) {
    if (gBusy)
        return OrderSaveEnd::Stopped;
    if (vars.guard.inDoubt.isSet()) {
        // Nothing is saved again before the server has told what became of the last save.
        settleInDoubt(m, vars, hooks);
        return OrderSaveEnd::Stopped;
    }
    const OrderSaveRun run{m, vars, hooks};
    if (!CheckOrderInput(run) || !CheckOrderParties(run) || !CheckOrderValues(run) ||
        !ApplyOrderStatusRules(run))
        return OrderSaveEnd::Stopped;
    if (!OpenDB() && !OpenDB())
        return OrderSaveEnd::Stopped; // reported
    if (!CheckOrderDuplicates(run))
        return OrderSaveEnd::Stopped;

    const bool added = vars.pboolAdd;
    const Tags before{m.tag(K::renterName), m.tag(K::driverName), m.tag(K::secondName)};
    const bool renterWasNew = vars.boolNewRenter;
    int key = 0;
    QString orderNo;
    bool written = false;
    CarFreeResult car = CarFreeResult::NotChecked;
    bool changed = false;
    QString version;
    InDoubtCommit inDoubt;
    gErr = {};
    {
        DbTransaction tx;
        StoredReturn stored;
        OrderCarHold hold;
        written = tx.started() && stillAsLoaded(m, vars, added, &changed) && writeParties(m, vars) &&
                  (added || readStoredReturn(m.tag(K::orderKey).trimmed().toInt(), &stored)) &&
                  hold.lock(m, added ? 0 : m.tag(K::orderKey).trimmed().toInt());
        if (written) {
            const WriteResult r = Sp_SetOrder(m, added, &key, &orderNo);
            if (r == WriteResult::Gone)
                ShowRecordGone(QStringLiteral("대여 수정"));
            if (r == WriteResult::Done)
                car = hold.recheck(key);
            written = r == WriteResult::Done && car == CarFreeResult::Free && writeFollowUp(m, vars, stored) &&
                      newVersion(vars, key, &version) && tx.commit();
            if (!written)
                inDoubt = tx.inDoubt();
        }
    }
    // Told once the transaction is gone, so that no other workstation waits on the car meanwhile.
    if (car == CarFreeResult::Busy)
        ShowCarBusy();
    if (!written) {
        const bool cutOff = gErr.number == DbErr::Dropped;
        // Nothing of the chain stays: the codes drawn inside the rolled-back transaction go too.
        const bool was = gBusy;
        gBusy = true;
        m.setTag(K::renterName, before.renter);
        m.setTag(K::driverName, before.driver);
        m.setTag(K::secondName, before.second);
        gBusy = was;
        vars.boolNewRenter = renterWasNew;
        CloseDB();
        if (inDoubt.isSet()) {
            vars.guard.inDoubt = inDoubt;
            vars.guard.inDoubtKey = key;
            settleInDoubt(m, vars, hooks);
        } else if (cutOff) {
            ShowSaveCutOff(added ? QStringLiteral("대여 접수") : QStringLiteral("대여 수정"));
        } else if (changed && AskReloadChanged(QStringLiteral("대여 수정")) && hooks.reload) {
            hooks.reload(m.tag(K::orderKey).trimmed().toInt());
        }
        return OrderSaveEnd::Stopped;
    }
    CloseDB();
    {
        const bool was = gBusy;
        gBusy = true;
        m.setTag(K::orderKey, QString::number(key));
        m.setText(K::orderNo, orderNo);
        gBusy = was;
    }

    const QString verb = added ? QStringLiteral("접수") : QStringLiteral("수정");
    if (!vars.boolPaySave)
        MsgBox(QStringLiteral("정상적으로 ") + m.text(K::renterName) + QStringLiteral("님의 대여건을 ") +
                   verb + QStringLiteral(" 하였습니다."),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("대여 ") + verb + QStringLiteral("완료"));
    for (int kind : messageKinds(m, vars, added))
        SendAutoSMS(m.text(K::renterMobile), m.text(K::renterName), messageText(m, kind),
                    QString::number(kind));

    if (vars.boolPaySave) {
        // The window stays open for the payment; the next save compares with what is stored now.
        vars.pboolAdd = false;
        vars.strOldStatus = m.tag(K::status).trimmed();
        vars.strOldSDt = m.text(K::startDate);
        vars.strOldEDt = m.text(K::endDate);
        vars.strOldCarNm = m.text(K::model);
        vars.guard.version = version;
        return OrderSaveEnd::Saved;
    }
    RefreshOrderOpener(vars.pFrm);
    vars.pFrm.clear();
    if (hooks.closeWindow)
        hooks.closeWindow();
    return OrderSaveEnd::Saved;
}

OrderOpenerRefresh OpenerRefreshFor(const QString& frm) {
    static const char* list = "BtnSerch_Click";
    struct Row {
        const char* tag;
        const char* form;
        const char* member;
    };
    static const Row rows[] = {
        {"", "frmOrder", list},
        {"Month", "frmMonthCar", "SetAllMonthDate"},
        {"RENTAMT", "frmRenterPayment", list},
        {"RENTDELAY", "frmRenterDelay", list},
        {"ORDER", "frmOrder", list},
        {"DocPane4", "DocPane4", "CallData"},
        {"DocPane5", "DocPane5", "CallData"},
        {"CUSTOMER", "", nullptr},
        {"frmRenterType", "frmRenterType", list},
        {"frmRenterTypeSub", "frmRenterTypeSub", list},
        {"frmCarCurOrder", "frmCarCurOrder", list},
        {"frmCarCurOrderTime", "frmCarCurOrderTime", list},
        {"frmOrder_INSU", "frmOrder_INSU", list},
        {"frmRenterLong", "frmRenterLong", list},
    };
    for (const Row& r : rows) {
        if (frm == QLatin1String(r.tag))
            return {QLatin1String(r.form), r.member};
    }
    return {QStringLiteral("frmRenter"), list};
}

bool RefreshOrderOpener(const QString& frm) {
    const OrderOpenerRefresh r = OpenerRefreshFor(frm);
    if (r.form.isEmpty() || !r.member)
        return false;
    // A list opened once per command may be open more than once: each window refreshes.
    return CallOpenForms(r.form, r.member) > 0;
}
