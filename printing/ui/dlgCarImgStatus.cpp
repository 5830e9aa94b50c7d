/*
 * Builds the dialog for ticking a rental's car-condition marks and stores them. A tick travels one
 * way: the box toggles, ChkStatus_Click copies it into m_state, and the picture repaints from that
 * same state. The contract key travels as the tag of m_orderNo, so the opener must set it before
 * the dialog is shown. Activation loads the stored marks into the boxes; save() gathers them from
 * the boxes again and closes the dialog only after a successful write. While gBusy is set, the
 * buttons and group boxes do nothing.
 */
#include "printing/ui/dlgCarImgStatus.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "printing/CarConditionStore.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("차량상태");
// The marks are part of the contract: writing them asks the contract window's right.
const QString kModule = QStringLiteral("A0001");

// The drawing of the dialog, painted from the dialog's state.
class CarPicture : public QWidget {
public:
    // Keeps the pointer and copies nothing, so each repaint sees the current ticks. The state must
    // stay alive as long as the picture can paint; here it is a member of the dialog that owns the
    // panel.
    CarPicture(const CarSheetState* state, QWidget* parent) : QWidget(parent), m_state(state) {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(CarSheetSize(CarSheet::Dialog));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintCarSheet(p, CarSheet::Dialog, *m_state);
    }

private:
    const CarSheetState* m_state;
};

QFrame* separator(int index, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("Panel2_%1").arg(index));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

dlgCarImgStatus::dlgCarImgStatus(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))->on(Qt::Key_F2, [this] { BtnFunc_Click(0); }).on(Qt::Key_Escape, [this] { BtnFunc_Click(1); });
    setObjectName(QStringLiteral("dlgCarImgStatus"));
    setWindowTitle(QStringLiteral("차량상태 등록"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);

    auto* title = new QFrame(this);
    title->setObjectName(QStringLiteral("PLTitle"));
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(0, 0, 12, 0);
    QLabel* banner = MakeTitleBanner(QStringLiteral("차량상태 등록"), title);
    tl->addWidget(banner, 1);
    m_orderNo = new QLabel(title);
    m_orderNo->setObjectName(QStringLiteral("lblOrderNo"));
    m_orderNo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    tl->addWidget(m_orderNo);
    root->addWidget(title);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(2, 2, 2, 2);
    m_picture = new CarPicture(&m_state, panel);
    pl->addWidget(m_picture);
    body->addWidget(panel, 0, Qt::AlignTop);

    auto* marks = new QVBoxLayout;
    marks->setSpacing(2);
    marks->addWidget(separator(0, this));
    for (int g = 0; g < kCarGroupCount; ++g) {
        const CarMarkGroup& grp = CarMarkGroups()[g];
        m_group[g] = new QCheckBox(QString::fromUtf16(grp.caption), this);
        m_group[g]->setObjectName(QStringLiteral("Check1_%1").arg(g));
        m_group[g]->setStyleSheet(QStringLiteral("QCheckBox { color: %1; font-weight: bold; }").arg(grp.colour.name()));
        // Uses clicked, which setChecked does not emit: code that sets a group box leaves its
        // marks alone, and only a click sweeps them.
        connect(m_group[g], &QCheckBox::clicked, this, [this, g] { Check1_Click(g); });
        marks->addWidget(m_group[g]);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(18, 0, 0, 2);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(1);
        // The roof and glass marks come in pairs, the body marks in rows of three.
        const int cols = g == 0 ? 2 : 3;
        for (int i = grp.first; i <= grp.last; ++i) {
            auto* c = new QCheckBox(CarMarkCaption(i), this);
            c->setObjectName(QStringLiteral("ChkStatus_%1").arg(i));
            // Uses toggled, which setChecked does emit on a change. Loading and group ticks depend
            // on this to reach m_state and the picture.
            connect(c, &QCheckBox::toggled, this, [this, i] { ChkStatus_Click(i); });
            m_mark[i] = c;
            // Fills the grid row by row from the offset within the group: in a three-column group,
            // offset 4 lands in row 1, column 1; in the two-column group, offset 3 lands there.
            grid->addWidget(c, (i - grp.first) / cols, (i - grp.first) % cols);
        }
        marks->addLayout(grid);
        // Numbered g + 1 because separator 0 already stands above the first group.
        marks->addWidget(separator(g + 1, this));
    }
    marks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char16_t* captions[2] = {u"저장(F2)", u"닫기(E)"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = MakeButton(QStringLiteral("BtnFunc_%1").arg(i), QString::fromUtf16(captions[i]), this);
        connect(b, &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
        buttons->addWidget(b);
    }
    marks->addLayout(buttons);
    body->addLayout(marks, 1);
    root->addLayout(body);
}

// Affects the drawing only; save() writes the marks and neither the tick nor the bar.
void dlgCarImgStatus::setFuelTick(std::optional<int> tick) {
    m_state.fuelTick = tick;
    m_picture->update();
}

void dlgCarImgStatus::setFuelBar(std::optional<double> twips) {
    m_state.barTwips = twips;
    m_picture->update();
}

// Show and WindowActivate both lead to the inherited Form_Activate(), and the event then continues
// to QDialog for its normal handling.
bool dlgCarImgStatus::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(e);
}

