/*
 * Edits where one car is garaged, where it stands and who drives it, with the car's own data shown
 * read-only. Sp_GetCar() puts the row into the controls and keeps keys and codes in their tags,
 * checkInput() turns the controls into column values in m_values, and write() stores those under
 * the car's key. So a write needs a passed check before it. The two contract dates share one
 * floating calendar, whose tag says which box it was opened for.
 */
#include "fleet/upkeep/ui/dlgUpdateCarLocation.h"

#include "core/text/CodeText.h"
#include "core/text/Cp949.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarFields.h"
#include "fleet/upkeep/GarageStore.h"
#include "widgets/inputs/ComboFillers.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/inputs/DialogLook.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The lookup's result is dereferenced at once, so `column` must be one that FindCarField() knows;
// the callers pass fixed names.
const CarField& carField(const char16_t* column) {
    return *FindCarField(QStringView(column));
}

} // namespace

dlgUpdateCarLocation::dlgUpdateCarLocation(QWidget* parent)
    : UpkeepDialog(false, QStringLiteral("PLTitle"), QStringLiteral("차량정보 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCarLocation"));
    guardRow("Car", "CarID");
    m_refreshAfterGone = true;
    m_doneTitle = QStringLiteral("차량정보 수정완료!!!");
    buildFields();
    setWindowTitle(QStringLiteral("차량 차고지관리"));
    titlePanel()->setText(QStringLiteral("■ 차고지 및 현재위치"));
    m_month->setDate(OfficeToday());
    watchKeys();
    resize(580, 640);
}

