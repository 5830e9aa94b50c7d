/*
 * Lists the issued tax invoices with filters, a period and sums, and starts the work on them: new,
 * edit, delete, export, print, text message and the update of electronic results. The grid and the
 * sums both take their conditions from listQuery, so they describe the same rows. Buttons come in
 * through screenButton, while F1 and F2 are caught in eventFilter and sent on as button presses.
 * Actions on one invoice read the active row through activeText and check the user's right first.
 * Deleting and a written result update end in a new search, so the list shows what the database
 * now holds.
 */
#include "money/tax/ui/frmTaxReport.h"

#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "money/tax/ETaxSync.h"
#include "money/tax/TaxListQuery.h"
#include "money/tax/TaxPrint.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>

namespace {

const QString kModule = QStringLiteral("K0003");
const QString kDeleteTitle = QStringLiteral("세금계산서 삭제");

// These numbers tie the button row in taxSpec to the cases in screenButton. 5 is left out because
// the close button uses it.
enum Btn {
    BtnPurchase = 0,
    BtnEdit = 1,
    BtnDelete = 2,
    BtnExcel = 3,
    BtnSite = 4,
    BtnSales = 6,
    BtnSms = 7,
    BtnPaper = 8,
    BtnSync = 9
};

// Describes the screen to the ListScreen base: search fields, buttons, tabs and the texts for
// editing and deleting.
ListScreenSpec taxSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("세금계산서 관리");
    s.search.fields = {QStringLiteral("발행대상"), QStringLiteral("사업자(주민)"),
                       QStringLiteral("담당자"),   QStringLiteral("발행이메일"),
                       QStringLiteral("책번호"),   QStringLiteral("일련번호"),
                       QStringLiteral("문서번호"), QStringLiteral("비고사항")};
    s.buttons = {{BtnPurchase, QStringLiteral("매입(F1)")},
                 {BtnSales, QStringLiteral("매출(F2)")},
                 {BtnEdit, QStringLiteral("수정(F3)")},
                 {BtnDelete, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {BtnExcel, QStringLiteral("엑셀(F6)")},
                 {BtnPaper, QStringLiteral("종이인쇄")},
                 {BtnSms, QStringLiteral("문자발송")},
                 {-1, {}},
                 {BtnSite, QStringLiteral("전자(TAX) 조회")},
                 {BtnSync, QStringLiteral("(전자)TAX 결과")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("       매 입       "), QStringLiteral("       매 출       ")};
    // Tabs count from 0, so the screen opens on sales.
    s.tabs.start = 1;
    s.editTitle = QStringLiteral("세금계산서 수정");
    s.deletion.title = kDeleteTitle;
    s.deletion.nameCol = TaxCol::CorpNm;
    s.summary.rightGates = false; // the sums come with every search, whatever the summary right
    // Lists the buttons that screenButton handles. The close button, 5, is neither here nor among
    // the cases there.
    s.ownButtons = {BtnPurchase, BtnEdit, BtnDelete, BtnExcel, BtnSite, BtnSales, BtnSms, BtnPaper, BtnSync};
    return s;
}

// A 42 x 16 badge: white word on the direction's colour.
QPixmap badge(const QColor& back, const QString& word) {
    QPixmap pm(42, 16);
    // A new pixmap has undefined content, so it is cleared first; otherwise the corners outside
    // the rounded shape could show rubbish.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    // The half pixel inset keeps the smoothed edge inside the picture: 0.5 + 41 ends at 41.5 of
    // 42.
    p.drawRoundedRect(QRectF(0.5, 0.5, 41, 15), 4, 4);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 42, 16), Qt::AlignCenter, word);
    return pm;
}

// A fixed English locale groups the digits the same way on any machine: 1234567 becomes 1,234,567.
QString won(qint64 v) {
    return QLocale(QLocale::English).toString(v);
}

} // namespace

