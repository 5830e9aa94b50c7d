/*
 * Holds the geometry of the tax invoice form in one table and serves it in two ways: as places
 * where the editor's controls go, and as printed cells painted into a background picture. build()
 * fills both lists from the same rectangles, so a framed control and its printed box cannot drift
 * apart. The table is built on first use and shared by all accessors. Coordinates are pixels from
 * the top left corner, and neighbouring blocks meet only because their numbers add up.
 */
#include "money/tax/TaxFormLayout.h"

#include <QFont>
#include <QHash>
#include <QPainter>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 470;

// The flags of a cell decide its look in TaxFormPicture: a caption is tinted and outlined, a title
// is bare text, and a cell without text is an outline only. Controls that sit inside another cell
// are placed unframed, or a second box would be drawn around them.
struct Table {
    QList<TaxFormCell> cells;
    QList<TaxFormPlace> places;

    void caption(const QRect& r, const QString& text, bool vertical = false, int pt = 9) {
        cells << TaxFormCell{r, text, vertical, true, pt};
    }
    void title(const QRect& r, const QString& text, int pt) {
        cells << TaxFormCell{r, text, false, false, pt};
    }
    // A control in a printed cell of its own.
    void place(const QString& name, const QRect& r, bool framed = true) {
        if (framed)
            cells << TaxFormCell{r, QString(), false, false, 9};
        places << TaxFormPlace{name, r};
    }
};

// One party block: the supplier (index 0, left) or the receiver (index 1, right).
void partyBlock(Table& t, int side) {
    // Each block takes half of the form's 900 pixels, and the widths in every row must add up to
    // 450.
    const int x = side * 450;
    const QString box = side == 0 ? QStringLiteral("LblInputTax_%1") : QStringLiteral("LblOutPutTax_%1");
    t.caption(QRect(x, 56, 26, 120), side == 0 ? QStringLiteral("공급자") : QStringLiteral("공급받는자"),
              true);
    t.caption(QRect(x + 26, 56, 74, 30), QStringLiteral("등록번호"));
    t.place(box.arg(0), QRect(x + 100, 56, 318, 30));
    // The button is slightly smaller than its cell, so the cell is added by hand and the button
    // placed without a frame.
    t.cells << TaxFormCell{QRect(x + 418, 56, 32, 30), QString(), false, false, 9};
    t.place(QStringLiteral("BtnItemSelect_%1").arg(side), QRect(x + 420, 58, 28, 26), false);
    t.caption(QRect(x + 26, 86, 74, 30), QStringLiteral("상호(법인명)"), false, 8);
    t.place(box.arg(1), QRect(x + 100, 86, 170, 30));
    t.caption(QRect(x + 270, 86, 50, 30), QStringLiteral("성명"));
    t.place(box.arg(2), QRect(x + 320, 86, 130, 30));
    t.caption(QRect(x + 26, 116, 74, 30), QStringLiteral("사업장주소"));
    t.place(box.arg(3), QRect(x + 100, 116, 350, 30));
    t.caption(QRect(x + 26, 146, 74, 30), QStringLiteral("업태"));
    t.place(box.arg(4), QRect(x + 100, 146, 170, 30));
    t.caption(QRect(x + 270, 146, 50, 30), QStringLiteral("종목"));
    t.place(box.arg(5), QRect(x + 320, 146, 130, 30));
}

