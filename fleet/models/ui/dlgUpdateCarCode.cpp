/*
 * Builds and runs the form that adds or edits one car model, moving its data between the widgets
 * and a CarModel with its CarTariffs. The constructor creates the pages first, then wires the
 * input, then fills the combos, because each step uses the widgets of the one before.
 * Sp_GetCarCode puts a stored model into the form; checkInput, confirmWrite and write take it back
 * to the store. showTariffs and readTariffs are mirror images that both walk TariffCellColumns(),
 * so a tariff's position in the cell list decides its grid cell. Handlers leave early while gBusy
 * is set, which keeps changes made by code from acting like user input.
 */
#include "fleet/models/ui/dlgUpdateCarCode.h"

#include "widgets/inputs/ComboFillers.h"
#include "widgets/inputs/DialogLook.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/status/ui/CarStateGrid.h"
#include "fleet/models/ui/TariffGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Heading handed to FillBasicCombo for the class combo; checkInput takes index 0 or lower as "no
// class chosen".
const QString kClassHeading = QStringLiteral(" ---- 차량분류 ----");
const QString kRateTip = QStringLiteral("보험대차시에는 할인율이 적용되지 않습니다.!");

QLabel* note(const QString& text, const QString& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(color));
    return l;
}

// "#,###,###": a rate of 0 or none shows as an empty box.
QString rateText(const QVariant& v) {
    // An empty box is read back by rateValue as Null, so a stored 0 and a missing rate look the
    // same once loaded.
    if (v.isNull() || !v.isValid() || v.toLongLong() == 0)
        return QString();
    return FormatAmtText(QString::number(v.toLongLong()));
}

// Each of the save's rules: the rate's text as a whole number, Null when empty.
bool rateValue(const QString& text, QVariant* out) {
    // The box's change handler formats through FormatAmtText, so separators have to go before the
    // conversion.
    const QString t = text.trimmed().remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    // toInt refuses anything but a whole number, so "1.5" and "12a" both leave ok false.
    const int v = t.toInt(&ok);
    // The bounds are the extremes that fit the three bytes allowed in the box: "-99" and "999". On
    // refusal *out keeps its old value.
    if (!ok || v < -99 || v > 999)
        return false;
    *out = v;
    return true;
}

} // namespace

dlgUpdateCarCode::dlgUpdateCarCode(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("차종 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCarCode"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildInfoPage(), QStringLiteral("    차종 정보    "));
    m_tabs->addTab(buildCarsPage(), QStringLiteral("    차량 내역    "));
    body()->addWidget(m_tabs);
    // Needs both pages, since it touches the boxes, the combos, the grids and the tab widget.
    wireInput();
    setCaptions(QStringLiteral("차종 등록"));
    // A new model has no number yet. Sp_GetCarCode replaces this text with the stored number on an
    // edit, and write() does not read it on an add.
    m_box[0]->setText(QStringLiteral("자동생성"));
    Form_Load();
    watchKeys();
    resize(1010, 760);
}

