// The accident editor against the real server: its checks in order, the values it stores, the
// load of a stored accident, the save's message and the refresh it chooses, the report's refusals,
// a row deleted or changed elsewhere, the rental search, and the photo through a real FTP server
// and an HTTP server over the same folder.
#include "DialogScript.h"
#include "FtpServer.h"
#include "LoopbackHttp.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include "core/db/DBConnect.h"
#include "core/files/FtpClient.h"
#include "core/settings/SetupData.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/ui/dlgUpdateAccident.h"
#include "rental/picker/ui/RunRentPicker.h"
#include "rental/picker/ui/dlgSerchRentList.h"
#include "widgets/inputs/FileChooser.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Encodes a small one-colour image in memory. The photo tests call this again to get the expected
// bytes, so they rely on the encoder giving the same output for the same picture.
QByteArray jpegBytes() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 80, 60));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return out;
}

// Each test starts with no accidents and one Setup row. The refresh callbacks write into the
// fixture's members, so a dialog made here must not outlive the test body.
class AccidentDialogTest : public DbTest {
protected:
    // The fixed day is also data: a new accident saved without choosing a date stores 2026-12-18,
    // and an uploaded photo goes into a folder whose name starts with 20261218.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int listRefreshed = 0;
    QStringList carRefreshed;

