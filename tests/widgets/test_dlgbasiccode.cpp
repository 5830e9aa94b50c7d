/*
 * Drives dlgBasicCode with simulated keys, clicks and typing against a test database, and checks
 * both what the dialog shows and what ends up in the BasicCode table. Rows are added before open()
 * shows the dialog, because the list is loaded on the first activation. The tests then work
 * through the panel with box() and addByHand(), and read the outcome from the grid, from stored()
 * or from plain SQL. Message boxes land in msgs, so their number, order and text are checked too.
 */
#include "BasicCodeTestHelpers.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/app/DialogRunner.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The helpers work on whatever dialog open() made last. A question with no answer queued in msgs
// is taken as yes, and a queued answer serves for one question; the duplicate and delete tests
// depend on both.
class BasicCodeDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    std::unique_ptr<dlgBasicCode> dlg;

    // The dialog goes first, while the base fixture is still up. Left to the member's destructor,
    // it would be destroyed only after DbTest::TearDown() had run.
    void TearDown() override {
        dlg.reset();
        DbTest::TearDown();
    }
    // Writes the row past the dialog, so none of its checks or messages run. The returned BasicCd
    // identifies the row when its name is not unique. Without value2 a null variant is bound,
    // which stores NULL and not an empty text.
    int add(const QString& type, const QString& name, const QString& isUse = QStringLiteral("1"),
            const QVariant& value2 = QVariant(QMetaType::fromType<QString>())) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES (?, ?, ?, ?) "
                              "RETURNING BasicCd"),
                          {type, name, value2, isUse})
            .toInt();
    }
    // Each call replaces the previous dialog, so a reference from an earlier call is dead
    // afterwards. The type has to be set before show(), since showing leads to the list being
    // loaded for that group.
    dlgBasicCode& open(const QString& type) {
        dlg = std::make_unique<dlgBasicCode>();
        dlg->SetBasicType(type);
        dlg->nFrmNm = QStringLiteral("MDI");
        dlg->show(); // the first activation loads the list
        return *dlg;
    }
    QLineEdit* box(int i) { return Child<QLineEdit>(dlg.get(), QStringLiteral("txtUpdate_%1").arg(i)); }
    QString count() { return Child<QLabel>(dlg.get(), QStringLiteral("lblTotalCnt"))->text(); }
    // The column is spliced into the SQL text, so an expression such as count(*) works too, while
    // the name is bound. The lookup ignores the group, so the name must be unique in the whole
    // table to mean one row. No match gives an invalid variant.
    QVariant stored(const QString& column, const QString& name) {
        return shopScalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM BasicCode WHERE Value1 = ?"), {name});
    }
    // Opens the add panel, types the name (and second value) and confirms.
    void addByHand(const QString& name, const QString& value2 = {}) {
        Key(dlg.get(), Qt::Key_F2);
        ASSERT_TRUE(dlg->panelOpen());
        TypeText(box(0), name);
        TypeText(box(1), value2);
        Click(*dlg, QStringLiteral("BtnUpdateFunc_0"));
    }
};