// Lays the page out in six grid columns, that is three pairs of caption and panel. The widgets
// kept in members here are the ones wireInput, showTariffs and readTariffs work with later.
QWidget* dlgUpdateCarCode::buildInfoPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeSectionHeading(QStringLiteral("1. 기본정보"), page), 0, 0, 1, 6);

    m_box[0] = addBox(0, QStringLiteral("차종번호"));
    m_box[1] = addBox(1, QStringLiteral("모델명칭"));
    // Makes a pair of exclusive radio buttons with the ids 0 and 1. Loading and saving rely on
    // those ids matching the stored "0" and "1", so the order of the two texts matters; button 0
    // starts checked, so there is always a choice to save.
    auto options = [&](QButtonGroup** group, const QString& name, const QString& a, const QString& b) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 0, 4, 0);
        *group = new QButtonGroup(box);
        for (int i = 0; i < 2; ++i) {
            auto* opt = new QRadioButton(i == 0 ? a : b, box);
            opt->setObjectName(name + QStringLiteral("_%1").arg(i));
            (*group)->addButton(opt, i);
            row->addWidget(opt);
        }
        row->addStretch();
        (*group)->button(0)->setChecked(true);
        return box;
    };
    const Field origin = addField(
        options(&m_origin, QStringLiteral("Option1"), QStringLiteral("국산"), QStringLiteral("수입")),
        QStringLiteral("국산/수입"), 10, -1);
    const Field amtType = addField(
        options(&m_amtType, QStringLiteral("OptAmtType"), QStringLiteral("일반"), QStringLiteral("사고")),
        QStringLiteral("요금구분"), 11, -1);
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("CbType"));
    m_cbType->setMinimumWidth(160);
    auto* codeAdd = new QPushButton(QStringLiteral("추가/수정"), this);
    codeAdd->setObjectName(QStringLiteral("BtnCodeAdd"));
    codeAdd->setAutoDefault(false);
    auto* typeBox = new QWidget(this);
    auto* typeRow = new QHBoxLayout(typeBox);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(m_cbType, 1);
    const Field type = addField(typeBox, QStringLiteral("차량분류"), 12, -1);
    typeRow->addWidget(codeAdd);
    connect(codeAdd, &QPushButton::clicked, this, &dlgUpdateCarCode::BtnCodeAdd_Click);

    // The caption goes to col and the panel to the columns after it: place(field(1), 2, 2, 3) puts
    // the caption in column 2 and the panel across columns 3 to 5.
    auto place = [&](const Field& f, int row, int col, int span = 1) {
        grid->addWidget(f.caption, row, col);
        grid->addWidget(f.panel, row, col + 1, 1, span);
    };
    place(field(0), 1, 0);
    place(origin, 1, 2);
    place(amtType, 1, 4);
    place(type, 2, 0);
    place(field(1), 2, 2, 3);

    auto* rentHead = new QHBoxLayout;
    rentHead->addWidget(MakeSectionHeading(QStringLiteral("2. 대여요금"), page));
    rentHead->addWidget(
        note(QStringLiteral("※ 처음 사용시 환경설정-프로그램설정에서 요금제 및 요금제 타입을 선택하세요.!"),
             QStringLiteral("#1f3a60"), page),
        1);
    grid->addLayout(rentHead, 3, 0, 1, 6);

    m_cbCarMoney = new QComboBox(this);
    m_cbCarMoney->setObjectName(QStringLiteral("CbCarMoney"));
    grid->addWidget(new QLabel(QStringLiteral("기존요금"), page), 4, 0);
    grid->addWidget(m_cbCarMoney, 4, 1, 1, 5);

    m_rent = new TariffGrid(TariffGridId::Rent, page);
    m_insu = new TariffGrid(TariffGridId::Insu, page);
    grid->addWidget(m_rent, 5, 0, 1, 6);
    grid->addWidget(m_insu, 6, 0, 1, 6);

    grid->addWidget(
        note(QStringLiteral("※ 주의 : 사용 중도 요금제 변경시 전체 차종에 대한 요금을 확인하신후 사용하시길 "
                            "바랍니다. (고지일 : 2011.01.01)"),
             QStringLiteral("#8b0000"), page),
        7, 0, 1, 6);
    const QString help[] = {
        QStringLiteral(
            "※ 대여요금이 1~2일, 3~4일 단위일 경우 2일=1일*2, 4일=3일*4로 요금을 적용하시면 됩니다."),
        QStringLiteral(
            "※ 편도,배차,회차요금은 프로그램 설정, 기타 여러종류의 기타요금은 환경설정 - 기타요금 설정에서 "
            "하실수가 있습니다."),
        QStringLiteral(
            "※ 면책 A (일반자차), 면책 B (슈퍼자차) 항목에 귀사에 맞는 보험요금을 적용하시면 됩니다."),
        QStringLiteral(
            "※ 업체별로 요금계산 방식이 상이 할수가 있으니 문의주시면 귀사에 맞게 적용하여 드립니다."),
    };
    // Running row below the fixed ones: the four help lines take rows 8 to 11, the rates row 12
    // and the remark row 13. Adding a help line moves the rest down by itself.
    int row = 8;
    for (const QString& h : help)
        grid->addWidget(note(h, QStringLiteral("#404040"), page), row++, 0, 1, 6);

    for (int i = 0; i < 2; ++i) {
        m_rate[i] = new QLineEdit(this);
        m_rate[i]->setObjectName(QStringLiteral("txtRentUpdate_%1").arg(i));
        m_rate[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rate[i]->setToolTip(kRateTip);
        m_rate[i]->setMaximumWidth(90);
        QPalette p = m_rate[i]->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 128));
        p.setColor(QPalette::Base, Qt::white);
        m_rate[i]->setPalette(p);
        const Field f = addField(
            m_rate[i], i == 0 ? QStringLiteral("주중 할인율") : QStringLiteral("주말 할인율"), 20 + i, -1);
        f.panel->setObjectName(QStringLiteral("PLtxtRentBack_%1").arg(i));
        f.panel->setToolTip(kRateTip);
        // The dialog's focus colouring acts on boxes that name their panel.
        m_rate[i]->setProperty("focusPanel", QVariant::fromValue(static_cast<QObject*>(f.panel)));
        // The weekday pair takes columns 0 and 1, the weekend pair 2 and 3, which leaves 4 and 5
        // for the note on the same row.
        grid->addWidget(f.caption, row, 2 * i);
        grid->addWidget(f.panel, row, 2 * i + 1);
    }
    grid->addWidget(note(QStringLiteral("※ 고객별, 기간별 할인율 설정은 차량관리 - 요금할인관리에서 설정"),
                         QStringLiteral("#404040"), page),
                    row, 4, 1, 2);
    ++row;
    m_memo = addMemo(2, QStringLiteral("비고사항"));
    m_memo->setMaximumHeight(60);
    place(field(2), row, 0, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return page;
}