    // The base set-up comes first because the statements below need its database. The globals are
    // put back here so that a login or a busy flag left by an earlier test cannot change this one;
    // user 0 is also the AdminCd that the stored rows are compared with.
    void SetUp() override {
        DbTest::SetUp();
        // rows() counts the whole table and stored() reads it without a WHERE, so leftover
        // accidents would falsify both.
        for (const char* t : {"CarAccident", "Setup"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        ReadSetupData();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    // The assignments go into the statement as raw SQL and there is no WHERE, which fits the
    // single Setup row. The re-read is needed because the code under test works from the loaded
    // settings, not from the table.
    void setup(const QString& assignments) {
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        ReadSetupData();
    }
    // `frm` names the opener, and the save picks its refresh by it: "dlgUpdateCar" calls the
    // vehicle callback with the plate. Both callbacks are connected so that a test can also see
    // that the other one stayed silent.
    std::unique_ptr<dlgUpdateAccident> newDialog(const QString& frm = {}) {
        auto d = std::make_unique<dlgUpdateAccident>(true);
        d->pFrm = frm;
        d->setListRefresh([this] { ++listRefreshed; });
        d->setCarRefresh([this](const QString& no) { carRefreshed << no; });
        return d;
    }
    // Loads the stored row as the list would, with no opener name and no vehicle callback; a test
    // that wants those sets them afterwards. The load is checked with EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    std::unique_ptr<dlgUpdateAccident> editDialog(int key) {
        auto d = std::make_unique<dlgUpdateAccident>(false);
        d->setCaptions(QStringLiteral("사고내용 수정"));
        d->setListRefresh([this] { ++listRefreshed; });
        EXPECT_TRUE(d->Sp_GetCarAcc(key));
        return d;
    }
    // Boxes are found by object name, so the index must exist on the form. Those used below: 0
    // place, 3 and 19 the two fault rates, 4 and 20 the deductibles, 28 the requested amount, 29
    // the payment method, 30 the payment day.
    static QLineEdit* box(dlgUpdateAccident& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    // Text and Tag of one panel do not belong together. Panels 1 to 4 show plate, model, customer
    // and branch, while the Tags of 1 to 3 hold the rental, customer and branch codes. The branch
    // name is thus on panel 4 and its code on panel 3.
    static QLabel* panel(dlgUpdateAccident& d, int i) { return d.findChild<QLabel*>(QStringLiteral("PLRent_%1").arg(i)); }
    // A new accident that passes every check, from the vehicle record's plate.
    static void fill(dlgUpdateAccident& d) {
        // Place and plate are the only inputs the save insists on; rates, amounts and payment may
        // stay empty, and the date comes from the clock.
        box(d, 0)->setText(QStringLiteral("서울 강남대로 123"));
        d.setCarNo(QStringLiteral("12가3456"));
    }
    // Inserts straight into the table, past the editor's checks, and returns the new key. EditDt
    // stays NULL, so the row counts as never edited. The time is stored as the texts of the two
    // time boxes joined by a colon.
    int add(const QString& assignments = {}) {
        const int key = shopScalar(QStringLiteral("INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, CarNo, "
                                                  "AdminCd, RegDt) VALUES ('0', '2024-05-10', '09시:45분', '역삼동', "
                                                  "'12가3456', 0, now()) RETURNING CarAcKey"))
                            .toInt();
        // Overrides are applied as raw SQL in a second statement; only the key is bound. With no
        // overrides it is skipped, since an empty SET list is not valid SQL.
        if (!assignments.isEmpty())
            shopSql(QStringLiteral("UPDATE CarAccident SET ") + assignments + QStringLiteral(" WHERE CarAcKey = ?"), {key});
        return key;
    }
    // Collects every message since the last clear, so a test can rule out a success message even
    // when another one came after it.
    QStringList texts() const {
        QStringList out;
        for (const MsgRequest& m : msgs.shown())
            out << m.text;
        return out;
    }
    QStringList titles() const {
        QStringList out;
        for (const MsgRequest& m : msgs.shown())
            out << m.title;
        return out;
    }
    int rows() { return shopScalar(QStringLiteral("SELECT count(*) FROM CarAccident")).toInt(); }
    // Has no WHERE, so it is meaningful only while the table holds a single row. The column name
    // is spliced in because an identifier cannot be bound as a parameter.
    QVariant stored(const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarAccident").arg(QLatin1String(column)));
    }
};

// One click must give exactly one message, so the first failed check has to stop the others. The
// first case breaks three rules at once, with no place, no plate and 60 + 41 = 101 percent, and
// only the place is reported.
TEST_F(AccidentDialogTest, TheChecksInTheirOrderAndNothingWrittenOnARefusal) {
    struct Case {
        const char* place;
        const char* plate;
        const char* rate1;
        const char* rate2;
        const char* text;  // the refusal; empty: the save goes through
        const char* title;
        int focus;         // the box that takes the focus, -1 none
    };
    // The rates may reach 100 together but not pass it: 60 + 41 is refused, 60 + 40 is saved, and
    // an empty rate beside 100 is saved too.
    const Case cases[] = {
        {"", "", "60", "41", "사고장소은(는) 필수항목입니다. 반드시 입력하여 주십시오.", "사고장소", 0},
        {"역삼동", "", "", "", "사고관리 : 사고차량을 선택하여 주십시오.!!!", "사고관리 등록", -1},
        {"역삼동", "12가3456", "60", "41", "과실비율 : 과실비율은 쌍방 100%를 넘을수가 없습니다. 확인하여 주십시오!!!", "과실비율", 3},
        {"역삼동", "12가3456", "1-2", "", "과실비율 : 과실비율은 숫자로 입력하여 주십시오. 확인하여 주십시오!!!", "과실비율", 3},
        {"역삼동", "12가3456", "60", "40", "", "", -1},
        {"역삼동", "12가3456", "", "", "", "", -1},
        {"역삼동", "12가3456", "", "100", "", "", -1},
    };
    // The table is not emptied between cases, so this running count is what a refusal must leave
    // unchanged. It ends at 3, one for each accepted case.
    int saved = 0;
    for (const Case& c : cases) {
        msgs.clear();
        auto d = newDialog();
        box(*d, 0)->setText(QString::fromUtf8(c.place));
        d->setCarNo(QString::fromUtf8(c.plate));
        box(*d, 3)->setText(QString::fromUtf8(c.rate1));
        box(*d, 19)->setText(QString::fromUtf8(c.rate2));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.text;
        if (*c.text) {
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.text));
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            if (c.focus >= 0) {
                // The dialog's own focusWidget() is asked rather than the application's focus,
                // because it remembers the child that was given the focus even when the window is
                // not active.
                EXPECT_EQ(d->focusWidget(), box(*d, c.focus)) << c.text;
            }
            EXPECT_EQ(rows(), saved);
        } else {
            ++saved;
            EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 사고내용을 등록 하였습니다."));
            EXPECT_EQ(msgs.last().title, QStringLiteral("사고내용 등록완료"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
            EXPECT_EQ(rows(), saved);
        }
    }
    EXPECT_FALSE(gBusy);
}

// Fills boxes of different kinds, then compares the row itself, so formatting in a box can be told
// from the value stored: "1,234,000" on screen becomes 1234000 in the table.
TEST_F(AccidentDialogTest, ANewAccidentFromTheVehicleRecordStoresWhatTheBoxesHold) {
    const int cash = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '현금') RETURNING BasicCd")).toInt();
    auto d = newDialog(QStringLiteral("dlgUpdateCar"));
    fill(*d);
    // The index equals the number shown, as the lists start at zero: 9 and 5 are stored as
    // "09시:05분".
    d->timeBox(0)->setCurrentIndex(9);
    d->timeBox(1)->setCurrentIndex(5);
    d->findChild<QRadioButton*>(QStringLiteral("OptType_2"))->setChecked(true);
    box(*d, 4)->setText(QStringLiteral("1234000"));
    EXPECT_EQ(box(*d, 4)->text(), QStringLiteral("1,234,000")); // formatted as typed
    // A typed zero is stored as 0, not as NULL. The difference is lost after a reload, where a
    // zero amount shows as an empty box.
    box(*d, 20)->setText(QStringLiteral("0"));
    // The apostrophe would end a quoted SQL literal, so the name arrives whole only if it is
    // passed as a value.
    box(*d, 13)->setText(QStringLiteral("O'Neil"));
    box(*d, 8)->setText(QStringLiteral("0212345678"));
    EXPECT_EQ(box(*d, 8)->text(), QStringLiteral("02-1234-5678"));
    d->remarkBox()->setPlainText(QStringLiteral("후진 중 접촉"));
    box(*d, 29)->setText(QStringLiteral("현금"));
    // The box shows the method's name and its Tag carries the code; AcPaidType is stored from the
    // Tag.
    SetTag(box(*d, 29), QString::number(cash));
    d->BtnFunc_Click(0);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("사고내용 등록완료"));
    // Joining with || gives NULL as soon as one part is NULL, so this single comparison also fails
    // if any of these columns was left unset.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT AccStatus || '|' || AccDt || '|' || AccTime || '|' || CarNo || '|' || "
                                        "ExemptAmt1 || '|' || ExemptAmt2 || '|' || OtherCustNm || '|' || InSuStaffTelNo || "
                                        "'|' || Remark || '|' || AcPaidType FROM CarAccident")).toString(),
              QString(QStringLiteral("2|2026-12-18|09시:05분|12가3456|1234000|0|O'Neil|02-1234-5678|후진 중 접촉|") +
                      QString::number(cash)));
    // No rental was picked, so its codes and copied names must be NULL rather than 0 or empty
    // text. The edit's date and user also stay NULL on a first entry.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT OrderID IS NULL AND CustCd IS NULL AND AgentCd IS NULL AND CarNm IS NULL "
                                          "AND CustNm IS NULL AND AgentNm IS NULL AND TelNo IS NULL AND HTelNo IS NULL "
                                          "AND EditDt IS NULL AND UpdateAdminCd IS NULL AND SgRate1 IS NULL "
                                          "AND AcImgPath IS NULL AND RegDt IS NOT NULL AND AdminCd = 0 FROM CarAccident"))
                    .toBool());
    // The vehicle record's accident tab is refreshed for the plate; the list is not.
    EXPECT_EQ(carRefreshed, QStringList{QStringLiteral("12가3456")});
    EXPECT_EQ(listRefreshed, 0);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
}

