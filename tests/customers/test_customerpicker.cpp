// The customer and partner picker against the real shop database: the two search functions with
// their Null arguments and literal, case-blind matching; the modes' first searches, presets and
// hidden columns; a pick written into an opener; the empty grid that keeps the picker open.
#include "CustomerTestHelpers.h"
#include "DialogScript.h"
#include "QStringPrint.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRecordset.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "customers/CustomerPickStore.h"
#include "customers/PickTargets.h"
#include "customers/ui/dlgSerchCustom.h"
#include "wiring/FeatureScreens.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A stand-in for the contract window: the controls the picker writes, by their names.
class FakeContract : public QWidget, public ContractPickTarget {
public:
    // The picker finds its targets by object name, so the boxes carry the names txtUpdate_N for
    // the listed numbers alone. text() and tag() use the found pointer unchecked, so a test may
    // ask only for numbers in this list.
    FakeContract() {
        for (int i : {4,  5,  6,  7,  11, 13, 15, 16, 17, 23, 24, 25, 26, 27, 28, 29,
                      30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 64, 65}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
        }
        // The order of the entries matters: the renter's LicenType "2" is expected to select index
        // 2, "2종 보통".
        for (int i = 0; i < 2; ++i) {
            auto* c = new QComboBox(this);
            c->setObjectName(QStringLiteral("CbLiseType_%1").arg(i));
            c->addItems({QStringLiteral("1종 대형"), QStringLiteral("1종 보통"), QStringLiteral("2종 보통")});
        }
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblCustLevel"));
    }
    QWidget* pickWindow() override { return this; }
    int pickParty() const override { return party; }
    bool pickDriverIsRenter() const override { return same; }
    // Each call is kept with its level, so a test can see both how often the discounts were
    // refilled and with which value.
    void refillDiscounts(const QString& level) override { refilled << level; }
    QString text(int i) const { return findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i))->text(); }
    QString tag(int i) const { return GetTag(findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i))); }

    int party = 0;
    // When true, the picked renter is written into the driver's boxes as well, such as 32 and 33.
    bool same = false;
    QStringList refilled;
};

class CustomerPickerTest : public CustomerTest {
protected:
    // The code numbers as code() returned them; the tests compare with these and not with fixed
    // numbers.
    int insurers = 0, garages = 0, vip = 0;

    // The codes come first because the settings and the rows refer to them. BasicCd0 and BasicCd1
    // then name the insurer and garage kinds, which the ORDER modes preset. Company is emptied so
    // that the three firms below are the whole list.
    void SetUp() override {
        CustomerTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Company"));
        insurers = code("01", QStringLiteral("보험사"));
        garages = code("01", QStringLiteral("공업사"));
        vip = code("15", QStringLiteral("VIP고객"));
        setup(QStringLiteral("BasicCd0 = %1, BasicCd1 = %2").arg(insurers).arg(garages));
        corp(QStringLiteral("한빛화재"), insurers, QStringLiteral("02-700-1000"));
        corp(QStringLiteral("Daehan Insurance"), insurers, QStringLiteral("02-700-2000"));
        corp(QStringLiteral("한빛모터스"), garages, QString());
        customer(QStringLiteral("홍길동"), QStringLiteral("JuminNo, CustLevel, TelNo, LicenType"),
                 {QStringLiteral("900101-1234567"), vip, QStringLiteral("02-555-1234"), QStringLiteral("2")});
        // The name carries the LIKE wildcards % and _, the backslash that escapes them and a
        // quote, each of which must be matched as plain text.
        customer(QStringLiteral("Kim 100%_\\'"), QStringLiteral("OfficeNm"), {QStringLiteral("ACME Korea")});
    }
    // The firms differ in name, kind and first phone; mobile, business number, contact and second
    // phone are the same for all. A search by business number therefore finds every firm. An empty
    // tel is stored as NULL through a typed null variant.
    void corp(const QString& name, int kind, const QString& tel) {
        shopSql(QStringLiteral(
                    "INSERT INTO Company (CorpNm, CorpType, TelNo1, HPhoneNo, OwnRegNo, staffNm, TelNo2) "
                    "VALUES (?, ?, ?, '010-7000-0001', '123-45-67890', '이과장', '031-700-0002')"),
                {name, kind, tel.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tel)});
    }
    // Rows and columns of a recordset count from 0, whereas the grid counts from 1. The customer
    // name is column 1 here and column 2 in gridColumn(); the company name is 3 here and 4 there.
    QStringList names(const DbRecordset& rows, int col) {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.cell(r, col).toString();
        return out;
    }
    // The default kind is a typed null, meaning no filter by kind. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value. The rows are read by the callers
    // after CloseDB(), so they must not depend on the open connection.
    DbRecordset customers(const QString& text, const QVariant& kind = QVariant(QMetaType(QMetaType::Int))) {
        DbRecordset rows;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(SerchCustomers(PickSearchArg(text), kind, &rows));
        CloseDB();
        return rows;
    }
    DbRecordset companies(const QString& text, const QVariant& kind = QVariant(QMetaType(QMetaType::Int))) {
        DbRecordset rows;
        EXPECT_TRUE(OpenDB());
        EXPECT_TRUE(SerchCompanies(PickSearchArg(text), kind, &rows));
        CloseDB();
        return rows;
    }
    // Reads the rows as the grid shows them, from 1 to maxRows(). An empty grid gives an empty
    // list.
    static QStringList gridColumn(dlgSerchCustom& d, int col) {
        QStringList out;
        for (int r = 1; r <= d.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(d.grid(), col, r);
        return out;
    }
};

