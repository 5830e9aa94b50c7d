/*
 * Turns the contract model into one INSERT or UPDATE of RentOrder and hands back the key and
 * number of the row. OrderColumnValues forms the values into a map by column name, the add or
 * update branch then overrides those that depend on the contract's state, and the column lists
 * decide which entries reach the statement. An insert with automatic numbering may repeat with a
 * fresh number, while an update runs once. Refusals travel back in OrderWriteError, because the
 * caller's transaction is still open and holds locks. The savepoint and the number draw also rely
 * on that transaction.
 */
#include "rental/contract/save/SetOrder.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/text/Decimal.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/save/OrderCarHold.h"
#include "rental/contract/OrderNumber.h"
#include "rental/contract/OrderRecord.h"

namespace {

using K = OrderKey;

// The texts of an insurance replacement (the partners, the claim), stored only for that rent kind
// on insert and as they stand on update.
const QStringList kInsuranceTexts = {
    QStringLiteral("PiCarNo"),        QStringLiteral("InSuCorp"),       QStringLiteral("InSuNo"),
    QStringLiteral("InSuStaff"),      QStringLiteral("InSuCarCorp"),    QStringLiteral("InSuCarCorpTelNo"),
    QStringLiteral("InSuStaffTelNo"), QStringLiteral("InSuStaffFaxNo"), QStringLiteral("InSuCarNm"),
    QStringLiteral("SgArea"),         QStringLiteral("SgAdminNm"),      QStringLiteral("SgRate"),
    QStringLiteral("InSuInPaySuNo"),  QStringLiteral("InSuInPaySuNo1"), QStringLiteral("InSuJoTelNo")};

// Appends 0 to 7 to the stem, so OrderAddChk gives OrderAddChk0 through OrderAddChk7.
QStringList numbered(const QString& stem) {
    QStringList out;
    for (int i = 0; i < 8; ++i)
        out << stem + QString::number(i);
    return out;
}

// Sets gBusy for its lifetime, so that the model's rules stay still while values are formed.
class BusyFlag {
public:
    // The earlier value is kept and put back, so a use inside a section that is already busy does
    // not end that section early.
    BusyFlag() : m_was(gBusy) { gBusy = true; }
    ~BusyFlag() { gBusy = m_was; }

private:
    bool m_was;
};

// A staff list's choice: its item data, or `fallback` while the list is empty, its first entry
// ("-  직 원  -") or none is chosen.
QVariant staffPick(const OrderModel& m, OrderKey key, const QVariant& fallback) {
    if (m.items(key).isEmpty() || m.position(key) < 1)
        return fallback;
    bool ok = true;
    const QVariant v = FormOrderValue(OrderForm::Code, m.tag(key), &ok);
    // A chosen entry whose item data is Null or reads as no code gives the fallback too; a staff
    // choice does not stop the save.
    return ok && !v.isNull() ? v : fallback;
}

// The text has 16 characters, the form that the length test and the cuts by position below count
// on.
QString nowText() {
    return OfficeNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The dispatch time of a new contract: the panel's time, else the start, else now.
QString insertDispatchTime(const OrderModel& m, bool insurance) {
    const QString shown = m.text(K::dispatchTime).trimmed();
    // An insurance contract takes the panel's time only when it is long enough for date and time:
    // a bare 2024-05-01 has 10 characters and falls through to the start boxes, whereas another
    // rent kind keeps it as it stands.
    if (!shown.isEmpty() && (!insurance || shown.size() > 15))
        return shown;
    const QDate start = DateFromText(m.text(K::startDate).trimmed());
    if (start.isValid()) {
        const QDateTime now = OfficeNow();
        QString hour = m.text(K::startHour).trimmed().left(2);
        QString minute = m.text(K::startMin).trimmed().left(2);
        // Hour and minute are filled separately: hour 14 with a blank minute, saved at 09:37,
        // gives 14:37 on the start date.
        if (hour.isEmpty())
            hour = now.toString(QStringLiteral("HH"));
        if (minute.isEmpty())
            minute = now.toString(QStringLiteral("mm"));
        return DateText(start) + u' ' + hour + u':' + minute;
    }
    return nowText();
}

// An insurance replacement starts at its dispatch: the start boxes take the dispatch time.
void alignInsuranceStart(OrderModel& m) {
    const QString shown = m.text(K::dispatchTime).trimmed();
    if (m.text(K::rentType).trimmed() != u"1" || shown.isEmpty())
        return;
    // The cuts go by position and need the full date and time: 2024-05-01 14:30 gives the date
    // 2024-05-01, the hour 14 and the minute 30.
    const QString tail = shown.right(5);
    m.setText(K::startDate, shown.left(10));
    m.setText(K::startHour, tail.left(2));
    m.setText(K::startMin, tail.right(2));
}

// Either code makes an update clear three money columns and stamp the cancel.
bool cancelled(const QString& status) {
    return status == u"1" || status == u"5";
}

// How often an automatic number is drawn again when its insert meets a contract that holds it.
constexpr int kOrderNoAttempts = 5;

// A refusal for the caller to show; dropped when the caller asked for none.
WriteResult refuse(OrderWriteError* error, const QString& text, const QString& title,
                   std::optional<OrderKey> focus = std::nullopt) {
    if (error)
        *error = OrderWriteError{text, title, focus, {}};
    return WriteResult::Failed;
}

// Carries the flag without a text: WriteOrder turns it into CarBusy and clears the error, so the
// message about the other contract is left to its caller.
WriteResult carBusy(OrderWriteError* error) {
    if (error)
        *error = OrderWriteError{{}, {}, std::nullopt, {}, true};
    return WriteResult::Failed;
}

// The field's caption opens the message and is its title as well. No focus is set, so
// ShowOrderWriteError shows the message alone.
WriteResult badNumber(OrderWriteError* error, const OrderField& f) {
    return refuse(error,
                  QString::fromUtf16(f.caption) +
                      QStringLiteral(" : 숫자로 읽을 수 없는 값이 있습니다. 다시 확인하여 주십시오."),
                  QString::fromUtf16(f.caption));
}

} // namespace

// The list is built at the first call and shared afterwards. Its order is free, since Sp_SetOrder
// builds placeholders and parameters from it in one pass, but RegDt is special there: it takes the
// database's clock and no parameter.
const QStringList& OrderInsertColumns() {
    static const QStringList cols = [] {
        QStringList c = {QStringLiteral("OrderNo"),        QStringLiteral("OrderStatus"),
                         QStringLiteral("S_Dt"),           QStringLiteral("S_Time"),
                         QStringLiteral("S_Min"),          QStringLiteral("E_Dt"),
                         QStringLiteral("E_Time"),         QStringLiteral("E_Min"),
                         QStringLiteral("CarID"),          QStringLiteral("RCarSubID"),
                         QStringLiteral("InArea"),         QStringLiteral("OutArea"),
                         QStringLiteral("CustCd"),         QStringLiteral("DriCustCd"),
                         QStringLiteral("DriCustCdSub"),   QStringLiteral("OrderNm"),
                         QStringLiteral("TelNo"),          QStringLiteral("HTelNo"),
                         QStringLiteral("OrderMoneyType"), QStringLiteral("OrderRate"),
                         QStringLiteral("OrderRateNm"),    QStringLiteral("OrderMoney"),
                         QStringLiteral("InSuYear"),       QStringLiteral("OrderPeriod"),
                         QStringLiteral("OrderDeMoney"),   QStringLiteral("OrderDeTimeMoney"),
                         QStringLiteral("PreMile"),        QStringLiteral("OrderRateAmt"),
                         QStringLiteral("OrderToTalAmt"),  QStringLiteral("PreOil"),
                         QStringLiteral("CurOil"),         QStringLiteral("SgCheck"),
                         QStringLiteral("GaCarNo")};
        c << kInsuranceTexts;
        c << QStringList{QStringLiteral("SgInPayDt"),    QStringLiteral("InDt"),
                         QStringLiteral("InAdminCd"),    QStringLiteral("AdminCd"),
                         QStringLiteral("OrderAgentCd"), QStringLiteral("Remark")};
        c << numbered(QStringLiteral("OrderAddChk")) << numbered(QStringLiteral("OrderAddAmt"));
        c << QStringList{QStringLiteral("InSuPHCarCd"),   QStringLiteral("InSuCorpCd"),
                         QStringLiteral("InSuCarCorpCd"), QStringLiteral("InSuJoCd"),
                         QStringLiteral("InSuCGCarCd"),   QStringLiteral("RCarRemark"),
                         QStringLiteral("CleanType"),     QStringLiteral("UseTxt1"),
                         QStringLiteral("UseTxt2"),       QStringLiteral("RegDt")};
        return c;
    }();
    return cols;
}

// Leaves out RegDt, AdminCd and OrderMoneyType, so an update keeps what the insert stored in them.
// The return, overtime, cancel and edit columns appear here and not in the insert. Three entries
// get special treatment in Sp_SetOrder: EditDt, the cancel pair and SgCheck; a new column is
// otherwise a plain parameter.
const QStringList& OrderUpdateColumns() {
    static const QStringList cols = [] {
        QStringList c = {QStringLiteral("OrderStatus"),   QStringLiteral("OrderNo"),
                         QStringLiteral("S_Dt"),          QStringLiteral("S_Time"),
                         QStringLiteral("S_Min"),         QStringLiteral("E_Dt"),
                         QStringLiteral("E_Time"),        QStringLiteral("E_Min"),
                         QStringLiteral("OrderPeriod"),   QStringLiteral("CarID"),
                         QStringLiteral("InArea"),        QStringLiteral("OutArea"),
                         QStringLiteral("CustCd"),        QStringLiteral("DriCustCd"),
                         QStringLiteral("DriCustCdSub"),  QStringLiteral("OrderNm"),
                         QStringLiteral("TelNo"),         QStringLiteral("HTelNo"),
                         QStringLiteral("OrderRate"),     QStringLiteral("OrderRateNm"),
                         QStringLiteral("OrderDeMoney"),  QStringLiteral("OrderDeTimeMoney"),
                         QStringLiteral("OrderMoney"),    QStringLiteral("InSuYear"),
                         QStringLiteral("InDt"),          QStringLiteral("InAdminCd"),
                         QStringLiteral("RCarSubID"),     QStringLiteral("OutDt"),
                         QStringLiteral("OutAdminCd"),    QStringLiteral("OverTime"),
                         QStringLiteral("OverMoney"),     QStringLiteral("PreMile"),
                         QStringLiteral("CurMile"),       QStringLiteral("OrderRateAmt"),
                         QStringLiteral("OrderToTalAmt"), QStringLiteral("PreOil"),
                         QStringLiteral("CurOil"),        QStringLiteral("SgCheck"),
                         QStringLiteral("GaCarNo")};
        c << kInsuranceTexts;
        c << QStringList{QStringLiteral("SgInPayDt"), QStringLiteral("OrderAgentCd"),
                         QStringLiteral("UpdateAdminCd"), QStringLiteral("Remark")};
        c << numbered(QStringLiteral("OrderAddChk")) << numbered(QStringLiteral("OrderAddAmt"));
        c << QStringList{
            QStringLiteral("CancelAdminCd"), QStringLiteral("CancelDt"),      QStringLiteral("InSuPHCarCd"),
            QStringLiteral("InSuCorpCd"),    QStringLiteral("InSuCarCorpCd"), QStringLiteral("InSuJoCd"),
            QStringLiteral("InSuCGCarCd"),   QStringLiteral("RCarRemark"),    QStringLiteral("CleanType"),
            QStringLiteral("UseTxt1"),       QStringLiteral("UseTxt2"),       QStringLiteral("EditDt")};
        return c;
    }();
    return cols;
}

// Writes the contract row inside the caller's transaction. Done means that the row is written,
// Gone that an update found no contract, and Failed leaves the reason in `error`, unless the
// failure was already reported. The three out pointers may be null; `key` and `orderNo` are set
// only with Done.
WriteResult Sp_SetOrder(OrderModel& model, bool add, int* key, QString* orderNo, OrderWriteError* error) {
    // Comes first, because the alignment below already writes into the model's boxes.
    BusyFlag busy;
    // Has to run before the values are formed, so that they are read from the aligned start boxes.
    // A new contract keeps its start and instead derives its dispatch time from it when the panel
    // shows none.
    if (!add)
        alignInsuranceStart(model);

    const OrderColumns formed = OrderColumnValues(model, add);
    // Ends before any SQL of this function runs. The caller's transaction may already hold party
    // rows, which go when it rolls back.
    if (formed.bad)
        return badNumber(error, *formed.bad);
    QVariantMap v = formed.values;
    bool ok = true;
    const bool insurance = model.text(K::rentType).trimmed() == u"1";
    const QString status = model.tag(K::status).trimmed();
    const QString dispatchShown = model.text(K::dispatchTime).trimmed();
    const QVariant rentAmt = FormOrderValue(OrderForm::Number, gRentAmt, &ok);
    // Replaces whatever was formed for this column with the global amount. An amount that reads as
    // no number becomes a Null typed as a 64-bit integer and does not stop the save.
    v[QStringLiteral("OrderDeTimeMoney")] = ok ? rentAmt : QVariant(QMetaType(QMetaType::LongLong));

    if (add) {
        const bool instant = model.tag(K::instantDispatchMark) == u"1";
        // An instant dispatch overrides the status formed from the model. The local `status` still
        // holds the model's tag, which is why the dispatch test further down asks for `instant`
        // separately.
        if (instant)
            v[QStringLiteral("OrderStatus")] = QStringLiteral("2");
        if (instant)
            v[QStringLiteral("RCarSubID")] = NullInt();
        if (!insurance) {
            for (const QString& c : kInsuranceTexts)
                v[c] = NullText();
        }
        v[QStringLiteral("SgInPayDt")] = insurance ? QVariant(QString::number(gAdminCd)) : NullText();
        // Three cases count as dispatched at insert: an insurance replacement, an instant dispatch
        // and status 2. Any other new contract gets typed Nulls, so a later update can fill in the
        // dispatch.
        if (insurance || instant || status == u"2") {
            v[QStringLiteral("InDt")] = insertDispatchTime(model, insurance);
            v[QStringLiteral("InAdminCd")] = staffPick(model, K::dispatcher, gAdminCd);
        } else {
            v[QStringLiteral("InDt")] = NullText();
            v[QStringLiteral("InAdminCd")] = NullInt();
        }
        v[QStringLiteral("AdminCd")] = gAdminCd;
        // Any setting other than 0 means automatic numbers. The number is then filled in by the
        // loop below, once per attempt, and the number box is not used.
        const bool automatic = GetAutoOrderNo() != QLatin1String("0");
        if (!automatic)
            v[QStringLiteral("OrderNo")] = ManualOrderNoForInsert(model.text(K::orderNo));

        QStringList marks;
        QVariantList params;
        // The place of the number among the parameters, not among the columns, as getdate()
        // columns add a mark but no parameter. A retry replaces just this one parameter and reuses
        // the rest of the statement.
        int numberAt = -1;
        for (const QString& c : OrderInsertColumns()) {
            if (c == u"RegDt") {
                marks << QStringLiteral("getdate()");
                continue;
            }
            if (c == u"OrderNo")
                numberAt = int(params.size());
            marks << QStringLiteral("?");
            // A column without an entry in the map is stored as Null and raises no error here, so
            // the names in the lists and the map keys must match exactly.
            params << v.value(c, NullText());
        }
        const QString sql = QStringLiteral("INSERT INTO RentOrder (") +
                            OrderInsertColumns().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                            marks.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING OrderID, OrderNo");
        DbRecordset back;
        // Left by the break on success or by a return. Only an automatic number that collides
        // comes round again; a manual one gets a single attempt.
        for (int attempt = 1;; ++attempt) {
            if (automatic) {
                // Drawn last before the insert: the day's counter stays locked until the commit.
                const QString drawn = GetNewOrderNo();
                // Nothing is put into `error`, since the draw has shown its own message and the
                // caller would otherwise show a second one.
                if (drawn.isEmpty())
                    return WriteResult::Failed; // reported
                params[numberAt] = QString(RentKindLetter(model.text(K::rentType)) + drawn);
                // A refused insert goes back to here; the number stays drawn, so the next draw moves on.
                if (!ExecSQL(QStringLiteral("SAVEPOINT order_no")))
                    return WriteResult::Failed;
            }
            DbError failed;
            // The quiet call hands the database error back and shows nothing, so no message box
            // waits on the user while rows are locked.
            if (ExecSQLQuiet(sql, params, &back, &failed))
                break;
            // Tested before the number collision, because another number would not free the car.
            if (IsCarHoldClash(failed))
                return carBusy(error);
            // An error that is neither clash goes to the caller as the database gave it; repeating
            // the insert is meant for taken numbers only.
            if (!IsOrderNoCollision(failed)) {
                if (error)
                    error->db = failed;
                return WriteResult::Failed;
            }
            if (!automatic) {
                // Stored at another workstation since the duplicate check.
                return refuse(error,
                              QStringLiteral("계약번호 중복!!! : 이미 등록된 계약번호입니다. 다시 확인하여 주십시오.!"),
                              QStringLiteral("계약번호 중복"), K::orderNo);
            }
            // The check sits after the insert, so the fifth collision ends the save: at most five
            // inserts and four rollbacks to the savepoint.
            if (attempt >= kOrderNoAttempts)
                return refuse(error,
                              QStringLiteral("계약번호 : 다른 작업자가 저장한 계약번호와 겹쳐 자동 계약번호를 정하지 "
                                             "못했습니다. 잠시 후 다시 저장하여 주십시오."),
                              QStringLiteral("계약번호"));
            // Another workstation stored the drawn number after the draw looked: the next one.
            if (!ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT order_no")))
                return WriteResult::Failed;
        }
        // An insert that returns no row leaves the key unknown, and the caller needs it for the
        // car's re-check, so it counts as failed.
        if (back.recordCount() < 1)
            return WriteResult::Failed;
        back.moveFirst();
        if (key)
            *key = back.text(u"OrderID").trimmed().toInt();
        // Taken from the stored row, so an automatic number comes back with its kind letter and as
        // the last attempt drew it.
        if (orderNo)
            *orderNo = back.text(u"OrderNo");
        return WriteResult::Done;
    }

    bool keyOk = false;
    const int orderId = model.tag(K::orderKey).trimmed().toInt(&keyOk);
    // A blank, unreadable or non-positive key cannot name a stored contract, so it ends like a
    // deleted one, without running a statement.
    if (!keyOk || orderId <= 0)
        return WriteResult::Gone;
    // The mark makes this update the dispatch itself: it sets status 2 here and the dispatch stamp
    // below, whatever status the model shows.
    const bool dispatching = model.tag(K::dispatchMark) == u"1";
    if (dispatching)
        v[QStringLiteral("OrderStatus")] = QStringLiteral("2");
    // A cancelled contract loses its amounts. This has to come after OrderDeTimeMoney was set from
    // the global amount above, or that amount would be stored again.
    if (cancelled(status)) {
        v[QStringLiteral("OrderDeMoney")] = QVariant(QMetaType(QMetaType::LongLong));
        v[QStringLiteral("OrderDeTimeMoney")] = QVariant(QMetaType(QMetaType::LongLong));
        v[QStringLiteral("OrderMoney")] = QVariant(QMetaType(QMetaType::LongLong));
    }
    // At the dispatch the current user is stamped, not the list's choice, and a blank time becomes
    // now. Later saves keep to the panel: a time with no dispatcher chosen stores the current
    // user, while a blank time with none chosen stores Null in both columns.
    if (dispatching) {
        v[QStringLiteral("InDt")] = dispatchShown.isEmpty() ? nowText() : dispatchShown;
        v[QStringLiteral("InAdminCd")] = gAdminCd;
    } else {
        v[QStringLiteral("InDt")] = dispatchShown.isEmpty() ? NullText() : QVariant(dispatchShown);
        v[QStringLiteral("InAdminCd")] =
            staffPick(model, K::dispatcher, dispatchShown.isEmpty() ? NullInt() : QVariant(gAdminCd));
    }
    // A dispatch or a shown dispatch time clears RCarSubID, just as an instant dispatch does on
    // insert.
    if (dispatching || !dispatchShown.isEmpty())
        v[QStringLiteral("RCarSubID")] = NullInt();
    const bool returned = !model.text(K::returnTime).trimmed().isEmpty();
    // The chosen returner wins. With none chosen, a filled return time stores the current user and
    // a blank one stores Null.
    v[QStringLiteral("OutAdminCd")] =
        staffPick(model, K::returner, returned ? QVariant(gAdminCd) : NullInt());
    v[QStringLiteral("UpdateAdminCd")] = gAdminCd;
    const bool noRentType = model.text(K::rentType).trimmed().isEmpty();

    // Assignments and parameters grow in the same pass, because the placeholders are matched by
    // position. A column that is skipped must add to neither list.
    QStringList sets;
    QVariantList params;
    for (const QString& c : OrderUpdateColumns()) {
        if (c == u"EditDt") {
            sets << QStringLiteral("EditDt = getdate()");
        } else if (c == u"CancelAdminCd" || c == u"CancelDt") {
            // The first cancel keeps its stamp.
            if (!cancelled(status))
                continue;
            if (c == u"CancelDt") {
                sets << QStringLiteral("CancelDt = COALESCE(CancelDt, getdate())");
            } else {
                // Saving a cancelled contract a second time, by another user, still leaves the
                // first user's code; the parameter is used only while the column is Null.
                sets << QStringLiteral("CancelAdminCd = COALESCE(CancelAdminCd, ?)");
                params << gAdminCd;
            }
        } else if (c == u"SgCheck" && noRentType) {
            // With no rent type chosen the stored SgCheck stays as it is; a plain parameter would
            // overwrite it.
            continue;
        } else {
            sets << c + QStringLiteral(" = ?");
            params << v.value(c, NullText());
        }
    }
    // Added last, because the placeholder in WHERE follows those of the SET list.
    params << orderId;
    const QString sql = QStringLiteral("UPDATE RentOrder SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE OrderID = ? RETURNING OrderID, OrderNo");
    DbRecordset back;
    DbError failed;
    // No savepoint is needed here: a failed update is not repeated, and the caller gives up the
    // whole transaction.
    if (!ExecSQLQuiet(sql, params, &back, &failed)) {
        if (IsCarHoldClash(failed))
            return carBusy(error);
        if (error)
            error->db = failed;
        return WriteResult::Failed;
    }
    // No row matched the key. A contract whose version the window does not know skips the version
    // lock, so its deletion can first show here.
    if (back.recordCount() < 1)
        return WriteResult::Gone;
    back.moveFirst();
    if (key)
        *key = orderId;
    if (orderNo)
        *orderNo = back.text(u"OrderNo");
    return WriteResult::Done;
}
