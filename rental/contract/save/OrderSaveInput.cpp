/*
 * Checks what was entered before anything is stored: rights, contract number, planned period,
 * actual times, odometer or rent, renter's name and licence dates, in that order. The first
 * refusal ends the save, usually after its box is focused, so later faults come up only on the
 * next attempt. Some gaps are put as questions and let the save go on when the clerk agrees. An
 * accepted odometer reading is left in the run's plan for the writer, and an accepted input goes
 * on to CheckOrderParties.
 */
#include "rental/contract/save/OrderSaveInput.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "rental/contract/InOutRules.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSaveParties.h"
#include "rental/contract/PeriodInputCheck.h"

using namespace SaveStage;

namespace {

using K = OrderKey;
using P = OrderParty;

const QString kModule = QStringLiteral("A0001");

// Blank, or ten characters that form a date; otherwise the box is emptied and focused.
bool checkDate(const OrderSaveRun& run, OrderKey key) {
    const QString t = trimmed(run.model, key);
    // The length is tested as well as the date, so an eight-character text is refused whatever
    // date it might form.
    if (t.isEmpty() || (t.size() == 10 && DateFromText(t).isValid()))
        return true;
    {
        const bool was = gBusy;
        // gBusy makes the repricing and the period check return at once, so emptying the box sets
        // off neither. The earlier value is put back rather than false, in case a caller had
        // already set it.
        gBusy = true;
        run.model.setText(key, QString());
        gBusy = was;
    }
    run.focus(key);
    return error(QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."),
                 QStringLiteral("잘못된 날짜형식"));
}

// The same test as checkDate without its side effects: the text stays in the box and the caller
// does the focusing and the message.
bool plannedDate(const QString& t) {
    return t.isEmpty() || (t.size() == 10 && DateFromText(t).isValid());
}

// Two digits from "00" up to `max`.
bool twoDigits(const QString& t, int max) {
    // The digit tests keep out texts such as "-1", which has two characters and would pass the
    // comparison with `max`.
    if (t.size() != 2 || !t.at(0).isDigit() || !t.at(1).isDigit())
        return false;
    return t.toInt() <= max;
}

// A whole number as the odometer boxes take it ("52,000"); nullopt for any other text.
std::optional<qint64> reading(const QString& text) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    // Any decimal places rule the text out: "52,000" gives 52000, while "52000.5" has a scale of 1
    // and is refused.
    if (!d || d->scale() != 0)
        return std::nullopt;
    return d->units();
}

bool odometerNotNumber(const OrderSaveRun& run, OrderKey key, const QString& title) {
    run.focus(key);
    return error(QString::fromUtf16(Field(key).caption) +
                     QStringLiteral(" : 숫자만 입력하여 주십시오. 다시 확인하여 주십시오.!"),
                 title);
}

// Step 9a: the odometer at dispatch. The writer weighs it against the car's record under the car's
// lock and asks whether a record above it is wrong (StoreOrder); nothing is read or written here.
bool checkDispatchMile(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    const QString entered = trimmed(m, K::startMile);
    if (entered.isEmpty()) {
        // A blank reading is a question, not a fault. On yes the plan is left untouched, so no
        // reading is handed to the writer.
        if (warn(QStringLiteral("배차시 출발계기 : 현재 출발계기가 없습니다.!!") + kBreak2 +
                     QStringLiteral("출발계기 공란으로  계속 등록을 진행하시겠습니까?"),
                 QStringLiteral("배차시 출발계기")))
            return true;
        run.focus(K::startMile);
        return false;
    }
    const std::optional<qint64> mile = reading(entered);
    if (!mile)
        return odometerNotNumber(run, K::startMile, QStringLiteral("배차시 출발계기"));
    // Without a usable car key there is no record to weigh the reading against, so the save goes
    // on and the plan stays as it was.
    const QString carKey = m.tag(K::model).trimmed();
    if (carKey.isEmpty())
        return true;
    bool keyOk = false;
    const int carId = carKey.toInt(&keyOk);
    if (!keyOk)
        return true;
    // Car, reading and answer are set together, so the plan never names a car without its reading.
    // Unasked means that the clerk has not yet been asked about a higher record.
    run.plan.mileCarId = carId;
    run.plan.carMile = *mile;
    run.plan.mileAnswer = OrderWritePlan::MileAnswer::Unasked;
    return true;
}

// The period as the save stores it: the blank start of a direct registration becomes the present
// moment (the status rules fill it).
PeriodFields storedPeriod(const OrderSaveRun& run) {
    // Works on a copy, so the boxes stay blank and only the check sees the filled-in start.
    PeriodFields f = ContractPeriod(run.model);
    if (run.vars.pboolAdd && run.vars.pStep == 2) {
        // The clock is read once for all three parts, so date, hour and minute belong to the same
        // moment even around midnight. At 14:05 a blank hour becomes "14" and a blank minute "05",
        // while a part already typed is kept.
        const QDateTime now = OfficeNow();
        if (f.startDate.trimmed().isEmpty())
            f.startDate = DateText(now.date());
        if (f.startHour.trimmed().isEmpty())
            f.startHour = now.toString(QStringLiteral("HH"));
        if (f.startMin.trimmed().isEmpty())
            f.startMin = now.toString(QStringLiteral("mm"));
    }
    return f;
}

