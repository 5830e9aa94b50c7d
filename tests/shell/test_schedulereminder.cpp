// The login's reminder of the office schedule: what was saved through the schedule's dialog without
// an acknowledgement comes up at the next login, the shared entries for everyone.
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "office/ui/dlgUpdateMonth.h"
#include "shell/LoginService.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Saves three office schedule entries through dlgUpdateMonth and then asks ReadReminder what two
// different users would be shown. The fixture acts as user 5 on a clock fixed at 1 May 2024,
// 09:30, and each pass of the loop builds a new dialog, picks the entry's type and
// acknowledgement, fills in the texts and saves. The type decides who is reminded, the
// acknowledgement whether anyone is.
class ScheduleReminderTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 30))};

    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 5;
    }
    void TearDown() override {
        // gAdminCd is a global that outlives the fixture, so the next test must not inherit user
        // 5.
        gAdminCd = 0;
        DbTest::TearDown();
    }
    template <class T>
    static T* at(QWidget& d, const QString& name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void fill(dlgUpdateMonth& d, const QString& subject, const QString& content) {
        at<QLineEdit>(d, QStringLiteral("txtUpdate_1"))->setText(subject);
        at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_2"))->setPlainText(content);
        at<QPlainTextEdit>(d, QStringLiteral("txtUpdate_3"))->setPlainText(QString());
    }
};

TEST_F(ScheduleReminderTest, TheNextLoginRemindsOfWhatWasSavedWithoutAcknowledgement) {
    const struct {
        const char* subject;
        const char* type;
        const char* knew;
    } entries[] = {{"미확인 공용", "OptType_0", "OptAlType_0"},
                   {"미확인 개인", "OptType_1", "OptAlType_0"},
                   {"확인된 공용", "OptType_0", "OptAlType_1"}};
    for (const auto& e : entries) {
        dlgUpdateMonth d(true);
        at<QRadioButton>(d, QString::fromLatin1(e.type))->click();
        at<QRadioButton>(d, QString::fromLatin1(e.knew))->click();
        fill(d, QString::fromUtf8(e.subject), QStringLiteral("확인 바람"));
        d.BtnFunc_Click(0);
    }
    auto subjects = [](int adminCd) {
        QStringList out;
        // A failed read counts as an empty list, so it shows up as a failed comparison below.
        for (const ReminderEntry& r : ReadReminder(adminCd, OfficeToday()).value_or(QList<ReminderEntry>{}))
            out << r.subject;
        return out;
    };
    // The third entry was acknowledged and reaches neither user; user 7 doesn't get the personal
    // entry of user 5.
    EXPECT_EQ(subjects(5), (QStringList{"미확인 공용", "미확인 개인"}));
    EXPECT_EQ(subjects(7), (QStringList{"미확인 공용"}));
}

} // namespace