TEST_F(CustomerPickerTest, EmptyTextAndHeaderKindReachTheFunctionsAsNull) {
    // Blank text must become Null, as three spaces searched literally would find next to nothing.
    EXPECT_TRUE(PickSearchArg(QStringLiteral("   ")).isNull());
    EXPECT_TRUE(PickKindArg(9999).isNull());
    EXPECT_TRUE(PickKindArg(QVariant()).isNull());
    EXPECT_EQ(PickKindArg(vip).toInt(), vip);
    const DbRecordset all = customers(QString());
    EXPECT_EQ(all.fieldCount(), 23); // the grid's 22 and the whole resident number
    EXPECT_EQ(all.recordCount(), 2);
    EXPECT_EQ(companies(QString()).fieldCount(), 20);
    // The insurer kind leaves out the garage, and the names come back sorted, with the Latin one
    // before the Korean.
    EXPECT_EQ(names(companies(QString(), insurers), 3),
              (QStringList{QStringLiteral("Daehan Insurance"), QStringLiteral("한빛화재")}));
    EXPECT_EQ(names(customers(QString(), vip), 1), QStringList{QStringLiteral("홍길동")});
}

TEST_F(CustomerPickerTest, SearchesMatchLiterallyWithoutCase) {
    // Each case names the list to search and the names expected, in order. "%" must find one
    // customer; taken as a wildcard it would find both. "0255512" finds "02-555-1234", so hyphens
    // in the stored phone do not matter, and "1234567890" likewise finds the "123-45-67890" that
    // all three firms share.
    const struct {
        const char* text;
        bool customersList;
        QStringList found; // names
    } cases[] = {
        {"kim", true, {QStringLiteral("Kim 100%_\\'")}},
        {"acme", true, {QStringLiteral("Kim 100%_\\'")}},
        {"100%_\\'", true, {QStringLiteral("Kim 100%_\\'")}},
        {"%", true, {QStringLiteral("Kim 100%_\\'")}},
        {"_", true, {QStringLiteral("Kim 100%_\\'")}},
        {"0255512", true, {QStringLiteral("홍길동")}},
        {"900101-1", true, {QStringLiteral("홍길동")}},
        {"DAEHAN", false, {QStringLiteral("Daehan Insurance")}},
        {"1234567890",
         false,
         {QStringLiteral("Daehan Insurance"), QStringLiteral("한빛모터스"), QStringLiteral("한빛화재")}},
        {"없는이름", false, {}},
    };
    for (const auto& c : cases) {
        // Adds the search text to a failure, which would otherwise not tell which case it came
        // from.
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The name column differs by list: 1 for customers, 3 for companies.
        EXPECT_EQ(c.customersList ? names(customers(text), 1) : names(companies(text), 3), c.found);
    }
    // 100 characters with quotes: no match, no error.
    EXPECT_EQ(customers(QString(100, QLatin1Char('\''))).recordCount(), 0);
}

