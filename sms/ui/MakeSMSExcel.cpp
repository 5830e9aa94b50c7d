/*
 * Lets the user pick a workbook, checks its rows as recipients and puts the accepted ones into the
 * send grid in one step. cmdSearch_Click() only obtains the path; importWorkbook() reads the first
 * sheet, reports taken and dropped rows through showProgress() and replaces the grid's recipients
 * at the end. Because the replacement comes last, a failure before it leaves the grid untouched.
 * Messages appear after the busy guard has gone, and an unreadable or oversized file leaves the
 * dialog open for another choice.
 */
#include "sms/ui/MakeSMSExcel.h"

#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/files/WorkbookReader.h"
#include "sms/RecipientRules.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SmsDialogFrame.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/screens/StatusLine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFileTitle = QStringLiteral("엑셀파일 확인");
// The progress is painted at most this often: a sheet of 66,000 rows would spend its time painting.
constexpr qint64 kPaintEveryMs = 40;

// Builds a bold, right-aligned count that starts at zero. The parent widget owns it, and the
// caller places it in a layout.
QLabel* countLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0건"), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(43, 87, 154);"));
    return l;
}

} // namespace

// The send grid is kept as a plain pointer, neither copied nor owned, so it must outlive the
// dialog's use of it. It may be null: the file is then checked and counted, but nothing is
// replaced.
MakeSMSExcel::MakeSMSExcel(SpreadGrid* sendGrid, QWidget* parent) : QDialog(parent), m_target(sendGrid) {
    setObjectName(QStringLiteral("MakeSMSExcel"));
    const SmsTitleStrip strip =
        MakeSmsDialogFrame(this, QStringLiteral("lblTitle_1"), QStringLiteral("문자메시지 엑셀 가져오기"));

    QLabel* head = SmsDialogHead(this, QStringLiteral("lblTitle_0"),
                                 QStringLiteral("엑셀파일(*.xls)에 있는 데이터를 전송대상에 포함합니다."));

    auto* howTo = new QLabel(QStringLiteral("▒  엑셀파일(*.xls) 불러오기 양식 설정입니다.\n"
                                            "▒  A셀 : 이름, B셀 :  전화번호순으로 지정하셔야 합니다.\n"
                                            "▒  여러개의 Sheet일 경우 첫번째 Sheet를 가지고 옵니다.\n"
                                            "▒  첫번째 행부터 가지고 옵니다. (제목 필요없음!)\n"
                                            "▒  최대 6만 6천건까지 엑셀파일 불러오기를 제공합니다."),
                             this);
    howTo->setObjectName(QStringLiteral("LblHowTo"));
    howTo->setFrameShape(QFrame::StyledPanel);
    howTo->setMargin(8);
    howTo->setStyleSheet(QStringLiteral("background-color: white;"));
    // The sample: what the first rows of a sheet look like.
    auto* sample = new QLabel(QStringLiteral("<table border='1' cellspacing='0' cellpadding='3' style='border-color:#bbb'>"
                                             "<tr style='background:#e8eef5'><th></th><th>A</th><th>B</th></tr>"
                                             "<tr><td>1</td><td>홍길동</td><td>010-1234-5678</td></tr>"
                                             "<tr><td>2</td><td>김영희</td><td>010-2345-6789</td></tr>"
                                             "<tr><td>3</td><td>이철수</td><td>011-345-6789</td></tr></table>"),
                              this);
    sample->setObjectName(QStringLiteral("Image3"));
    auto* instructions = new QHBoxLayout;
    instructions->addWidget(howTo, 1);
    instructions->addWidget(sample);

    auto* fileBox = new QGroupBox(QStringLiteral("엑셀파일 가져오기"), this);
    auto* fileRow = new QHBoxLayout(fileBox);
    fileRow->addWidget(new QLabel(QStringLiteral("엑셀파일"), fileBox));
    m_path = new QLabel(fileBox);
    m_path->setObjectName(QStringLiteral("PlExcelPath"));
    m_path->setFrameShape(QFrame::StyledPanel);
    m_path->setMinimumWidth(320);
    m_path->setStyleSheet(QStringLiteral("background-color: white; padding: 2px;"));
    fileRow->addWidget(m_path, 1);
    QPushButton* search = MakeButton(QStringLiteral("cmdSearch"), QStringLiteral("찾기"), fileBox);
    connect(search, &QPushButton::clicked, this, &MakeSMSExcel::cmdSearch_Click);
    fileRow->addWidget(search);

    auto* resultBox = new QGroupBox(QStringLiteral("처리결과"), this);
    auto* results = new QGridLayout(resultBox);
    m_total = countLabel(QStringLiteral("LblTotalCnt"), resultBox);
    m_lost = countLabel(QStringLiteral("LblLoseCnt"), resultBox);
    results->addWidget(new QLabel(QStringLiteral("정상 발송이 가능한 건수"), resultBox), 0, 0);
    results->addWidget(m_total, 0, 1);
    results->addWidget(new QLabel(QStringLiteral("휴대번호 오류로 인한 누락건수"), resultBox), 1, 0);
    results->addWidget(m_lost, 1, 1);
    m_count = new QLabel(QStringLiteral("진행상태"), resultBox);
    m_count->setObjectName(QStringLiteral("lblCountNm"));
    results->addWidget(m_count, 2, 0, 1, 2);
    m_bar = new QProgressBar(resultBox);
    m_bar->setObjectName(QStringLiteral("PB"));
    // This is only a starting range. The import changes the maximum to the row count of the sheet,
    // so that setValue() can take the row number directly.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    results->addWidget(m_bar, 3, 0, 1, 2);

    QPushButton* closeButton = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("취소(ESC)"), this);
    connect(closeButton, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);

    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(8);
    body->addWidget(head);
    body->addLayout(instructions);
    body->addWidget(fileBox);
    body->addWidget(resultBox);
    body->addLayout(buttons);
    resize(640, 470);

    (new KeyMap(this))->on(Qt::Key_Escape, [this] { reject(); }).noDefaultButton().shareWithAll();
}