// The same dialog is saved twice: a refused save must leave it usable, with the busy flag
// released, so that correcting the box is enough.
TEST_F(AccidentDialogTest, BadNumbersAndTheMethodWithoutACodeOrText) {
    auto d = newDialog();
    fill(*d);
    // A lone minus sign gets into the amount box but is not a number, so it is the save that has
    // to refuse it.
    box(*d, 28)->setText(QStringLiteral("-"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(d->focusWidget(), box(*d, 28));
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_FALSE(gBusy);
    // The name without a code stores 0; a code without its name stores NULL.
    box(*d, 28)->clear();
    box(*d, 29)->setText(QStringLiteral("카드"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored("AcPaidType").toInt(), 0);
    // This check is the one that separates 0 from NULL, since toInt() on a null value also returns
    // 0.
    EXPECT_FALSE(stored("AcPaidType").isNull());
    shopSql(QStringLiteral("DELETE FROM CarAccident"));
    auto e = newDialog();
    fill(*e);
    SetTag(box(*e, 29), QStringLiteral("17"));
    e->BtnFunc_Click(0);
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(stored("AcPaidType").isNull());
}

TEST_F(AccidentDialogTest, AStoredAccidentReloadsAndAnEditKeepsItsEntry) {
    const int gimpo = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                                                "RETURNING AgentCd")).toInt();
    // The stored branch name differs from the one in Agent on purpose: the load must show the
    // current name, and the save then writes that name over the old copy.
    const int key = add(QStringLiteral("AgentCd = %1, AgentNm = '옛이름', SgRate1 = 60, SgRate2 = 40, ExemptAmt1 = 0, "
                                       "AcReqAmt = 1234000, AccStatus = '1', AcPaidDt = '2024-06-01'")
                            .arg(gimpo));
    auto d = editDialog(key);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사고내용 수정"));
    EXPECT_EQ(d->timeBox(0)->currentText(), QStringLiteral("09시"));
    EXPECT_EQ(d->timeBox(1)->currentText(), QStringLiteral("45분"));
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("OptType_1"))->isChecked());
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtUpdateDt"))->text(), QStringLiteral("2024년 05월 10일 금요일"));
    EXPECT_EQ(panel(*d, 4)->text(), QStringLiteral("김포공항점")); // the current name, not the stored copy
    // The branch code sits one panel before the branch name.
    EXPECT_EQ(GetTag(panel(*d, 3)), QString::number(gimpo));
    EXPECT_EQ(box(*d, 3)->text(), QStringLiteral("60"));
    EXPECT_EQ(box(*d, 4)->text(), QString()); // a zero amount reloads empty
    EXPECT_EQ(box(*d, 28)->text(), QStringLiteral("1,234,000"));
    EXPECT_EQ(box(*d, 30)->text(), QStringLiteral("2024-06-01"));
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LblRegDt_0"))->text().startsWith(QStringLiteral("등록일시 : ")));
    // The second label is for the last edit, and a row from add() has none.
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LblRegDt_1"))->text().isEmpty());
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 사고내용을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("사고내용 수정완료"));
    // This editor was opened without an opener name, so the save refreshes the list.
    EXPECT_EQ(listRefreshed, 1);
    // The zero deductible is now NULL; the entry's audit stays, the edit's is written.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT ExemptAmt1 IS NULL AND AdminCd = 0 AND EditDt IS NOT NULL AND "
                                          "AccTime = '09시:45분' AND AgentNm = '김포공항점' FROM CarAccident"))
                    .toBool());
    // A key that matches no row opens nothing.
    msgs.clear();
    // The table holds one row, so a key 1000 higher matches nothing. The load must return false
    // and say so once.
    dlgUpdateAccident gone(false);
    EXPECT_FALSE(gone.Sp_GetCarAcc(key + 1000));
    EXPECT_EQ(msgs.count(), 1);
}

