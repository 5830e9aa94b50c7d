// The editor's controls: the paper form with its boxes, the tax options and the command row.
#include "money/tax/ui/dlgUpdateTax.h"

#include "money/tax/TaxCalc.h"
#include "money/tax/TaxFormLayout.h"

#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QPixmap purchasePicture() {
    return TaxFormPicture(QColor(0x1d, 0x3f, 0xb8), QColor(0xe8, 0xee, 0xff));
}

QPixmap salesPicture() {
    return TaxFormPicture(QColor(0xc8, 0x1e, 0x1e), QColor(0xff, 0xec, 0xec));
}

// Sets the same two palette roles that eventFilter changes on focus, so a box that loses focus
// returns to this look.
void setWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The order is fixed: wireRules and wireEnterPath use the controls that buildForm and
// buildLowerRow create, so both builders must run first.
dlgUpdateTax::dlgUpdateTax(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QString(), parent) {
    setObjectName(QStringLiteral("dlgUpdateTax"));
    setCaptions(QStringLiteral("세금계산서 발행"));
    // The base's two buttons are this editor's issue and close buttons.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))) {
        // From here on the button is found under its new name; a lookup of BtnFunc_0 no longer
        // reaches it.
        b->setObjectName(QStringLiteral("BtnTax"));
        b->setText(QStringLiteral("발행(F2)"));
    }
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnFunc_1"))) {
        b->setObjectName(QStringLiteral("BtnCancel"));
        b->setText(QStringLiteral("닫기(E)"));
    }
    buildForm();
    buildLowerRow();
    wireRules();
    wireEnterPath();
    wireCommands();
    // Until the list opens it, the save refreshes the open list screen, if any.
    setRefresh([] { CallOpenForm(QStringLiteral("frmTaxReport"), "BtnSerch_Click"); });
    watchKeys();
    {
        BusyGuard busy(this);
        m_makeDt->setDate(OfficeToday());
    }
    const QSize form = TaxFormSize();
    // The form picture has a fixed size, so the window opens 60 pixels wider and 200 higher to
    // leave room for the caption, the option row and the margins.
    resize(form.width() + 60, form.height() + 200);
    guardRow("TaxMst", "TaxCd");
}

// The name serves twice: as the object name and as the key to the box's place on the form. The
// place is drawn in by 2 pixels a side so the printed lines stay visible; a 100 by 24 place gives
// a box of 96 by 20. The box is a child of m_img, which must exist by then.
QLineEdit* dlgUpdateTax::formBox(const QString& name, Qt::Alignment align) {
    auto* box = new QLineEdit(m_img);
    box->setObjectName(name);
    box->setFrame(false);
    box->setAlignment(align | Qt::AlignVCenter);
    box->setGeometry(TaxFormPlaceOf(name).adjusted(2, 2, -2, -2));
    // Marks the box for eventFilter, which changes the background of marked widgets as focus comes
    // and goes.
    box->setProperty("taxBox", true);
    setWhite(box);
    return box;
}