bool inputAccepted(const OrderSaveRun& run) {
    OrderModel& m = run.model;
    if (!(run.vars.pboolAdd ? CanInsert(kModule) : CanUpdate(kModule)))
        return false;
    // Rent type "1" skips the check that empties a bad date. Such a date is caught further down by
    // plannedDate, which leaves the text in the box.
    if (trimmed(m, K::rentType) != u"1") {
        if (!checkDate(run, K::startDate) || !checkDate(run, K::endDate))
            return false;
    }
    if (GetAutoOrderNo() == u"0" && trimmed(m, K::orderNo).isEmpty()) {
        if (!warn(
                QStringLiteral("필수항목 : 계약번호가 없습니다. 그래도 계속 진행하시겠습니까? ") + kBreak2 +
                    QStringLiteral("※ 계약번호 자동부여는 [환경설정]-[프로그램 설정]에서 하실수가 있습니다."),
                QStringLiteral("계약번호"))) {
            run.focus(K::orderNo);
            return false;
        }
    }
    // For the other rent types both dates have already passed the same test, so this one and the
    // next can stop only type "1".
    if (!plannedDate(trimmed(m, K::startDate))) {
        run.focus(K::startDate);
        return error(QStringLiteral("잘못된 대여일시입니다. 다시 입력하여 주십시오!"),
                     QStringLiteral("대여예정일"));
    }
    if (!plannedDate(trimmed(m, K::endDate))) {
        run.focus(K::endDate);
        return error(QStringLiteral("잘못된 반납일시입니다. 다시 입력하여 주십시오!"),
                     QStringLiteral("반납예정일"));
    }
    // Both hours come before both minutes, and the first bad box is the one told.
    const struct {
        K key;
        int max;
        const char16_t* text;
        const char16_t* title;
    } times[] = {
        {K::startHour, 23, u"잘못된 대여시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"대여 예정시간"},
        {K::endHour, 23, u"잘못된 반납시간입니다. 24시간제 (00~23시)의 형식으로 입력하여 주십시오.!",
         u"반납 예정시간"},
        {K::startMin, 59, u"잘못된 대여시간입니다. (00~59분) 다시 입력하여 주십시오!", u"대여예정 (분)"},
        {K::endMin, 59, u"잘못된 반납일시입니다. (00~59분) 다시 입력하여 주십시오!", u"반납예정 (분)"},
    };
    for (const auto& t : times) {
        const QString text = trimmed(m, t.key);
        // A blank hour or minute passes here; whether the period may lack it is left to
        // StoredPeriodFault.
        if (!text.isEmpty() && !twoDigits(text, t.max)) {
            run.focus(t.key);
            return error(QString::fromUtf16(t.text), QString::fromUtf16(t.title));
        }
    }
    // A dispatch stores the contract as out, whatever the status list shows.
    const bool dispatching = m.tag(K::instantDispatchMark) == u"1" || m.tag(K::dispatchMark) == u"1";
    // The state passed in is the one to be stored: a contract still shown as "0" but marked for
    // dispatch is held to the rules of "2". The form checks above must have run first.
    if (const auto fault = StoredPeriodFault(
            storedPeriod(run), dispatching ? QStringLiteral("2") : run.state(), trimmed(m, K::rentType))) {
        run.focus(fault->key);
        return error(fault->message, fault->title);
    }
    const MomentCheck order =
        CheckMomentOrder(trimmed(m, K::dispatchTime), trimmed(m, K::returnTime), MomentSide::Return);
    // These are the actual dispatch and return times, not the planned ones.
    if (!order.ok) {
        if (run.hooks.focusControl)
            run.hooks.focusControl(QStringLiteral("BtnSelect_1"));
        return error(order.message, order.title);
    }
    const QString state = run.state();
    if (state == u"2") {
        if (!checkDispatchMile(run))
            return false;
    } else if (state != u"1" && state != u"9") {
        if (!trimmed(m, K::period).isEmpty() && trimmed(m, K::rent).isEmpty()) {
            if (!warn(QStringLiteral("대여요금 : 대야요금이 없습니다.!!") + kBreak2 +
                          QStringLiteral("무상요금으로 계속 등록을 진행하시겠습니까?"),
                      QStringLiteral("대여등록"))) {
                run.focus(K::rent);
                return false;
            }
        }
    }
    const QString layout = GetStpType2();
    if (trimmed(m, K::renterName).isEmpty()) {
        // Outside layout "0" the renter is selected before the name box is focused.
        if (layout != u"0")
            run.select(P::Renter);
        run.focus(K::renterName);
        return error((layout == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명")) +
                         QStringLiteral("은(는) 필수항목입니다. 반드시 입력하여 주십시오."),
                     QStringLiteral("필수항목"));
    }
    // The same rule by layout as for registration numbers: the renter's dates are tested in every
    // layout, the driver's in "1" and "2", the second driver's in "2" alone. Dates of a party that
    // the layout does not use cannot block the save.
    const struct {
        const PartyBoxes& p;
        bool tested;
    } dates[] = {{kRenter, true}, {kDriver, layout == u"1" || layout == u"2"}, {kSecond, layout == u"2"}};
    for (const auto& d : dates) {
        if (!d.tested)
            continue;
        for (K key : {d.p.licenceEnd, d.p.licenceIssued, d.p.aptTestEnd}) {
            // checkDate has already emptied the bad box and shown the message, so only the party
            // is left to select here.
            if (checkDate(run, key))
                continue;
            if (d.p.party != P::Renter || layout != u"0")
                run.select(d.p.party);
            return false;
        }
    }
    return true;
}

} // namespace

// The answer of the later stages is returned unchanged, so Stopped may come from here or from
// further down.
OrderSaveEnd CheckOrderInput(const OrderSaveRun& run) {
    if (!inputAccepted(run))
        return OrderSaveEnd::Stopped;
    return CheckOrderParties(run);
}