// Both halves change the table after the load and before the save. The editor must notice at the
// save, keep the user's input and not close as accepted.
TEST_F(AccidentDialogTest, ARowDeletedOrChangedElsewhereIsNotOverwritten) {
    const int key = add();
    auto d = editDialog(key);
    box(*d, 0)->setText(QStringLiteral("바뀐 장소"));
    shopSql(QStringLiteral("DELETE FROM CarAccident"));
    d->BtnFunc_Click(0);
    EXPECT_FALSE(texts().contains(QStringLiteral("정상적으로 사고내용을 수정 하였습니다.")));
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("바뀐 장소"));
    EXPECT_EQ(rows(), 0);
    // A row saved at another desk since the load: refused, the other desk's values stay.
    const int again = add();
    auto e = editDialog(again);
    // Only the place changes and EditDt stays NULL, so the conflict has to be noticed without help
    // from the edit date.
    shopSql(QStringLiteral("UPDATE CarAccident SET AccArea = '다른 책상' WHERE CarAcKey = ?"), {again});
    box(*e, 0)->setText(QStringLiteral("이 책상"));
    msgs.clear();
    e->BtnFunc_Click(0);
    EXPECT_EQ(stored("AccArea").toString(), QStringLiteral("다른 책상"));
    EXPECT_NE(e->result(), int(QDialog::Accepted));
}

// Unlike the test above, the other change is still uncommitted when this save starts, so the save
// meets a locked row first and a changed row after it.
TEST_F(AccidentDialogTest, TwoDesksSavingTheSameAccidentKeepTheFirstAndTellTheSecond) {
    const int key = add();
    auto d = editDialog(key);
    box(*d, 0)->setText(QStringLiteral("이 책상"));
    {
        // The other desk holds its change of the row uncommitted; this save waits on the row's lock,
        // then finds the row changed since it was loaded and writes nothing.
        SecondDesk desk(shopDb(), {{QStringLiteral("UPDATE CarAccident SET AccArea = '다른 책상', EditDt = now() "
                                                   "WHERE CarAcKey = ?"), {key}}},
                        SecondDesk::Then::Commit);
        // The answer is set before the click because the question is asked while the click is
        // still running.
        msgs.answer(MsgAnswer::No); // not the stored row again: the input stays
        d->BtnFunc_Click(0);
        desk.finish();
        // Proves that the save really waited on the lock. Without a waiter the two changes would
        // merely have run one after the other, and this test would add nothing to the previous
        // one.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(stored("AccArea").toString(), QStringLiteral("다른 책상"));
    EXPECT_FALSE(texts().contains(QStringLiteral("정상적으로 사고내용을 수정 하였습니다.")));
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("이 책상"));
    EXPECT_FALSE(gBusy);
}

