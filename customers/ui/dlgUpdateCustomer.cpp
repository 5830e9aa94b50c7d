/*
 * Runs the customer window from opening to save. RunNew works modally on a local dialog, while
 * ShowCustomer loads into one shared modeless window that openOne() remembers. Loading clears all
 * fields, fills them from the row, then adds rentals and photo. Saving passes through checkInput,
 * which freezes the values in m_values, confirmWrite, which uploads the photo and corrects its
 * path there, and write(), so these three must run in that order. The customer's key lives in the
 * tag of box 0, and several other widgets likewise carry the value to be stored in their tags.
 */
#include "customers/ui/dlgUpdateCustomer.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "customers/CustomerFields.h"
#include "customers/CustomerStore.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The QPointer turns null by itself when the window is destroyed, so no destructor has to clear
// it.
QPointer<dlgUpdateCustomer>& openOne() {
    static QPointer<dlgUpdateCustomer> one;
    return one;
}

// The list position is the day itself because the caption takes position 0: choosing "25일" gives
// index 25, which formValues stores and listIndexOf turns back into the same entry.
QStringList payDayEntries() {
    QStringList out{QStringLiteral("     --  청구일 --")};
    for (int d = 1; d <= 31; ++d)
        out << QString::number(d) + QStringLiteral("일");
    return out;
}

const QStringList kVatEntries = {QStringLiteral("     --  부가세 --"), QStringLiteral("부가세 없음"),
                                 QStringLiteral("부가세 포함"), QStringLiteral("부가세 별도")};

// A stored small number as a list position; Null and values outside the list give 0.
int listIndexOf(const QString& stored, int count) {
    // Text that is no number leaves ok false. With the 32 pay day entries "31" gives 31, while
    // "32" and "-1" fall back to the caption at 0.
    bool ok = false;
    const int i = stored.trimmed().toInt(&ok);
    return ok && i >= 0 && i < count ? i : 0;
}

} // namespace

dlgUpdateCustomer::dlgUpdateCustomer(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("고객 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCustomer"));
    // Only the first window registers itself. A new-customer dialog opened beside an existing
    // modeless window therefore does not take its place in instance().
    if (!openOne())
        openOne() = this;
    buildFields();
    wireInput();
    setCaptions(QStringLiteral("고객 등록"));
    Form_Load();
    watchKeys();
    resize(1120, 860);
    guardRow("Customer", "CustCd");
}

dlgUpdateCustomer::~dlgUpdateCustomer() = default;

dlgUpdateCustomer* dlgUpdateCustomer::instance() {
    return openOne();
}

// The dialog lives on the stack, so it is gone when this returns; the refresh callback is needed
// only while it runs.
int dlgUpdateCustomer::RunNew(const QString& frm, std::function<void()> refresh, QWidget* parent) {
    dlgUpdateCustomer dlg(true, parent);
    dlg.pFrm = frm;
    dlg.setRefresh(std::move(refresh));
    return RunDialog(dlg);
}

dlgUpdateCustomer* dlgUpdateCustomer::ShowCustomer(int custCd, const QString& frm, std::function<void()> refresh,
                                                   QWidget* parent) {
    dlgUpdateCustomer* dlg = openOne();
    // A window in add mode is never reused for an existing customer. It keeps running, and the new
    // edit window takes over the shared slot.
    if (!dlg || dlg->pboolAdd) {
        dlg = new dlgUpdateCustomer(false, parent);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        openOne() = dlg;
    }
    dlg->pFrm = frm;
    dlg->setRefresh(std::move(refresh));
    dlg->setCaptions(QStringLiteral("고객 수정"));
    if (!dlg->Sp_GetCustomer(custCd)) {
        // A window that is not showing will not be closed by the user, so WA_DeleteOnClose would
        // not remove it; it is deleted here instead.
        if (!dlg->isVisible())
            dlg->deleteLater();
        return nullptr;
    }
    return dlg;
}

int dlgUpdateCustomer::custCd() const {
    return GetTag(m_box[0]).toInt();
}