QWidget* dlgUpdateCarCode::buildCarsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_cars = new SpreadGrid(page);
    m_cars->setObjectName(QStringLiteral("fpSpread"));
    layout->addWidget(m_cars);
    InitModelCarGrid();
    return page;
}

// Runs once while the page is built and again at each visit to the cars tab, before the rows are
// read. It needs m_cars to exist.
void dlgUpdateCarCode::InitModelCarGrid() {
    InitCarsTabGrid(m_cars, 10, 17);
}

void dlgUpdateCarCode::wireInput() {
    QLineEdit* code = m_box[0];
    // The number must stay out of the user's reach: on an edit write() takes the model's id from
    // this text, so a changed number would aim the save at another model.
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::NoFocus);
    code->setAlignment(Qt::AlignCenter);
    QPalette grey = code->palette();
    grey.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    code->setPalette(grey);
    LimitByteLen(m_box[1], 250);
    LimitByteLen(m_memo, 250);
    SelectAllText(m_box[1]);
    for (int i = 0; i < 2; ++i) {
        NumKeyOnly(m_rate[i]);
        // Text set by code while gBusy is on, as when another model's tariffs are copied in,
        // passes through unchanged. Otherwise it is formatted and cut to three bytes.
        OnBoxChange(m_rate[i], [](const BoxText& b) {
            if (gBusy)
                return b;
            const QString t = FormatAmtText(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 3);
        });
    }
    SelectAllText(m_rate[1]);
    EnterToNext(m_box[1], m_cbCarMoney);
    EnterToNext(m_rate[0], m_rate[1]);
    EnterToNext(m_rate[1], m_memo);
    // Leaving the second grid this way goes straight to the remark, past the two rates; the tab
    // order below does pass through them.
    m_insu->setOnLeave([this] { m_memo->setFocus(); });
    // Enter on the two combos is handled in eventFilter instead of by EnterToNext.
    m_cbType->installEventFilter(this);
    m_cbCarMoney->installEventFilter(this);
    connect(m_cbCarMoney, &QComboBox::currentIndexChanged, this, &dlgUpdateCarCode::CbCarMoney_Click);
    connect(m_tabs, &QTabWidget::currentChanged, this, &dlgUpdateCarCode::SSTab1_Click);
    const QList<QWidget*> order = {m_cbType, m_box[1],  m_cbCarMoney, m_rent,
                                   m_insu,   m_rate[0], m_rate[1],    m_memo};
    // setTabOrder links two neighbours at a time, so the loop starts at the second widget and ties
    // it to the one before.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The scheme is asked for at each call, so calling this again lays the grid out by the scheme then
// in force.
void dlgUpdateCarCode::SetSpreadSendList() {
    m_rent->layOut(GetStpType1());
}

void dlgUpdateCarCode::SetSpreadSendListINSU() {
    m_insu->layOut(GetStpType6());
}

void dlgUpdateCarCode::Form_Load() {
    // Filling the copy combo changes its current index, which would otherwise reach
    // CbCarMoney_Click.
    BusyGuard busy(this);
    SetSpreadSendList();
    SetSpreadSendListINSU();
    // The second OpenDB() is a retry that runs if the first fails. When both fail the combos stay
    // empty, and checkInput then refuses the save for want of a class.
    if (OpenDB() || OpenDB()) {
        FillCopyModelCombo();
        // On an edit the class combo is filled by Sp_GetCarCode instead, because the model's own
        // class has to be known to select it.
        if (pboolAdd)
            FillBasicCombo(m_cbType, QStringLiteral("11"), QString(), kClassHeading);
    }
    CloseDB();
}