TEST_F(BasicCodeDialogTest, CaptionsFollowTheGroup) {
    // Group 20 spells its name with blanks in the title, labels and header, but without them in
    // the subtitle and prompt, so the table lists each text in full. The box for the second value
    // is left-aligned for group 12 and right-aligned for group 20.
    const struct {
        const char* type;
        const char* name;
        const char* subtitle;
        const char* prompt;
        const char* value2;
        Qt::Alignment align;
    } cases[] = {
        {"12", "보험회사", "보험회사를 설정하여 주십시오.!", "보험회사를 입력하여 주십시오.", "특이사항",
         Qt::AlignLeft},
        {"20", "소 모 품", "소모품을 설정하여 주십시오.!", "소모품을 입력하여 주십시오.", "교환주기",
         Qt::AlignRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        dlgBasicCode& d = open(QString::fromUtf8(c.type));
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(d.windowTitle(), QLatin1Char('[') + name + QStringLiteral("] 항목설정"));
        EXPECT_EQ(Child<QLabel>(&d, QStringLiteral("LblTitle_1"))->text(), name);
        EXPECT_EQ(Child<QLabel>(&d, QStringLiteral("LblTitle_0"))->text(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(Child<QLabel>(&d, QStringLiteral("Label1_0"))->text(), QString::fromUtf8(c.prompt));
        EXPECT_EQ(Child<QLabel>(&d, QStringLiteral("Label2"))->text(), name);
        EXPECT_EQ(Child<QGroupBox>(&d, QStringLiteral("PlUpdate"))->title(), name);
        EXPECT_EQ(Child<QLabel>(&d, QStringLiteral("Label3"))->text(), QString::fromUtf8(c.value2));
        EXPECT_EQ(CodeGrid(d)->sheet()->headerText(1, dlgBasicCode::ColName), name);
        EXPECT_EQ(CodeGrid(d)->sheet()->headerText(1, dlgBasicCode::ColValue2), QString::fromUtf8(c.value2));
        EXPECT_EQ(box(1)->alignment() & Qt::AlignHorizontal_Mask, c.align);
    }
}

// Of the four rows two qualify at first: KB손해보험 is not in use and 현대캐피탈 belongs to group 13. 현대해상
// is added before DB손해보험 but expected after it, so the list does not follow the order of
// insertion.
TEST_F(BasicCodeDialogTest, TheListShowsOneGroupByUseAndSearch) {
    add(QStringLiteral("12"), QStringLiteral("현대해상"));
    add(QStringLiteral("12"), QStringLiteral("DB손해보험"));
    add(QStringLiteral("12"), QStringLiteral("KB손해보험"), QStringLiteral("0"));
    add(QStringLiteral("13"), QStringLiteral("현대캐피탈"));
    dlgBasicCode& d = open(QStringLiteral("12"));
    EXPECT_EQ(GridNames(d), (QStringList{QStringLiteral("DB손해보험"), QStringLiteral("현대해상")}));
    EXPECT_EQ(count(), QStringLiteral("총 2개"));
    EXPECT_EQ(CodeGrid(d)->activeRow(), 1);
    EXPECT_EQ(d.focusWidget(), CodeGrid(d));

    Click(d, QStringLiteral("BtnUse_1"));
    EXPECT_EQ(GridNames(d), QStringList{QStringLiteral("KB손해보험")});
    Click(d, QStringLiteral("BtnUse_0"));
    auto* search = Child<QLineEdit>(&d, QStringLiteral("TxtSerch"));
    TypeText(search, QStringLiteral(" 해상 "));
    Key(search, Qt::Key_Return);
    EXPECT_EQ(GridNames(d), QStringList{QStringLiteral("현대해상")});

    // Nothing found: the count is 0, the search box has the focus, and there is nothing to pick or edit.
    search->setText(QStringLiteral("없는보험"));
    Click(d, QStringLiteral("BtnMainFunc_1"));
    EXPECT_EQ(count(), QStringLiteral("총 0개"));
    EXPECT_EQ(d.focusWidget(), search);
    Key(search, Qt::Key_F12);
    // Called directly, since an empty list has no row 1 to click. Neither this nor F12 may close
    // the dialog or open the panel.
    d.fpSpread_ButtonClicked(dlgBasicCode::ColEdit, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.panelOpen());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BasicCodeDialogTest, ADuplicateNameInTheSameGroupAsksFirst) {
    add(QStringLiteral("12"), QStringLiteral("현대해상"));
    dlgBasicCode& d = open(QStringLiteral("12"));
    msgs.answer(MsgAnswer::No);
    addByHand(QStringLiteral("현대해상"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral(
                  "중복등록 : 이미 등록된 [현대해상] 라는 명칭이 있습니다. 그래도 계속 등록하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("중복등록"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_FALSE(d.panelOpen());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM BasicCode WHERE Value1 = '현대해상'")).toInt(),
              1);

    msgs.clear();
    // The blanks are trimmed before the comparison, so this is a duplicate as well. With no answer
    // queued the question counts as yes, and the confirmation is the second box. Both rows then
    // carry the trimmed name.
    addByHand(QStringLiteral(" 현대해상 "), QStringLiteral("두번째"));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 보험회사를 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("보험회사 등록완료"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(GridNames(d), (QStringList{QStringLiteral("현대해상"), QStringLiteral("현대해상")}));

    // The same name in another group is no duplicate.
    open(QStringLiteral("13"));
    // open() has replaced the dialog, so d must not be used from here on.
    msgs.clear();
    addByHand(QStringLiteral("현대해상"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("할부기관 등록완료"));
}

TEST_F(BasicCodeDialogTest, TheNameIsRequired) {
    open(QStringLiteral("20"));
    addByHand(QStringLiteral("   "));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("소모품은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_TRUE(dlg->panelOpen());
    EXPECT_EQ(dlg->focusWidget(), box(0));
}

// After the change two rows are called 일반고객, so the table is checked by BasicCd and not by name.
// Option1_1 stands for in use, Option1_0 for not in use.
TEST_F(BasicCodeDialogTest, EditingAnUnusedCodeMovesItToTheOtherTab) {
    add(QStringLiteral("15"), QStringLiteral("일반고객"));
    const int vip =
        add(QStringLiteral("15"), QStringLiteral("VIP"), QStringLiteral("1"), QStringLiteral("연 10회"));
    dlgBasicCode& d = open(QStringLiteral("15"));
    ClickCell(CodeGrid(d), dlgBasicCode::ColEdit, GridRowOf(d, QStringLiteral("VIP")));
    ASSERT_TRUE(d.panelOpen());
    EXPECT_FALSE(d.addMode());
    EXPECT_EQ(box(0)->text(), QStringLiteral("VIP"));
    EXPECT_EQ(GetTag(box(0)), QString::number(vip));
    EXPECT_EQ(box(1)->text(), QStringLiteral("연 10회"));
    EXPECT_TRUE(Child<QRadioButton>(&d, QStringLiteral("Option1_1"))->isChecked());

    // A name that exists already is not questioned on a change.
    box(0)->setText(QStringLiteral("일반고객"));
    box(1)->clear();
    Child<QRadioButton>(&d, QStringLiteral("Option1_0"))->setChecked(true);
    Click(d, QStringLiteral("BtnUpdateFunc_0"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 고객구분를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("고객구분 수정완료"));
    // The list still shows the codes in use, so the 일반고객 here is the row added first. The former
    // VIP, now of the same name, turns up under BtnUse_1.
    EXPECT_EQ(GridNames(d), QStringList{QStringLiteral("일반고객")});
    EXPECT_TRUE(
        shopScalar(QStringLiteral("SELECT Value2 IS NULL AND IsUse = '0' FROM BasicCode WHERE BasicCd = ?"),
                   {vip})
            .toBool());
    Click(d, QStringLiteral("BtnUse_1"));
    EXPECT_EQ(GridNames(d), QStringList{QStringLiteral("일반고객")});
    EXPECT_EQ(GetCellText(CodeGrid(d), dlgBasicCode::ColValue2, 1), QString());
}

TEST_F(BasicCodeDialogTest, TheExchangeCycleKeepsItsTextAsTyped) {
    add(QStringLiteral("20"), QStringLiteral("와이퍼"), QStringLiteral("1"), QStringLiteral("6/12"));
    dlgBasicCode& d = open(QStringLiteral("20"));
    // The letters are dropped and the digits grouped: 1a0b000 becomes 10000 and is stored as the
    // text 10,000, separator included.
    addByHand(QStringLiteral("엔진오일"), QStringLiteral("1a0b000"));
    EXPECT_EQ(stored(QStringLiteral("Value2"), QStringLiteral("엔진오일")).toString(),
              QStringLiteral("10,000"));
    SpreadGrid* g = CodeGrid(d);
    const int row = GridRowOf(d, QStringLiteral("엔진오일"));
    EXPECT_EQ(GetCellText(g, dlgBasicCode::ColValue2, row), QStringLiteral("10,000"));
    EXPECT_EQ(g->sheet()->cellType(dlgBasicCode::ColValue2, row), Spread::Number);
    EXPECT_EQ(g->sheet()->styleAt(dlgBasicCode::ColValue2, row)[int(Spread::Prop::HAlign)].toInt(),
              Spread::AlignRight);
    // A cycle that is no number is shown, and edited, as stored.
    EXPECT_EQ(GetCellText(g, dlgBasicCode::ColValue2, GridRowOf(d, QStringLiteral("와이퍼"))),
              QStringLiteral("6/12"));
    ClickCell(g, dlgBasicCode::ColEdit, row);
    EXPECT_EQ(box(1)->text(), QStringLiteral("10,000"));
}

TEST_F(BasicCodeDialogTest, AFailedSaveKeepsThePanelWithItsInput) {
    const int cd = add(QStringLiteral("05"), QStringLiteral("속도위반"));
    dlgBasicCode& d = open(QStringLiteral("05"));
    ClickCell(CodeGrid(d), dlgBasicCode::ColEdit, 1);
    // The row goes after the panel has been filled, so the dialog finds out only when its update
    // matches nothing.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicCd = ?"), {cd}); // at another workstation
    box(0)->setText(QStringLiteral("과속"));
    Click(d, QStringLiteral("BtnUpdateFunc_0"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("수정할 항목이 없습니다")));
    EXPECT_TRUE(d.panelOpen());
    EXPECT_EQ(box(0)->text(), QStringLiteral("과속"));
}

// F2 and a click on an edit cell both act as a toggle: with the panel open they close it, without
// a question and without saving what was typed.
TEST_F(BasicCodeDialogTest, AddOrEditWhileThePanelIsOpenClosesItUnsaved) {
    add(QStringLiteral("16"), QStringLiteral("본사 주차장"));
    dlgBasicCode& d = open(QStringLiteral("16"));
    Key(&d, Qt::Key_F2);
    TypeText(box(0), QStringLiteral("임시"));
    Key(box(0), Qt::Key_F2);
    EXPECT_FALSE(d.panelOpen());
    ClickCell(CodeGrid(d), dlgBasicCode::ColEdit, 1);
    ASSERT_TRUE(d.panelOpen());
    ClickCell(CodeGrid(d), dlgBasicCode::ColEdit, 1);
    EXPECT_FALSE(d.panelOpen());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicType = '16'")).toInt(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BasicCodeDialogTest, DeletingRefusesSystemAndStoredCodes) {
    const int level = add(QStringLiteral("15"), QStringLiteral("VIP고객"));
    const int kind = add(QStringLiteral("01"), QStringLiteral("보험사"));
    // 포인트결제 in the same group is not added by this test; it is already in the database, as the
    // system code the first case tries to delete.
    add(QStringLiteral("03"), QStringLiteral("현금"));
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType7, BasicCd0) VALUES ('렌트', ?, ?)"),
            {level, kind});
    const QString inUse = QStringLiteral("으로 등록된 환경설정이 있습니다. 삭제 하실수 없습니다.\r\n\r\n"
                                         "비사용시 '사용안함'으로 수정하시길 바랍니다.");
    const struct {
        const char* type;
        const char* name;
        // A system code is refused at once, with one box. A code that the Setup row refers to is
        // refused only after the delete question got its yes, hence two titles.
        QStringList titles; // of every box shown
        QString last;
    } cases[] = {
        {"03",
         "포인트결제",
         {QStringLiteral("시스템 코드 삭제불가!!!")},
         QStringLiteral(
             "삭제불가!!! : 시스템 코드입니다. 삭제하실수가 없습니다.관리자에게 문의하시길 바랍니다.!!!")},
        {"15",
         "VIP고객",
         {QStringLiteral("항목 삭제"), QStringLiteral("삭제불가!")},
         QStringLiteral("기초코드 삭제 : VIP고객") + inUse},
        {"01",
         "보험사",
         {QStringLiteral("항목 삭제"), QStringLiteral("삭제불가!")},
         QStringLiteral("기초코드 삭제 : 보험사") + inUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        msgs.clear();
        dlgBasicCode& d = open(QString::fromUtf8(c.type));
        // F2 is pressed only on a closed panel, since on an open one it would close it. Deleting
        // is thus tried with the panel open.
        d.panelOpen() ? void() : Key(&d, Qt::Key_F2); // whatever state the panel is in
        const QString name = QString::fromUtf8(c.name);
        ClickCell(CodeGrid(d), dlgBasicCode::ColDelete, GridRowOf(d, name));
        QStringList titles;
        for (const MsgRequest& m : msgs.shown())
            titles << m.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(msgs.last().text, c.last);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(GridNames(d).contains(name));
        EXPECT_EQ(stored(QStringLiteral("count(*)"), name).toInt(), 1);
    }
}

TEST_F(BasicCodeDialogTest, DeletingAsksFirst) {
    add(QStringLiteral("03"), QStringLiteral("카드"));
    dlgBasicCode& d = open(QStringLiteral("03"));
    msgs.answer(MsgAnswer::No);
    ClickCell(CodeGrid(d), dlgBasicCode::ColDelete, GridRowOf(d, QStringLiteral("카드")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 카드을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("항목 삭제"));
    EXPECT_EQ(GridNames(d), (QStringList{QStringLiteral("카드"), QStringLiteral("포인트결제")}));

    ClickCell(CodeGrid(d), dlgBasicCode::ColDelete, GridRowOf(d, QStringLiteral("카드")));
    // One box from the refused attempt, then the question and the confirmation of the second, as
    // msgs is not cleared in between.
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(GridNames(d), QStringList{QStringLiteral("포인트결제")});
    EXPECT_FALSE(stored(QStringLiteral("BasicCd"), QStringLiteral("카드")).isValid());
}

} // namespace