// The pickers are replaced by direct calls: takeDate() plays the calendar's choice, and a recorder
// takes the place of the partner picker.
TEST_F(AccidentDialogTest, ThePaymentDayThePickersAndTheirClearButtons) {
    auto d = newDialog();
    // The index decides where the next takeDate() goes: 0 is the accident day, 1 the payment day,
    // while 2 clears the payment day. The click therefore has to come before the date.
    d->BtnDtSelect_Click(1);
    d->takeDate(QDate(2026, 12, 20));
    EXPECT_EQ(box(*d, 30)->text(), QStringLiteral("2026-12-20"));
    EXPECT_EQ(GetTag(box(*d, 30)), QStringLiteral("2026-12-20"));
    EXPECT_EQ(d->focusWidget(), box(*d, 31));
    d->BtnDtSelect_Click(2);
    EXPECT_TRUE(box(*d, 30)->text().isEmpty());
    EXPECT_TRUE(GetTag(box(*d, 30)).isEmpty());
    // The partner pickers by mode, the focus after each; a clear empties text and Tag.
    QStringList modes;
    // The opener belongs to the class, not to one dialog, and this one refers to locals of the
    // test. It must be reset before they go out of scope.
    dlgUpdateAccident::setPartnerPickerOpener([&](dlgUpdateAccident* e, const QString& mode) {
        modes << mode;
        EXPECT_EQ(e, d.get());
    });
    const int focusAfter[4] = {6, 11, 22, 28};
    for (int i = 0; i < 4; ++i) {
        d->BtnSelect_Click(i);
        EXPECT_EQ(d->focusWidget(), box(*d, focusAfter[i])) << i;
    }
    EXPECT_EQ(modes, (QStringList{QStringLiteral("CarAcc1_Insu"), QStringLiteral("CarAcc1_Fac"),
                                  QStringLiteral("CarAcc2_Insu"), QStringLiteral("CarAcc2_Fac")}));
    dlgUpdateAccident::setPartnerPickerOpener({});
    box(*d, 26)->setText(QStringLiteral("삼성공업사"));
    d->BtnCancel_Click(3);
    EXPECT_TRUE(box(*d, 26)->text().isEmpty());
    box(*d, 29)->setText(QStringLiteral("현금"));
    SetTag(box(*d, 29), QStringLiteral("5"));
    // The Tag has to go with the text. If it stayed, a name typed later would be stored under the
    // old code.
    d->BtnCancel_Click(4);
    EXPECT_TRUE(box(*d, 29)->text().isEmpty());
    EXPECT_TRUE(GetTag(box(*d, 29)).isEmpty());
}

