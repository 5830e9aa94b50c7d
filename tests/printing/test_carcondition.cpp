// The car-condition marks: the stored text, the figures on both drawings (compared by pixels), the
// contract's picture file, and the marks dialog with its group rule, load, save, right and failures.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "printing/CarCondition.h"
#include "printing/ui/dlgCarImgStatus.h"
#include "printing/dlgPrintContractCarImg.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a stored text of zeros with "1" at the given positions, which must lie below the length.
// A length other than kCarMarkCount makes the wrongly sized texts that the parser has to refuse.
QString marksWith(std::initializer_list<int> on, int length = kCarMarkCount) {
    QString t(length, u'0');
    for (int i : on)
        t[i] = u'1';
    return t;
}

TEST(CarMarks, StoredTextMarksOnlyAtFortyTwoCharacters) {
    // An empty list of marks means that the whole text is refused, not read in part: 41 or 43
    // characters mark nothing even with ones in them. The padded case has 45 characters and counts
    // only because trimming brings it to 42. In the last case the twos are ignored and only the
    // "1" marks.
    const struct {
        const char* name;
        QVariant stored;
        QList<int> marked;
    } cases[] = {
        {"first and last", marksWith({0, 41}), {0, 41}},
        {"trimmed", QString(QStringLiteral("  ") + marksWith({5}) + QStringLiteral(" ")), {5}},
        {"41 characters", marksWith({0, 40}, 41), {}},
        {"43 characters", marksWith({0, 41}, 43), {}},
        {"empty", QString(), {}},
        {"null", QVariant(), {}},
        {"letters", QString(42, u'x'), {}},
        {"200 characters", QString(200, u'1'), {}},
        {"other digits", QString(QString(41, u'2') + u'1'), {41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CarMarks m = ParseCarMarks(c.stored);
        for (int i = 0; i < kCarMarkCount; ++i)
            EXPECT_EQ(m[i], c.marked.contains(i)) << i;
        // Writing back gives the full length even when the input was refused, so a bad text is
        // never passed on.
        EXPECT_EQ(CarMarksText(m).size(), kCarMarkCount);
    }
    EXPECT_EQ(CarMarkCaption(0), QStringLiteral("앞 천정"));
    EXPECT_EQ(CarMarkCaption(41), QStringLiteral("우 하단 우측"));
    EXPECT_EQ(CarMarksText(ParseCarMarks(marksWith({3, 17}))), marksWith({3, 17}));
}

TEST(CarMarks, FuelAndOdometerRules) {
    // The level is a percentage of the full bar: 50 of 1620 gives 810, and 30 of 1140 gives 342.
    EXPECT_EQ(FuelBarTwips(QStringLiteral("50"), 1620), 810.0);
    EXPECT_EQ(FuelBarTwips(QStringLiteral(" 100 "), 1620), 1620.0);
    EXPECT_EQ(FuelBarTwips(QStringLiteral("30"), 1140), 342.0);
    // Above 100, negative, empty or not in plain digits: no bar at all, rather than one cut to the
    // limit.
    for (const char* none : {"101", "abc", "", "-5", "1e3"})
        EXPECT_FALSE(FuelBarTwips(QString::fromLatin1(none), 1620)) << none;
    EXPECT_EQ(OdometerText(QStringLiteral("12345")), QStringLiteral("12,345Km"));
    // Zero still prints the unit, while an empty or malformed reading prints nothing.
    EXPECT_EQ(OdometerText(QStringLiteral("0")), QStringLiteral("Km"));
    EXPECT_EQ(OdometerText(QString()), QString());
    EXPECT_EQ(OdometerText(QStringLiteral("12,3")), QString());
    // The stored codes do not follow the order of the ticks on the sheet: code 2 is the middle
    // tick and code 1 the last. Using the code as an index would swap them.
    EXPECT_EQ(FuelTickByCode(QStringLiteral("0")), 0);
    EXPECT_EQ(FuelTickByCode(QStringLiteral("2")), 1);
    EXPECT_EQ(FuelTickByCode(QStringLiteral("1")), 2);
    EXPECT_FALSE(FuelTickByCode(QStringLiteral("3")));
    EXPECT_EQ(FuelTickByName(QStringLiteral(" LPG ")), 1);
    EXPECT_EQ(FuelTickByName(QStringLiteral("경유")), 2);
    EXPECT_FALSE(FuelTickByName(QStringLiteral("전기")));
}

// Pixels of one colour along a row inside a box.
int runOf(const QImage& img, const QRectF& box, QRgb colour) {
    // Only the box's middle row is sampled, but across the whole image, so a bar that ran past its
    // box would be counted at its real length.
    const int y = int(box.center().y());
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == colour)
            ++n;
    return n;
}

// A figure's outline: a good run of pixels of exactly its group's colour inside its box.
bool hasColour(const QImage& img, const QRectF& box, const QColor& c) {
    // Counts exact matches only; pixels blended at a smoothed edge do not count.
    int n = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x)
            if (img.pixel(x, y) == c.rgb())
                ++n;
    // The threshold keeps a few stray pixels of the same colour from passing as a drawn figure.
    return n >= 20;
}

