/*
 * Shows car and customer events in a month grid and, for one day, in a list beside it. Both go
 * through SetMonthData, once for each category: loadMonth has it add lines to the day cells,
 * loadDay has it append rows to the list. The list's hidden columns carry the kind and key that
 * openRecord needs to pick an editor, and the customer and car editors get a callback to
 * SetAllMonthDate, which rebuilds the month and the day. The editors and the printer are set
 * through static functions and shared by all instances.
 */
#include "office/ui/frmMonthCar.h"

#include "core/db/DBConnect.h"
#include "core/db/DbError.h"
#include "core/app/HelperError.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ui/DayButton.h"
#include "office/MonthCalendar.h"
#include "widgets/grid/DefaultPrinter.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("E0000");
// Must stay below kModule: objects in one file are initialised in the order they are defined, and
// kCalendar reads that string.
const MonthCalendarSpec kCalendar{QStringLiteral("frmMonthCar"), QStringLiteral("차량 일정관리"), kModule,
                                  QStringLiteral(" 월간 차량일정")};

// The day list's columns; 1, 2, 4, 7 and 8 are hidden.
enum Col { ColDate = 1, ColKind = 2, ColText = 3, ColKey = 4, ColTarget = 5, ColDetail = 6, ColCount = 8 };

MonthCarOpeners& openers() {
    // Made at the first call, so the program can install openers before any calendar exists.
    static MonthCarOpeners o;
    return o;
}

MonthPrinterSource& printerSource() {
    static MonthPrinterSource source;
    return source;
}

} // namespace

frmMonthCar::frmMonthCar(QWidget* parent) : MonthCalendarForm(kCalendar, parent) {
    BusyGuard busy(this);
    for (int k = 0; k < kCarEventKinds; ++k) {
        m_view[k] = new QCheckBox(CarEventCaption(CarEventKind(k)), this);
        m_view[k]->setObjectName(QStringLiteral("ChkView_%1").arg(k));
        m_view[k]->setChecked(true);
        m_view[k]->setFocusPolicy(Qt::NoFocus);
        // clicked comes from the user and not from setChecked, and each lambda keeps its own copy
        // of k.
        connect(m_view[k], &QCheckBox::clicked, this, [this, k] { ChkView_Click(k); });
        navBar()->addWidget(m_view[k]);
    }
    navBar()->addStretch(1);
    const struct {
        int index;
        const char16_t* text;
        bool onNav;
    } buttons[] = {{0, u"처리", false}, {1, u"엑셀", false}, {2, u"인쇄", false},
                   {4, u"인쇄(F7)", true}, {5, u"닫기(E)", true}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(QStringLiteral("BtnFunc_%1").arg(b.index), QString::fromUtf16(b.text), this);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { BtnFunc_Click(index); });
        if (b.onNav) {
            navBar()->addWidget(button);
        } else {
            button->setFixedSize(48, 23);
            dayHeaderBar()->addWidget(button);
        }
    }

    m_list = addDayList(1, [this](int row) { fpSpread_Click(row); }, [this] { BtnFunc_Click(0); });

    auto* content = new QFrame(this);
    content->setObjectName(QStringLiteral("PlContent_0"));
    content->setFixedHeight(150);
    content->setFrameShape(QFrame::StyledPanel);
    auto* contentLayout = new QVBoxLayout(content);
    m_subject = new QLabel(content);
    m_subject->setObjectName(QStringLiteral("PlContentSubject"));
    m_subject->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_content = new QLabel(content);
    m_content->setObjectName(QStringLiteral("LblContent"));
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contentLayout->addWidget(m_subject);
    contentLayout->addWidget(m_content, 1);
    dayColumn()->addWidget(content);

    dayHeader()->setText(selectedDay());
    initDayList();

    auto* keys = new KeyMap(this);
    keys->on(Qt::Key_F3, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_F6, [this] { BtnFunc_Click(1); })
        .on(Qt::Key_F7, [this] { BtnFunc_Click(4); })
        .on(Qt::Key_Escape, [this] { close(); })
        .shareWithAll();

    // Last, since loadMonth reads the boxes in m_view and loadDay writes to m_list and the detail
    // labels.
    startCalendar();
}

void frmMonthCar::setOpeners(MonthCarOpeners o) {
    openers() = std::move(o);
}