frmTaxReport::frmTaxReport(QWidget* parent) : ListScreen(taxSpec(), parent) {
    setObjectName(QStringLiteral("frmTaxReport"));
    QHBoxLayout* bar = filterBar();
    const QStringList types[3] = {
        {QStringLiteral(" - 과세구분 -"), QStringLiteral("과세"), QStringLiteral("면세")},
        {QStringLiteral(" - 부 가 세 -"), QStringLiteral("포함"), QStringLiteral("별도")},
        {QStringLiteral(" - 영수구분 -"), QStringLiteral("청구"), QStringLiteral("영수")}};
    for (int i = 0; i < 3; ++i) {
        m_cbType[i] = new QComboBox(this);
        m_cbType[i]->setObjectName(QStringLiteral("CbType_%1").arg(i));
        m_cbType[i]->addItems(types[i]);
        m_cbType[i]->setCurrentIndex(0);
        // Inserting at count - 1 puts each combo just before the bar's last item, so they stand in
        // order and that item stays last.
        bar->insertWidget(bar->count() - 1, m_cbType[i]);
        // activated comes from the user's choice and not from setCurrentIndex, so setting up the
        // combos starts no search.
        connect(m_cbType[i], &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    }
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("발행일시"),
                        QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_period.days->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_period.days);
    const QDate today = OfficeToday();
    // The period opens as the current month so far by the office's date: on 17 May it runs from 1
    // May to 17 May.
    AddPeriodPickers(this, bar, QDate(today.year(), today.month(), 1), today, m_period.dtp, QStringLiteral("Label1"));
    m_status = new QLabel(QStringLiteral("국세청 전송결과 확인중 ....."), this);
    m_status->setObjectName(QStringLiteral("LblETaxStatus"));
    m_status->setStyleSheet(
        QStringLiteral("QLabel { background: #fffbe6; border: 1px solid #c0a040; padding: 4px; }"));
    m_status->hide();
    // Stays last, so that whatever loading starts finds the combos, the period pickers and the
    // status label already made.
    Form_Load();
}

// The column order here has to agree with the TaxCol numbers, by which the rest of this class
// reads the cells. Columns of width 0 are not for the user; they carry values for the code, such
// as the key.
void frmTaxReport::initGrid() {
    const ColorRef green = RGB(247, 252, 241);
    const ColorRef lilac = RGB(241, 243, 250);
    const ColorRef sand = RGB(248, 240, 213);
    const ColorRef blue = RGB(228, 234, 244);
    setColumns({{QStringLiteral("번호"), 9},
                {QStringLiteral("상태"), 10, Spread::AlignCenter, green},
                {QStringLiteral("구분"), 7, Spread::AlignCenter, lilac},
                {QStringLiteral("발행일시"), 10, Spread::AlignCenter, sand},
                {QStringLiteral("상호명"), 15},
                {QStringLiteral("사업자번호"), 11},
                {QStringLiteral("대표자명"), 10},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("휴대번호"), 10},
                {QStringLiteral("공급가액"), 10, Spread::AlignRight, green},
                {QStringLiteral("부가세"), 10, Spread::AlignRight, green},
                {QStringLiteral("합계금액"), 10, Spread::AlignRight, blue},
                {QStringLiteral("영수구분"), 8, Spread::AlignCenter, sand},
                {QStringLiteral("(E)문서번호"), 20},
                {QStringLiteral("발행지점"), 9, Spread::AlignCenter},
                {QStringLiteral("담당자"), 9, Spread::AlignCenter},
                {QStringLiteral("발행이메일"), 18},
                {QStringLiteral("비고사항"), 35},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18},
                {QStringLiteral("매입/매출"), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("기본키"), 0, Spread::AlignLeft, 0, true}},
               16, 18);
    for (int col : {int(TaxCol::PutAmt), int(TaxCol::PutVatAmt), int(TaxCol::PutTAmt)})
        SetColNum(grid(), col);
    // Keeps the columns up to the company name in view while the rest scrolls sideways.
    grid()->setColsFrozen(5);
}

// Gathers the conditions afresh from the controls at each call. summaryReads uses it too, so a new
// filter added here reaches the sums as well. Index 0 of each combo is its heading; 1 and 2 are
// the real choices.
ListQuery frmTaxReport::listQuery() const {
    TaxListFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    f.taxType = m_cbType[0]->currentIndex();
    f.vatType = m_cbType[1]->currentIndex();
    f.putType = m_cbType[2]->currentIndex();
    f.tab = currentTab();
    return TaxListQuery(f);
}

QList<SpreadRowRule> frmTaxReport::rowRules() const {
    // Built once, on the first call. They cannot be globals, because a pixmap may only be made
    // once the application object exists.
    static const QPixmap purchase = badge(QColor(128, 64, 170), QStringLiteral("매입"));
    static const QPixmap sales = badge(QColor(240, 130, 20), QStringLiteral("매출"));
    QList<SpreadRowRule> rules;
    for (const auto& [code, picture] :
         {std::pair{QStringLiteral("0"), purchase}, std::pair{QStringLiteral("1"), sales}}) {
        SpreadRowRule r;
        r.col = TaxCol::Kind;
        // The code is captured by value because the rule outlives the loop variable. The test
        // reads MakeType while the picture goes into Kind; a row with neither 0 nor 1 gets no
        // badge.
        r.when = [code](const SpreadRow& row) { return row.text(TaxCol::MakeType).trimmed() == code; };
        r.picture = picture;
        rules << r;
    }
    return rules;
}