TEST_F(CustomerPickerTest, CustomerColumnsInGridOrder) {
    const DbRecordset rows = customers(QStringLiteral("홍길동"));
    ASSERT_EQ(rows.recordCount(), 1);
    // Shown masked as every list shows it; the whole number rides along for the pick.
    EXPECT_EQ(rows.cell(0, 2).toString(), QStringLiteral("900101-1******"));
    // Column 22 lies just past the grid's 22 columns, which are 0 to 21 here.
    EXPECT_EQ(rows.cell(0, 22).toString(), QStringLiteral("900101-1234567"));
    EXPECT_EQ(rows.cell(0, 11).toString(), QStringLiteral("2"));
    // The level comes twice, as its code in column 15 and as its caption in column 17. The pick
    // needs both: the code for the discounts and the caption for the label.
    EXPECT_EQ(rows.cell(0, 15).toInt(), vip);
    EXPECT_EQ(rows.cell(0, 17).toString(), QStringLiteral("VIP고객"));
    EXPECT_EQ(rows.cell(0, 20).toInt(), 0);
}

TEST_F(CustomerPickerTest, OrderModesListAtOnceWithTheirPresetKind) {
    for (const char* mode : {"ORDER_Insu", "ORDER_InsuMan", "ORDER_Fac"}) {
        SCOPED_TRACE(mode);
        FakeContract contract;
        dlgSerchCustom d(QString::fromUtf8(mode), &contract);
        // No search text is set, yet these modes must list their firms at the first activation.
        d.Form_Activate();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("거래처 찾기"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1_0"))->text(),
                  QStringLiteral("거래처명+사업자번호 : "));
        auto* add = d.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"));
        EXPECT_EQ(add->text(), QStringLiteral("거 래 처"));
        EXPECT_FALSE(add->isHidden());
        EXPECT_EQ(GetTag(add), QStringLiteral("CORP"));
        // The choice of list is locked, so the opener cannot be given a customer where it expects
        // a firm.
        EXPECT_FALSE(d.findChild<QComboBox*>(QStringLiteral("CbSerch"))->isEnabled());
        const bool garage = QByteArray(mode) == "ORDER_Fac";
        // The preset kind follows the settings written in SetUp: BasicCd1 for ORDER_Fac and
        // BasicCd0 for the two insurer modes.
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CbType"))->currentData().toInt(),
                  garage ? garages : insurers);
        EXPECT_EQ(gridColumn(d, 4),
                  garage ? QStringList{QStringLiteral("한빛모터스")}
                         : (QStringList{QStringLiteral("Daehan Insurance"), QStringLiteral("한빛화재")}));
        // Columns 1, 2 and 9 to 14 are hidden; 3 to 8 and 15 to 20 stay visible. The column number
        // is printed on a failure.
        for (int col = 1; col <= 20; ++col)
            EXPECT_EQ(d.grid()->sheet()->colHidden(col), col <= 2 || (col >= 9 && col <= 14)) << col;
    }
}

TEST_F(CustomerPickerTest, WhenTextModesSearchOnlyWithText) {
    // Without text this mode starts with an empty grid. It also hides the add button and shows
    // column 9, unlike the ORDER modes above.
    dlgSerchCustom empty(QStringLiteral("CUSCORP"), nullptr);
    empty.Form_Activate();
    EXPECT_EQ(empty.grid()->sheet()->maxRows(), 0);
    EXPECT_TRUE(empty.findChild<QPushButton*>(QStringLiteral("BtnFunc_2"))->isHidden());
    EXPECT_FALSE(empty.grid()->sheet()->colHidden(9));

    dlgSerchCustom withText(QStringLiteral("CUSCORP"), nullptr);
    withText.TxtSerch()->setText(QStringLiteral("한빛"));
    withText.Form_Activate();
    // The two matches are an insurer and a garage, so no kind is preset here.
    EXPECT_EQ(withText.grid()->sheet()->maxRows(), 2);

    // An empty mode string is the renter search: it lists customers and hides the choice between
    // the lists.
    dlgSerchCustom renter(QString(), nullptr);
    renter.TxtSerch()->setText(QStringLiteral("홍"));
    renter.Form_Activate();
    EXPECT_EQ(renter.windowTitle(), QStringLiteral("고객찾기"));
    EXPECT_EQ(renter.findChild<QLabel*>(QStringLiteral("Label1_0"))->text(),
              QStringLiteral("고객명+주민번호+전화번호+주소+회사명☞"));
    EXPECT_TRUE(renter.findChild<QComboBox*>(QStringLiteral("CbSerch"))->isHidden());
    EXPECT_EQ(gridColumn(renter, 2), QStringList{QStringLiteral("홍길동")});
    EXPECT_EQ(gridColumn(renter, 18), QStringList{QStringLiteral("VIP고객")});
}

