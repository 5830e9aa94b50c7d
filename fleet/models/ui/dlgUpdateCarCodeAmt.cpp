/*
 * Imports one car model's rental tariffs from the first sheet of an Excel workbook and replaces
 * the model's stored rows with them. cmdSearch_Click gets a path, and readWorkbook reads, trims,
 * shows and checks the sheet, leaving the result in m_rows. BtnFunc_Click then starts
 * SaveRentCharge, which works from m_rows and not from the grid. A sheet that fails its check
 * hides the save button, which also turns F2 off. gBusy keeps a second read or save from starting
 * while one is running.
 */
#include "fleet/models/ui/dlgUpdateCarCodeAmt.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/models/RentChargeStore.h"
#include "fleet/models/TariffImport.h"
#include "fleet/models/WorkbookReader.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDataTitle = QStringLiteral("요금데이터");
const QString kNoData = QStringLiteral("요금데이터 : 요금데이터가 없습니다. 엑셀파일을 확인하여 주십시오.!");

// Returns the label it was given, so that a name can be set inside a larger expression.
QLabel* named(QLabel* l, const QString& name) {
    l->setObjectName(name);
    return l;
}

} // namespace

dlgUpdateCarCodeAmt::dlgUpdateCarCodeAmt(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))
        ->on(Qt::Key_F2,
             [this] {
                 // F2 follows the button: a sheet that failed its check hides it, and the key must
                 // not get round that. isHidden() tells whether the button itself was hidden,
                 // whatever the state of the window.
                 if (!m_save->isHidden())
                     BtnFunc_Click(0);
             })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton();
    setObjectName(QStringLiteral("dlgUpdateCarCodeAmt"));
    setWindowTitle(QStringLiteral("차종별 요금관리"));
    auto* title =
        MakeTitleBanner(QStringLiteral("엑셀파일(*.xls)에 있는 요금 데이터를 가지고 옵니다."), this);
    auto* section =
        named(MakeSectionHeading(QStringLiteral("1. 엑셀파일 가져오기"), this), QStringLiteral("Label1"));
    m_path = named(new QLabel(this), QStringLiteral("PlExcelPath"));
    m_path->setFrameShape(QFrame::StyledPanel);
    m_path->setMinimumWidth(360);
    auto* search = MakeButton(QStringLiteral("cmdSearch"), QStringLiteral("찾기"), this);
    m_sheets = new QComboBox(this);
    m_sheets->setObjectName(QStringLiteral("CbExcelSheet"));
    m_sheets->setMinimumWidth(140);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("TEMPfpSpread"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(named(new QLabel(QStringLiteral("파일경로"), this), QStringLiteral("Label3")));
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(search);
    fileRow->addWidget(m_sheets);

    auto* help = new QVBoxLayout;
    const QString notes[] = {
        QStringLiteral("A1 칸 <-차종번호를 반드시 기재"),
        QStringLiteral("▒  좌측 그림과 동일하게 입력하신후 적용하시기 바랍니다."),
        QStringLiteral("▒  엑셀파일(*.xls) 불러오기 양식 설정입니다."),
        QStringLiteral("▒  1행, 1열 : 차종코드(숫자) 반드시 차종코드를 입력"),
        QStringLiteral("▒  2행부터 요금데이터를 입력하여 주십시오."),
        QStringLiteral("▒  여러개의 Sheet일 경우 첫번째 Sheet를 가지고 옵니다."),
    };
    for (const QString& n : notes) {
        auto* l = new QLabel(n, this);
        l->setStyleSheet(QStringLiteral("QLabel { color: #404040; }"));
        help->addWidget(l);
    }
    // The sample sheet the notes speak of, as a small table of text.
    auto* sample = new QLabel(
        QStringLiteral("<table border=1 cellspacing=0 cellpadding=3 style='color:#1f3a60'>"
                       "<tr><td><b>1001</b></td><td></td><td></td><td></td><td></td></tr>"
                       "<tr><td>6hr</td><td>40,000</td><td>5,000</td><td>8,000</td><td>3,000</td></tr>"
                       "<tr><td>12hr</td><td>50,000</td><td>5,000</td><td>8,000</td><td>3,000</td></tr>"
                       "<tr><td>24hr</td><td>60,000</td><td>7,000</td><td>10,000</td><td>5,000</td></tr>"
                       "</table>"),
        this);
    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(sample);
    helpRow->addLayout(help, 1);

    m_status = new QWidget(this);
    m_status->setObjectName(QStringLiteral("PlStatus"));
    auto* statusRow = new QHBoxLayout(m_status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    m_pb = new QProgressBar(m_status);
    m_pb->setObjectName(QStringLiteral("PB"));
    m_count = named(new QLabel(QStringLiteral("진행상태"), m_status), QStringLiteral("lblCountNm"));
    statusRow->addWidget(m_pb, 1);
    statusRow->addWidget(m_count);
    // Stays hidden until BtnFunc_Click shows it for the length of a save.
    m_status->hide();

    m_save = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("저장(F2)"), this);
    auto* close = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(E)"), this);
    auto* func = new QHBoxLayout;
    func->addWidget(m_status, 1);
    func->addStretch();
    func->addWidget(m_save);
    func->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(section);
    layout->addLayout(fileRow);
    layout->addLayout(helpRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(func);

    connect(search, &QPushButton::clicked, this, &dlgUpdateCarCodeAmt::cmdSearch_Click);
    connect(m_save, &QPushButton::clicked, this, [this] { BtnFunc_Click(0); });
    connect(close, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });
    // Needs m_grid, and gives the window its columns before a workbook has been chosen.
    InitRentChargeGrid();
    m_pb->setRange(0, 100);
    m_pb->setValue(100);
    resize(900, 640);
}