void dlgUpdateCustomer::Form_Load() {
    // The guard covers the whole set-up, so handlers that test gBusy ignore the changes made to
    // lists, date and buttons here.
    BusyGuard busy(this);
    m_monthView->setDate(OfficeToday());
    InitCustGrids();
    m_cbPayDay->clear();
    m_cbPayDay->addItems(payDayEntries());
    m_cbPayDay->setCurrentIndex(0);
    m_cbVat->clear();
    m_cbVat->addItems(kVatEntries);
    m_cbVat->setCurrentIndex(0);
    m_optType[0]->setChecked(true);
    showPlaceholder();
    // Only a new customer needs the branch list and the default level here. For an existing one
    // Sp_GetCustomer fills the branch list around the row's own AgentCd.
    if (pboolAdd) {
        if (OpenDB() || OpenDB()) {
            FillAgentCombo(m_cbAgent, QString(), QStringLiteral("     --  영업소 --"), false);
            QString name;
            const QString level = GetStpType7().trimmed();
            if (!level.isEmpty() && ReadLevelName(level, &name) && !name.isEmpty()) {
                m_box[19]->setText(name);
                // The box shows the level's name, but formValues saves the code in the tag, so
                // both have to be set together.
                SetTag(m_box[19], level);
            }
        }
        CloseDB();
    }
    m_monthView->labelYears(OfficeToday().year());
    // All four settings must be filled in; if one is blank, BtnPic_Click refuses to pick a photo
    // and uploadPhoto sends nothing.
    m_fileServer = !GetRFTP_HOST().trimmed().isEmpty() && !GetRFTP_PORT().trimmed().isEmpty() &&
                   !GetRFTP_USER().trimmed().isEmpty() && !GetRFTP_PASS().trimmed().isEmpty();
}


// Resets the tags as well as the visible text, since the key, the level code and both photo paths
// are read from tags. A widget added to the window has to be reset here too, or the previous
// customer's value shows through.
void dlgUpdateCustomer::clearFields() {
    for (QLineEdit* b : std::as_const(m_box)) {
        b->clear();
        SetTag(b, QString());
    }
    // This text is no number, so code that parses box 0 gets key 0, and custCd() gives 0 from the
    // emptied tag.
    m_box[0]->setText(QStringLiteral("자동생성"));
    m_remark->clear();
    m_point->clear();
    m_useCnt->setText(QStringLiteral("0회"));
    m_optType[0]->setChecked(true);
    for (QCheckBox* c : m_chkService)
        c->setChecked(false);
    m_cbPayDay->setCurrentIndex(0);
    m_cbVat->setCurrentIndex(0);
    for (QLabel* l : m_regDt)
        l->clear();
    SetTag(m_picture, QString());
    SetTag(m_imgSource, QString());
    showPlaceholder();
    m_storedImgPath.clear();
    m_loadedPoints.clear();
    m_monthView->hide();
    ClearSpread(m_grid, true);
}

// Clears first, then reads, then shows. The block ends the busy state before loadRecord starts,
// and the rentals and photo come only after a successful load. A call while busy returns false and
// changes nothing.
bool dlgUpdateCustomer::Sp_GetCustomer(int nCustCd) {
    if (gBusy)
        return false;
    // A second customer loaded into the open window keeps nothing of the first.
    {
        BusyGuard busy(this);
        clearFields();
    }
    const bool loaded = loadRecord(nCustCd, [this, nCustCd] {
        DbRecordset row;
        const WriteResult found = ReadCustomer(nCustCd, &row);
        if (found != WriteResult::Done)
            return found;
        showRecord(row);
        m_cbAgent->setEnabled(true);
        FillAgentCombo(m_cbAgent, row.text(u"AgentCd").trimmed(), QString(), false);
        return WriteResult::Done;
    });
    if (!loaded) {
        // An open window never stays on cleared fields that a save would write over the row.
        if (isVisible())
            reject();
        return false;
    }
    // The window may have been left on the payments page; the grid must have the rental columns
    // again before the rentals are put in.
    if (!m_page[0]->isChecked()) {
        m_page[0]->setChecked(true);
        InitCustGrids();
    }
    ShowCustRentList();
    downloadPhoto(m_storedImgPath);
    show();
    raise();
    activateWindow();
    return true;
}