Table build() {
    Table t;
    // Title and numbers.
    t.title(QRect(0, 0, 700, 56), QStringLiteral("세 금 계 산 서"), 18);
    t.places << TaxFormPlace{QStringLiteral("LblKey"), QRect(520, 18, 150, 24)};
    t.caption(QRect(700, 0, 64, 28), QStringLiteral("책 번 호"));
    t.place(QStringLiteral("TxtTaxIndex_0"), QRect(764, 0, 50, 28));
    t.caption(QRect(814, 0, 18, 28), QStringLiteral("권"));
    t.place(QStringLiteral("TxtTaxIndex_1"), QRect(832, 0, 50, 28));
    t.caption(QRect(882, 0, 18, 28), QStringLiteral("호"));
    t.caption(QRect(700, 28, 64, 28), QStringLiteral("일련번호"));
    // The names start at 2 because the two book boxes hold 0 and 1. From the fourth box on, 4
    // pixels are added as a gap: the third starts at 808, the fourth at 834, and the sixth ends at
    // the right edge, 900.
    for (int i = 0; i < 6; ++i)
        t.place(QStringLiteral("TxtTaxIndex_%1").arg(i + 2),
                QRect(764 + i * 22 + (i >= 3 ? 4 : 0), 28, 22, 28));
    partyBlock(t, 0);
    partyBlock(t, 1);
    // The counterparty's contact.
    t.caption(QRect(0, 176, 70, 30), QStringLiteral("담당자"));
    t.place(QStringLiteral("LblStaff"), QRect(70, 176, 160, 30));
    t.caption(QRect(230, 176, 70, 30), QStringLiteral("이메일"));
    t.place(QStringLiteral("LblEmail"), QRect(300, 176, 320, 30));
    t.caption(QRect(620, 176, 80, 30), QStringLiteral("전화번호"));
    t.place(QStringLiteral("LblTelNo"), QRect(700, 176, 200, 30));
    // Date, blank count, the digit boxes of supply and VAT, remark.
    t.caption(QRect(0, 206, 130, 32), QStringLiteral("작성일자"));
    t.place(QStringLiteral("DTPMakeDt"), QRect(0, 238, 130, 30));
    t.caption(QRect(130, 206, 44, 32), QStringLiteral("공란수"), false, 8);
    t.place(QStringLiteral("LblTaxAmt_0"), QRect(130, 238, 44, 30));
    static const char16_t* const units[] = {u"백", u"십", u"억", u"천", u"백", u"십",
                                            u"만", u"천", u"백", u"십", u"일"};
    t.caption(QRect(174, 206, 330, 16), QStringLiteral("공 급 가 액"), false, 8);
    // Eleven boxes of 30 pixels fill the 330 of the heading, from 174 to 504, where the VAT boxes
    // begin. The names start at 1 because 0 is the blank count.
    for (int i = 0; i < 11; ++i) {
        t.caption(QRect(174 + i * 30, 222, 30, 16), QString::fromUtf16(units[i]), false, 7);
        t.place(QStringLiteral("LblTaxAmt_%1").arg(i + 1), QRect(174 + i * 30, 238, 30, 30));
    }
    t.caption(QRect(504, 206, 300, 16), QStringLiteral("세 액"), false, 8);
    // One digit fewer than the supply, so the headings start one unit later and both rows end at
    // the ones.
    for (int i = 0; i < 10; ++i) {
        t.caption(QRect(504 + i * 30, 222, 30, 16), QString::fromUtf16(units[i + 1]), false, 7);
        t.place(QStringLiteral("LblTaxVatAmt_%1").arg(i + 1), QRect(504 + i * 30, 238, 30, 30));
    }
    t.caption(QRect(804, 206, 96, 32), QStringLiteral("비 고"));
    t.place(QStringLiteral("TxtTax_0"), QRect(804, 238, 96, 30));
    // The lines.
    const int colX[] = {0, 70, 330, 390, 460, 570, 690, 800};
    const char16_t* const heads[] = {u"월 일", u"품 목",       u"규 격", u"수 량",
                                     u"단 가", u"공 급 가 액", u"세 액"};
    for (int c = 0; c < 7; ++c)
        t.caption(QRect(colX[c], 268, colX[c + 1] - colX[c], 24), QString::fromUtf16(heads[c]));
    t.caption(QRect(800, 268, 100, 24), QStringLiteral("불러오기"));
    for (int r = 0; r < 4; ++r) {
        // The four rows end at 412, where the payment block starts. Cells are numbered through all
        // rows, so row 2, column 3 is TxtTax1_17.
        const int y = 292 + r * 30;
        for (int c = 0; c < 7; ++c)
            t.place(QStringLiteral("TxtTax1_%1").arg(r * 7 + c),
                    QRect(colX[c], y, colX[c + 1] - colX[c], 30));
        t.cells << TaxFormCell{QRect(800, y, 100, 30), QString(), false, false, 9};
        // The line buttons start at 2 because 0 and 1 belong to the two party blocks.
        t.place(QStringLiteral("BtnItemSelect_%1").arg(r + 2), QRect(804, y + 2, 44, 26), false);
        t.place(QStringLiteral("BtnSelectCancel_%1").arg(r + 2), QRect(852, y + 2, 44, 26), false);
    }
    // Total, settlement and claim or receipt.
    const int payX[] = {0, 180, 310, 440, 570, 700};
    const char16_t* const pays[] = {u"합 계 금 액", u"현 금", u"수 표", u"어 음", u"외상미수금"};
    for (int c = 0; c < 5; ++c)
        t.caption(QRect(payX[c], 412, payX[c + 1] - payX[c], 24), QString::fromUtf16(pays[c]));
    t.place(QStringLiteral("LblTaxTotalAmt"), QRect(0, 436, 180, 34));
    // Starts at 1 because the total is a label with a name of its own and TxtTax_0 is the remark.
    for (int c = 1; c < 5; ++c)
        t.place(QStringLiteral("TxtTax_%1").arg(c), QRect(payX[c], 436, payX[c + 1] - payX[c], 34));
    // One frame spans the heading and value rows, 24 + 34 = 58 pixels; the texts and options
    // inside it get none.
    t.cells << TaxFormCell{QRect(700, 412, 200, 58), QString(), false, false, 9};
    t.title(QRect(704, 412, 70, 58), QStringLiteral("이 금액을"), 9);
    t.places << TaxFormPlace{QStringLiteral("OptTaxType_1"), QRect(778, 418, 70, 22)}
             << TaxFormPlace{QStringLiteral("OptTaxType_0"), QRect(778, 442, 70, 22)};
    t.title(QRect(850, 412, 46, 58), QStringLiteral("함"), 9);
    return t;
}

