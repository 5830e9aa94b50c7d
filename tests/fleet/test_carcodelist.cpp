/*
 * Drives the car model list form against a seeded shop database and checks what it shows, hides,
 * refuses and deletes. The fixture adds three models beside the SM5 it inherits, and each test
 * then shows a form and works it through its own handlers. Results are read back from the grid,
 * the summary labels, the tables and the recorded messages. After a search, countRows has to run
 * before the grid is read. User rights sit in a global that outlives a form, so the fixture puts
 * them back after each test.
 */
#include "CarCodeTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "TypeText.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/ui/TariffGrid.h"
#include "fleet/models/ui/dlgUpdateCarCode.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/ui/dlgUpdateRent_Image.h"
#include "fleet/models/ui/frmCarCode.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Grid columns and rows are counted from 1 here. ColKey carries the CarSubID, and ColKind joins
// origin and tariff kind in one text, such as "수입/일반".
enum Col { ColKey = 1, ColKind = 2, ColClass = 3, ColName = 4 };

class CarCodeListTest : public CarCodeTest {
protected:
    // CarSubID values returned by addModel, set afresh in SetUp for each test.
    int k5 = 0, bmw = 0, insured = 0;

    // With the inherited SM5 this makes four models: three domestic and one imported (BMW 520i),
    // three on the general tariff and one for insurance (아반떼 사고대차). The counts and filter results
    // expected below rest on this mix.
    void SetUp() override {
        CarCodeTest::SetUp();
        k5 = addModel(QStringLiteral("K5"), mid, QStringLiteral("0"), QStringLiteral("0"));
        bmw = addModel(QStringLiteral("BMW 520i"), suv, QStringLiteral("1"), QStringLiteral("0"));
        insured = addModel(QStringLiteral("아반떼 사고대차"), small, QStringLiteral("0"), QStringLiteral("1"));
        // The remark holds a real percent sign, so a search for "100%" can show that the sign is
        // matched as text.
        shopSql(QStringLiteral("UPDATE CarCode SET Remark = '100% 보험' WHERE CarSubID = ?"), {insured});
    }
    // gAdminCd is a global, so it goes back to 0 here. This comes before the base TearDown because
    // rights() still opens the database.
    void TearDown() override {
        rights(0, {});
        CarCodeTest::TearDown();
    }
    // Replaces the user's row for B0001 and loads the rights again. A non-empty flags string must
    // have exactly seven characters, one for each placeholder after the code; an empty one leaves
    // the table alone and only reloads for adminCd. The old row is deleted first, so a test can
    // call this repeatedly for one user.
    static void rights(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        if (!flags.isEmpty()) {
            shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
            QVariantList p{adminCd};
            for (QChar c : flags)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0001', ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // The ASSERT leaves only this helper when it fails, not the calling test.
    static void shown(frmCarCode& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Keeps the grid's own order, so comparing the result with a list checks the sorting as well
    // as the content.
    static QStringList names(frmCarCode& f) {
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), ColName, row);
        return out;
    }
    static QString summary(frmCarCode& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // A missing name gives -1 from indexOf and so 0 here, which is no row, since rows start at 1.
    static int rowOf(frmCarCode& f, const QString& name) { return int(names(f).indexOf(name)) + 1; }
};

TEST_F(CarCodeListTest, ListsByNameWithCountsTabsFiltersAndPatterns) {
    frmCarCode f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("차종관리"));
    // Latin names sort before Hangul ones.
    EXPECT_EQ(names(f), (QStringList{"BMW 520i", "K5", "SM5", "아반떼 사고대차"}));
    EXPECT_EQ(summary(f, 0), QStringLiteral("국산차종 : 3 건"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("수입차종 : 1 건"));
    EXPECT_EQ(summary(f, 2), QStringLiteral("일반요금 : 3 건"));
    EXPECT_EQ(summary(f, 3), QStringLiteral("보험대차 : 1 건"));
    const int row = rowOf(f, QStringLiteral("SM5"));
    EXPECT_EQ(GetCellText(f.grid(), ColKey, row), QString::number(sm5));
    EXPECT_EQ(GetCellText(f.grid(), ColKind, rowOf(f, QStringLiteral("BMW 520i"))), QStringLiteral("수입/일반"));
    EXPECT_EQ(GetCellText(f.grid(), ColKind, rowOf(f, QStringLiteral("아반떼 사고대차"))), QStringLiteral("국산/사고"));
    EXPECT_EQ(GetCellText(f.grid(), ColClass, row), QStringLiteral("중형"));
    EXPECT_EQ(GetCellText(f.grid(), 13, row), QStringLiteral("9,000"));  // RentAmtD1
    EXPECT_EQ(GetCellText(f.grid(), 41, row), QStringLiteral("31,000")); // InsuRentAmtD1
    EXPECT_EQ(GetCellText(f.grid(), 27, row), QStringLiteral("10"));     // WeekRate0
    EXPECT_EQ(f.grid()->sheet()->maxCols(), 57);

    // Class tabs from group "11"; the two filter lists.
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 4);
    // Starts at 1 because tab 0 is the one without a class filter. If no caption matched, the tab
    // would stay at 0 and the check below would fail on four names instead of two.
    for (int t = 1; t < tabs->count(); ++t) {
        if (tabs->tabText(t).trimmed() == QStringLiteral("중형"))
            tabs->setCurrentIndex(t);
    }
    // Changing the tab refills the grid by itself; no search is pressed here.
    EXPECT_EQ(names(f), (QStringList{"K5", "SM5"}));
    tabs->setCurrentIndex(0);
    // Entry 2 leaves imported models only. Back on tab 0 the BMW is found although its class is
    // suv, so the class filter has gone too.
    f.findChild<QComboBox*>(QStringLiteral("CbCarType"))->setCurrentIndex(2);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), QStringList{"BMW 520i"});
    // The origin filter is lifted first, since the filters combine: the one insurance model is
    // domestic, and imported plus insurance would list nothing.
    f.findChild<QComboBox*>(QStringLiteral("CbCarType"))->setCurrentIndex(0);
    f.findChild<QComboBox*>(QStringLiteral("CbCarAmtType"))->setCurrentIndex(2);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), QStringList{"아반떼 사고대차"});
    f.findChild<QComboBox*>(QStringLiteral("CbCarAmtType"))->setCurrentIndex(0);

    // The search text is taken literally, as in every list: no model name holds "%"; "k" finds
    // "K5" whatever the case; "100%" finds the remark that says so.
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // If the sign acted as a wildcard, this search would return all four models.
    text->setText(QStringLiteral("%"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_TRUE(names(f).isEmpty());
    text->setText(QStringLiteral("k"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), QStringList{"K5"});
    // Entry 1 moves the search from the model name to the remark.
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
    text->setText(QStringLiteral("100%"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), QStringList{"아반떼 사고대차"});
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
}

TEST_F(CarCodeListTest, BandsFollowTheSchemesAndTheViewOption) {
    // The first argument sets the rent scheme, the second the insurance one. The insurance columns
    // repeat the rent columns 28 places on: the first day band is 13 for rent and 13 + 28 = 41 for
    // insurance.
    schemes(QStringLiteral("0"), QStringLiteral("5"));
    frmCarCode f;
    shown(f);
    SpreadModel* s = f.grid()->sheet();
    EXPECT_EQ(s->headerText(1, 5), QStringLiteral("표준 요금"));
    // The insurance band starts at 31 and spans 27 columns, so it ends at 31 + 27 - 1 = 57, the
    // last column of the grid.
    EXPECT_EQ(s->headerSpanAt(1, 31).colCount, 27);
    EXPECT_EQ(s->headerText(2, 13), QStringLiteral("1일~2일"));
    EXPECT_EQ(s->headerText(2, 10), QStringLiteral("6시간"));
    for (int c : {5, 9, 17, 19, 29, 30, 31, 32})
        EXPECT_TRUE(s->colHidden(c)) << c;
    for (int c : {10, 12, 13, 16, 20, 26})
        EXPECT_FALSE(s->colHidden(c)) << c;
    EXPECT_EQ(s->headerText(2, 41), QStringLiteral("1일~5일"));
    EXPECT_EQ(s->headerText(2, 43), QStringLiteral("11일~15일"));
    for (int c : {33, 37, 45, 47, 48, 54})
        EXPECT_TRUE(s->colHidden(c)) << c;
    EXPECT_FALSE(s->colHidden(41));

    // The insurance view hides the rent family, also after a search; the rules hide, never show.
    f.findChild<QRadioButton*>(QStringLiteral("OptType_2"))->click();
    EXPECT_TRUE(s->colHidden(13));
    EXPECT_FALSE(s->colHidden(41));
    // Column 33 was hidden by its scheme before the view changed, and choosing the insurance view
    // must not bring it back.
    EXPECT_TRUE(s->colHidden(33));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_TRUE(s->colHidden(13));
    EXPECT_FALSE(s->colHidden(41));
    EXPECT_EQ(s->headerText(2, 41), QStringLiteral("1일~5일"));

    // Scheme "9" in the list keeps months and years; "8" captions hours up to "120시간".
    schemes(QStringLiteral("9"), QStringLiteral("9"));
    // Back to the view that shows both families; otherwise the rent columns would stay hidden
    // whatever the scheme says. The open form takes up the changed schemes with the next search.
    f.findChild<QRadioButton*>(QStringLiteral("OptType_0"))->click();
    f.BtnSerch_Click();
    f.countRows();
    // Checks both directions for each column from 5 to 54: those in the three ranges must be
    // hidden, and the others, including 33 to 54 of the insurance family, must be visible.
    for (int c = 5; c <= 54; ++c)
        EXPECT_EQ(s->colHidden(c), (c >= 6 && c <= 12) || (c >= 14 && c <= 19) || (c >= 29 && c <= 32)) << c;
    schemes(QStringLiteral("8"), QStringLiteral("4"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(s->headerText(2, 20), QStringLiteral("120시간"));
    EXPECT_EQ(s->headerText(2, 18), QStringLiteral("102시간"));
    EXPECT_EQ(s->headerText(2, 21), QStringLiteral("3개월"));
    EXPECT_EQ(s->headerText(2, 52), QStringLiteral("1년"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarCodeListTest, DeleteRefusesAModelInUseAndNeverOrphansACar) {
    addCar(k5, QStringLiteral("12하3456"));
    frmCarCode f;
    shown(f);
    const int shownRows = f.grid()->sheet()->maxRows();
    // The buttons act on the model in the active row, so it has to be set before the click.
    f.grid()->setActiveCell(ColName, rowOf(f, QStringLiteral("K5")));
    addModel(QStringLiteral("레이"), small, QStringLiteral("0"), QStringLiteral("0")); // not shown until a refresh
    f.BtnFunc_Click(2);
    // The question and then the refusal: the use by a car is reported only after the user has
    // confirmed.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : K5을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제하실수 없습니다.!!! 차량관리에 해당 차종이 설정되어 있습니다.\n\n"
                                               "차량관리에서 해당 차종이 선택된 차량을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // 레이 is already in the table, so a refresh would have made the grid one row longer.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), shownRows); // no refresh
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarCode WHERE CarSubID = ?"), {k5}).toInt(), 1);

    // An unused model goes; the refresh shows the list without it.
    msgs.clear();
    f.grid()->setActiveCell(ColName, rowOf(f, QStringLiteral("BMW 520i")));
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_FALSE(names(f).contains(QStringLiteral("BMW 520i")));
    // 레이 appearing shows that the list was read again from the database, not just shortened by the
    // deleted row.
    EXPECT_TRUE(names(f).contains(QStringLiteral("레이")));
}

TEST_F(CarCodeListTest, ACarAssignedWhileTheQuestionIsOpenKeepsItsModel) {
    frmCarCode f;
    shown(f);
    f.grid()->setActiveCell(ColName, rowOf(f, QStringLiteral("SM5")));
    QList<MsgRequest> seen;
    // This handler takes the place of the recording one, so messages land in seen and not in msgs.
    // It captures locals by reference and must be replaced by the previous handler before they go
    // out of scope.
    const MsgHandler previous = SetMsgBoxHandler([&](const MsgRequest& r) {
        seen << r;
        // The car is inserted while the question is still open, so a check made only before asking
        // would miss it.
        if (r.icon == MsgIcon::Question) {
            // Another workstation gives a car the model between the look and the delete.
            TestSql(shopDb(), QStringLiteral("INSERT INTO Car (CarNo, CarSubID) VALUES ('34허5678', ?)"), {sm5});
            return MsgAnswer::Yes;
        }
        return MsgAnswer::Ok;
    });
    f.BtnFunc_Click(2);
    SetMsgBoxHandler(previous);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.last().title, QStringLiteral("삭제 불가!!!"));
    // The join counts the car only if its model still exists, so 1 means that neither was lost.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car c JOIN CarCode m ON m.CarSubID = c.CarSubID")).toInt(), 1);
    // And the table itself refuses a car that names a model no longer there.
    EXPECT_FALSE(TestConnection(shopDb()).exec(QStringLiteral("INSERT INTO Car (CarNo, CarSubID) VALUES ('x', 987654)")).isActive());
}

TEST_F(CarCodeListTest, RightsGateTheSearchAndTheButtons) {
    frmCarCode f;
    shown(f);
    const QStringList before = names(f);
    const QString panel = summary(f, 0);
    // Changes the data behind the open list, so that a search which did read it would show. The
    // four old models become imported and the new one is the only domestic model.
    shopSql(QStringLiteral("UPDATE CarCode SET KorType = '1'"));
    addModel(QStringLiteral("스타리아"), mid, QStringLiteral("0"), QStringLiteral("0"));

    // Without the summary right the search ends silently: nothing changes.
    rights(7, QStringLiteral("1011111"));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(names(f), before);
    EXPECT_EQ(summary(f, 0), panel);
    // Without the read right the search is refused with the standard message, the grid as it was.
    rights(7, QStringLiteral("0111111"));
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("[조회권한]")), -1);
    EXPECT_EQ(names(f), before);
    EXPECT_EQ(summary(f, 0), QStringLiteral("국산차종 : 1 건")); // the summary right still reads the counts

    // Buttons 6 to 9 open the discount, one-way fee, picture and tariff-import dialogs, with their rights.
    QStringList opened;
    // Answers each dialog with Rejected after noting its object name. For the picture dialog it
    // also notes the label's tag and text, which must be the key and name of the active row.
    DialogScript script([&](QDialog& d) {
        QString extra;
        if (auto* pictures = qobject_cast<dlgUpdateRent_Image*>(&d))
            extra = GetTag(pictures->lblCarCode()) + QLatin1Char('|') + pictures->lblCarCode()->text();
        opened << d.objectName() + QLatin1Char('|') + extra;
        return int(QDialog::Rejected);
    });
    rights(7, QStringLiteral("1111111"));
    f.grid()->setActiveCell(ColName, rowOf(f, QStringLiteral("SM5")));
    f.BtnFunc_Click(6);
    f.BtnFunc_Click(7);
    f.BtnFunc_Click(8);
    f.BtnFunc_Click(9);
    EXPECT_EQ(opened, (QStringList{"dlgUpdateCarCodeAmtDiscount|", "dlgUpdateCarCodeAmtOneWay|",
                                   "dlgUpdateRent_Image|" + QString::number(sm5) + "|SM5", "dlgUpdateCarCodeAmt|"}));
    // Only the first two flags are left, so each of the three clicks must end in a message and
    // open no dialog; the four entries from before stay the only ones.
    rights(7, QStringLiteral("1100000"));
    msgs.clear();
    f.BtnFunc_Click(6);
    f.BtnFunc_Click(8);
    f.BtnFunc_Click(9);
    EXPECT_EQ(opened.size(), 4);
    EXPECT_EQ(msgs.count(), 3);
}

TEST_F(CarCodeListTest, ANewModelSavedFromTheListShowsInIt) {
    frmCarCode f;
    shown(f);
    // The cast relies on button 0 opening this dialog; the name check after the click confirms it.
    DialogScript script([this](QDialog& dialog) {
        auto& d = static_cast<dlgUpdateCarCode&>(dialog);
        d.show();
        TypeText(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1")), QStringLiteral("쏘나타"));
        auto* cb = d.findChild<QComboBox*>(QStringLiteral("CbType"));
        cb->setCurrentIndex(cb->findData(mid));
        // The model index counts from 0, unlike GetCellText. The amount entered here comes back in
        // list column 13.
        d.rentGrid()->sheet()->setData(d.rentGrid()->sheet()->index(0, 8), QStringLiteral("70,000"), Qt::EditRole);
        d.BtnFunc_Click(0);
        // Hands back the result the save itself left, so the list reacts as it would to a user.
        return d.result();
    });
    f.BtnFunc_Click(0);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCarCode")});
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 쏘나타를 등록 하였습니다."));
    const int row = rowOf(f, QStringLiteral("쏘나타"));
    // Stops here if the model is missing, because row 0 would make the checks below meaningless.
    ASSERT_GT(row, 0);
    EXPECT_EQ(GetCellText(f.grid(), 13, row), QStringLiteral("70,000"));
    EXPECT_EQ(GetCellText(f.grid(), ColClass, row), QStringLiteral("중형"));

    // The edit opens with its captions and the model loaded.
    f.grid()->setActiveCell(ColName, row);
    QString caption, name;
    // The first script is still alive, but this newer one answers the edit dialog. It only reads
    // the fields and rejects, so nothing is saved.
    DialogScript edit([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        name = dialog.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
        return int(QDialog::Rejected);
    });
    f.BtnFunc_Click(1);
    EXPECT_EQ(caption, QStringLiteral("차종 수정"));
    EXPECT_EQ(name, QStringLiteral("쏘나타"));
}

} // namespace