// Hands back the source it replaces, so that a caller can put it back afterwards.
MonthPrinterSource frmMonthCar::setPrinterSource(MonthPrinterSource source) {
    MonthPrinterSource old = printerSource();
    printerSource() = std::move(source);
    return old;
}

void frmMonthCar::initDayList() {
    setUpDayList(m_list, ColCount,
                 {{ColText, QStringLiteral("구분"), 9, true},
                  {ColTarget, QStringLiteral("대상"), 9, true},
                  {ColDetail, QStringLiteral("내용"), 23, false}},
                 {ColDate, ColKind, ColKey, 7, 8});
}

void frmMonthCar::SetAllMonthDate() {
    BusyGuard busy(this);
    SetDays();
    loadMonthItems();
    // A save from the day list changes what the list shows: the day opened is read again, at the
    // row that was chosen.
    if (!m_dayRead)
        return;
    // Taken before loadDay, which empties the list.
    const int row = m_list->activeRow();
    // OpenDB is tried a second time when the first try fails; if both fail the list keeps its old
    // rows.
    if (OpenDB() || OpenDB())
        loadDay(selectedDay());
    CloseDB();
    // The reread may return fewer rows: with row 5 chosen and 4 left, the choice isn't restored.
    if (row >= 1 && row <= m_list->sheet()->maxRows()) {
        m_list->setActiveCell(ColText, row);
        showDetail();
    }
}

// Rebuilds the whole month whichever box was clicked; SetMonthData skips the unticked categories.
// It asks for no read of the day list, unlike SetAllMonthDate.
void frmMonthCar::ChkView_Click(int) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    SetDays();
    loadMonthIfAllowed();
}

void frmMonthCar::loadMonth(const QString& month) {
    for (int k = 0; k < kCarEventKinds; ++k)
        SetMonthData(month, QStringLiteral("0"), k);
}

void frmMonthCar::loadDay(const QString& day) {
    // Remembered even if nothing is found, so that SetAllMonthDate reads the day again after a
    // save.
    m_dayRead = true;
    // Emptied once, before the loop, because SetMonthData appends; the rows end up grouped by
    // category.
    ClearSpread(m_list, true);
    for (int k = 0; k < kCarEventKinds; ++k)
        SetMonthData(day, QStringLiteral("1"), k);
    // The status line counts what the day list shows, as every list's does after its search.
    SetStatusBarInfo(windowTitle(), m_list->sheet()->maxRows());
}

void frmMonthCar::SetMonthData(const QString& nDate, const QString& nType, int nViewType) {
    if (nViewType < 0 || nViewType >= kCarEventKinds || !m_view[nViewType]->isChecked())
        return;
    BusyGuard busy(this);
    const CarEventKind kind = CarEventKind(nViewType);
    const bool month = nType == QLatin1String("0");
    QList<CarEvent> events;
    if (!ReadCarEvents(kind, nDate, month, monthTag(), &events))
        return;
    if (!month) {
        SpreadModel* s = m_list->sheet();
        for (const CarEvent& e : events) {
            // If earlier categories filled 3 rows, the first event here goes to row 4.
            const int row = s->maxRows() + 1;
            s->setMaxRows(row);
            s->setText(ColDate, row, e.at[CarEvent::Date]);
            s->setText(ColKind, row, e.at[CarEvent::Kind]);
            s->setText(ColText, row, e.at[CarEvent::Text]);
            s->setText(ColKey, row, e.at[CarEvent::Key]);
            s->setText(ColTarget, row, e.at[CarEvent::Target]);
            s->setText(ColDetail, row, CarEventDetail(e));
        }
        // The first category with events selects row 1 if no row is active; later ones leave the
        // choice alone.
        if (s->maxRows() > 0 && m_list->activeRow() < 1)
            m_list->setActiveCell(ColText, 1);
        showDetail();
        return;
    }
    const QHash<QString, int> cellOfDay = cellsByDayKey();
    // Each cell's caption is written once, however many events fall on its day.
    QList<QStringList> lines(MonthCalendar::kCells);
    for (const CarEvent& e : events) {
        // Looked up with constFind because value() would give 0 for a day that isn't in the grid
        // and put its event into the first cell. Such an event is left out.
        const auto cell = cellOfDay.constFind(CarEventDayKey(e));
        if (cell != cellOfDay.constEnd())
            lines[*cell] << CarEventLine(kind, e);
    }
    for (int i = 0; i < MonthCalendar::kCells; ++i)
        appendDayLines(i, lines[i]);
}