void dlgUpdateCarLocation::buildFields() {
    addBodyLabel(QStringLiteral("Label6"), QStringLiteral("(차량의 차고지 정보 및 차량 위치를 기재하여 주십시오.!)"));

    // 1. the car, read-only.
    body()->addWidget(MakeSectionHeading(QStringLiteral("1. 차량정보"), this));
    auto* car = new QGridLayout;
    body()->addLayout(car);
    const QString carCaptions[6] = {QStringLiteral("차량번호"), QStringLiteral("차량모델"), QStringLiteral("연    식"),
                                    QStringLiteral("차대번호"), QStringLiteral("색    상"), QStringLiteral("영 업 소")};
    for (int i = 0; i < 6; ++i) {
        m_rent[i] = new QLabel(this);
        m_rent[i]->setObjectName(QStringLiteral("PLRent_%1").arg(i));
        m_rent[i]->setFrameShape(QFrame::Panel);
        m_rent[i]->setFrameShadow(QFrame::Sunken);
        m_rent[i]->setMinimumHeight(22);
        // Two pairs of caption and value stand in a row: entry 3 goes to row 1, its caption in
        // column 2 and its value in column 3.
        car->addWidget(new QLabel(carCaptions[i], this), i / 2, (i % 2) * 2);
        car->addWidget(m_rent[i], i / 2, (i % 2) * 2 + 1);
    }
    car->setColumnStretch(1, 1);
    car->setColumnStretch(3, 1);

    // 2. the garage contract.
    body()->addWidget(MakeSectionHeading(QStringLiteral("2. 차 고 지 "), this));
    auto* park = new QGridLayout;
    body()->addLayout(park);
    m_box[0] = addBox(0, QStringLiteral("차 고 지"));
    m_box[1] = addBox(1, QStringLiteral("차고지금액"));
    park->addWidget(field(0).caption, 0, 0);
    park->addWidget(field(0).panel, 0, 1);
    park->addWidget(field(1).caption, 1, 0);
    park->addWidget(field(1).panel, 1, 1);
    const QString dateCaption[2] = {QStringLiteral("계약시작일"), QStringLiteral("계약종료일")};
    // Date i lives in box 2 + i: the start (0) in txtUpdate_2, the end (1) in txtUpdate_3.
    // setDate() counts on that offset.
    for (int i = 0; i < 2; ++i) {
        const BoxRow row = MakeBoxRow(this, QStringLiteral("txtUpdate_%1").arg(2 + i),
                                      {{QStringLiteral("BtnDtSelect_%1").arg(i), QStringLiteral("▼")},
                                       {QStringLiteral("BtnDtCancel_%1").arg(i), QStringLiteral("X")}},
                                      28);
        m_box[2 + i] = row.box;
        m_box[2 + i]->setMaxLength(10);
        m_btnDt[i] = row.buttons[0];
        QPushButton* clear = row.buttons[1];
        const Field f = addField(row.row, dateCaption[i], 2 + i, -1);
        park->addWidget(f.caption, 2 + i, 0);
        park->addWidget(f.panel, 2 + i, 1);
        m_box[2 + i]->installEventFilter(this);
        connect(m_btnDt[i], &QPushButton::clicked, this, [this, i] { BtnDtSelect_Click(i); });
        connect(clear, &QPushButton::clicked, this, [this, i] { BtnDtCancel_Click(i); });
    }
    park->setColumnStretch(1, 1);

    // 3. where the car stands and who drives it.
    body()->addWidget(MakeSectionHeading(QStringLiteral("3. 차량위치"), this));
    auto* where = new QGridLayout;
    body()->addLayout(where);
    {
        const BoxRow row = MakeBoxRow(this, QStringLiteral("txtUpdate_4"),
                                      {{QStringLiteral("BtnSelect_0"), QStringLiteral("...")},
                                       {QStringLiteral("BtnCancel_0"), QStringLiteral("X")}},
                                      28);
        m_box[4] = row.box;
        QPushButton* pick = row.buttons[0];
        QPushButton* clear = row.buttons[1];
        const Field f = addField(row.row, QStringLiteral("차량위치"), 4, -1);
        where->addWidget(f.caption, 0, 0);
        where->addWidget(f.panel, 0, 1);
        m_box[4]->installEventFilter(this);
        connect(pick, &QPushButton::clicked, this, [this] { BtnSelect_Click(); });
        connect(clear, &QPushButton::clicked, this, [this] { BtnCancel_Click(); });
    }
    m_cbDriver = new QComboBox(this);
    m_cbDriver->setObjectName(QStringLiteral("CbCarDriver"));
    m_cbDriver->addItem(QStringLiteral(" ----  운행자 ----"), kComboNone);
    m_cbDriver->installEventFilter(this);
    // Enter in these three boxes opens the calendar or the picker instead of walking on;
    // takeDate() and BtnSelect_Click() then move the focus.
    onEnter(m_box[2], [this] { BtnDtSelect_Click(0); });
    onEnter(m_box[3], [this] { BtnDtSelect_Click(1); });
    onEnter(m_box[4], [this] { BtnSelect_Click(); });
    // m_remark is made only further down, which works because it is read when the key is pressed,
    // not here.
    onEnter(m_cbDriver, [this] { m_remark->setFocus(); });
    const Field driver = addField(m_cbDriver, QStringLiteral("운 행 자"), -1, -1);
    where->addWidget(driver.caption, 1, 0);
    where->addWidget(driver.panel, 1, 1);
    m_remark = addMemo(5, QStringLiteral("위치비고사항"));
    m_remark->setMaximumHeight(60);
    where->addWidget(field(5).caption, 2, 0);
    where->addWidget(field(5).panel, 2, 1);
    where->setColumnStretch(1, 1);
    body()->addStretch();

    // Typing rules: the byte limits, the fee's keys and separators, the Enter walk.
    LimitByteLen(m_box[0], carField(u"ParkNm").bytes);
    m_box[1]->setAlignment(Qt::AlignRight);
    NumKeyOnly(m_box[1]);
    OnBoxChange(m_box[1], [](const BoxText& b) {
        // While gBusy holds, the text is left as it comes.
        if (gBusy)
            return b;
        // A key that would pass the limit with its separators is dropped, not the last digit kept.
        BoxText raw = b;
        QString t = FormatAmtText(raw.text);
        // With a limit of 9 bytes, say, an 8 typed after 1,234,567 gives 12,345,678, which is 10
        // bytes; the character before the caret goes and 1,234,567 stands again. The text is
        // formatted anew each round because one digit less can also drop a separator. At caret 0
        // nothing is left to remove and the loop ends.
        while (Cp949ByteLen(t) > carField(u"ParkAmt").bytes && raw.caret > 0) {
            raw.text.remove(--raw.caret, 1);
            t = FormatAmtText(raw.text);
        }
        return BoxText{t, int(t.size())};
    });
    LimitByteLen(m_remark, carField(u"CarDriverRemark").bytes);
    for (int i : {0, 1})
        SelectAllText(m_box[i]);
    // Enter runs from the garage over the fee to the start date, where the onEnter() handlers
    // above take over.
    SetEnterChain({m_box[0], m_box[1]}, m_box[2]);
    SetTabChain({m_box[0], m_box[1], m_box[2], m_box[3], m_box[4], m_cbDriver, m_remark});

    // The calendar floats beside the date rows.
    m_month = MakeFloatingMonthView(this);
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateCarLocation::takeDate);
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] {
        m_month->setDate(OfficeToday());
        takeDate(OfficeToday());
    });
    connect(m_month, &MonthViewPanel::cancelAsked, m_month, &QWidget::hide);
}