TEST(CarDrawing, FiguresFallWhereTheirMarksSay) {
    CarSheetState st;
    st.marks = ParseCarMarks(marksWith({0, 41}));
    const QImage img = RenderCarSheet(CarSheet::Print, st);
    EXPECT_EQ(img.size(), QSize(478, 421));
    // The control picture: it shows that a group's colour comes from a set mark and not from the
    // sheet's own drawing.
    const QImage blank = RenderCarSheet(CarSheet::Print, CarSheetState{});
    for (int i = 0; i < kCarMarkCount; ++i) {
        const QRectF r = CarMarkRect(CarSheet::Print, i);
        // A mark is drawn in the colour of its group, so the colour is looked up through the group
        // and not by the mark's index.
        const QColor c = CarMarkGroups()[CarMarkGroupOf(i)].colour;
        EXPECT_EQ(hasColour(img, r, c), i == 0 || i == 41) << i;
        EXPECT_FALSE(hasColour(blank, r, c)) << i;
    }
    // The bar: half the full width for 50, the full width for 100.
    const QRgb green = qRgb(0, 128, 0);
    // A level of 50 gives 810 twips, and at 15 twips to a pixel that is 54 pixels; 100 gives 1620
    // twips and 108. The tolerance of 2 allows for the bar's edges.
    for (const auto& [level, px] : {std::pair{"50", 54}, std::pair{"100", 108}}) {
        CarSheetState b;
        b.barTwips = FuelBarTwips(QString::fromLatin1(level), FuelBarFullTwips(CarSheet::Print));
        const QImage g = RenderCarSheet(CarSheet::Print, b);
        EXPECT_NEAR(runOf(g, FuelBarRect(CarSheet::Print, 100), green), px, 2) << level;
    }
    EXPECT_EQ(runOf(blank, FuelBarRect(CarSheet::Print, 100), green), 0);
    // The tick: a red box over LPG only.
    CarSheetState t;
    // Tick indexes start at 0, so 1 is the second box. The centre pixel of each box is enough, as
    // the loop also requires the other two not to be red.
    t.fuelTick = 1;
    const QImage ti = RenderCarSheet(CarSheet::Print, t);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ti.pixel(FuelTickRect(CarSheet::Print, k).center().toPoint()) == qRgb(255, 0, 0), k == 1) << k;
}

// Adds a print environment, one car and a maker of rentals to the database fixture. The car has
// fuel type 2, so pictures drawn for it tick LPG.
class CarConditionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, FuelType) VALUES ('34나5678', '1', 2) "
                                        "RETURNING CarID"))
                  .toInt();
    }
    // Tests set gBusy and gAdminCd, which are global and would leak into the next test. The print
    // environment goes before the database, the reverse of SetUp.
    void TearDown() override {
        gBusy = false;
        gAdminCd = 0;
        env.reset();
        DbTest::TearDown();
    }
    // Inserts a rental and returns its key. The counter gives each one its own order number, C1,
    // C2 and so on. The fixed remark is a witness: a save of the marks must leave it alone.
    int rental(const QVariant& marks, const QVariant& preOil = QVariant(), const QVariant& preMile = QVariant()) {
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, CarID, CarImgStatus, PreOil, PreMile, "
                                         "Remark) VALUES (?, ?, ?, ?, ?, '그대로') RETURNING OrderID"),
                          {QStringLiteral("C%1").arg(++made), car, marks, preOil, preMile})
            .toInt();
    }
    // NULL and an empty text both come back as an empty string here.
    QString stored(int id) {
        return shopScalar(QStringLiteral("SELECT CarImgStatus FROM RentOrder WHERE OrderID = ?"), {id}).toString();
    }
    // Prepares the dialog as its caller would. The label's tag holds the rental key as text, and
    // an empty tag stands for a contract not saved yet. The tag must be set before Form_Activate,
    // which loads by it. The window is not shown, so tests that check visibility call show()
    // themselves.
    std::unique_ptr<dlgCarImgStatus> dialog(const QString& tag) {
        auto d = std::make_unique<dlgCarImgStatus>();
        auto* l = d->findChild<QLabel*>(QStringLiteral("lblOrderNo"));
        l->setText(QStringLiteral("계약번호 : C1"));
        SetTag(l, tag);
        d->Form_Activate();
        return d;
    }
    // Finds the tick box by its object name. The dialog owns it, so the pointer is good only while
    // the dialog lives.
    QCheckBox* mark(dlgCarImgStatus& d, int i) { return d.findChild<QCheckBox*>(QStringLiteral("ChkStatus_%1").arg(i)); }
    QCheckBox* group(dlgCarImgStatus& d, int g) { return d.findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(g)); }
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    int car = 0, made = 0;
};