// The report is asked for by record key, so an accident that was never saved cannot be printed.
// Once stored, the same button passes the key on as text.
TEST_F(AccidentDialogTest, TheRefreshFollowsTheOpenerAndTheReportWantsAStoredAccident) {
    auto d = newDialog(QStringLiteral("dlgUpdateCar"));
    box(*d, 0)->setText(QStringLiteral("역삼동"));
    QStringList printed;
    // Records the key instead of printing. The hook is global and refers to a local, hence the
    // reset at the end.
    SetAccidentReportPrint([&](const QString& key, QWidget*) { printed << key; });
    d->BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("보고서 출력 : 보고서 출력은 사고내용을 저장하신후 사용하시길 바랍니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("보고서 출력"));
    EXPECT_TRUE(printed.isEmpty());
    // An empty plate caption refreshes nothing; the save itself wants a car, so it is given one
    // through the rental panels and taken again before the refresh is chosen.
    d->setCarNo(QStringLiteral("  "));
    d->BtnFunc_Click(0);
    EXPECT_EQ(rows(), 0);
    const int key = add();
    auto e = editDialog(key);
    // The opener name is set after the load and still counts, because the refresh is chosen at the
    // save. The list callback is connected as well, so a zero count shows that it was passed over.
    e->pFrm = QStringLiteral("dlgUpdateCar");
    e->setCarRefresh([this](const QString& no) { carRefreshed << no; });
    e->BtnFunc_Click(2);
    EXPECT_EQ(printed, QStringList{QString::number(key)});
    e->BtnFunc_Click(0);
    EXPECT_EQ(carRefreshed, QStringList{QStringLiteral("12가3456")});
    EXPECT_EQ(listRefreshed, 0);
    SetAccidentReportPrint({});
}

// Runs the real rental picker inside the editor: the day, time and plate go in as a preset, and
// the picked rental comes back as panel texts and Tags, which the save then stores.
TEST_F(AccidentDialogTest, TheRentalSearchOpensOnTheAccidentAndAPickFillsThePanels) {
    // RentOrder goes before Customer and Car, whose keys it holds.
    for (const char* t : {"OrderPayment", "RentOrder", "Customer", "Car"})
        shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo, AdminCd, RegDt) VALUES "
                                               "('김민수', '010-1234-5678', 0, now()) RETURNING CustCd")).toInt();
    const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, KorType, CarAmtType, RegDt) "
                                                "VALUES ('쏘나타', '1', '0', now()) RETURNING CarSubID")).toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, RegDt) VALUES ('12가3456', ?, "
                                              "'1', now()) RETURNING CarID"), {model}).toInt();
    // The rental runs from 8 May 10:00 to 12 May 10:00, so the accident on 10 May at 09:30 falls
    // inside it. No branch is given, which is what the checks on "본사" depend on.
    const int order = shopScalar(QStringLiteral(
        "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, CarID, CustCd, OrderNm, HTelNo, TelNo, S_Dt, S_Time, "
        "S_Min, E_Dt, E_Time, E_Min, OrderToTalAmt, OrderMoney, RegDt) VALUES ('20240501-001', '3', '0', ?, ?, "
        "'김민수', '010-1234-5678', '02-555-1234', '2024-05-08', '10', '00', '2024-05-12', '10', '00', 0, 0, now()) "
        "RETURNING OrderID"), {car, cust}).toInt();
    // A failed insert would give 0 here, and the later comparisons of the order key would then
    // mislead.
    ASSERT_GT(order, 0);
    dlgUpdateAccident::setRentPickerOpener([](dlgUpdateAccident* editor, const QDate& day, const QString& hhmm,
                                              const QString& carNo) {
        RunRentPicker(editor, AccidentPickPreset(day, hhmm, carNo));
    });
    auto d = newDialog(QStringLiteral("dlgUpdateCar"));
    d->setCarNo(QStringLiteral("12가3456"));
    d->BtnDtSelect_Click(0);
    d->takeDate(QDate(2024, 5, 10));
    d->timeBox(0)->setCurrentIndex(9);
    d->timeBox(1)->setCurrentIndex(30);
    QStringList seen;
    {
        // The picker is modal and would hold the test, so this callback drives it while it is
        // open. Any other dialog is rejected.
        DialogScript script([&](QDialog& dlg) {
            auto* pick = qobject_cast<dlgSerchRentList*>(&dlg);
            if (!pick)
                return int(QDialog::Rejected);
            seen << pick->txtDay(0)->text() << pick->txtDay(1)->text() << GetTag(pick->txtDay(0))
                 << GetTag(pick->txtDay(1)) << pick->findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->text() << GetTag(pick);
            pick->BtnSerch_Click();
            EXPECT_EQ(pick->grid()->sheet()->maxRows(), 1);
            // The row is made active first, because the button takes the active one. Grid rows and
            // columns count from 1.
            pick->grid()->setActiveCell(1, 1);
            pick->BtnFunc_Click(0);
            return pick->result();
        });
        // Enter in the minute box starts the search.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() returns only after the key is handled, so the picker opens, is used and
        // closes within this call. The script must therefore still be in scope.
        QApplication::sendEvent(d->timeBox(1), &enter);
    }
    // The search period ends on the accident day and starts 13 months earlier, 2023-04-10 for
    // 2024-05-10. The time boxes arrive as "0930" in the Tags of both day boxes.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2023-04-10"), QStringLiteral("2024-05-10"), QStringLiteral("0930"),
                                 QStringLiteral("0930"), QStringLiteral("12가3456"), QStringLiteral("CarAcc")}));
    EXPECT_EQ(GetTag(panel(*d, 1)), QString::number(order));
    EXPECT_EQ(GetTag(panel(*d, 2)), QString::number(cust));
    // The rental has no branch, so the code stays empty although panel 4 shows a name.
    EXPECT_EQ(GetTag(panel(*d, 3)), QString());
    EXPECT_EQ(panel(*d, 1)->text(), QStringLiteral("12가3456"));
    EXPECT_EQ(panel(*d, 2)->text(), QStringLiteral("쏘나타"));
    EXPECT_EQ(panel(*d, 3)->text(), QStringLiteral("김민수"));
    EXPECT_EQ(panel(*d, 4)->text(), QStringLiteral("본사"));
    EXPECT_EQ(panel(*d, 6)->text(), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(d->focusWidget(), box(*d, 0));
    // A rental without a branch: no branch code, "본사" as the name.
    box(*d, 0)->setText(QStringLiteral("역삼동"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(stored("AgentCd").isNull());
    EXPECT_EQ(stored("AgentNm").toString(), QStringLiteral("본사"));
    EXPECT_EQ(stored("OrderID").toInt(), order);
    EXPECT_EQ(stored("AccDt").toString(), QStringLiteral("2024-05-10"));
    dlgUpdateAccident::setRentPickerOpener({});
}

class AccidentPhotoTest : public AccidentDialogTest {
protected:
    std::unique_ptr<FtpServer> server;
    QTemporaryDir local;
    QString picked;
    FileChooser previousChooser;
    QStringList filters;
    // The transfer dialog is modal, so the script runs its transfer directly and turns the outcome
    // into the dialog's result. An upload that fails thus reaches the editor as a rejected dialog.
    DialogScript script{[](QDialog& d) {
        if (auto* ftp = qobject_cast<dlgFTPFileTrans*>(&d))
            return ftp->runMode() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        return int(QDialog::Rejected);
    }};

    void SetUp() override {
        AccidentDialogTest::SetUp();
        server = std::make_unique<FtpServer>();
        ASSERT_TRUE(server->running());
        const FtpSettings s = server->settings();
        // Needs the Setup row from the base set-up, and the server must already be running because
        // its port is part of the settings.
        setup(QStringLiteral("RFTP_HOST = '%1', RFTP_PORT = '%2', RFTP_USER = '%3', RFTP_PASS = '%4', RFTP_PASSIVE = '1'")
                  .arg(s.host, s.port, s.user, s.password));
        // The chooser is global and reads `picked` at the moment it is called, so a test sets that
        // before the click. The previous chooser is kept because TearDown has to put it back.
        previousChooser = SetFileChooser([this](QWidget*, const QString& title, const QString& filter) {
            EXPECT_EQ(title, QStringLiteral("이미지 선택"));
            filters << filter;
            return picked;
        });
    }
    void TearDown() override {
        SetFileChooser(previousChooser);
        AccidentDialogTest::TearDown();
    }
    // The name may hold a backslash or a line break, which Linux allows within a single file name;
    // some tests depend on that.
    QString photo(const QString& name) {
        const QString path = local.filePath(name);
        WriteFileBytes(path, jpegBytes());
        return path;
    }
};

// Follows one picture through the whole round: chosen, uploaded at the save, then fetched by a
// second editor that knows only the stored path.
TEST_F(AccidentPhotoTest, ThePhotoGoesUpAtTheSaveAndComesBackOnAReopen) {
    picked = photo(QStringLiteral("crash.jpg"));
    auto d = newDialog();
    fill(*d);
    d->BtnPic_Click(0);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].contains(QStringLiteral("*.jpg")) && filters[0].contains(QStringLiteral("*.JPG")));
    // Choosing a picture sends nothing; the folder appears on the server only with the save.
    EXPECT_FALSE(QDir(server->root() + QStringLiteral("/CarAcc")).exists());
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("사고내용 등록완료"));
    // The local variable hides the fixture's method of the same name, so the call has to be
    // qualified.
    const QString stored = AccidentDialogTest::stored("AcImgPath").toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("CarAcc"))) << stored.toStdString();
    EXPECT_TRUE(stored.endsWith(QStringLiteral("crash.jpg"))) << stored.toStdString();
    // The folder is built from the clock's day and the file name without its extension: 20261218
    // and crash.
    const QString remote = QStringLiteral("/CarAcc/20261218_crash/crash.jpg");
    EXPECT_EQ(ReadFileBytes(server->root() + remote), jpegBytes());

    // The reopen fetches it over the web into the cache folder and shows it.
    LoopbackHttp http;
    http.setRoute(remote, {jpegBytes(), "image/jpeg"});
    QTemporaryDir cache;
    // Must be set before the editor opens, because the load itself fetches the picture into the
    // cache.
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    // The picture is fetched from this host over HTTP, so the setting now points to the loopback
    // server with its port. The FTP server is not needed again in this test.
    setup(QStringLiteral("RFTP_HOST = '127.0.0.1:%1'").arg(http.port()));
    const int key = shopScalar(QStringLiteral("SELECT CarAcKey FROM CarAccident")).toInt();
    auto e = editDialog(key);
    EXPECT_EQ(http.requests(remote), 1);
    EXPECT_EQ(ReadFileBytes(cache.path() + QStringLiteral("/Orvessa/CarAcc/crash.jpg")), jpegBytes());
    EXPECT_FALSE(e->findChild<QLabel*>(QStringLiteral("PicImage_0"))->pixmap().isNull());
    // A stored path that tries to leave the folder fetches nothing outside it.
    shopSql(QStringLiteral("UPDATE CarAccident SET AcImgPath = '/CarAcc/..'"));
    auto f = editDialog(key);
    EXPECT_EQ(QDir(cache.path() + QStringLiteral("/Orvessa/CarAcc")).entryList(QDir::Files), QStringList{QStringLiteral("crash.jpg")});
    EXPECT_TRUE(QDir(cache.path()).entryList(QDir::Files).isEmpty());
    // The variable holds for the whole process, and the folder it names is deleted with this test.
    qunsetenv("XDG_CACHE_HOME");
}