bool dlgUpdateCustomer::reloadRecord() {
    // Takes the full load path, so edits not yet saved, a picked photo and the remembered points
    // are dropped as well.
    return Sp_GetCustomer(loadedKey().toInt());
}

void dlgUpdateCustomer::showRecord(const DbRecordset& row) {
    // Fills the plain boxes from the table in CustBoxes(). Entries without a column have nothing
    // to load, and the memo is a different widget that is set separately below.
    for (const CustBox& b : CustBoxes()) {
        if (!b.column || b.kind == CustBoxKind::Memo)
            continue;
        m_box[b.index]->setText(row.text(QString::fromLatin1(b.column)).trimmed());
    }
    SetTag(m_box[0], row.text(u"CustCd").trimmed());
    m_remark->setPlainText(row.text(u"Remark").trimmed());
    m_box[19]->setText(row.text(u"CustLevelNm").trimmed());
    SetTag(m_box[19], row.text(u"CustLevel").trimmed());
    // The points are remembered as shown, because write() compares the box with this text to find
    // what changed.
    m_loadedPoints = ShownPoints(row.text(u"UsePoint"));
    m_point->setText(m_loadedPoints);
    m_useCnt->setText(row.text(u"UseCnt").trimmed() + QStringLiteral("회"));
    const QString licence = row.text(u"LicenType").trimmed();
    // Only "1" and "2" choose their own button; "0", Null and any other value choose the first.
    m_optType[licence == u"1" ? 1 : licence == u"2" ? 2 : 0]->setChecked(true);
    m_chkService[0]->setChecked(row.text(u"OK_SMS").trimmed() == u"1");
    m_chkService[1]->setChecked(row.text(u"OK_Mail").trimmed() == u"1");
    m_cbPayDay->setCurrentIndex(listIndexOf(row.text(u"LPayDt"), m_cbPayDay->count()));
    m_cbVat->setCurrentIndex(listIndexOf(row.text(u"LVat"), m_cbVat->count()));
    m_regDt[0]->setText(QStringLiteral("(등록자 : ") + row.text(u"RegAdminNm").trimmed() +
                        QStringLiteral("), 등록일시 : ") + row.text(u"RegDt"));
    // Without an edit date the label stays as clearFields left it, empty.
    if (!row.isNull(u"EditDt"))
        m_regDt[1]->setText(QStringLiteral("(수정자 : ") + row.text(u"UpdateAdminNm").trimmed() +
                            QStringLiteral("), 수정일시 : ") + row.text(u"EditDt"));
    // The path is kept twice: the member tells uploadPhoto what is already stored, and the tag is
    // what gets saved.
    m_storedImgPath = row.text(u"ImgPath").trimmed();
    SetTag(m_imgSource, m_storedImgPath);
}