// F5 searches as the button's caption says, from the text box and from the list alike.
TEST_F(CustomerPickerTest, F5Searches) {
    for (const char* mode : {"", "TAX"}) {
        SCOPED_TRACE(mode);
        dlgSerchCustom d(QString::fromLatin1(mode), nullptr);
        d.show();
        d.Form_Activate();
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("BtnSerch"))->text(), QStringLiteral("검색(F5)"));
        d.TxtSerch()->setText(QStringLiteral("홍"));
        QTest::keyClick(d.TxtSerch(), Qt::Key_F5);
        EXPECT_EQ(gridColumn(d, 2), QStringList{QStringLiteral("홍길동")});
        // The text changes between the two key presses, so the second result can come only from a
        // search started from the grid.
        d.TxtSerch()->setText(QStringLiteral("Kim"));
        QTest::keyClick(d.grid(), Qt::Key_F5);
        EXPECT_EQ(gridColumn(d, 2), QStringList{QStringLiteral("Kim 100%_\\'")});
    }
}

TEST_F(CustomerPickerTest, RepairCustomerModeSearchesAtEveryActivation) {
    dlgSerchCustom d(QStringLiteral("CarRp3_Cust"), nullptr);
    d.TxtSerch()->setText(QStringLiteral("홍길동"));
    d.Form_Activate();
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 1);
    // A customer added meanwhile (the add-new dialog closed): the next activation finds it.
    customer(QStringLiteral("홍길동2"));
    d.Form_Activate();
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 2);
    // This mode leaves the activation count at 0, while the CUSCORP picker below reaches 2 after
    // two activations.
    EXPECT_EQ(d.activateCount(), 0);
    // Without text no search.
    d.TxtSerch()->clear();
    // This customer would match the earlier text. The grid stays at two rows: clearing the text
    // stops the search but keeps the old result.
    customer(QStringLiteral("홍길동3"));
    d.Form_Activate();
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 2);

    dlgSerchCustom once(QStringLiteral("CUSCORP"), nullptr);
    once.TxtSerch()->setText(QStringLiteral("한빛"));
    once.Form_Activate();
    // A third firm with "한빛" in its name. A second search would raise the count from 2 to 3, so
    // the unchanged 2 shows that this mode searches once.
    corp(QStringLiteral("한빛상사"), garages, QString());
    once.Form_Activate();
    EXPECT_EQ(once.grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(once.activateCount(), 2);
}

TEST_F(CustomerPickerTest, EmptyGridKeepsThePickerOpenAndWritesNothing) {
    FakeContract contract;
    dlgSerchCustom d(QString(), &contract);
    d.TxtSerch()->setText(QStringLiteral("없는고객"));
    d.Form_Activate();
    ASSERT_EQ(d.grid()->sheet()->maxRows(), 0);
    // Accepted is 1 and Rejected 0, so -1 stands for neither and shows whether one of the three
    // ways to pick closed the dialog.
    d.setResult(-1);
    QTest::keyClick(d.grid(), Qt::Key_F2);
    d.BtnFunc_Click(0);
    // An empty grid has no cell to click, so the signal is sent by hand with an invalid index.
    emit d.grid()->doubleClicked(QModelIndex());
    EXPECT_EQ(d.result(), -1);
    EXPECT_TRUE(contract.text(4).isEmpty());
}

TEST_F(CustomerPickerTest, PickWritesTheRenterAndRefillsTheDiscounts) {
    FakeContract contract;
    // Renter and driver are the same person, so one pick must fill both groups of boxes.
    contract.same = true;
    dlgSerchCustom d(QString(), &contract);
    d.TxtSerch()->setText(QStringLiteral("홍길동"));
    d.Form_Activate();
    // The column comes first, then the row. The pick takes its values from the active row.
    d.grid()->setActiveCell(2, 1);
    // The grid shows the resident number masked; the contract gets the whole number.
    EXPECT_EQ(GetCellText(d.grid(), 3, 1), QStringLiteral("900101-1******"));
    QTest::keyClick(d.grid(), Qt::Key_F2);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(contract.text(23), QStringLiteral("900101-1234567"));
    // Box 33 repeats box 23 and box 32 repeats box 4, because the driver is the renter.
    EXPECT_EQ(contract.text(33), QStringLiteral("900101-1234567"));
    EXPECT_EQ(contract.text(4), QStringLiteral("홍길동"));
    EXPECT_FALSE(contract.tag(4).isEmpty());
    EXPECT_EQ(contract.text(32), QStringLiteral("홍길동"));
    EXPECT_EQ(contract.text(6), QStringLiteral("02-555-1234"));
    EXPECT_FALSE(contract.text(5).isEmpty());
    // The caption "VIP고객" loses its last word and gains brackets.
    EXPECT_EQ(contract.findChild<QLabel*>(QStringLiteral("lblCustLevel"))->text(), QStringLiteral("(VIP)"));
    EXPECT_EQ(contract.findChild<QComboBox*>(QStringLiteral("CbLiseType_0"))->currentIndex(), 2);
    // One entry means one refill, and it carries the level's code as text, not its caption.
    EXPECT_EQ(contract.refilled, QStringList{QString::number(vip)});
}