void frmMonthCar::fpSpread_Click(int) {
    showDetail();
}

// Works from the active row, not from the row of the click. Clears both labels when the list is
// empty or no valid row is active.
void frmMonthCar::showDetail() {
    const int row = m_list->activeRow();
    if (m_list->sheet()->maxRows() < 1 || row < 1 || row > m_list->sheet()->maxRows()) {
        m_subject->clear();
        m_content->clear();
        return;
    }
    m_subject->setText(GetCellText(m_list, ColText, row).trimmed() + QStringLiteral(" - ") +
                       GetCellText(m_list, ColTarget, row).trimmed());
    m_content->setText(GetCellText(m_list, ColDetail, row).trimmed());
}

void frmMonthCar::BtnFunc_Click(int index) {
    runCommand(index, {{0, [this] { openRecord(); }}, {1, [this] { exportDay(); }}, {2, [this] { previewDay(); }},
                       {4, [this] { SetPrintPictureBox(); }}});
}

void frmMonthCar::openRecord() {
    const int row = m_list->activeRow();
    if (m_list->sheet()->maxRows() < 1 || row < 1 || row > m_list->sheet()->maxRows())
        return;
    const QString kind = GetCellText(m_list, ColKind, row).trimmed();
    if (kind.isEmpty())
        return;
    const int key = GetCellText(m_list, ColKey, row).trimmed().toInt();
    // An editor may call refresh after the calendar has been destroyed; the QPointer is null by
    // then and the call does nothing.
    QPointer<frmMonthCar> self(this);
    auto refresh = [self] {
        if (self)
            self->SetAllMonthDate();
    };
    const MonthCarOpeners& o = openers();
    // Any other kind opens nothing, and so does an opener that was not installed: calling an empty
    // std::function would throw. The contract opener takes the key alone.
    if (kind == QLatin1String("CUSTOM")) {
        if (o.customer)
            o.customer(key, refresh, this);
    } else if (kind == QLatin1String("CAR")) {
        if (o.car)
            o.car(key, refresh, this);
    } else if (kind == QLatin1String("ORDER1") || kind == QLatin1String("ORDER2")) {
        if (o.contract)
            o.contract(key);
    }
}

void frmMonthCar::exportDay() {
    if (m_list->sheet()->maxRows() < 1 || !CanPrint(kModule))
        return;
    ExportSpreadToExcel(m_list, this, dayHeader()->text(), false);
}

void frmMonthCar::previewDay() {
    if (m_list->sheet()->maxRows() < 1 || !CanPrint(kModule))
        return;
    frmSpreadPrint::ShowPreview(m_list, this, 0);
}

void frmMonthCar::SetPrintPictureBox() {
    if (!CanPrint(kModule))
        return;
    const QPixmap picture = monthArea()->grab();
    std::unique_ptr<QPrinter> printer = printerSource() ? printerSource()() : OpenDefaultPrinter();
    if (!printer) {
        MsgBox(QStringLiteral("설치된 프린터가 없습니다. 프린터를 확인하여 주십시오"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("프린터설정"));
        return;
    }
    BusyGuard busy(this);
    QPainter painter;
    // The picture is tested first so that no print job starts for an empty one.
    if (picture.isNull() || !painter.begin(printer.get())) {
        ShowDBError(DbError{HelperErr::TypeMismatch, QStringLiteral("프린터로 보내지 못했습니다."), {}});
        return;
    }
    // At its size on the screen, from the page's top left; shrunk only where the page is smaller.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const qreal dpr = picture.devicePixelRatio();
    // Screen pixels count as 96 to the inch, times the device ratio. At 600 dpi and ratio 1 the
    // factor is 6.25, so 800 pixels become 5000; at ratio 2 the same area has 1600 pixels and a
    // factor of 3.125, again 5000.
    const qreal toPrinter = printer->resolution() / (96.0 * dpr);
    QSizeF size(picture.width() * toPrinter, picture.height() * toPrinter);
    // Without the test, scaled() would also enlarge a small picture. On a page 4800 wide and 7000
    // high, 5000 x 4000 becomes 4800 x 3840.
    if (size.width() > page.width() || size.height() > page.height())
        size = size.scaled(QSizeF(page.size()), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    painter.end();
}