// Sets up the grid shown while no sheet is loaded, with one column for each of the 22 rental
// periods. showSheet later replaces this layout with the sheet's own columns.
void dlgUpdateCarCodeAmt::InitRentChargeGrid() {
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    ClearSpread(m_grid, true);
    s->setHeaderRowHeightPt(15);
    s->setRowHeightPt(14);
    const QStringList captions = {
        QStringLiteral("1시간"), QStringLiteral("2시간"), QStringLiteral("3시간"),   QStringLiteral("4시간"),
        QStringLiteral("5시간"), QStringLiteral("6시간"), QStringLiteral("10시간"),  QStringLiteral("12시간"),
        QStringLiteral("1일"),   QStringLiteral("2일"),   QStringLiteral("3일"),     QStringLiteral("4일"),
        QStringLiteral("5일"),   QStringLiteral("6일"),   QStringLiteral("7일이상"), QStringLiteral("1개월"),
        QStringLiteral("3개월"), QStringLiteral("6개월"), QStringLiteral("9개월"),   QStringLiteral("1년"),
        QStringLiteral("2년"),   QStringLiteral("3년")};
    s->setMaxCols(int(captions.size()));
    s->setMaxRows(2);
    for (int c = 1; c <= captions.size(); ++c) {
        // Sheet columns count from 1 and the list from 0, so column 1 takes captions[0] and column
        // 22 takes captions[21].
        s->setHeaderText(1, c, captions[c - 1]);
        m_grid->setColWidthChars(c, 7.5);
        SetColNum(m_grid, c);
    }
    s->setText(2, 2, qint64(9999999));
    // Drops the rows of the previous workbook, so that a read which fails afterwards leaves no old
    // tariffs to be saved under the new path.
    m_rows.clear();
}

// Draws the rows as read, before they are checked, so the user can see what is wrong with a
// refused sheet. The grid is a view; changing what is shown here does not change what is saved.
void dlgUpdateCarCodeAmt::showSheet(const QList<QStringList>& rows) {
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    ClearSpread(m_grid, true);
    s->setMaxCols(kTariffSheetCols);
    s->setMaxRows(int(rows.size()));
    s->setHeaderRowHeightPt(15);
    s->setRowHeightPt(14);
    // The loop below indexes this array up to kTariffSheetCols, so the two must be kept in step: a
    // larger constant without a new caption would read past the end.
    const QString captions[] = {QStringLiteral("시간"), QStringLiteral("표준요금"), QStringLiteral("면책 10"),
                                QStringLiteral("면책 30"), QStringLiteral("네비게이션")};
    for (int c = 1; c <= kTariffSheetCols; ++c) {
        s->setHeaderText(1, c, captions[c - 1]);
        m_grid->setColWidthChars(c, c == 1 ? 11.5 : 8);
        s->setRow(-1);
        SetColAlign(m_grid, c, c == 1 ? Spread::AlignLeft : Spread::AlignRight);
    }
    // The cells as read: a fee shows with separators when it is a number, else as it stands.
    for (int r = 1; r <= rows.size(); ++r) {
        for (int c = 1; c <= kTariffSheetCols; ++c) {
            // value() gives an empty string for a missing cell, so a row shorter than the others
            // is shown with blanks.
            const QString t = rows[r - 1].value(c - 1);
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            // Row 1 holds the model code and column 1 the times, so both stay as text: "1001" in
            // the first cell is not turned into "1,001". A fee of "40000" shows as "40,000"; one
            // typed with its comma does not convert and is shown unchanged.
            s->setText(c, r,
                       c > 1 && r > 1 && ok ? QVariant(QLocale(QLocale::English).toString(n)) : QVariant(t));
        }
    }
}