void dlgUpdateCarCode::FillCopyModelCombo() {
    m_cbCarMoney->clear();
    // This heading holds index 0, which CbCarMoney_Click ignores, so returning to it copies
    // nothing. If the names cannot be read it stays the sole entry.
    m_cbCarMoney->addItem(
        QString(45, QLatin1Char(' ')) + QStringLiteral("-----  기존 차종 요금 불러오기  -----"), kComboNone);
    QList<CarModelName> models;
    if (ReadCarModelNames(&models)) {
        for (const CarModelName& m : models)
            m_cbCarMoney->addItem(m.name, m.carSubId);
    }
    m_cbCarMoney->setCurrentIndex(0);
}

bool dlgUpdateCarCode::Sp_GetCarCode(int nCarSubID) {
    // The lambda does the reading and filling, and loadRecord gets its result. Nothing in the form
    // is touched until the model has been read.
    return loadRecord([this, nCarSubID] {
        CarModel m;
        const WriteResult found = ReadCarModel(nCarSubID, &m);
        if (found != WriteResult::Done)
            return found;
        // The tag marks the form as holding a stored model: ShowModelCars reads its id from here,
        // and a tag never set counts as 0.
        SetTag(m_box[0], QString::number(nCarSubID));
        m_box[0]->setText(QString::number(m.carSubId));
        // Any stored value other than "1", an empty one included, selects the first button; the
        // tariff kind below works the same way.
        m_origin->button(m.korType == QLatin1String("1") ? 1 : 0)->setChecked(true);
        m_amtType->button(m.carAmtType == QLatin1String("1") ? 1 : 0)->setChecked(true);
        m_box[1]->setText(m.carSubNm);
        m_memo->setPlainText(m.remark);
        showTariffs(m.tariffs);
        FillBasicCombo(m_cbType, QStringLiteral("11"), m.carType, kClassHeading);
        return WriteResult::Done;
    });
}

void dlgUpdateCarCode::showTariffs(const CarTariffs& t) {
    m_rate[0]->setText(rateText(t.weekRate0));
    m_rate[1]->setText(rateText(t.weekRate1));
    const QStringList columns = TariffCellColumns();
    // Names and amounts are matched by position. If the lists differ in length the loop ends with
    // the shorter one, and the remaining cells keep what they show.
    for (int i = 0; i < columns.size() && i < t.cells.size(); ++i) {
        const TariffCell cell = TariffCellOf(columns[i]);
        TariffGrid* g = cell.grid == TariffGridId::Rent ? m_rent : m_insu;
        g->setAmount(cell.col, cell.row, t.cells[i]);
    }
}

