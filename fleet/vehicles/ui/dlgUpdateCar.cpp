/*
 * Edits one vehicle record, new or existing, with its history tabs. The CarFields() table drives
 * both directions: showRecord() puts a row's columns into the controls, and inputOf() with
 * formValues() turns the controls back into values. Where a box shows a name, its widget tag holds
 * the code, and the tag of m_box[0] holds the car's id. For a save, checkInput() must run before
 * write(), because it fills m_values. Rental list and partner picker are reached through openers
 * set from outside, so this dialog doesn't depend on their windows.
 */
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarFields.h"
#include "fleet/vehicles/CarStore.h"
#include "fleet/upkeep/GarageStore.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The module code under which each rights check in this dialog is made.
const QString kModule = QStringLiteral("B0002");

// A function-local static is built on first use, so an opener can be installed at any point of
// start-up. It is returned by reference for the setter to assign, and is empty until then.
dlgUpdateCar::RentListOpener& rentListOpener() {
    static dlgUpdateCar::RentListOpener opener;
    return opener;
}

dlgUpdateCar::PartnerPickerOpener& partnerPickerOpener() {
    static dlgUpdateCar::PartnerPickerOpener opener;
    return opener;
}

// Replaces the combo's items. Entries beyond the end of `data` get an invalid QVariant, so a list
// without codes can leave it out.
void fillList(QComboBox* cb, const QStringList& entries, int selected, const QList<int>& data = {}) {
    cb->clear();
    for (int i = 0; i < entries.size(); ++i)
        cb->addItem(entries[i], i < data.size() ? QVariant(data[i]) : QVariant());
    cb->setCurrentIndex(selected);
}

} // namespace

// Form_Load() follows the build steps because it sets selections in widgets that must exist by
// then. The captions start as those of a new car; Sp_GetCar() changes them once a record is
// loaded.
dlgUpdateCar::dlgUpdateCar(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("차량 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCar"));
    buildFields();
    wireInput();
    buildPickers();
    wireHistory();
    setWindowTitle(QStringLiteral("차량 등록"));
    titlePanel()->setText(QStringLiteral("차량 등록"));
    Form_Load();
    watchKeys();
    resize(1360, 900);
    guardRow("Car", "CarID");
}

void dlgUpdateCar::setRentListOpener(RentListOpener opener) {
    rentListOpener() = std::move(opener);
}

void dlgUpdateCar::setPartnerPickerOpener(PartnerPickerOpener opener) {
    partnerPickerOpener() = std::move(opener);
}

// Does nothing when no opener is installed.
void dlgUpdateCar::OpenPartnerPicker(const QString& search) {
    if (partnerPickerOpener())
        partnerPickerOpener()(this, search);
}

void dlgUpdateCar::OpenRentList(int carId, QWidget* parent) {
    if (rentListOpener())
        rentListOpener()(carId, parent);
}

// Finds the widget a CarField names; a name that isn't in m_controls gives a null pointer.
QWidget* dlgUpdateCar::control(const char* name) const {
    return m_controls.value(QLatin1String(name));
}

// An empty tag converts to 0, which stands for a car not yet stored.
int dlgUpdateCar::carId() const {
    return GetTag(m_box[0]).trimmed().toInt();
}

// Sets the starting state of a blank form. Branch and staff lists are filled here only for a new
// car; for an existing one Sp_GetCar() fills them, since it needs the record's codes to select the
// right entries.
void dlgUpdateCar::Form_Load() {
    BusyGuard busy(this);
    if (pboolAdd) {
        if (OpenDB() || OpenDB()) {
            FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" ----  영업소 ----"), false);
            FillAdminCombo(m_cbAdmin, QString(), QStringLiteral("- 담당자 -"));
            FillAdminCombo(m_cbDriver, QString(), QStringLiteral(" ----  운행자 ----"));
        }
        CloseDB();
    }
    // The last number is the preselected position counted from 0: 1 takes the second entry, 4 the
    // fifth.
    fillList(m_cbStatus, CarStatusEntries(), 1);
    fillList(m_cbChange, ChangeTypeEntries(), 0);
    fillList(m_cbFuel, FuelTypeEntries(), 0);
    fillList(m_cbInsuAge, InsuAgeEntries(), 1, InsuAgeData());
    fillList(m_cbHarBuCnt, HarBuMonthEntries(), 0);
    fillList(m_cbInsuCnt, InsuCntEntries(), 4);
    fillList(m_cbHarbuPayDt, PayDayEntries(), 0);
    fillList(m_cbInsuPayDt, PayDayEntries(), 0);
    m_optType[0]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        m_chkInsu[i]->setChecked(true);
    m_tabs->setCurrentIndex(0);
    SetSpreadRepair();
}

