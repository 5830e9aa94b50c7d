// The code-list commands of the ribbon: each opens the code dialog on its group.
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "tests/shell/ShellTestHelpers.h"
#include "tests/widgets/BasicCodeTestHelpers.h"

#include "core/app/DialogRunner.h"

namespace {

class BasicCodeCommandsTest : public DbTest {
protected:
    MessageCapture msgs;

    static void add(const QString& type, const QString& name) {
        shopSql(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES (?, ?, '1')"),
                {type, name});
    }
};

// The code-list commands of the ribbon open the dialog on their group as an editor.
TEST_F(BasicCodeCommandsTest, TheRibbonCommandsOpenTheirGroup) {
    for (const char* type : {"11", "20", "55"})
        add(QString::fromUtf8(type), QStringLiteral("항목"));
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    w.CommandBars_Execute(0);
    QStringList seen;
    const DialogRunner previous = SetDialogRunner([&](QDialog& dialog) {
        auto* d = qobject_cast<dlgBasicCode*>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        seen << d->basicType() + ' ' + d->nFrmNm + ' ' + d->windowTitle();
        Key(d, Qt::Key_F12); // a pick from the main window writes nothing and closes
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    for (int id : {7001, 7007, 7010, 7012})
        w.CommandBars_Execute(id);
    SetDialogRunner(previous);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("11 MDI [차량분류] 항목설정"),
                                 QStringLiteral("20 MDI [소 모 품] 항목설정"),
                                 QStringLiteral("03 MDI [결재방식] 항목설정"),
                                 QStringLiteral("55 MDI [처리방법] 항목설정")}));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
