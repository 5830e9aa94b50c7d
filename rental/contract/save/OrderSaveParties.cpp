/*
 * Goes through the renter, the driver and the second driver in turn and stops at the first answer
 * that is false. Program settings decide which parties and which details are asked for, and the
 * party layout picks the order. One checker is built per party from that party's boxes, so the
 * same rules serve all three. A refusal brings the party's panel forward where panels are in use,
 * puts the cursor in the box and shows the message. When nobody objects, control passes on to the
 * number fields.
 */
#include "rental/contract/save/OrderSaveParties.h"

#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/text/RegNoPhone.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/save/OrderSaveValues.h"

using namespace SaveStage;

namespace {

using K = OrderKey;
using P = OrderParty;

// The checks of one party. Each returns true to go on and false once the clerk has been told, so
// that they can be chained with && and show one message at a time. It holds references to the run
// and the boxes and must not outlive them.
struct PartyCheck {
    const OrderSaveRun& run;
    const PartyBoxes& p;
    bool single; // layout "0": the renter alone, named as the driver

    // The party is selected before its box gets the cursor, since the box belongs to that party's
    // panel. With a single party there is nothing to switch to.
    void focus(OrderKey key) const {
        if (!single)
            run.select(p.party);
        run.focus(key);
    }
    bool required(OrderKey key, const QString& text) const {
        focus(key);
        return error(
            text + kBreak2 +
                QStringLiteral("※ 필수항목 해제는 [환경설정]-[프로그램 설정]에서 하실수가 있습니다."),
            QStringLiteral("필수항목"));
    }
    QString firstLine(bool business) const {
        const QString what =
            business ? QStringLiteral("사업자번호 오류 :") : QStringLiteral("주민등록번호 오류 :");
        if (p.party != P::Renter)
            return what;
        return (single ? QStringLiteral("운전자명") : QStringLiteral("예약자명")) + u' ' + what;
    }