// The picker calls this with its choice. Names go into the boxes and codes into their tags; text
// and tag must change together, or the form would show one model and save another.
void dlgUpdateCar::SetCarModel(const QString& classCd, const QString& className, const QString& carSubId,
                               const QString& modelName) {
    m_car[0]->setText(className);
    SetTag(m_car[0], classCd);
    m_car[1]->setText(modelName);
    SetTag(m_car[1], carSubId);
}

// Reads the record and fills the whole form, also when reloading. A result other than Done from
// ReadCar() is returned before any control is touched, so the form keeps what it showed.
bool dlgUpdateCar::Sp_GetCar(int nCarID) {
    return loadRecord(nCarID, [this, nCarID] {
        DbRecordset row;
        const WriteResult found = ReadCar(nCarID, &row);
        if (found != WriteResult::Done)
            return found;
        // From here on carId() answers with this car.
        SetTag(m_box[0], QString::number(nCarID));
        showRecord(row);
        // Comes after showRecord(), which leaves the branch and staff combos alone; the record's
        // code is passed so that its entry can be selected.
        FillAgentCombo(m_cbAgent, row.text(u"AgentCd").trimmed(), QStringLiteral(" ----  영업소 ----"),
                       false);
        FillAdminCombo(m_cbAdmin, row.text(u"CarAdmin").trimmed(), QStringLiteral("- 담당자 -"));
        FillAdminCombo(m_cbDriver, row.text(u"CarDriverCd").trimmed(), QStringLiteral(" ----  운행자 ----"));
        recomputeCostTotals();
        // A reload after a refused save starts the history on its first tab again.
        if (historyTab() != 0) {
            // With signals blocked, the tab change doesn't start its own handler. The grid is
            // therefore set up by hand with SetSpreadRepair() before the first tab's rows are read
            // below.
            const QSignalBlocker quiet(m_historyTabs);
            m_historyTabs->setCurrentIndex(0);
            SetSpreadRepair();
        }
        Sp_GetRepair1(nCarID);
        Sp_GetHarInFor(nCarID);
        m_rentButton->setEnabled(true);
        setCaptions(QStringLiteral("차량 수정"));
        return WriteResult::Done;
    });
}

bool dlgUpdateCar::reloadRecord() {
    return Sp_GetCar(loadedKey().toInt());
}