// Loads through the boxes instead of writing m_state directly: setChecked fires toggled on a
// change, and ChkStatus_Click then updates the state and the picture.
bool dlgCarImgStatus::firstActivation() {
    const QString tag = GetTag(m_orderNo).trimmed();
    if (tag.isEmpty())
        return false; // an unsaved contract: a later activation tries again
    bool ok = false;
    const int key = tag.toInt(&ok);
    gBusy = true;
    QVariant stored;
    // The second OpenDB() runs only when the first attempt fails. A tag that is not a number skips
    // the database altogether.
    if (ok && (OpenDB() || OpenDB()))
        ReadCarImgStatus(key, &stored);
    CloseDB();
    const CarMarks marks = ParseCarMarks(stored);
    for (int i = 0; i < kCarMarkCount; ++i)
        m_mark[i]->setChecked(marks[i]);
    gBusy = false;
    return true;
}

// Has no gBusy test, unlike the other handlers: firstActivation() ticks the boxes while gBusy is
// set, and those changes must still reach m_state.
void dlgCarImgStatus::ChkStatus_Click(int mark) {
    m_state.marks[mark] = m_mark[mark]->isChecked();
    m_picture->update();
}

// The group box has already flipped when this runs, so its new state is handed to the marks. Marks
// already in that state emit nothing. The link goes one way: ticking marks singly never changes
// the group box.
void dlgCarImgStatus::Check1_Click(int group) {
    if (gBusy)
        return;
    const CarMarkGroup& grp = CarMarkGroups()[group];
    const bool on = m_group[group]->isChecked();
    for (int i = grp.first; i <= grp.last; ++i)
        m_mark[i]->setChecked(on);
}

// Shared by the buttons and the F2 and Escape keys: 0 saves, 1 closes without saving, and other
// values do nothing.
void dlgCarImgStatus::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        save();
    else if (index == 1)
        reject();
}

void dlgCarImgStatus::save() {
    const QString tag = GetTag(m_orderNo).trimmed();
    bool ok = false;
    const int key = tag.toInt(&ok);
    // The key must be a whole number other than zero, so an empty tag, "12a" and "0" all stop
    // here, before the rights check and the database.
    if (tag.isEmpty() || !ok || key == 0) {
        MsgBox(QStringLiteral("차량상태 : 대여정보를 저장하신후 차량상태를 선택하여 주십시오.!!!"), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        return;
    }
    if (!CanUpdate(kModule))
        return; // refused with the rights message; the ticks stay
    CarMarks marks{};
    for (int i = 0; i < kCarMarkCount; ++i)
        marks[i] = m_mark[i]->isChecked();
    // Starts as Failed so that a connection that cannot be opened ends in the same branch as a
    // failed write, with the dialog still open.
    MarkWrite written = MarkWrite::Failed;
    if (OpenDB() || OpenDB())
        written = WriteCarImgStatus(key, CarMarksText(marks));
    // Closed before the outcome is shown, so the connection is not held while a message waits for
    // the user.
    CloseDB();
    switch (written) {
    case MarkWrite::Saved:
        MsgBox(QStringLiteral("차량상태 저장완료 : 정상적으로 차량상태를 저장하였습니다.!!!"), MsgIcon::Information,
               MsgButtons::Ok, kTitle);
        accept();
        return;
    case MarkWrite::Gone:
        MsgBox(QStringLiteral("차량상태 : 대여 접수된 내역이 없습니다. 해당 대여건을 삭제하셨는지 확인하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return;
    case MarkWrite::Failed:
        return; // the layer has reported it; the dialog keeps the ticks for another try
    }
}