TEST_F(CustomerPickerTest, PickOfTheWrongOpenerOrUnknownModeWritesNothingAndCloses) {
    FakeContract contract;
    // CUSCORPCAR is a mode for a different opener than the contract, and ORDER_Nobody is no known
    // mode. Neither may write into the contract it was given.
    for (const char* mode : {"CUSCORPCAR", "ORDER_Nobody"}) {
        SCOPED_TRACE(mode);
        dlgSerchCustom d(QString::fromUtf8(mode), &contract);
        d.TxtSerch()->setText(QStringLiteral("한빛"));
        d.Form_Activate();
        // The list is chosen and searched by hand, as these modes need not fill the grid
        // themselves.
        d.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(1);
        d.BtnSerch_Click();
        // Without a row the pick would be the empty-grid case, which keeps the picker open, and
        // the checks below would test something else.
        ASSERT_GT(d.grid()->sheet()->maxRows(), 0);
        d.grid()->setActiveCell(4, 1);
        d.BtnFunc_Click(0);
        // The pick still counts as done: the picker closes as accepted although nothing was
        // written.
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_TRUE(contract.text(13).isEmpty());
        EXPECT_TRUE(contract.text(16).isEmpty());
    }
}

TEST_F(CustomerPickerTest, AddNewCustomerIsListedForThePick) {
    dlgSerchCustom d(QString(), nullptr);
    d.Form_Activate();
    // The script answers the editor opened by the add button. It fills in the two boxes, saves
    // through button 0 and hands the editor's own result back to the picker.
    DialogScript script([](QDialog& dlg) {
        auto* editor = qobject_cast<dlgUpdateCustomer*>(&dlg);
        // EXPECT with a separate return, because ASSERT does not compile in a lambda that returns
        // a value.
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->pFrm, QStringLiteral("Serch"));
        box(*editor, 1)->setText(QStringLiteral("새고객"));
        box(*editor, 3)->setText(QStringLiteral("010-4444-5555"));
        editor->BtnFunc_Click(0);
        return editor->result();
    });
    d.BtnFunc_Click(2);
    // After the save the picker takes the new name as its search text and searches again, so the
    // new customer stands alone in the grid, ready to be picked.
    EXPECT_EQ(d.TxtSerch()->text(), QStringLiteral("새고객"));
    EXPECT_EQ(gridColumn(d, 2), QStringList{QStringLiteral("새고객")});
}

TEST_F(CustomerPickerTest, CompanyButtonFillsTheCustomerAndKeepsATypedName) {
    // Installs the opener through which the customer dialog reaches the picker; without it the
    // company button would have no picker to show.
    RegisterFeatureScreens();
    dlgUpdateCustomer d(true);
    box(d, 1)->setText(QStringLiteral("김담당"));
    // Box 5, the company name, becomes the picker's first search text. "모터스" matches one firm, so
    // row 1 is 한빛모터스.
    box(d, 5)->setText(QStringLiteral("모터스"));
    QString start;
    // Captures by reference to bring the start text out, since the picker is gone by the time it
    // is checked.
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgSerchCustom&>(dlg);
        EXPECT_EQ(picker.nType, QStringLiteral("CUSCORP"));
        start = picker.TxtSerch()->text();
        picker.Form_Activate();
        picker.grid()->setActiveCell(4, 1);
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    d.BtnCorpSerch_Click();
    EXPECT_EQ(start, QStringLiteral("모터스"));
    // The name typed before the pick stays; the firm's contact, 이과장, does not replace it.
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("김담당"));
    EXPECT_EQ(box(d, 5)->text(), QStringLiteral("한빛모터스"));
    // Box 3 gets the firm's second phone. The first is NULL for this firm, and the mobile
    // 010-7000-0001 is not used.
    EXPECT_EQ(box(d, 3)->text(), QStringLiteral("031-700-0002"));
    // The opener is static, so an empty one is set here to keep it from reaching later tests.
    dlgUpdateCustomer::setCorpPickerOpener({});
}

} // namespace