void dlgUpdateCarCodeAmt::cmdSearch_Click() {
    if (gBusy)
        return;
    const QString path =
        ChooseFile(this, QStringLiteral("요금파일 선택"), QStringLiteral("엑셀파일 (*.xls *.xlsx)"));
    m_path->setText(QDir::toNativeSeparators(path));
    // An empty path means that no workbook was chosen, so nothing is read.
    if (path.trimmed().isEmpty())
        return;
    readWorkbook(path);
}

// Takes a path from any caller, so it sets the path label and tests gBusy itself instead of
// relying on cmdSearch_Click.
void dlgUpdateCarCodeAmt::readWorkbook(const QString& path) {
    if (gBusy)
        return;
    m_path->setText(QDir::toNativeSeparators(path));
    WorkbookSheet book;
    QString detail;
    TariffBookStatus status;
    {
        // The guard covers the reset and the reading and ends with this block, so the messages
        // below open with the window no longer busy.
        BusyGuard busy(this);
        // Resetting first means that a workbook which cannot be read leaves the empty layout and
        // no rows.
        InitRentChargeGrid();
        m_sheets->clear();
        status = ReadFirstSheetLogged(path, &book, &detail);
    }
    // Has its own message because it can name the limit; the other failures below show the
    // reader's detail text.
    if (status == TariffBookStatus::TooManySheets) {
        MsgBox(
            QStringLiteral(
                "요금파일 : 시트가 %1개를 넘는 엑셀파일은 가져올 수 없습니다. 엑셀파일을 확인하여 주십시오.!")
                .arg(kMaxWorkbookSheets),
            MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("요금파일"));
        return;
    }
    if (status != TariffBookStatus::Ok) {
        MsgBox(QStringLiteral(
                   "요금파일 : 엑셀파일을 읽을 수 없습니다. 엑셀파일을 확인하여 주십시오.!\r\n\r\n(") +
                   detail + QLatin1Char(')'),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("요금파일"));
        return;
    }
    // All the sheet names are listed, but the rows come from the first sheet, which is why index 0
    // is selected.
    m_sheets->addItems(book.sheetNames);
    m_sheets->setCurrentIndex(0);
    // Kept in the member because the save runs later, from another click.
    m_rows = CutTariffSheet(book.rows);
    showSheet(m_rows);

    const TariffSheetCheck check = CheckTariffSheet(m_rows);
    QString text, title = kDataTitle;
    switch (check) {
    case TariffSheetCheck::Ok:
        break;
    // A sheet without rows and one without fees get the same message.
    case TariffSheetCheck::NoData:
    case TariffSheetCheck::NoFee:
        text = kNoData;
        break;
    case TariffSheetCheck::BadModelCode:
        text = QStringLiteral("차종코드 : 올바른 차종코드가 아닙니다. 엑셀파일을 확인하여 주십시오.!");
        title = QStringLiteral("차종코드");
        break;
    case TariffSheetCheck::BadFee:
        text = QStringLiteral("요금데이터 : 올바른 요금데이터가 아닙니다. 엑셀파일을 확인하여 주십시오.!");
        break;
    }
    if (check != TariffSheetCheck::Ok) {
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
        // Takes away both ways to save, the button and F2, until a later workbook passes the
        // check.
        m_save->hide();
        return;
    }
    // Undoes the hiding left by an earlier workbook that was refused.
    m_save->show();
    MsgBox(
        QStringLiteral(
            "요금데이터 추출완료 : 엑셀데이터를 정상적으로 가져왔습니다.\r\n\r\n저장버튼을 눌러 요금데이터 "
            "저장을 시작하십시오.!!!"),
        MsgIcon::Information, MsgButtons::Ok, QStringLiteral("요금데이터 추출완료!!!"));
}