void frmTaxReport::writeSums(qint64 count, qint64 put, qint64 vat, qint64 total) {
    setSummary(0, QStringLiteral("발행건수 : ") + won(count) + QStringLiteral("건"));
    setSummary(1, QStringLiteral("공급가액 : ") + won(put) + QStringLiteral("원"));
    setSummary(2, QStringLiteral("부 가 세 : ") + won(vat) + QStringLiteral("원"));
    setSummary(3, QStringLiteral("합계금액 : ") + won(total) + QStringLiteral("원"));
}

QList<ListSideRead> frmTaxReport::summaryReads() {
    // One sum statement under the list's own conditions: the grid holds only windows of the rows.
    return {{TaxListSumsStatement(listQuery()), [this](const DbRecordset& rs) {
                 const TaxListSums sums = TaxListSumsFrom(rs);
                 writeSums(sums.count, sums.putAmt, sums.vatAmt, sums.totalAmt);
             }}};
}

// Gives the trimmed text of the active row, or of row 1 if no row is active. An empty result means
// either an empty list or an empty cell, so callers check the row count when it matters.
QString frmTaxReport::activeText(int col) const {
    if (grid()->sheet()->maxRows() == 0)
        return QString();
    const int row = grid()->activeRow();
    return GetCellText(grid(), col, row >= 1 ? row : 1).trimmed();
}

// The key has two meanings: the invoice's number when editing, and IN or OUT when adding.
void frmTaxReport::openEditor(bool add, const QString& key) {
    dlgUpdateTax dlg(add, this);
    if (!add) {
        // If the invoice cannot be loaded, the editor is never shown and the list stays as it is.
        if (!dlg.Sp_GetTax(key.toInt()))
            return;
        // Set after the load, so these captions stand whatever the load has put there.
        dlg.setCaptions(QStringLiteral("세금계산서 수정"));
        if (auto* title = dlg.findChild<QLabel*>(QStringLiteral("lblCustCorp")))
            title->setText(QStringLiteral("세금계산서 수정"));
    } else {
        dlg.SetShowTaxType(key);
    }
    runEditor(dlg);
}

void frmTaxReport::newInvoice(bool purchase) {
    if (CanInsert(kModule))
        openEditor(true, purchase ? QStringLiteral("IN") : QStringLiteral("OUT"));
}

void frmTaxReport::editInvoice() {
    if (!CanUpdate(kModule) || grid()->sheet()->maxRows() == 0)
        return;
    const QString key = activeText(TaxCol::Key);
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("세금계산서 수정"));
        return;
    }
    openEditor(false, key);
}

WriteResult frmTaxReport::deleteRecord(const QString& key) {
    return DeleteTaxInvoice(key.toInt());
}

