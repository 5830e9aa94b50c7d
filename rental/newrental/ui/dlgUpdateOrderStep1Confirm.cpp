// The wizard's confirm: the period checks with their boxes, the past-date warnings, and the hand-off
// of the period, the chosen car or model and its price to the contract window.
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/OrderCharges.h"
#include "rental/tariff/RentTypeByLength.h"
#include "rental/newrental/RentalPeriodChecks.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Turns the six period texts and the marked grid row into one HandedPeriod and gives it to the
// contract window. Checks and questions come first, and each refusal returns with the wizard still
// open. After them the contract window is fetched, the record is filled and handed over, and the
// wizard closes before a new contract is shown. Without a marked row a new contract goes on as a
// temporary one, with no car or price.
QString noBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return QString(text).remove(blanks);
}

// A number of the grid as "#,###,###"; empty for none.
QString amountText(const QString& value) {
    bool ok = false;
    // An empty text or one such as "12.5" is no whole number and gives an empty text instead of 0.
    const qint64 n = value.toLongLong(&ok);
    return ok ? FormatChargeAmt(n) : QString();
}

} // namespace

// The order is binding: nothing is written to the contract window until the period is valid, past
// dates are accepted and another open contract has closed.
void dlgUpdateOrderStep1::confirm() {
    const PeriodFields f{m_sdt[0]->text(), m_sdt[1]->text(), m_sdt[2]->text(),
                         m_edt[0]->text(), m_edt[1]->text(), m_edt[2]->text()};
    const PeriodFault fault = CheckConfirmParts(f, gInstall.anyMinutePeriod);
    if (!fault.ok) {
        MsgBox(fault.message, MsgIcon::Critical, MsgButtons::Ok, fault.title);
        // The index follows PeriodPart: an end that is not after its start has emptied = 4, which
        // clears the end hour. With -1 the texts stay as typed.
        if (fault.emptied >= 0)
            part(fault.emptied)->clear();
        part(fault.focus)->setFocus();
        return;
    }
    // Read once, so that the past-day test and the registration date agree even across midnight.
    const QDate today = OfficeToday();
    // A day in the past goes on only when the user says so, start first.
    const struct {
        // Refers to the texts in f, which must outlive this array.
        const QString& day;
        const char16_t* what;
        QLineEdit* box;
    } past[2] = {{f.startDate, u"대여예정일", m_sdt[0]}, {f.endDate, u"반납예정일", m_edt[0]}};
    for (const auto& p : past) {
        const QString what = QString::fromUtf16(p.what);
        // The box appears just for a day before today; today itself passes. Two past days bring
        // two questions, and any answer but Yes returns to the date in question.
        if (IsPastDay(p.day, today) &&
            MsgBox(QStringLiteral("과거일시 : 선택하신 ") + what +
                       QStringLiteral("이 현재일시보다 과거일시입니다. 그래도 계속 진행 하시겠습니까?"),
                   MsgIcon::Warning, MsgButtons::YesNo, QStringLiteral("과거 ") + what) != MsgAnswer::Yes) {
            p.box->setFocus();
            return;
        }
    }
    // A new contract never takes over the fields of another one left open.
    if (!nShowStep2) {
        dlgUpdateOrderStep2* open = dlgUpdateOrderStep2::existing();
        // With no window, or a hidden one, there is nothing to ask and the confirm goes on.
        if (open && open->isVisible()) {
            if (MsgBox(QStringLiteral(
                           "새 대여건 : 열려 있는 대여건의 저장하지 않은 내용은 사라집니다. 계속 진행 "
                           "하시겠습니까?"),
                       MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("새 대여건")) != MsgAnswer::Yes)
                return;
            // A window that keeps itself open (it asked and was told to stay) keeps its contract.
            if (!open->close())
                return;
        }
    }

    const int row = markedRow();
    const bool byNumber = m_optType[1]->isChecked();
    const qint64 minutes = PeriodMinutes(f).value_or(0);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    // A reopened contract keeps the flag it has.
    if (!nShowStep2)
        w->pboolAdd = true;
    w->pStep = 0;

    HandedPeriod h;
    h.registered = DateText(today);
    h.startDate = m_sdt[0]->text().trimmed();
    h.endDate = m_edt[0]->text().trimmed();
    // Blanks inside the text go too, so "0 9" becomes "09"; the dates above are just trimmed.
    h.startHour = noBlanks(m_sdt[1]->text());
    h.startMin = noBlanks(m_sdt[2]->text());
    h.endHour = noBlanks(m_edt[1]->text());
    h.endMin = noBlanks(m_edt[2]->text());
    // The caption wants seconds. The longest period allowed, 35791394 minutes, gives 2147483640,
    // just within a signed 32-bit number.
    h.periodText = GetTimeTextSec(minutes * 60);
    h.rentType = RentTypeByLength(minutes, w->model()->text(OrderKey::rentType).toInt());
    if (row > 0) {
        const SpreadModel* s = m_grid->sheet();
        auto cell = [s, row](int col) { return s->value(col, row).toString().trimmed(); };
        h.withCar = true;
        // A reopened contract is given no status here.
        if (!nShowStep2)
            h.status = HandedPeriod::Status::Reserved;
        h.car.carSubId = cell(FcCarSub).toInt();
        // The view by number has the car's id in the key column. The view by model takes it from
        // FcOneCar and hands over no car number.
        h.car.carId = cell(byNumber ? FcKey : FcOneCar).toInt();
        h.car.carNo = byNumber ? cell(FcCarNo) : QString();
        h.car.modelName = cell(FcModel);
        h.car.className = cell(FcClass);
        const QString gear = cell(FcGear), fuel = cell(FcFuel);
        h.car.fuelGear = fuel.isEmpty() ? gear : gear + QStringLiteral("  /  ") + fuel;
        h.car.fuelName = fuel;
        h.car.specialTerms = cell(FcTerms);
        h.startMile = amountText(cell(FcMile));
        h.startFuel = amountText(cell(FcRemainFuel));
        // A combo that is not shown, used so that FillAgentCombo builds the list and picks the
        // row's branch. Its entries are copied out because it ends with this block.
        QComboBox branches;
        if (!OpenDB())
            OpenDB();
        FillAgentCombo(&branches, cell(FcAgent), QStringLiteral("    --  영 업 소  --"), false);
        CloseDB();
        for (int i = 0; i < branches.count(); ++i)
            h.branches << ComboItem{branches.itemText(i), branches.itemData(i).toInt()};
        h.branchAt = branches.currentIndex();
        const QString rent =
            GetRentAmt(QStringLiteral("0"), int(qMin<qint64>(minutes, kLongestPeriodMinutes)),
                       cell(FcKey).toInt(), QString(), cell(FcCarSub), QString(), h.startDate);
        // The price comes as text: "120,000" becomes 120000, and a text that is no number becomes
        // 0.
        h.standardRent = QString(rent).remove(QLatin1Char(',')).toLongLong();
        // 43200 minutes are 30 days. A 29-day period (41760) passes at once; from 30 days on the
        // long-pay setting must be "0".
        h.rentIntoFields = minutes < 43200 || GetLongPayType().trimmed() == u"0";
    } else if (!nShowStep2) {
        h.status = HandedPeriod::Status::Temporary;
    }
    OrderPeriodTarget* target = w;
    target->setPeriodAndCar(h);
    // Must follow the hand-over, since the rate is to be applied to the new period and car.
    if (row > 0 && GetTag(this) == u"RESET")
        w->BtnRateApply_Click();
    // Copied before done(), after which this window is on its way to deletion and its members are
    // left alone. The modal wizard has to close first, or it would block the contract window.
    const bool newContract = !nShowStep2;
    done(QDialog::Accepted);
    if (newContract) {
        // A window that is already visible may be minimised; showNormal restores it before it is
        // activated.
        if (w->isVisible()) {
            w->showNormal();
            w->activateWindow();
            w->setFocus();
        } else {
            w->show();
        }
    }
}
