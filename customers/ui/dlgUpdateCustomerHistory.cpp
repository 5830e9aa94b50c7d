// The customer's rentals and payments on the one grid below the fields, and the photo: picked
// here, uploaded by the save, fetched back over HTTP for display.
#include "customers/ui/dlgUpdateCustomer.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/RecordPhoto.h"
#include "customers/CustomerFields.h"
#include "customers/CustomerStore.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

namespace {

// Empty until the program installs an opener, which is why fpSpread_DblClick tests it before
// calling.
dlgUpdateCustomer::ContractOpener& contractOpener() {
    static dlgUpdateCustomer::ContractOpener opener;
    return opener;
}

dlgUpdateCustomer::ImageChooser& imageChooser() {
    // The default is the ordinary file dialog, which returns an empty string when the user
    // cancels.
    static dlgUpdateCustomer::ImageChooser chooser = [](QWidget* owner, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, title, QString(), filter);
    };
    return chooser;
}

// One grid column as layOut applies it. Because 0 means no background, plain black cannot be given
// as a colour.
struct GridCol {
    const char16_t* caption;
    double width;
    int align; // Spread::AlignLeft, AlignRight, AlignCenter
    bool number;
    ColorRef back; // 0: none
};

// clang-format off
const GridCol kRentCols[] = {
    {u"",           0,    Spread::AlignLeft,   false, 0},
    {u"상태",       9,    Spread::AlignCenter, false, RGB(255, 255, 214)},
    {u"대여기간",   20.5, Spread::AlignCenter, false, RGB(241, 243, 250)},
    {u"차량분류",   7,    Spread::AlignCenter, false, 0},
    {u"차량모델",   12.5, Spread::AlignLeft,   false, 0},
    {u"차량번호",   10,   Spread::AlignLeft,   false, 0},
    {u"변속",       9,    Spread::AlignCenter, false, 0},
    {u"사용연료",   9,    Spread::AlignCenter, false, 0},
    {u"차량소유",   10,   Spread::AlignCenter, false, 0},
    {u"할인율",     6,    Spread::AlignRight,  false, 0},
    {u"대여요금",   7,    Spread::AlignRight,  true,  0},
    {u"총정산요금", 9,    Spread::AlignRight,  true,  0},
};
// The first and last columns have no caption and no width; InitCustGrids hides them as columns 1
// and 9. Rows are put in straight from the recordset, so this order has to follow the fields of
// ReadCustomerPayments.
const GridCol kPayCols[] = {
    {u"",         0,  Spread::AlignLeft,   false, 0},
    {u"입금일시", 10, Spread::AlignCenter, false, 0},
    {u"타입",     9,  Spread::AlignCenter, false, 0},
    {u"수금방식", 9,  Spread::AlignCenter, false, 0},
    {u"입금금액", 8,  Spread::AlignRight,  true,  RGB(255, 255, 214)},
    {u"메모사항", 19, Spread::AlignLeft,   false, 0},
    {u"처리자",   8,  Spread::AlignCenter, false, 0},
    {u"등록일시", 18, Spread::AlignLeft,   false, 0},
    {u"",         0,  Spread::AlignLeft,   false, 0},
};
// clang-format on

template <size_t N> void layOut(SpreadGrid* grid, const GridCol (&cols)[N]) {
    SpreadModel* s = grid->sheet();
    s->setMaxCols(int(N));
    s->setRow(-1);
    // The array counts from 0 and the sheet from 1, hence c + 1 throughout.
    for (int c = 0; c < int(N); ++c) {
        s->setHeaderText(1, c + 1, QString::fromUtf16(cols[c].caption));
        grid->setColWidthChars(c + 1, cols[c].width);
        SetColAlign(grid, c + 1, cols[c].align);
        if (cols[c].number)
            SetColNum(grid, c + 1);
        // Row -1 stands for the whole column, so rows added later have the colour too.
        if (cols[c].back)
            SetCellColor(grid, c + 1, -1, cols[c].back, 0);
    }
}