bool dlgUpdateCarCode::readTariffs(CarTariffs* out) {
    // The loop appends, so old entries must go first. After a false return the list is incomplete
    // and must not be used.
    out->cells.clear();
    for (const QString& column : TariffCellColumns()) {
        const TariffCell cell = TariffCellOf(column);
        TariffGrid* g = cell.grid == TariffGridId::Rent ? m_rent : m_insu;
        const QString text = g->amountText(cell.col, cell.row);
        if (text.isEmpty()) {
            // An empty cell still adds a Null entry; skipping it would shift each later amount
            // onto the wrong column.
            out->cells << QVariant();
            continue;
        }
        bool ok = false;
        // toLongLong accepts no thousands separators: "40000" converts, "40,000" does not.
        const qlonglong v = text.toLongLong(&ok);
        if (!ok) {
            MsgBox(QStringLiteral("요금 : 요금은 숫자로 입력하여 주십시오. (") + column + QStringLiteral(")"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("대여요금"));
            // Puts the user on the cell that failed, since the message names it just by its column
            // name.
            g->setFocus();
            g->setActiveCell(cell.col, cell.row);
            return false;
        }
        out->cells << v;
    }
    for (int i = 0; i < 2; ++i) {
        QVariant& rate = i == 0 ? out->weekRate0 : out->weekRate1;
        if (!rateValue(m_rate[i]->text(), &rate)) {
            const QString caption = i == 0 ? QStringLiteral("주중 할인율") : QStringLiteral("주말 할인율");
            MsgBox(caption + QStringLiteral(" : 할인율은 -99에서 999 사이의 정수로 입력하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, caption);
            m_rate[i]->setFocus();
            return false;
        }
    }
    return true;
}

void dlgUpdateCarCode::CbCarMoney_Click(int index) {
    // Index 0 is the heading, and -1 is what clearing the combo reports.
    if (gBusy || index <= 0)
        return;
    const int carSubId = m_cbCarMoney->itemData(index).toInt();
    // Keeps the rate boxes' change handler out of the way while showTariffs fills them. The copy
    // changes just the form; the store is written when the user saves.
    BusyGuard busy(this);
    if (!OpenDB())
        OpenDB();
    CarTariffs t;
    // A model deleted meanwhile copies nothing, without a message.
    if (ReadCarTariffs(carSubId, &t) == WriteResult::Done)
        showTariffs(t);
    CloseDB();
}

void dlgUpdateCarCode::BtnCodeAdd_Click() {
    if (gBusy)
        return;
    // "11" is the same code that fills the class combo, so the picker opens on the list the combo
    // draws from.
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCarCode"), QStringLiteral("11"));
    m_cbType->setFocus();
}

void dlgUpdateCarCode::SSTab1_Click(int tab) {
    // Index 1 is the cars page, added second in the constructor. The grid is set up and read anew
    // at each visit, so the list follows changes made in the meantime.
    if (tab == 1 && !gBusy) {
        InitModelCarGrid();
        ShowModelCars();
    }
}

void dlgUpdateCarCode::ShowModelCars() {
    // Uses the tag rather than the box's text, which for a new model is a word and not a number.
    const int carSubId = GetTag(m_box[0]).trimmed().toInt();
    if (carSubId == 0)
        return; // a model not yet saved has no cars
    BusyGuard busy(this);
    DbRecordset rows;
    // The rows are read only if one of the two attempts to open succeeded; otherwise the grid
    // stays as InitModelCarGrid left it.
    if ((OpenDB() || OpenDB()) && ReadModelCars(carSubId, &rows))
        ShowCarsWithState(m_cars, std::move(rows));
    CloseDB();
}

bool dlgUpdateCarCode::checkInput() {
    if (!checkRequired(m_box[1], 1))
        return false;
    // 0 is the heading and -1 an empty combo; both mean that no class is chosen.
    if (m_cbType->currentIndex() <= 0) {
        MsgBox(QStringLiteral("필수항목 : 차량분류는 필수항목입니다. 반드시 선택하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차량분류"));
        m_cbType->setFocus();
        return false;
    }
    // The values read here are thrown away: the call serves its checks and messages, and write()
    // reads the form again.
    CarTariffs t;
    return readTariffs(&t);
}

bool dlgUpdateCarCode::confirmWrite() {
    // An edit is not asked. The lookup goes by name alone, so an unchanged name would match the
    // model's own record.
    if (!pboolAdd)
        return true;
    bool exists = false;
    // A lookup that fails stops the save, since it is then unknown whether the name is taken.
    if (!CarModelNameExists(m_box[1]->text(), &exists))
        return false;
    return !exists ||
           MsgBox(
               QStringLiteral("이미 등록된 동일한 차량 모델명칭이 있습니다. 그래도 등록을 계속하시겠습니까?"),
               MsgIcon::Information, MsgButtons::YesNo,
               QStringLiteral("중복차량모델명 확인!!!")) == MsgAnswer::Yes;
}

WriteResult dlgUpdateCarCode::write() {
    CarModel m;
    // A refusal has already been reported by readTariffs, so nothing more is said here.
    if (!readTariffs(&m.tariffs))
        return WriteResult::Failed;
    // A new model goes in with id 0, because its box holds a word instead of a number.
    m.carSubId = pboolAdd ? 0 : m_box[0]->text().trimmed().toInt();
    m.korType = m_origin->checkedId() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    m.carAmtType = m_amtType->checkedId() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    m.carType = GetComboCode(m_cbType);
    m.carSubNm = m_box[1]->text();
    m.remark = m_memo->toPlainText();
    return pboolAdd ? InsertCarModel(m) : UpdateCarModel(m);
}

QString dlgUpdateCarCode::objectPhrase() const {
    return m_box[1]->text() + QStringLiteral("를 ");
}

bool dlgUpdateCarCode::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (watched == m_cbType || watched == m_cbCarMoney)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!gBusy) {
                // Enter leads from the class to the name and from the copy combo into the first
                // tariff grid.
                if (watched == m_cbType)
                    m_box[1]->setFocus();
                else
                    m_rent->setFocus();
            }
            // Enter is swallowed even while busy, so it neither reaches the combo nor travels on
            // to the dialog.
            return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}