// Works in a fixed order: right and selection, the question, the electronic service, then the
// database. An invoice refused by the service therefore stays in the database too.
void frmTaxReport::deleteInvoice() {
    if (!CanDelete(kModule) || grid()->sheet()->maxRows() == 0)
        return;
    if (activeText(TaxCol::No).isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               kDeleteTitle);
        return;
    }
    // Key and document number are read before the question is shown, so the later steps act on the
    // invoice the user was asked about, even if the active row changes.
    const QString key = activeText(TaxCol::Key);
    const QString docNo = activeText(TaxCol::ETaxNo);
    if (MsgBox(QStringLiteral("삭제확인 : ") + activeText(TaxCol::CorpNm) + QStringLiteral("에 대한 ") +
                   activeText(TaxCol::MakeDt) + QStringLiteral("일에 발행된 세금계산서를 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, kDeleteTitle) != MsgAnswer::Yes) {
        BtnSerch_Click();
        return;
    }
    // A sent invoice goes only once the service has agreed (its refusal has been shown).
    if (!docNo.isEmpty() && !ChkETaxDelete(docNo))
        return;
    // The second call runs only if the first fails, which gives the connection one more try.
    if (OpenDB() || OpenDB()) {
        WriteResult result;
        {
            // The inner block ends the guard before the result is reported, so it is not held
            // while a message waits for an answer.
            BusyGuard busy(this);
            result = deleteRecord(key);
        }
        // Other results get no message here; the list is still searched again below.
        if (result == WriteResult::Done)
            MsgBox(QStringLiteral("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("삭제완료"));
        else if (result == WriteResult::Gone)
            ShowRecordGone(kDeleteTitle);
    }
    CloseDB();
    BtnSerch_Click();
}

void frmTaxReport::printInvoice() {
    if (grid()->sheet()->maxRows() == 0 || !CanPrint(kModule))
        return;
    const QString key = activeText(TaxCol::Key);
    showLoading();
    PrintTaxInvoice(key);
    hideLoading();
}

// Holds the checks and the question; SyncETaxResult itself asks nothing and checks no right, so a
// direct caller must do both.
void frmTaxReport::confirmSync() {
    if (grid()->sheet()->maxRows() == 0 || !CanUpdate(kModule))
        return;
    if (MsgBox(
            QStringLiteral(
                "전자세금계산서 결과반영 : 현재 검색된 내역에 대해서 국세청 전송결과를 반영 하시겠습니까?"),
            MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("전송결과 반영")) != MsgAnswer::Yes)
        return;
    showLoading();
    SyncETaxResult();
    hideLoading();
}

// Collects the document numbers, lets SyncETaxStates fetch and store their states, then reports.
// The status label has to be hidden again on each way out.
void frmTaxReport::SyncETaxResult() {
    // The size is settled before the move, because the centring uses the label's width.
    m_status->adjustSize();
    m_status->move((width() - m_status->width()) / 2, height() / 2 + 40);
    m_status->show();
    m_status->raise();
    // Paints at once, since the work that follows may hold up the event loop and the label would
    // otherwise appear too late.
    m_status->repaint();
    // The listed rows' numbers, read with the list's conditions (the grid holds windows of them).
    QStringList docNos;
    const bool read = ForEachGridRow(grid(), [&docNos](const SpreadRow& row, qint64, qint64) {
        docNos << row.text(TaxCol::ETaxNo);
        return true;
    });
    // A failed read ends here, before the service is asked, so no partial list of numbers is sent.
    if (!read) {
        m_status->hide();
        return;
    }
    // The callback repaints directly for the same reason, so each new caption is seen while the
    // work goes on.
    const ETaxSyncOutcome out = SyncETaxStates(docNos, [this](const QString& caption) {
        m_status->setText(caption);
        m_status->adjustSize();
        m_status->repaint();
    });
    m_status->hide();
    // Nothing to do and a failed opening end without a message from here. Only Written goes on to
    // the report and the new search.
    switch (out.kind) {
    case ETaxSyncOutcome::Nothing:
    case ETaxSyncOutcome::OpenFailed:
        return;
    case ETaxSyncOutcome::CallFailed:
        ShowDBError(out.error);
        return;
    case ETaxSyncOutcome::Written:
        break;
    }
    if (out.updateFailures == 0) {
        MsgBox(QStringLiteral("국세청 전송결과 : 시스템에 국세청 전송결과를 성공적으로 반영 하였습니다.!"),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("결과반영"));
    } else {
        // With 12 results gathered and 2 not stored, the text reads 12건 중 2건. The search below
        // still runs, to show the ones that were stored.
        ShowDBError(DbError{
            DbErr::CommandFailed,
            QStringLiteral("국세청 전송결과 : %1건 중 %2건의 전송결과를 시스템에 반영하지 못했습니다.")
                .arg(out.gathered)
                .arg(out.updateFailures),
            {}});
    }
    BtnSerch_Click();
}

void frmTaxReport::openSite() {
    if (!CanPrint(kModule))
        return;
    // With the tax setup in place the service's own site call is used; otherwise the address from
    // the installation settings is opened as a plain web page.
    if (ChkTaxSetup())
        OpenETaxSite();
    else
        RunWebPage(gInstall.etaxUrl, QStringLiteral("ETAXURL"));
}

void frmTaxReport::screenButton(int index) {
    switch (index) {
    case BtnPurchase:
        newInvoice(true);
        break;
    case BtnSales:
        newInvoice(false);
        break;
    case BtnEdit:
        editInvoice();
        break;
    case BtnDelete:
        deleteInvoice();
        break;
    case BtnExcel:
        // The export needs the print right and at least one row; otherwise the button does
        // nothing.
        if (CanPrint(kModule) && grid()->sheet()->maxRows() > 0)
            ExportSpreadToExcel(grid(), this, QStringLiteral("세금계산서"), false);
        break;
    case BtnSite:
        openSite();
        break;
    case BtnSms:
        if (CanEtcService(kModule))
            MakeSMSFileFromGrid(grid(), {TaxCol::Key, TaxCol::CorpNm, TaxCol::HTelNo, 0});
        break;
    case BtnPaper:
        printInvoice();
        break;
    case BtnSync:
        confirmSync();
        break;
    default:
        break;
    }
}

// Catches F1 and F2 ahead of the base. With Ctrl or Alt they are passed on, while Shift makes no
// difference.
bool frmTaxReport::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            (key->key() == Qt::Key_F1 || key->key() == Qt::Key_F2)) {
            // While busy the key is swallowed without effect, so a second editor cannot be started
            // during running work. Otherwise it takes the button's path through BtnFunc_Click.
            if (!gBusy)
                BtnFunc_Click(key->key() == Qt::Key_F1 ? BtnPurchase : BtnSales);
            return true;
        }
    }
    return ListScreen::eventFilter(watched, e);
}