void MakeSMSExcel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

// The cancel button is ignored while an import runs, so a click on it cannot close the dialog
// halfway through.
void MakeSMSExcel::BtnFunc_Click(int index) {
    if (!gBusy && index == 1)
        reject();
}

void MakeSMSExcel::cmdSearch_Click() {
    if (gBusy)
        return;
    const QString path = ChooseFile(this, QStringLiteral("문자메시지 대상 엑셀(EXCEL)파일 선택"),
                                    QStringLiteral("엑셀파일 (*.xls *.xlsx)"));
    // The label is set before the test for an empty path, so an empty answer also clears the path
    // shown from an earlier choice.
    m_path->setText(QDir::toNativeSeparators(path));
    if (path.trimmed().isEmpty())
        return;
    importWorkbook(path);
}

// repaint() draws at once, whereas update() would wait for the event loop, which does not get its
// turn while the rows are being checked. The bar relies on its maximum having been set to the row
// count at row 1: row 50 of 200 then shows 25 percent.
void MakeSMSExcel::showProgress(int row, int rows, int taken, int dropped) {
    m_total->setText(QString::number(taken) + QStringLiteral("건"));
    m_lost->setText(QString::number(dropped) + QStringLiteral("건"));
    m_count->setText(QStringLiteral("■ 엑셀데이터에 있는 휴대번호를 검증합니다....      총 : %1, 현 : %2").arg(rows).arg(row));
    m_bar->setValue(row);
    m_total->repaint();
    m_lost->repaint();
    m_count->repaint();
    m_bar->repaint();
}

void MakeSMSExcel::importWorkbook(const QString& path) {
    if (gBusy)
        return;
    // Set here too, because this method can be called without cmdSearch_Click().
    m_path->setText(QDir::toNativeSeparators(path));
    // These results are declared outside the guarded block because the messages below need them
    // after the guard is released.
    WorkbookSheet book;
    QString detail;
    WorkbookStatus status;
    RecipientImport found;
    {
        BusyGuard busy(this);
        status = ReadFirstSheet(path, &book, &detail);
        if (status == WorkbookStatus::Ok) {
            QElapsedTimer painted;
            painted.start();
            found = ImportRecipientRows(book.rows, [&](int row, int rows, int taken, int dropped) {
                if (row == 1)
                    m_bar->setMaximum(rows);
                // The last row is painted whatever the clock says, so the final counts reach the
                // screen. Between other paints at least 40 ms pass, which makes about 25 a second
                // at most.
                if (row == rows || painted.elapsed() >= kPaintEveryMs) {
                    showProgress(row, rows, taken, dropped);
                    painted.restart();
                }
            });
            // The raw rows are not needed once the recipients are picked out, so they are released
            // before the grid is filled.
            book.rows.clear();
            // An oversized sheet, a sheet with no rows read or a null grid skips the replacement,
            // so the recipients already listed stay.
            if (!found.tooMany() && found.read > 0 && m_target)
                ReplaceRecipients(*m_target, found.taken);
        }
    }
    // Tested before tooMany(), because after a failed read found is still in its initial state and
    // says nothing about the file.
    if (status != WorkbookStatus::Ok) {
        MsgBox(QStringLiteral("엑셀파일 확인 : 엑셀파일을 읽을 수 없습니다. 엑셀파일(*.xls, *.xlsx)인지 확인하여 "
                              "주십시오.!\r\n\r\n(") +
                   detail + QLatin1Char(')'),
               MsgIcon::Critical, MsgButtons::Ok, kFileTitle);
        return;
    }
    if (found.tooMany()) {
        MsgBox(QStringLiteral("엑셀파일 확인 : 최대 6만 6천건까지 엑셀파일 불러오기를 제공합니다. 이 엑셀파일에는 "
                              "%1건이 있습니다.")
                   .arg(QLocale(QLocale::Korean).toString(found.read)),
               MsgIcon::Critical, MsgButtons::Ok, kFileTitle);
        return;
    }
    MsgBox(QStringLiteral("엑셀 추출완료 : 엑셀데이터 정상적으로 가져왔습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("엑셀데이터 완료!!!"));
    // Only this path accepts; the two failures above return first and keep the dialog open.
    accept();
}