// Text and tag change together: BtnDtSelect_Click() asks the start's tag as well as its text
// before it shows that date.
void dlgUpdateCarLocation::setDate(int index, const QString& text) {
    SetTag(m_box[2 + index], text);
    m_box[2 + index]->setText(text);
}

// Pressing either date button while the calendar is open just closes it. Otherwise it opens at the
// date its box holds, or at the day it last showed if the box gives none. An empty end is the
// exception and proposes one year after the start: 2024-03-15 gives 2025-03-15, and without a
// valid start it is today.
void dlgUpdateCarLocation::BtnDtSelect_Click(int index) {
    if (gBusy)
        return;
    if (m_month->hideIfOpen())
        return;
    // Counted from 1, so that an empty tag matches neither box in takeDate().
    SetTag(m_month, QString::number(index + 1));
    m_month->popUpBeside(m_btnDt[index]);
    const QDate start = DateFromText(m_box[2]->text());
    if (index == 0) {
        if (!GetTag(m_box[2]).isEmpty() && start.isValid())
            m_month->setDate(start);
    } else {
        const QString end = m_box[3]->text().trimmed();
        if (end.isEmpty())
            m_month->setDate(start.isValid() ? start.addYears(1) : OfficeToday());
        else if (const QDate d = DateFromText(end); d.isValid())
            m_month->setDate(d);
    }
}

// The calendar closes before the day is checked, so an invalid day closes it too and changes no
// date. Slot "2" means index 1, the end date, after which the focus moves on to the location.
void dlgUpdateCarLocation::takeDate(const QDate& day) {
    if (gBusy)
        return;
    const QString slot = closeCalendar();
    if (!day.isValid() || (slot != QLatin1String("1") && slot != QLatin1String("2")))
        return;
    const int index = slot.toInt() - 1;
    setDate(index, DateText(day));
    if (index == 0)
        m_box[3]->setFocus();
    else
        m_box[4]->setFocus();
}

void dlgUpdateCarLocation::BtnDtCancel_Click(int index) {
    if (gBusy)
        return;
    setDate(index, QString());
}

void dlgUpdateCarLocation::BtnSelect_Click() {
    if (gBusy)
        return;
    // The picker writes the name into txtUpdate_4 and the code into its Tag.
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCarLocation"), QStringLiteral("16"));
    // The focus moves on whether or not something was picked.
    m_cbDriver->setFocus();
}

// The tag must go with the name, since checkInput() hands both over for CarLocation.
void dlgUpdateCarLocation::BtnCancel_Click() {
    if (gBusy)
        return;
    m_box[4]->clear();
    SetTag(m_box[4], QString());
}

bool dlgUpdateCarLocation::Sp_GetCar(int nCarID) {
    return loadRow<GarageCar>(nCarID, ReadGarageCar, [this](const GarageCar& c) {
        // checkInput() and write() take the car's key from this tag, so each load has to set it.
        SetTag(m_rent[0], QString::number(c.carId));
        const QString shown[6] = {c.carNo, c.model, c.year, c.chassis, c.colour, c.branch};
        for (int i = 0; i < 6; ++i)
            m_rent[i]->setText(shown[i]);
        m_box[0]->setText(ShownCarText(carField(u"ParkNm"), c.parkNm));
        m_box[1]->setText(ShownCarText(carField(u"ParkAmt"), c.parkAmt));
        setDate(0, ShownCarText(carField(u"ParkSDt"), c.parkSDt));
        setDate(1, ShownCarText(carField(u"ParkEDt"), c.parkEDt));
        // Without a location code the name is left out too, so that a loaded name has its code
        // beside it.
        m_box[4]->setText(c.location.isNull() ? QString() : c.locationNm);
        SetTag(m_box[4], c.location.isNull() ? QString() : c.location.toString());
        m_remark->setPlainText(ShownCarText(carField(u"CarDriverRemark"), c.remark));
        FillAdminCombo(m_cbDriver, c.driver.isNull() ? QString() : c.driver.toString(),
                       QStringLiteral(" ----  운행자 ----"));
    });
}