TEST_F(CarConditionTest, ThePictureFileCarriesTheStoredFigures) {
    const int id = rental(marksWith({0, 41}), 50, 12345);
    // Set by the test so that a picture routine that cleared the flag on its way out would be
    // noticed.
    gBusy = true; // as the contract print holds it
    dlgPrintContractCarImg::SetCarImg(id, car);
    EXPECT_TRUE(gBusy) << "the picture leaves the print's busy flag alone";
    const QString path = dlgPrintContractCarImg::PicturePath(id);
    EXPECT_TRUE(path.startsWith(env->temp()));
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    // QImage's comparison also takes the pixel format into account, and a picture read from a file
    // may come in another one.
    img = img.convertToFormat(QImage::Format_RGB32);
    // The expected state is worked out by hand from the row: 50 gives 810 of 1620 twips, and fuel
    // type 2 gives tick 1.
    CarSheetState want;
    want.marks = ParseCarMarks(marksWith({0, 41}));
    want.barTwips = 810;
    want.fuelTick = 1;
    want.odometer = QStringLiteral("12,345Km");
    EXPECT_EQ(img, RenderCarSheet(CarSheet::Print, want));
    // The connection must be closed again once the picture is made.
    EXPECT_FALSE(gConn.isOpen());

    // A car key of 0 draws nothing; bad stored values give empty figures and still a picture.
    QFile::remove(path);
    // The old file was removed first, so a file found now could only come from this call.
    dlgPrintContractCarImg::SetCarImg(id, 0);
    EXPECT_FALSE(QFile::exists(path));
    // Seven letters mark nothing, -5 gives no bar and 0 prints only the unit. The tick stays,
    // because it comes from the car and not from the rental.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarImgStatus = 'abcdefg', PreOil = -5, PreMile = 0 WHERE OrderID = ?"),
            {id});
    dlgPrintContractCarImg::SetCarImg(id, car);
    CarSheetState empty;
    empty.fuelTick = 1;
    empty.odometer = QStringLiteral("Km");
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), RenderCarSheet(CarSheet::Print, empty));
    EXPECT_EQ(msgs.count(), 0);

    // A picture that cannot be saved is reported, no file is left, and the print's flag stays set.
    QFile::remove(path);
    // A folder under the file's name makes the save fail without touching any access rights.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder in the file's place
    gBusy = true;
    dlgPrintContractCarImg::SetCarImg(id, car);
    EXPECT_TRUE(gBusy);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(CarConditionTest, TheDialogLoadsByTheStoredText) {
    const struct {
        const char* name;
        QVariant stored;
        QList<int> marked;
    } cases[] = {
        {"first and last", marksWith({0, 41}), {0, 41}},
        {"41", marksWith({0}, 41), {}},
        {"letters", QString(42, u'x'), {}},
        {"empty", QString(), {}},
        {"null", QVariant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = rental(c.stored);
        auto d = dialog(QString::number(id));
        for (int i = 0; i < kCarMarkCount; ++i) {
            EXPECT_EQ(mark(*d, i)->isChecked(), c.marked.contains(i)) << i;
            // The tick box and the drawn figure are separate things and must agree for each mark.
            EXPECT_EQ(d->markShown(i), c.marked.contains(i)) << i;
        }
        // Loading marks does not tick a group box, whatever the stored text holds.
        for (int g = 0; g < kCarGroupCount; ++g)
            EXPECT_FALSE(group(*d, g)->isChecked());
        EXPECT_FALSE(gBusy);
        // A save writes all 42 characters whatever was stored.
        QTest::keyClick(d.get(), Qt::Key_F2);
        // A refused or missing text is replaced by 42 zeros, so after one save the row holds a
        // valid text.
        EXPECT_EQ(stored(id), CarMarksText(ParseCarMarks(c.stored)));
        EXPECT_EQ(msgs.last().text, QStringLiteral("차량상태 저장완료 : 정상적으로 차량상태를 저장하였습니다.!!!"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

TEST_F(CarConditionTest, TheGroupBoxTicksAndClearsExactlyItsMarks) {
    // Marks 0 and 30 lie outside the group under test and show whether a group click reaches too
    // far.
    const int id = rental(marksWith({0, 30}));
    auto d = dialog(QString::number(id));
    group(*d, 2)->click(); // "3. 차량 뒷면"
    EXPECT_EQ(group(*d, 2)->text(), QStringLiteral("3. 차량 뒷면"));
    // Group index 2 covers marks 15 to 23; the two loaded marks must stay on beside them.
    for (int i = 0; i < kCarMarkCount; ++i)
        EXPECT_EQ(mark(*d, i)->isChecked(), (i >= 15 && i <= 23) || i == 0 || i == 30) << i;
    // The second click clears the group's own nine marks and again leaves 0 and 30.
    group(*d, 2)->click();
    for (int i = 0; i < kCarMarkCount; ++i)
        EXPECT_EQ(mark(*d, i)->isChecked(), i == 0 || i == 30) << i;
    // Ticking a group's marks one by one leaves its box alone.
    for (int i = 6; i <= 14; ++i)
        mark(*d, i)->click();
    EXPECT_FALSE(group(*d, 1)->isChecked());
    EXPECT_TRUE(d->markShown(14));
    // The save button must store the same way as F2 does in the other tests.
    d->findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))->click();
    EXPECT_EQ(stored(id), marksWith({0, 30, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The save may write only the marks column, so the remark from rental() has to be unchanged.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM RentOrder WHERE OrderID = ?"), {id}).toString(),
              QStringLiteral("그대로"));
}

TEST_F(CarConditionTest, AnUnsavedContractIsRefusedAndEscClosesWithoutWriting) {
    auto d = dialog(QString());
    // Shown first, because a window never shown would be invisible in any case and the later check
    // would mean nothing.
    d->show();
    mark(*d, 3)->click();
    QTest::keyClick(d.get(), Qt::Key_F2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("차량상태 : 대여정보를 저장하신후 차량상태를 선택하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량상태"));
    EXPECT_TRUE(d->isVisible());
    // The refusal keeps the dialog and its ticks, so the user's work is not lost.
    EXPECT_TRUE(mark(*d, 3)->isChecked());

    // Second half, with a saved contract: mark 5 is ticked but Esc must drop it, so the row still
    // holds mark 1 alone.
    const int id = rental(marksWith({1}));
    auto e = dialog(QString::number(id));
    e->show();
    mark(*e, 5)->click();
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(stored(id), marksWith({1}));
}

TEST_F(CarConditionTest, NoUpdateRightOrAFailedSaveKeepsTheTicks) {
    // Starts from NULL, so an empty stored text later proves that nothing was written, not even
    // zeros.
    const int id = rental(QVariant());
    const int clerk = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES ('박직원', 'markclerk') "
                                                "RETURNING AdminCd"))
                          .toInt();
    // The values follow the table's column order. The single '0' withholds the update right and
    // the other flags are granted, so the refusal can only come from that right.
    shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', '1', '1', '1', '0', '1', '1', '1')"), {clerk});
    // Set before the load, since LoadAdminView reads the rights of the current member.
    gAdminCd = clerk;
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    auto d = dialog(QString::number(id));
    d->show();
    mark(*d, 7)->click();
    QTest::keyClick(d.get(), Qt::Key_F2);
    EXPECT_TRUE(stored(id).isEmpty());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("차량상태 저장완료 : 정상적으로 차량상태를 저장하였습니다.!!!"));
    EXPECT_TRUE(d->isVisible());

    // Goes back to member key 0, under which the save is not stopped by rights and reaches the
    // database.
    gAdminCd = 0;
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    // A trigger that raises an error makes the UPDATE itself fail, so the dialog's handling of a
    // database error is tested and not a check made beforehand.
    shopSql(QStringLiteral("CREATE FUNCTION refuse_marks() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'marks refused'; END $$"));
    shopSql(QStringLiteral("CREATE TRIGGER refuse_marks BEFORE UPDATE ON RentOrder FOR EACH ROW EXECUTE FUNCTION "
                           "refuse_marks()"));
    // Drops the first refusal, so the count below belongs to the second attempt alone.
    msgs.clear();
    QTest::keyClick(d.get(), Qt::Key_F2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("차량상태 저장완료 : 정상적으로 차량상태를 저장하였습니다.!!!"));
    EXPECT_TRUE(d->isVisible());
    // The same dialog has now been through two failed saves, and the tick set before the first is
    // still there for another try.
    EXPECT_TRUE(mark(*d, 7)->isChecked());
    EXPECT_TRUE(stored(id).isEmpty());
    // A failed save must close the connection just as a successful one does.
    EXPECT_FALSE(gConn.isOpen());
}

} // namespace