TEST_F(AccidentPhotoTest, AFailedUploadWritesNothingAndKeepsTheInput) {
    // Here the backslash is just part of the file name, but code that splits paths on it would see
    // a step to the parent folder.
    picked = photo(QStringLiteral("..\\x.jpg"));
    auto d = newDialog();
    fill(*d);
    d->BtnPic_Click(0);
    EXPECT_EQ(GetTag(d->findChild<QLabel*>(QStringLiteral("PicImage_0"))), picked);
    // Stopped after the pick and before the save, so the failure falls on the upload. No row may
    // remain, since it would point to a picture that never arrived.
    server->stop();
    d->BtnFunc_Click(0);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_FALSE(titles().contains(QStringLiteral("사고내용 등록완료")));
    EXPECT_EQ(rows(), 0);
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("서울 강남대로 123"));
    // The Tag still holds the local path, so the user can save again without choosing the picture
    // anew.
    EXPECT_EQ(GetTag(d->findChild<QLabel*>(QStringLiteral("PicImage_0"))), picked);
    EXPECT_FALSE(gBusy);
}

TEST_F(AccidentPhotoTest, ANameWithALineBreakIsRefusedAtThePick) {
    // An FTP command ends at a line break, so sent as it is this name would be read as two
    // commands, the second one a DELE. It has to be refused before anything is sent.
    picked = photo(QStringLiteral("사고\nDELE victim.jpg"));
    auto d = newDialog();
    fill(*d);
    d->BtnPic_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("파일전송"));
    // The message shows the break as the visible symbol U+240A, which keeps the quoted name on one
    // line.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("'사고\u240ADELE victim.jpg'")));
    EXPECT_TRUE(GetTag(d->findChild<QLabel*>(QStringLiteral("PicImage_0"))).isEmpty());
    EXPECT_FALSE(QDir(server->root() + QStringLiteral("/CarAcc")).exists());
}