    // An empty number passes here; whether it may be empty is decided by numberRequired. A wrong
    // one is a question and not a refusal, so this returns false only after the clerk says No.
    bool number() const {
        const QString raw = trimmed(run.model, p.regNo);
        if (raw.isEmpty())
            return true;
        // Works on a copy, so the text in the box keeps its separators: "123-45-67890" is checked
        // as the ten digits 1234567890.
        QString clean = raw;
        for (QChar c : QStringLiteral("-.,`;/|+()[]^*"))
            clean.remove(c);
        clean = clean.trimmed();
        bool valid = true;
        bool business = false;
        // The length picks the rule: 13 characters pass as a resident or a foreigner number, 10
        // are checked as a business number. With another length valid stays true and no question
        // is asked.
        if (clean.size() == 13)
            valid = ChkJuminNo(clean) || ChkForeignNo(clean);
        else if (clean.size() == 10)
            valid = IsValidOwnRegNo(clean), business = true;
        if (valid)
            return true;
        const QString text =
            business ? BizNoFormatQuestion(firstLine(true))
                     : firstLine(false) + kBreak2 +
                           QStringLiteral("'주민등록번호'의 값이 잘못 되었습니다.  주민등록번호형식 오류") +
                           kBreak2 + QStringLiteral("잘못된 주민등록번호로 계속 등록을 진행하시겠습니까?");
        if (warn(text,
                 business ? QString::fromUtf16(kBizNoFormatTitle) : QStringLiteral("주민등록번호 형식 오류")))
            return true;
        focus(p.regNo);
        return false;
    }
    bool numberRequired(const QString& text) const {
        // Blanks count as missing, because the text is trimmed before the test.
        if (GetStpType3() != u"1" || !trimmed(run.model, p.regNo).isEmpty())
            return true;
        return required(p.regNo, text);
    }
    bool contact() const {
        // One of the two numbers is enough; when both are missing the cursor goes to the telephone
        // box.
        if (GetStpType4() != u"1" || !trimmed(run.model, p.tel).isEmpty() ||
            !trimmed(run.model, p.mobile).isEmpty())
            return true;
        return required(
            p.tel, QStringLiteral("연락처가 없습니다. 전화번호 또는 휴대번호중 하나를 입력하여 주십시오.!"));
    }
    bool licence() const {
        if (GetStpType9() != u"1")
            return true;
        if (trimmed(run.model, p.licenceEnd).isEmpty())
            return required(
                p.licenceEnd,
                QStringLiteral("필수항목 : 유효기간은 필수항목입니다. 반드시 입력하여 주십시오."));
        // The end date above is asked of whoever is checked, but the second detail differs: the
        // second driver needs the issue date, the others the licence number.
        if (p.party == P::SecondDriver) {
            if (trimmed(run.model, p.licenceIssued).isEmpty())
                return required(
                    p.licenceIssued,
                    QStringLiteral("필수항목 : 발행일시는 필수항목입니다. 반드시 입력하여 주십시오."));
        } else if (trimmed(run.model, p.licenceNo).isEmpty()) {
            return required(
                p.licenceNo,
                QStringLiteral("필수항목 : 운전면허번호는 필수항목입니다. 반드시 입력하여 주십시오."));
        }
        return true;
    }
    // Three refusals in order: empty, not a whole number, too young. "20" is refused and "21"
    // passes, while "21.5" fails in toInt and gets the numbers-only message.
    bool age() const {
        if (GetStpType8() != u"1")
            return true;
        const QString text = trimmed(run.model, p.age);
        if (text.isEmpty())
            return required(
                p.age, QStringLiteral("필수항목 : 보험연령은 필수항목입니다. 반드시 입력하여 주십시오."));
        bool ok = false;
        const int years = text.toInt(&ok);
        if (!ok) {
            focus(p.age);
            return error(QStringLiteral("보험연령 : 숫자만 입력하여 주십시오. 다시 확인하여 주십시오.!"),
                         QStringLiteral("보험연령"));
        }
        if (years >= 21)
            return true;
        focus(p.age);
        return error(QStringLiteral(
                         "운전자 보험연령 미달 : 해당 운전자는 이 차량에 대해서 운전을 하실수가 없습니다.") +
                         kBreak2 + QStringLiteral("※ 소형, 승용 만21세 이상, 운전 경력 1년 이상") + kBreak2 +
                         QStringLiteral("※ 승합차 만26세 이상, 운전 경력 3년 이상"),
                     QStringLiteral("운전자 보험연령 미달"));
    }
};

// Layout "1" with no driver named: the renter drives, and the driver's boxes show the renter's.
void copyRenterToDriver(OrderModel& m) {
    // The former value of gBusy is kept and put back at the end, so that a caller that had already
    // raised it does not find it lowered.
    const bool was = gBusy;
    gBusy = true;
    m.setChecked(K::sameDriver, true);
    m.setText(K::driverName, m.text(K::renterName));
    m.setTag(K::driverName, m.tag(K::renterName));
    // Each pair is target first, source second; swapping them would overwrite the renter with the
    // driver's empty boxes.
    const QList<QPair<K, K>> pairs = {{K::driverRegNo, K::renterRegNo},
                                      {K::driverTel, K::renterTel},
                                      {K::driverMobile, K::renterMobile},
                                      {K::driverInsuAge, K::renterInsuAge},
                                      {K::driverLicenceNo, K::renterLicenceNo},
                                      {K::driverLicenceEnd, K::renterLicenceEnd},
                                      {K::driverLicenceIssued, K::renterLicenceIssued},
                                      {K::driverAptTestEnd, K::renterAptTestEnd},
                                      {K::driverZip, K::renterZip},
                                      {K::driverAddress, K::renterAddress},
                                      {K::driverAddress2, K::renterAddress2}};
    for (const auto& [to, from] : pairs)
        m.setText(to, m.text(from));
    // Copies the position in the list, not the entry, so both licence lists must have the same
    // entries in the same order.
    m.choose(K::driverLicence, m.position(K::renterLicence));
    gBusy = was;
}

bool partiesAccepted(const OrderSaveRun& run) {
    const QString layout = GetStpType2();
    const QString r0 =
        QStringLiteral("예약자(운전자)의 주민(사업)번호(는) 필수항목입니다. 반드시 입력하여 주십시오.");
    const QString r1 =
        QStringLiteral("운전자(임차인)의 주민(사업)번호(는) 필수항목입니다. 반드시 입력하여 주십시오.");
    // Here the renter is also the driver, so all five checks apply to the one set of boxes.
    if (layout == u"0") {
        const PartyCheck renter{run, kRenter, true};
        return renter.numberRequired(r0) && renter.number() && renter.contact() && renter.licence() &&
               renter.age();
    }
    // A layout other than "0", "1" and "2" passes without a party check.
    if (layout != u"1" && layout != u"2")
        return true;
    // With separate panels the renter answers only for number and contact; licence and age are
    // asked of the driver further down.
    const PartyCheck renter{run, kRenter, false};
    if (!renter.number() || !renter.contact())
        return false;
    if (trimmed(run.model, K::driverName).isEmpty()) {
        // The copy has to come before the driver's checks, which then read the copied values. It
        // stays in the model even if one of them stops the save.
        if (layout == u"1") {
            copyRenterToDriver(run.model);
        } else {
            run.select(P::Driver);
            run.focus(K::driverName);
            return error(
                QStringLiteral("필수항목 : 운전자명은(는) 필수항목입니다. 반드시 입력하여 주십시오."),
                QStringLiteral("필수항목"));
        }
    }
    const PartyCheck driver{run, kDriver, false};
    if (!driver.numberRequired(r1) || !driver.number() || !driver.contact() || !driver.licence() ||
        !driver.age())
        return false;
    if (layout == u"1")
        return true;
    // The second driver is optional. A number typed there is checked even without a name; contact,
    // licence and age are asked once a name is given.
    const PartyCheck second{run, kSecond, false};
    if (!second.number())
        return false;
    if (trimmed(run.model, K::secondName).isEmpty())
        return true;
    return second.contact() && second.licence() && second.age();
}

} // namespace

OrderSaveEnd CheckOrderParties(const OrderSaveRun& run) {
    if (!partiesAccepted(run))
        return OrderSaveEnd::Stopped;
    return CheckOrderValues(run);
}