// Each field's kind decides how its column is shown. The static_casts rely on the table naming a
// control of the matching class, so a new field's kind and widget must agree. A null column
// becomes empty text.
void dlgUpdateCar::showRecord(const DbRecordset& row) {
    for (const CarField& f : CarFields()) {
        QWidget* w = control(f.control);
        const QVariant v = row.value(QString::fromLatin1(f.column));
        const QString text = v.isNull() ? QString() : v.toString().trimmed();
        switch (f.kind) {
        case CarKind::ListPos:
        case CarKind::ListPosText:
            // CarListIndex() translates the stored text into a combo position.
            static_cast<QComboBox*>(w)->setCurrentIndex(CarListIndex(f, text));
            break;
        case CarKind::ListKey:
            // The branch and staff lists are filled and selected after the row.
            if (w == m_cbInsuAge)
                m_cbInsuAge->setCurrentIndex(CarListIndex(f, text));
            break;
        case CarKind::Flag:
            // This flag is a pair of radio buttons: "0" checks the first, and other text,
            // including that of a null column, checks the second. Other flags are check boxes,
            // ticked only for "1".
            if (w == m_optType[1])
                m_optType[text == QLatin1String("0") ? 0 : 1]->setChecked(true);
            else
                static_cast<QCheckBox*>(w)->setChecked(text == QLatin1String("1"));
            break;
        case CarKind::Code:
        case CarKind::LenderCode:
            // The readable name comes from a second column of the same row, while the code itself
            // goes into the tag for saving.
            static_cast<QLineEdit*>(w)->setText(row.text(CarCodeNameColumn(f)).trimmed());
            SetTag(w, text);
            break;
        default:
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setPlainText(text);
            else
                static_cast<QLineEdit*>(w)->setText(ShownCarText(f, v));
        }
    }
    // The vehicle class is set here by hand, name and code from two columns, in the same way as
    // SetCarModel() does.
    m_car[0]->setText(row.text(u"CarMstNm").trimmed());
    SetTag(m_car[0], row.text(u"CarMstCd").trimmed());
    m_rentStatus->setText(row.text(u"RentStatusNm").trimmed());
    m_regDt[0]->setText(QStringLiteral("(등록자 : ") + row.text(u"RegAdminNm").trimmed() +
                        QStringLiteral("), 등록일시 : ") + row.text(u"RegDt"));
    if (!row.isNull(u"EditDt"))
        m_regDt[1]->setText(QStringLiteral("(수정자 : ") + row.text(u"UpdateAdminNm").trimmed() +
                            QStringLiteral("), 수정일시 : ") + row.text(u"EditDt"));
}

// The picker runs in model mode because its nFrm and title tag are left unset. Its result arrives
// through SetCarModel() while the dialog is running, so nothing is read from it afterwards.
void dlgUpdateCar::BtnCarSelect_Click() {
    if (gBusy)
        return;
    {
        // A new picker each time: no mode of an earlier showing carries over.
        dlgCarSelect picker(this);
        RunDialog(picker);
    }
    m_box[1]->setFocus();
}

void dlgUpdateCar::extraButton(int index) {
    // A new car has id 0 and so no rentals to list; without the read right the button does nothing
    // either.
    if (index != 2 || carId() == 0 || !CanRead(kModule))
        return;
    if (rentListOpener())
        rentListOpener()(carId(), this);
}

// Collects what the control offers without judging it; FormCarValue() picks the part that suits
// the field's kind. Members that don't apply to the widget keep their defaults.
FieldInput dlgUpdateCar::inputOf(const CarField& f) const {
    FieldInput in;
    QWidget* w = control(f.control);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        in.text = box->text();
        in.tag = GetTag(box);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        in.text = memo->toPlainText();
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        in.position = cb->currentIndex();
        in.itemData = cb->currentData();
        in.text = cb->currentText();
    } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
        in.checked = check->isChecked();
    }
    return in;
}