const Table& table() {
    // The static table lives until the program ends, so the references handed out by the accessors
    // stay valid.
    static const Table t = build();
    return t;
}

} // namespace

QSize TaxFormSize() {
    return {kWidth, kHeight};
}

const QList<TaxFormCell>& TaxFormCells() {
    return table().cells;
}

const QList<TaxFormPlace>& TaxFormPlaces() {
    return table().places;
}

QRect TaxFormPlaceOf(const QString& control) {
    // Built once from the places. An unknown name gives a null rectangle, and if a name were
    // placed twice the later rectangle would win.
    static const QHash<QString, QRect> byName = [] {
        QHash<QString, QRect> h;
        for (const TaxFormPlace& p : table().places)
            h.insert(p.control, p.rect);
        return h;
    }();
    return byName.value(control);
}

QPixmap TaxFormPicture(const QColor& ink, const QColor& tint) {
    QPixmap pm(TaxFormSize());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const TaxFormCell& c : TaxFormCells()) {
        // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, so the shrunken rectangle keeps the outline inside the cell: 26 pixels from x =
        // 0 are drawn from 0 to 25.
        const QRect r = c.rect.adjusted(0, 0, -1, -1);
        if (c.tinted)
            p.fillRect(r, tint);
        QFont f = p.font();
        f.setPointSize(c.pointSize);
        // Set for each cell because the painter keeps its font from one cell to the next.
        f.setBold(c.pointSize >= 12);
        p.setFont(f);
        p.setPen(ink);
        if (c.tinted || c.caption.isEmpty())
            p.drawRect(r);
        if (c.caption.isEmpty())
            continue;
        QString text = c.caption;
        // Splitting at the empty string yields single characters with empty parts at both ends,
        // which are skipped; three characters become three lines.
        if (c.vertical)
            text = text.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    // The outer frame comes last so that no tint or cell outline covers it.
    p.setPen(QPen(ink, 2));
    p.drawRect(QRect(QPoint(1, 1), TaxFormSize() - QSize(2, 2)));
    return pm;
}