// The order of this list must match CustomerColumns(), since confirmWrite finds the ImgPath value
// by its position there. Here it is the 24th value, index 23; inserting a value on one side only
// would shift everything after it.
QVariantList dlgUpdateCustomer::formValues() const {
    auto text = [this](int i) { return TextOrNull(m_box[i]->text()); };
    const QString licence = m_optType[0]->isChecked()   ? QStringLiteral("0")
                            : m_optType[1]->isChecked() ? QStringLiteral("1")
                                                        : QStringLiteral("2");
    return {text(1),
            LevelOrNull(GetTag(m_box[19])),
            text(4),
            text(2),
            text(3),
            text(5),
            text(6),
            text(7),
            text(8),
            text(9),
            text(14),
            text(15),
            licence,
            text(10),
            text(11),
            TextOrNull(m_remark->toPlainText()),
            text(16),
            text(17),
            text(18),
            m_chkService[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            m_chkService[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            m_cbPayDay->currentIndex() < 0 ? 0 : m_cbPayDay->currentIndex(),
            m_cbVat->currentIndex() < 0 ? 0 : m_cbVat->currentIndex(),
            TextOrNull(GetTag(m_imgSource)),
            CustomerAgent(m_cbAgent->currentIndex(), m_cbAgent->currentData(), gAgentCd)};
}

bool dlgUpdateCustomer::checkInput() {
    if (!checkRequired(m_box[1], 1) || !checkRequired(m_box[3], 3))
        return false;
    // Box 4 is compulsory only when this setting is "1"; its characters are checked below either
    // way.
    if (GetStpType3() == u"1" && !checkRequired(m_box[4], 4))
        return false;
    for (int i : {11, 17, 18}) {
        if (!CheckDateText(m_box[i]))
            return false;
    }
    // The number boxes take digits only from the keyboard; a pasted or stored text may hold more.
    if (!RegNoCharsOk(m_box[4]->text())) {
        MsgBox(QStringLiteral("주민/사업번호 : 숫자와 '-'만 입력하실 수 있습니다. 다시 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("주민/사업번호"));
        m_box[4]->setFocus();
        return false;
    }
    if (!PointsOf(m_point->text())) {
        MsgBox(QStringLiteral("포인트 : 올바른 숫자가 아닙니다. 숫자로 다시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("포인트"));
        m_point->setFocus();
        return false;
    }
    // The values are taken only after every check has passed. From here on, a change to a box
    // reaches the database only through the fields that confirmWrite and write() read again.
    m_values = formValues();
    return true;
}

// Last checks before the write, with the upload at the end so that a refused number never sends a
// photo. The duplicate check is made only for a new customer with a number, and a lookup that
// fails stops the save just as a number already taken does.
bool dlgUpdateCustomer::confirmWrite() {
    const QString jumin = m_box[4]->text().trimmed();
    if (pboolAdd && !jumin.isEmpty()) {
        bool taken = false;
        if (!JuminTaken(jumin, &taken))
            return false;
        if (taken) {
            MsgBox(QStringLiteral("이미 등록된 주민등록번호입니다. 확인하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("기 등록된 고객"));
            return false;
        }
    }
    m_keptName = m_box[1]->text();
    // A photo that did not reach the server stops the save: nothing is written half.
    if (!uploadPhoto())
        return false;
    // m_values was formed before the upload, which is handed m_imgSource, so the path is read from
    // the tag again.
    m_values[CustomerColumns().indexOf(QStringLiteral("ImgPath"))] = TextOrNull(GetTag(m_imgSource));
    return true;
}

WriteResult dlgUpdateCustomer::write() {
    // An update passes on the points change worked out from the loaded and the present text, while
    // an insert below passes the number itself.
    if (!pboolAdd)
        return UpdateCustomer(custCd(), m_values, PointsChange(m_loadedPoints, m_point->text()));
    const std::optional<Decimal> points = PointsOf(m_point->text());
    // An empty box, or text that is no number, is stored as a Null of string type and not as 0.
    const QVariant usePoint = m_point->text().trimmed().isEmpty() || !points
                                  ? QVariant(QMetaType(QMetaType::QString))
                                  : QVariant(points->toPlainText());
    int id = 0;
    const WriteResult result = InsertCustomer(m_values, usePoint, &id);
    if (result == WriteResult::Done)
        SetTag(m_box[0], QString::number(id));
    return result;
}

QString dlgUpdateCustomer::objectPhrase() const {
    return m_keptName + QStringLiteral("를 ");
}

void dlgUpdateCustomer::saved() {
    // Only a new customer gets the message; the name replaces the placeholder in the configured
    // text.
    if (pboolAdd) {
        const QString name = m_box[1]->text();
        SendAutoSMS(m_box[3]->text(), name, GetSMS_Msg1().replace(QStringLiteral("[받는사람]"), name),
                    QStringLiteral("1"));
    }
    // After this objectPhrase has no name to give until the next confirmWrite sets one.
    m_keptName.clear();
    pFrm.clear();
}

void dlgUpdateCustomer::extraButton(int index) {
    // "스캔(F3)" closes like "닫기(E)".
    if (index == 2)
        reject();
}