TEST_F(AccidentPhotoTest, RemovingThePhotoStoresNullAndLeavesTheFileOnTheServer) {
    QDir().mkpath(server->root() + QStringLiteral("/CarAcc/20240510_old"));
    WriteFileBytes(server->root() + QStringLiteral("/CarAcc/20240510_old/old.jpg"), jpegBytes());
    // The stored path mixes slashes with a backslash before the file name. The editor must keep it
    // exactly as stored.
    const int key = add(QStringLiteral("AcImgPath = '/CarAcc/20240510_old\\old.jpg'"));
    auto d = editDialog(key);
    EXPECT_EQ(GetTag(d->findChild<QWidget*>(QStringLiteral("PlImgSource_0"))), QStringLiteral("/CarAcc/20240510_old\\old.jpg"));
    // Index 1 takes the picture off the form, where index 0 chooses one. The column changes only
    // with the save that follows.
    d->BtnPic_Click(1);
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("사고내용 수정완료"));
    EXPECT_TRUE(stored("AcImgPath").isNull());
    EXPECT_TRUE(QFileInfo::exists(server->root() + QStringLiteral("/CarAcc/20240510_old/old.jpg")));
}

TEST_F(AccidentPhotoTest, WithoutFileServerSettingsThePhotoCannotBeChosen) {
    // A missing user name alone is enough to count as not set up; the host and the other settings
    // remain.
    setup(QStringLiteral("RFTP_USER = NULL"));
    picked = photo(QStringLiteral("crash.jpg"));
    auto d = newDialog();
    d->BtnPic_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("첨부파일"));
    // Only the start is compared, so the contact details at the end of the text can change without
    // breaking the test.
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral(
        "파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 계정을 입력하신후 사용하시길 "
        "바랍니다.\r\n\r\n자세한 문의사항은 Quillon 고객센터 ")));
    // The chooser adds an entry each time it opens, so an empty list proves that the refusal came
    // before the file dialog.
    EXPECT_TRUE(filters.isEmpty());
    EXPECT_TRUE(GetTag(d->findChild<QLabel*>(QStringLiteral("PicImage_0"))).isEmpty());
}

} // namespace