// Placed like formBox, but without the taxBox mark, so the focus colours leave it alone.
QLabel* dlgUpdateTax::formLabel(const QString& name) {
    auto* label = new QLabel(m_img);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(TaxFormPlaceOf(name).adjusted(2, 2, -2, -2));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Builds from the back forwards: first the two pictures, then the frame and m_img, then the boxes
// and buttons that have m_img as parent. setDirection comes last because it touches the pictures,
// m_img, m_frame and m_key.
void dlgUpdateTax::buildForm() {
    // The two pictures of the form; ImgTax shows one of them.
    m_pictureIn = new QLabel(this);
    m_pictureIn->setObjectName(QStringLiteral("TaxInput"));
    m_pictureIn->setPixmap(purchasePicture());
    // Stays hidden for good; the label only stores the pixmap that setDirection copies into m_img.
    m_pictureIn->hide();
    m_pictureOut = new QLabel(this);
    m_pictureOut->setObjectName(QStringLiteral("TaxOutPut"));
    m_pictureOut->setPixmap(salesPicture());
    m_pictureOut->hide();

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("PlTaxLine"));
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    m_img = new QLabel(m_frame);
    m_img->setObjectName(QStringLiteral("ImgTax"));
    // The label is exactly as large as the form, so the places from TaxFormPlaceOf can be used as
    // its child coordinates without scaling.
    m_img->setFixedSize(TaxFormSize());
    m_img->setPixmap(m_pictureOut->pixmap());
    frameLayout->addWidget(m_img);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_frame);
    row->addStretch();
    body()->addLayout(row);

    m_key = new QLabel(QStringLiteral("(매출 계산서)"), m_img);
    m_key->setObjectName(QStringLiteral("LblKey"));
    m_key->setGeometry(TaxFormPlaceOf(QStringLiteral("LblKey")));
    m_custCorp = new QLabel(QStringLiteral("세금계산서 발행"), this);
    // Hidden here, yet frmTaxReport::openEditor finds this label by name to change its text, so
    // the name must stay in step with that lookup.
    m_custCorp->setObjectName(QStringLiteral("lblCustCorp"));
    m_custCorp->hide();

    for (int i = 0; i < 8; ++i)
        m_index[i] =
            formBox(QStringLiteral("TxtTaxIndex_%1").arg(i), i < 2 ? Qt::AlignRight : Qt::AlignHCenter);
    for (int i = 0; i < 6; ++i) {
        const Qt::Alignment a = i == 0 ? Qt::AlignHCenter : Qt::AlignLeft;
        m_in[i] = formBox(QStringLiteral("LblInputTax_%1").arg(i), a);
        m_out[i] = formBox(QStringLiteral("LblOutPutTax_%1").arg(i), a);
    }
    m_staff = formBox(QStringLiteral("LblStaff"), Qt::AlignLeft);
    m_email = formBox(QStringLiteral("LblEmail"), Qt::AlignLeft);
    m_tel = formBox(QStringLiteral("LblTelNo"), Qt::AlignLeft);

    m_makeDt = new QDateEdit(m_img);
    m_makeDt->setObjectName(QStringLiteral("DTPMakeDt"));
    m_makeDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_makeDt->setCalendarPopup(true);
    m_makeDt->setGeometry(TaxFormPlaceOf(QStringLiteral("DTPMakeDt")).adjusted(2, 2, -2, -2));

    for (int i = 0; i < 12; ++i)
        m_amt[i] = formLabel(QStringLiteral("LblTaxAmt_%1").arg(i));
    // Entries 0 and 11 of m_vat get no label. Loops over the VAT labels must keep to 1 to 10, as
    // showTotals does.
    for (int i = 1; i < 11; ++i)
        m_vat[i] = formLabel(QStringLiteral("LblTaxVatAmt_%1").arg(i));
    m_total = formLabel(QStringLiteral("LblTaxTotalAmt"));
    // The total replaces the centring from formLabel; the 6 pixel margin keeps the digits off the
    // right edge.
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setContentsMargins(0, 0, 6, 0);

    m_tax[0] = formBox(QStringLiteral("TxtTax_0"), Qt::AlignLeft);
    for (int i = 1; i < 5; ++i)
        m_tax[i] = formBox(QStringLiteral("TxtTax_%1").arg(i), Qt::AlignRight);
    for (int i = 0; i < 28; ++i) {
        // The same line-by-line numbering as in wireRules: TxtTax1_10 is column 3 of the second
        // line and so is aligned right. A change of column order has to be made in both places.
        const int col = i % 7;
        const Qt::Alignment a = col == 0 || col == 2 ? Qt::AlignHCenter
                                : col == 1           ? Qt::AlignLeft
                                                     : Qt::AlignRight;
        m_cells[i] = formBox(QStringLiteral("TxtTax1_%1").arg(i), a);
        if (col == 1)
            m_cells[i]->setAttribute(Qt::WA_InputMethodEnabled, true);
    }

    // The group makes these two exclude each other, independently of any other radio button placed
    // on the form.
    auto* putGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_optTaxType[i] = new QRadioButton(i == 0 ? QStringLiteral("청구") : QStringLiteral("영수"), m_img);
        m_optTaxType[i]->setObjectName(QStringLiteral("OptTaxType_%1").arg(i));
        m_optTaxType[i]->setGeometry(TaxFormPlaceOf(m_optTaxType[i]->objectName()));
        putGroup->addButton(m_optTaxType[i]);
    }
    m_optTaxType[1]->setChecked(true);

    // Pick buttons: the party blocks' and each line's, with each line's clear button.
    for (int i = 0; i < 6; ++i) {
        m_pick[i] = new QPushButton(i < 2 ? QStringLiteral("…") : QStringLiteral("선택"), m_img);
        m_pick[i]->setObjectName(QStringLiteral("BtnItemSelect_%1").arg(i));
        m_pick[i]->setGeometry(TaxFormPlaceOf(m_pick[i]->objectName()));
        // In a dialog a push button may otherwise become the one that Enter presses, which would
        // compete with the Enter path.
        m_pick[i]->setAutoDefault(false);
    }
    for (int i = 2; i < 6; ++i) {
        auto* b = new QPushButton(QStringLiteral("지움"), m_img);
        b->setObjectName(QStringLiteral("BtnSelectCancel_%1").arg(i));
        b->setGeometry(TaxFormPlaceOf(b->objectName()));
        b->setAutoDefault(false);
        m_clear[i] = b;
    }
    setDirection(false, QStringLiteral("세금계산서 발행"));
}