bool dlgUpdateCarLocation::reloadRecord() {
    return Sp_GetCar(loadedKey().toInt());
}

// Checks the car's key, then the contract as a whole, then each column, and stops at the first
// fault; the last two steps also focus the control concerned. m_values is replaced only after all
// have passed, so a refused check leaves it as it was.
bool dlgUpdateCarLocation::checkInput() {
    // An empty tag, as before the first load, converts to 0 and is stopped here.
    if (GetTag(m_rent[0]).trimmed().toInt() <= 0) {
        ShowRecordGone(windowTitle());
        return false;
    }
    // The fee within the amount boxes' bound, the end not before the start: the box in error only
    // is named and focused, the others keep what was typed.
    if (const GarageFault fault = CheckGarageContract(m_box[1]->text(), m_box[2]->text(), m_box[3]->text());
        fault != GarageFault::None) {
        MsgBox(GarageFaultText(fault), MsgIcon::Critical, MsgButtons::Ok, GarageFaultCaption(fault));
        QLineEdit* box = fault == GarageFault::Fee ? m_box[1] : m_box[3];
        box->setFocus();
        box->selectAll();
        return false;
    }
    // The seven columns as the vehicle record's garage tab forms them.
    struct Input {
        const char16_t* column;
        QWidget* control;
        FieldInput in;
    };
    // The order is binding: m_values carries no column names, so UpdateGarage() can tell the
    // values apart by position alone. A column added or moved here must be matched there.
    Input inputs[] = {
        {u"ParkNm", m_box[0], {m_box[0]->text()}},
        {u"ParkAmt", m_box[1], {m_box[1]->text()}},
        {u"ParkSDt", m_box[2], {m_box[2]->text()}},
        {u"ParkEDt", m_box[3], {m_box[3]->text()}},
        {u"CarLocation", m_box[4], {m_box[4]->text(), GetTag(m_box[4])}},
        {u"CarDriverCd", m_cbDriver, {m_cbDriver->currentText(), {}, m_cbDriver->currentIndex(),
                                      m_cbDriver->currentData()}},
        {u"CarDriverRemark", m_remark, {m_remark->toPlainText()}},
    };
    QVariantList values;
    for (const Input& i : inputs) {
        const CarField& f = carField(i.column);
        const QString caption = QString::fromUtf16(f.caption);
        // Bytes are counted in code page 949, where a Hangul syllable takes two: 차고지 is 3
        // characters but 6 bytes. Only text and date columns with a limit are measured.
        if (f.bytes > 0 && (f.kind == CarKind::Text || f.kind == CarKind::Date) &&
            Cp949ByteLen(i.in.text.trimmed()) > f.bytes) {
            MsgBox(caption + QStringLiteral(" : %1 byte 까지 입력하실 수 있습니다. 다시 확인하여 주십시오.").arg(f.bytes),
                   MsgIcon::Critical, MsgButtons::Ok, caption);
            i.control->setFocus();
            return false;
        }
        const std::optional<QVariant> v = FormCarValue(f, i.in, false);
        // Only an optional without a value is a refusal; a null QVariant inside one passes and
        // goes into the list.
        if (!v) {
            MsgBox(caption + QStringLiteral(" : 올바른 숫자가 아닙니다. 숫자로 다시 입력하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, caption);
            i.control->setFocus();
            if (auto* box = qobject_cast<QLineEdit*>(i.control))
                box->selectAll();
            return false;
        }
        values << *v;
    }
    m_values = values;
    return true;
}

// Run it after checkInput(): m_values come from there, and the key in the tag is not tested again.
WriteResult dlgUpdateCarLocation::write() {
    return UpdateGarage(GetTag(m_rent[0]).trimmed().toInt(), m_values, gAdminCd);
}