// Sheet column of "대여요금", counted from 1; the same value is field 10 of the recordset. It must
// move along if a column is added before it in kRentCols.
constexpr int kFeeCol = 11;
const QString kImageFilter = QStringLiteral("이미지 파일(*.jpg;*.jpeg;*.gif;*.bmp) (*.jpg *.jpeg *.gif *.bmp)");

} // namespace

void dlgUpdateCustomer::setContractOpener(ContractOpener opener) {
    contractOpener() = std::move(opener);
}

// Returns the chooser in use so that the caller can put it back later. An empty one changes
// nothing, which makes it a way to ask for the current one.
dlgUpdateCustomer::ImageChooser dlgUpdateCustomer::setImageChooser(ImageChooser chooser) {
    ImageChooser previous = imageChooser();
    if (chooser)
        imageChooser() = std::move(chooser);
    return previous;
}

// Lays out the empty grid for whichever page button is checked, so the button must be set before
// the call and the rows loaded after it. Painting is held back until the end, so the steps in
// between do not show.
void dlgUpdateCustomer::InitCustGrids() {
    m_grid->setUpdatesEnabled(false);
    // The totals row of the rentals spans columns; left in place, that span would merge cells of
    // the payments.
    m_grid->clearSpans();
    InitSpread(m_grid);
    // The totals row stays last: the history pages do not sort.
    m_grid->setUserColAction(0);
    m_grid->verticalHeader()->setMinimumWidth(24);
    if (m_page[0]->isChecked()) {
        // Undoes the three frozen columns that the payments page sets.
        m_grid->setColsFrozen(0);
        layOut(m_grid, kRentCols);
        m_grid->sheet()->setMaxRows(0);
        HideCol(m_grid, 1);
        m_grid->setFrameShape(QFrame::StyledPanel);
    } else {
        layOut(m_grid, kPayCols);
        m_grid->setColsFrozen(3);
        m_grid->setFrameShape(QFrame::NoFrame);
        m_grid->sheet()->setMaxRows(0);
        HideCol(m_grid, 1);
        HideCol(m_grid, 9);
    }
    m_grid->setUpdatesEnabled(true);
}

// Puts the customer's rentals into the grid with one extra row for the total of the fees. It
// relies on InitCustGrids having laid out the rental columns. If neither attempt opens the
// database, the grid stays as it is.
void dlgUpdateCustomer::ShowCustRentList() {
    // The "자동생성" of a customer not yet saved parses as 0.
    const int key = m_box[0]->text().trimmed().toInt();
    BusyGuard busy(this);
    if (!(OpenDB() || OpenDB()))
        return;
    DbRecordset rows;
    if (ReadCustomerRentals(key, &rows)) {
        m_grid->clearSpans();
        const int n = rows.recordCount();
        // The fees are copied out first, because the recordset is moved into the sheet below and
        // cannot be read afterwards.
        QList<QVariant> fees;
        for (int r = 0; r < n; ++r)
            fees << rows.cell(r, kFeeCol - 1);
        SpreadModel* s = m_grid->sheet();
        s->setRecordset(std::move(rows));
        if (n > 0) {
            // With three rentals the total goes into sheet row 4, one beyond the records, so the
            // row count has to grow before the cells are written.
            const int total = n + 1;
            s->setMaxRows(total);
            s->setText(kFeeCol, total, SumOfFees(fees));
            SetCellColor(m_grid, -1, total, RGB(204, 255, 204), 0);
            s->setText(2, total, QStringLiteral("--  합   계  --"));
            // The span counts from 0 while the sheet counts from 1. For three rentals it starts at
            // row index 3, column index 1, and its nine columns are sheet columns 2 to 10, which
            // ends just before the sum in column 11.
            m_grid->setSpan(total - 1, 1, 1, 9);
        } else {
            s->setMaxRows(0);
        }
    }
    CloseDB();
}

// Fills the rows only; the payment columns must already be in place, as RadioButton1_Click sees to
// through InitCustGrids.
void dlgUpdateCustomer::Sp_GetOrderPayment() {
    if (gBusy)
        return;
    const int key = m_box[0]->text().trimmed().toInt();
    BusyGuard busy(this);
    if (!(OpenDB() || OpenDB()))
        return;
    DbRecordset rows;
    if (ReadCustomerPayments(key, &rows))
        m_grid->setRecordset(std::move(rows));
    CloseDB();
}