void dlgUpdateCarCodeAmt::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    // Index 0 saves; any other value closes the window.
    if (index != 0) {
        reject();
        return;
    }
    m_status->show();
    // Runs to its end before returning, so hiding the panel here covers its early exits as well as
    // a finished save.
    SaveRentCharge();
    m_status->hide();
}

void dlgUpdateCarCodeAmt::SaveRentCharge() {
    int model = 0;
    // The code is taken from the rows again, so the model saved to is the one named in the data on
    // hand.
    if (!TariffModelCode(m_rows, &model)) {
        MsgBox(QStringLiteral("차종코드 : 올바른 차종코드가 아닙니다. 엑셀파일을 확인하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차종코드"));
        return;
    }
    // Held to the end of the method, so a click or F2 arriving during the save stops at the gBusy
    // test in BtnFunc_Click.
    BusyGuard busy(this);
    // Gives up only when both attempts fail. From here on, each way out closes the connection.
    if (!OpenDB() && !OpenDB())
        return;
    QString name;
    // Makes sure the model exists before its tariffs are touched, and supplies the name for the
    // question and the final message.
    const WriteResult found = ReadCarModelName(model, &name);
    if (found != WriteResult::Done) {
        CloseDB();
        // Only a missing model is explained here; another failure ends the save without a message
        // from this method.
        if (found == WriteResult::Gone)
            MsgBox(QStringLiteral("차종번호 오류 : 등록된 차종번호가 아닙니다. 차종관리에서 확인하신후 "
                                  "등록하시길 바랍니다.!!!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차종번호"));
        return;
    }
    // Every cell is converted before anything is deleted: a bad cell leaves the stored rows alone.
    const TariffConversion converted = ConvertTariffRows(m_rows);
    if (!converted.ok()) {
        // Closed before the message, so the connection is not held while the user reads it.
        CloseDB();
        MsgBox(QStringLiteral(
                   "요금데이터 : %1행 %2열의 값(%3)이 숫자가 아닙니다. 엑셀파일을 확인하여 주십시오.!")
                   .arg(converted.badRow)
                   .arg(converted.badCol)
                   .arg(converted.badText),
               MsgIcon::Critical, MsgButtons::Ok, kDataTitle);
        return;
    }
    // The last point at which nothing has changed: any answer but Yes leaves the stored tariffs as
    // they are.
    if (MsgBox(QStringLiteral("차종 요금 등록 : ") + name +
                   QStringLiteral("에 대한 대여요금을 등록하시겠습니까?\r\n\r\n※ 주의 : "
                                  "기존 등록된 ") +
                   name + QStringLiteral("의 요금 데이터는 삭제가 됩니다."),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("차종 요금 등록")) != MsgAnswer::Yes) {
        CloseDB();
        return;
    }
    const int total = int(m_rows.size());
    m_pb->setRange(0, total);
    m_pb->setValue(0);
    m_count->setText(QStringLiteral("0 / %1").arg(total));
    const bool saved = ReplaceRentCharge(model, converted.rows, [this, total](int done) {
        // done counts from 0, so the step just handled is done + 1: with 4 rows the first call
        // shows "1 / 4".
        m_pb->setValue(done + 1);
        m_count->setText(QStringLiteral("%1 / %2").arg(done + 1).arg(total));
        // Draws the label at once; the save keeps the event loop from running, so a normal update
        // would wait until it is over.
        m_count->repaint();
    });
    // Runs whether or not the rows were saved; the success message follows only if they were.
    CloseDB();
    if (!saved)
        return;
    MsgBox(QStringLiteral("요금등록 완료!!! :  정상적으로 ") + name +
               QStringLiteral("에 대한 대여요금을 등록하였습니다.!!!"),
           MsgIcon::Information, MsgButtons::Ok, QStringLiteral("요금등록 완료!!!"));
}

