// The contract window's changes of car and model: the free cars of the model in a floating tree,
// the wizard or the car picker for a new period and car, the tariff picker for another model's
// price, the damaged and the claimed car of an insurance replacement, and the pricing they end in.
#include "rental/dlgUpdateOrderStep2.h"

#include "core/CodeText.h"
#include "core/ComboFillers.h"
#include "core/DBConnect.h"
#include "core/DialogRunner.h"
#include "core/InstallSettings.h"
#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "core/StatusLine.h"
#include "core/WidgetTag.h"
#include "rental/CarRecheck.h"
#include "rental/FleetOpeners.h"
#include "rental/OrderCharges.h"
#include "rental/PeriodInputCheck.h"
#include "rental/RentReprice.h"
#include "rental/RentTypeByLength.h"
#include "rental/dlgUpdateOrderStep1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using K = OrderKey;

} // namespace

// Builds the hidden tree of free cars and connects the buttons for car, partner and calendar. The
// buttons are looked up by name, so they must have been created before; a name that is not found
// is skipped.
void dlgUpdateOrderStep2::buildCarChange() {
    m_plTree = new QFrame(this);
    m_plTree->setObjectName(QStringLiteral("PlTreeView_0"));
    m_plTree->setFrameShape(QFrame::Box);
    m_plTree->setStyleSheet(
        QStringLiteral("QFrame#PlTreeView_0 { background: white; border: 1px solid #7a8aa6; }"));
    auto* v = new QVBoxLayout(m_plTree);
    v->setContentsMargins(2, 2, 2, 2);
    m_tree = new QTreeWidget(m_plTree);
    m_tree->setObjectName(QStringLiteral("TreeView_0"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    v->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { TreeView_Click(); });
    // Keys and other events of the tree pass through this window's event filter first.
    m_tree->installEventFilter(this);
    m_plTree->resize(240, 220);
    m_plTree->hide();

    auto clicked = [this](const char* name, auto slot) {
        if (auto* b = findChild<QPushButton*>(QLatin1String(name)))
            connect(b, &QPushButton::clicked, this, slot);
    };
    clicked("BtmChangeRentAmt", [this] { BtmChangeRentAmt_Click(); });
    clicked("BtnChangeRentCar", [this] { BtnChangeRentCar_Click(); });
    clicked("BtnOrderSelectCar", [this] { BtnOrderSelectCar_Click(); });
    buildMonthView();
    connectPartnerButtons();
    connectPickerButtons();
    clicked("BtnCarApply_0", [this] { BtnCarApply_Click(0); });
    clicked("BtnCarApply_1", [this] { BtnCarApply_Click(1); });
    for (int i = 0; i < 2; ++i) {
        // The Latin-1 bytes are a temporary that lives until the end of this statement. The helper
        // uses the name only during the call, so it must not keep the pointer for later.
        clicked(QStringLiteral("BtnEtcSelect_%1").arg(i).toLatin1().constData(),
                [this, i] { BtnEtcSelect_Click(i); });
        clicked(QStringLiteral("BtnEtcCancel_%1").arg(i).toLatin1().constData(),
                [this, i] { BtnEtcCancel_Click(i); });
        // Enter in the damaged or claimed car's box opens its picker.
        setHandler(QStringLiteral("BtnEtcSelect_%1").arg(i),
                   [i](dlgUpdateOrderStep2* w) { w->BtnEtcSelect_Click(i); });
    }
}

// The leading :: picks the free function; the bare name would find this member instead.
// GetPeriodRentAmt, CheckPeriodInput and CheckCarFree forward in the same way.
void dlgUpdateOrderStep2::SetRentAmtChange(int nCarID, const QString& nCarSub) {
    ::SetRentAmtChange(*m_model, nCarID, nCarSub);
}

qint64 dlgUpdateOrderStep2::GetPeriodRentAmt(int nCarID, const QString& nCarSub) {
    return ::GetPeriodRentAmt(*m_model, nCarID, nCarSub);
}

bool dlgUpdateOrderStep2::CheckPeriodInput(std::optional<OrderKey> left) {
    return ::CheckPeriodInput(*m_model, gInstall.anyMinutePeriod, OfficeToday(), left);
}

// While the window is busy the answer is false without a check, so a caller can't take false as
// proof that the car is rented.
bool dlgUpdateOrderStep2::CheckCarFree() {
    if (gBusy)
        return false;
    setCursor(Qt::WaitCursor);
    const bool free = ::CheckCarFree(*m_model);
    unsetCursor();
    return free;
}

// Needs a contract that already has a car, known by the tag of its number. When no car is free the
// panel is hidden, and BtnChangeRentCar_Click reads that visibility as the result.
void dlgUpdateOrderStep2::FillFreeCarTree() {
    if (gBusy || m_model->tag(K::carNo).trimmed().isEmpty())
        return;
    QList<FreeCarNode> nodes;
    {
        // The guard covers the clearing and the read and ends with this block, before the nodes
        // are put into the tree.
        BusyGuard busy(this);
        m_tree->clear();
        ReadFreeCarTree(*m_model, gAgentCd, &nodes);
    }
    if (nodes.isEmpty()) {
        m_plTree->hide();
        return;
    }
    QTreeWidgetItem* last = nullptr;
    for (const FreeCarNode& n : nodes) {
        last = new QTreeWidgetItem(m_tree, {n.text});
        // The key is stored apart from the text, so a row can be identified without parsing what
        // it shows.
        last->setData(0, Qt::UserRole, n.key);
    }
    // The early return on an empty list guarantees that last points at a row here.
    m_tree->scrollToItem(last);
}

void dlgUpdateOrderStep2::BtmChangeRentAmt_Click() {
    if (gBusy)
        return;
    OpenTariffPicker(this, QString());
}

// A second press closes the open tree. Otherwise the planned return must be complete, and the
// first empty part of it stops with a message before anything is shown.
void dlgUpdateOrderStep2::BtnChangeRentCar_Click() {
    if (gBusy || m_model->tag(K::carNo).trimmed().isEmpty())
        return;
    if (m_plTree->isVisible()) {
        m_plTree->hide();
        return;
    }
    for (OrderKey k : {K::endDate, K::endHour, K::endMin}) {
        if (m_model->text(k).trimmed().isEmpty()) {
            MsgBox(
                QStringLiteral("반납예정일 : 반납 예정일이 없습니다.  반납일시를 기재 하신후 차량번호 변경을 "
                               "하시길 바랍니다."),
                MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차량 변경"));
            return;
        }
    }
    // Under the button, its right edge on the button's, inside the window.
    auto* button = findChild<QPushButton*>(QStringLiteral("BtnChangeRentCar"));
    const QPoint corner = button->mapTo(this, QPoint(button->width(), button->height()));
    // Lining up the right edges can give a negative x: a corner at 200 less a panel 240 wide is
    // -40, which is held at 0.
    m_plTree->move(qMax(0, corner.x() - m_plTree->width()), corner.y() + 2);
    m_plTree->show(); // shown before the fill, which hides it again when no car is free
    FillFreeCarTree();
    if (!m_plTree->isVisible())
        return;
    m_plTree->raise();
    m_tree->setFocus();
}

// At step 2 an insurance or temporary rental picks just a car. Any other case goes through the
// wizard, which is filled with the contract's period first so that the user starts from the
// present values.
void dlgUpdateOrderStep2::BtnOrderSelectCar_Click() {
    if (gBusy)
        return;
    const QString type = m_model->text(K::rentType);
    // The model keeps the rent type as the text of its number, so the constants are turned into
    // text for the comparison.
    if (pStep == 2 && (type == QString::number(RentInsurance) || type == QString::number(RentTemporary))) {
        OpenCarPicker(this, QStringLiteral("Rent"), QString());
    } else {
        dlgUpdateOrderStep1* step1 = dlgUpdateOrderStep1::instance();
        SetTag(step1, QStringLiteral("RESET"));
        auto field = [step1](const char* name) { return step1->findChild<QLineEdit*>(QLatin1String(name)); };
        const bool adjust = pStep == 2;
        auto t = [this](OrderKey k) { return m_model->text(k); };
        // A fresh contract's minutes go to their ten-minute step; an empty return gets tomorrow 09:00.
        auto tenth = [](const QString& m) -> QString { return m.left(1) + QStringLiteral("0"); };
        // The defaults and the rounding apply at step 2 only; at other steps the texts are passed
        // on as they are, even when empty. The rounding keeps the first digit and adds a 0, so
        // "47" becomes "40", which relies on minutes written with two digits.
        const QString endHour =
            t(K::endHour).trimmed().isEmpty() && adjust ? QStringLiteral("09") : t(K::endHour);
        QString endMin = t(K::endMin);
        if (adjust)
            endMin = endMin.trimmed().isEmpty() ? QStringLiteral("00") : tenth(endMin);
        const QString endDate =
            t(K::endDate).trimmed().isEmpty() && adjust ? DateText(OfficeToday().addDays(1)) : t(K::endDate);
        field("txtSDt_1")->setText(t(K::startHour));
        field("txtSDt_2")->setText(adjust ? tenth(t(K::startMin)) : t(K::startMin));
        field("txtEDt_1")->setText(endHour);
        field("txtEDt_2")->setText(endMin);
        // The date boxes carry the date in the tag as well as in the text, so the two have to be
        // set together.
        SetTag(field("txtSDt_0"), t(K::startDate));
        SetTag(field("txtEDt_0"), endDate);
        field("txtSDt_0")->setText(t(K::startDate));
        field("txtEDt_0")->setText(endDate);
        step1->nShowStep2 = true;
        // A wizard that is already on screen gets the new values but is not run a second time.
        if (!step1->isVisible())
            RunDialog(*step1);
    }
    focusField(K::deliveryPlace, false);
}

// Index 0 picks the damaged car and is done. For the claimed car the prices of the rented and the
// claimed car over the contract's period are then compared, and the user is asked when the rented
// one is dearer.
void dlgUpdateOrderStep2::BtnEtcSelect_Click(int index) {
    if (gBusy)
        return;
    if (index == 0) {
        OpenCarPicker(this, QString(), QStringLiteral("SG"));
        focusField(K::victimCarNo, false);
        return;
    }
    OpenTariffPicker(this, QStringLiteral("SG1"));
    focusField(K::insurerStaffTel, false);
    const QString carId = m_model->tag(K::model).trimmed();
    const QString claimKey = m_model->tag(K::claimModel).trimmed();
    // The claimed model for this comparison is read from the label's tag, which setClaimedCar
    // fills along with the model. The rented car is priced by its car id, the claimed one by its
    // model key with a car id of 0.
    const QString claimModel = GetTag(control(QStringLiteral("LblOrder_19"))).trimmed();
    const qint64 rented = carId.isEmpty() ? 0 : GetPeriodRentAmt(carId.toInt(), QString());
    const qint64 claimed = claimKey.isEmpty() ? 0 : GetPeriodRentAmt(0, claimModel);
    // No question without a claimed car or without a price for the rented one. A rented price of
    // 300,000 against a claimed 250,000 asks; equal prices do not. Answering No keeps the claimed
    // car and skips only the repricing.
    if (claimKey.isEmpty() || rented == 0 || rented <= claimed)
        return;
    const MsgAnswer a =
        MsgBox(QStringLiteral("청구차량 요금이 대여차량 요금보다 작습니다. 확인하여 주십시오.!!!\n\n"
                              "그래도 계속 진행 하시겠습니까?"),
               MsgIcon::Critical, MsgButtons::YesNo, QStringLiteral("청구차량 요금 확인요망!!!"));
    // The claimed car's field holds a model key: Yes prices by that model.
    if (a == MsgAnswer::Yes)
        SetRentAmtChange(0, claimKey);
}

// Tag and text go together, so no key is left behind an empty box. The label's tag keeps the last
// claimed model, but BtnEtcSelect_Click ignores it while the claimed car's own tag is empty.
void dlgUpdateOrderStep2::BtnEtcCancel_Click(int index) {
    if (gBusy)
        return;
    const OrderKey k = index == 0 ? K::victimModel : K::claimModel;
    m_model->setTag(k, QString());
    m_model->setText(k, QString());
}

RentPeriodText dlgUpdateOrderStep2::pickPeriod() const {
    auto t = [this](OrderKey k) { return m_model->text(k); };
    return {t(K::startDate), t(K::startHour), t(K::startMin), t(K::endDate), t(K::endHour), t(K::endMin)};
}

// Names go into the texts and keys into the tags: the number's tag holds the model key, while the
// model's tag holds the car id. Changing one without the other would show one car and price
// another.
void dlgUpdateOrderStep2::setPickedCar(const PickedCarRow& car) {
    OrderModel& m = *m_model;
    m.setText(K::carClass, car.carTypeNm.trimmed());
    m.setText(K::carNo, car.carNo.trimmed());
    m.setTag(K::carNo, car.carSubId.trimmed());
    m.setText(K::model, car.carSubNm.trimmed());
    // A car id of 0 is stored as an empty tag, because BtnEtcSelect_Click and returnMoney test for
    // an empty tag to find that there is no car.
    m.setTag(K::model, car.carId ? QString::number(car.carId) : QString());
    m.setTag(K::branchPanel, car.agentCd.trimmed());
    const QString fuel = car.fuelTypeNm.trimmed();
    // Gear and fuel are joined with a slash, and without a fuel name the slash is left out too.
    // The tag keeps the fuel alone, so nobody has to split the text.
    m.setText(K::fuelGear,
              car.changeTypeNm.trimmed() + (fuel.isEmpty() ? QString() : QStringLiteral("  /  ") + fuel));
    m.setTag(K::fuelGear, fuel);
    m.setText(K::specialTerms, car.inSuRemark.trimmed());
    m.setText(K::startMile, FormatChargeAmt(car.mile));
    // The claimed car keeps a model key: the picked car's model.
    m.setTag(K::claimModel, car.carSubId.trimmed());
    m.setText(K::claimModel, car.carSubNm.trimmed());
}

// FillAgentCombo fills a combo box, so a local one that is never shown takes the rows, and its
// entries and selection are then copied to the model in one call.
void dlgUpdateOrderStep2::selectPickedCarBranch(const QString& agentCd) {
    QComboBox branches;
    if (!OpenDB())
        OpenDB();
    FillAgentCombo(&branches, agentCd, QStringLiteral("    --  영 업 소  --"), false);
    CloseDB();
    QList<ComboItem> items;
    for (int i = 0; i < branches.count(); ++i)
        items << ComboItem{branches.itemText(i), branches.itemData(i).toInt()};
    m_model->setItems(K::branch, items, branches.currentIndex());
}

void dlgUpdateOrderStep2::setDamagedCarModel(const QString& modelName, const QString& carSubId) {
    m_model->setTag(K::victimModel, carSubId.trimmed());
    m_model->setText(K::victimModel, modelName.trimmed());
}

// The model key is kept twice, in the model's tag and in the label's tag. BtnEtcSelect_Click
// checks the first and prices by the second, so both must be written here.
void dlgUpdateOrderStep2::setClaimedCar(const QString& modelName, const QString& carSubId) {
    m_model->setTag(K::claimModel, carSubId);
    m_model->setText(K::claimModel, modelName);
    SetTag(control(QStringLiteral("LblOrder_19")), carSubId);
}