void dlgUpdateCustomer::RadioButton1_Click(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    // The button is set first because InitCustGrids reads it to choose the columns.
    m_page[index]->setChecked(true);
    InitCustGrids();
    if (index == 0)
        ShowCustRentList();
    else
        Sp_GetOrderPayment();
}

void dlgUpdateCustomer::fpSpread_DblClick(int, int) {
    if (gBusy || !m_page[0]->isChecked())
        return;
    // The active row, not the clicked place: a double-click beside the rows has no row to open.
    const int rows = m_grid->sheet()->maxRows();
    const int row = m_grid->activeRow();
    // The last row is the total and opens nothing: with three rentals maxRows is 4, and only rows
    // 1 to 3 pass.
    if (rows == 0 || row < 1 || row >= rows)
        return;
    // Column 1 is hidden and carries the order number; text that is no number gives 0 and is
    // ignored.
    const int orderId = GetCellText(m_grid, 1, row).trimmed().toInt();
    if (orderId > 0 && contractOpener())
        contractOpener()(orderId, this);
}

void dlgUpdateCustomer::showPicture(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so that photos taken with a turned camera
    // stand upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A file that cannot be read as an image leaves the present picture in place.
    if (image.isNull())
        return;
    m_picture->setPixmap(QPixmap::fromImage(image).scaled(m_picture->size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
}

void dlgUpdateCustomer::showPlaceholder() {
    QPixmap pix(m_picture->size());
    pix.fill(QColor(245, 245, 245));
    QPainter p(&pix);
    p.setPen(QColor(170, 170, 170));
    // drawRect draws its right and bottom edges one pixel beyond the rectangle's size, so without
    // the adjustment they would fall outside the pixmap.
    p.drawRect(pix.rect().adjusted(0, 0, -1, -1));
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("사진 없음"));
    // The painter has to be finished before the pixmap it draws on is handed over.
    p.end();
    m_picture->setPixmap(pix);
}

void dlgUpdateCustomer::BtnPic_Click(int index) {
    if (gBusy)
        return;
    // Only picking needs a file server and a customer name; other buttons go straight to
    // RunPhotoButton.
    if (index == 0) {
        if (!m_fileServer) {
            MsgBox(QStringLiteral("파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 계정을 "
                                  "입력하신후 사용하시길 바랍니다.\r\n\r\n") +
                       QStringLiteral("자세한 사항은 고객지원센터(") + gInstall.supportTel +
                       QStringLiteral(")로 문의하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("첨부파일"));
            return;
        }
        if (m_box[1]->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("이미지 파일 : 고객명을 입력하신후 이미지 파일을 선택하여 주십시오.!"), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("사진 선택"));
            m_box[1]->setFocus();
            return;
        }
    }
    // The shared helper receives both labels that carry the paths in their tags, and callbacks to
    // choose, show and clear the picture. Nothing is uploaded until the save calls uploadPhoto.
    RunPhotoButton({m_picture, m_imgSource,
                    [this] { return imageChooser()(this, QStringLiteral("이미지 선택"), kImageFilter); },
                    [this](const QString& file) { showPicture(file); }, [this] { showPlaceholder(); }},
                   index);
}

// True means the save may go on, which includes having nothing to send: no file picked, the same
// path as the stored one, or no file server set up. False comes only from a failed transfer, and
// confirmWrite then stops the save.
bool dlgUpdateCustomer::uploadPhoto() {
    const QString local = GetTag(m_picture).trimmed();
    if (local.isEmpty() || (!m_storedImgPath.isEmpty() && m_storedImgPath == local) || !m_fileServer)
        return true;
    if (!SendPickedPhoto(this, QStringLiteral("dlgUpdateCustomer"), local, m_imgSource))
        return false;
    // The picture is on the server now: a second save does not send it again.
    m_storedImgPath = local;
    return true;
}

void dlgUpdateCustomer::downloadPhoto(const QString& imgPath) {
    const QString local = FetchStoredPhoto(CustomerPhotoFolder(), imgPath);
    // With no local copy the placeholder drawn by clearFields stays.
    if (!local.isEmpty())
        showPicture(local);
}