// Appends one value per field in CarFields() order, so position i in the list belongs to field i.
// The first bad field is reported and focused; the list is then incomplete and must not be
// written.
bool dlgUpdateCar::formValues(QVariantList* values) {
    values->clear();
    for (const CarField& f : CarFields()) {
        const FieldInput in = inputOf(f);
        const QString caption = QString::fromUtf16(f.caption);
        QWidget* w = control(f.control);
        // The limit counts CP949 bytes, not characters. A Hangul syllable takes two, so six of
        // them need 12 bytes and fail a limit of 10. A limit of 0 means no check.
        if (f.bytes > 0 && (f.kind == CarKind::Text || f.kind == CarKind::Date) &&
            Cp949ByteLen(in.text.trimmed()) > f.bytes) {
            MsgBox(caption + QStringLiteral(" : %1 byte 까지 입력하실 수 있습니다. 다시 확인하여 주십시오.")
                                 .arg(f.bytes),
                   MsgIcon::Critical, MsgButtons::Ok, caption);
            w->setFocus();
            return false;
        }
        // An empty optional means the text isn't a number. A valid optional can still hold a null
        // QVariant, so the two must not be confused.
        const std::optional<QVariant> v = FormCarValue(f, in, pboolAdd);
        if (!v) {
            MsgBox(caption + QStringLiteral(" : 올바른 숫자가 아닙니다. 숫자로 다시 입력하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, caption);
            w->setFocus();
            return false;
        }
        *values << *v;
    }
    return true;
}

// Goes from rights to required boxes, dates, the garage contract and last the field values,
// stopping at the first failure so that the user sees one message at a time.
bool dlgUpdateCar::checkInput() {
    if (!(pboolAdd ? CanInsert(kModule) : CanUpdate(kModule)))
        return false;
    auto captionOf = [this](int index) { return field(index).caption->property("caption").toString(); };
    // The || chain stops at the first box that fails, so later boxes aren't checked in that round.
    if (!CheckRequired(m_box[0], captionOf(0)) || !CheckRequired(m_car[0], QStringLiteral("차량분류")) ||
        !CheckRequired(m_car[1], QStringLiteral("차량모델")) || !CheckRequired(m_box[2], captionOf(2)) ||
        !CheckRequired(m_box[3], captionOf(3)))
        return false;
    for (int i : {9, 10, 12, 13, 24, 17, 18, 48, 49}) {
        if (!CheckDateText(m_box[i]))
            return false;
    }
    // The garage contract under the garage editor's rule: fee, then the end against the start.
    if (const GarageFault fault = CheckGarageContract(m_box[47]->text(), m_box[48]->text(), m_box[49]->text());
        fault != GarageFault::None) {
        MsgBox(GarageFaultText(fault), MsgIcon::Critical, MsgButtons::Ok, GarageFaultCaption(fault));
        // A fee fault leads to box 47; the other faults lead to box 49, the end date.
        QLineEdit* box = m_box[fault == GarageFault::Fee ? 47 : 49];
        box->setFocus();
        box->selectAll();
        return false;
    }
    // Filling m_values comes last, so write() gets the values as they stood when the checks
    // passed.
    return formValues(&m_values);
}

// A duplicate plate is allowed, but only after a Yes. The car's own id goes along when editing,
// and 0 for a new car.
bool dlgUpdateCar::confirmWrite() {
    bool taken = false;
    // A failed check stops the save: it was reported, and nothing is written unasked.
    if (!PlateTaken(m_box[0]->text(), pboolAdd ? 0 : carId(), &taken))
        return false;
    if (taken && MsgBox(QStringLiteral("이미 등록된 차량번호입니다. 그래도 등록을 계속 진행하시겠습니까?"),
                        MsgIcon::Critical, MsgButtons::YesNo,
                        QStringLiteral("이미 등록된 차량번호")) != MsgAnswer::Yes) {
        m_box[0]->setFocus();
        return false;
    }
    return true;
}

// An existing car is updated with the collected values alone. A new one may also get inspection
// periods, which go to InsertCar() in the same call as the car.
WriteResult dlgUpdateCar::write() {
    if (!pboolAdd)
        return UpdateCar(carId(), m_values);
    QList<InspectionPeriod> inspections;
    const QString firstReg = m_box[24]->text().trimmed();
    // The question is asked only when box 24 has a date, which checkInput() has already put
    // through CheckDateText(). Any answer but Yes leaves the list empty, and the car is inserted
    // without inspections.
    if (!firstReg.isEmpty() &&
        MsgBox(QStringLiteral(
                   "차량 등록일시를 기준으로 하여 차량 정기검사을 자동 등록하시겠습니까? (최초 2년 이후, "
                   "1년주기로 자동등록)"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("차량 정기검사 등록")) == MsgAnswer::Yes)
        inspections = AutomaticInspections(QDate::fromString(firstReg, QStringLiteral("yyyy-MM-dd")), m_box[2]->text(),
                                           FirstPeriodRule::BelowSevenSeats);
    int id = 0;
    const WriteResult result = InsertCar(m_values, inspections, &id);
    // The new id goes into the tag only on success, so after a failed insert carId() is still 0.
    if (result == WriteResult::Done)
        SetTag(m_box[0], QString::number(id));
    return result;
}

// Ends in the object particle and a space, so that a verb can follow directly.
QString dlgUpdateCar::objectPhrase() const {
    return QStringLiteral("차량을 ");
}