// Builds the options, the electronic number and the commands under the form, and the waiting label
// that lies over the dialog.
void dlgUpdateTax::buildLowerRow() {
    auto* row = new QHBoxLayout;
    // Each pair of options has its own group box as parent. Radio buttons exclude others of the
    // same parent, so in one shared box a choice of tax kind would clear the choice of VAT.
    auto* taxGroup = new QGroupBox(QStringLiteral("과세구분"), this);
    auto* taxLayout = new QHBoxLayout(taxGroup);
    auto* vatGroup = new QGroupBox(QStringLiteral("부가세"), this);
    auto* vatLayout = new QHBoxLayout(vatGroup);
    const QString taxCaptions[2] = {QStringLiteral("과세"), QStringLiteral("면세")};
    const QString vatCaptions[2] = {QStringLiteral("부가세(VAT)포함"), QStringLiteral("부가세(VAT)별도")};
    for (int i = 0; i < 2; ++i) {
        m_opt1[i] = new QRadioButton(taxCaptions[i], taxGroup);
        m_opt1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        taxLayout->addWidget(m_opt1[i]);
        m_opt2[i] = new QRadioButton(vatCaptions[i], vatGroup);
        m_opt2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        vatLayout->addWidget(m_opt2[i]);
    }
    // A new editor starts as taxed with VAT added on top. SetTaxCalcu reads m_opt1[1] and
    // m_opt2[0], both off at this point.
    m_opt1[0]->setChecked(true);
    m_opt2[1]->setChecked(true);
    row->addWidget(taxGroup);
    row->addWidget(vatGroup);

    m_eTaxNo = new QLineEdit(this);
    m_eTaxNo->setObjectName(QStringLiteral("TxtETaxNo"));
    m_eTaxNo->setReadOnly(true);
    m_eTaxNo->setMinimumWidth(200);
    QPalette p = m_eTaxNo->palette();
    p.setColor(QPalette::Base, QColor(0xf7, 0xf7, 0xf7));
    m_eTaxNo->setPalette(p);
    row->addWidget(m_eTaxNo, 1);

    auto* eTax = new QPushButton(QStringLiteral("전자발행"), this);
    eTax->setObjectName(QStringLiteral("BtnETax"));
    m_printButton = new QPushButton(QStringLiteral("인쇄(F7)"), this);
    m_printButton->setObjectName(QStringLiteral("BtnFuncPrint"));
    m_printButton->hide();
    auto* fonts = new QPushButton(QStringLiteral("다시작성"), this);
    fonts->setObjectName(QStringLiteral("BtnFonts"));
    m_eTaxButton = eTax;
    m_fontsButton = fonts;
    for (QPushButton* b : {eTax, m_printButton, fonts}) {
        b->setAutoDefault(false);
        b->setMinimumSize(80, 30);
        row->addWidget(b);
    }
    body()->addLayout(row);

    // This label is in no layout, so it can lie over the form; resizeEvent gives it its place.
    m_loading = new QLabel(QStringLiteral("처리중입니다. 잠시만 기다려 주십시오..."), this);
    m_loading->setObjectName(QStringLiteral("DataLoading"));
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setFixedSize(320, 60);
    m_loading->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; border: 1px solid #808080; }"));
    m_loading->hide();
}

// Switches the whole form between purchase and sales: the stored IN or OUT, the captions, the
// picture and the colour. They are changed together here so that they cannot disagree.
void dlgUpdateTax::setDirection(bool purchase, const QString& caption) {
    mTaxType = purchase ? QStringLiteral("IN") : QStringLiteral("OUT");
    setCaptions(caption);
    m_key->setText(purchase ? QStringLiteral("(매입 계산서)") : QStringLiteral("(매출 계산서)"));
    m_img->setPixmap((purchase ? m_pictureIn : m_pictureOut)->pixmap());
    const QColor border = purchase ? kBlue : kRed;
    m_frame->setProperty("borderColor", border);
    // The selector names the frame because QLabel is itself a QFrame; a plain QFrame rule would
    // also put a border round the labels inside.
    m_frame->setStyleSheet(
        QStringLiteral("QFrame#PlTaxLine { border: 2px solid %1; background: white; }").arg(border.name()));
    m_key->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(border.name()));
}

void dlgUpdateTax::resizeEvent(QResizeEvent* e) {
    EditDialog::resizeEvent(e);
    // A resize can arrive before buildLowerRow has made the label, hence the check. In a dialog of
    // 900 by 700 the 320 by 60 label lands at 290, 320.
    if (m_loading)
        m_loading->move((width() - m_loading->width()) / 2, (height() - m_loading->height()) / 2);
}
