// The open window of a form by its name, as the main window serves it to screens that refresh
// another screen: found while open, never created.
#include "ShellTestHelpers.h"

#include "core/app/OpenForms.h"

#include <QDialog>
#include <gtest/gtest.h>

class RefreshableList : public QWidget {
    Q_OBJECT
public:
    int searches = 0;
public Q_SLOTS:
    void BtnSerch_Click() { ++searches; }
};

namespace {

TEST(OpenForms, MainWindowFindsItsChildWindowsAndCreatesNone) {
    LoginScreenStandIn standIn;
    QPointer<RefreshableList> list;
    {
        MDIForm1 w;
        ShowAndActivate(w);
        SimulatedLogin login(w);
        w.childWindows()->showSingle(QStringLiteral("frmOrder"), true, [&] {
            list = new RefreshableList;
            list->setObjectName(QStringLiteral("frmOrder"));
            return list.data();
        });
        const int open = int(w.childWindows()->forms().size());
        EXPECT_EQ(FindOpenForm(QStringLiteral("frmOrder")), list.data());
        EXPECT_TRUE(CallOpenForm(QStringLiteral("frmOrder"), "BtnSerch_Click"));
        EXPECT_EQ(list->searches, 1);
        // A form that is not open, or a member the form lacks: nothing happens, nothing opens.
        EXPECT_EQ(FindOpenForm(QStringLiteral("frmRenter")), nullptr);
        EXPECT_FALSE(CallOpenForm(QStringLiteral("frmRenter"), "BtnSerch_Click"));
        EXPECT_FALSE(CallOpenForm(QStringLiteral("frmOrder"), "CallData"));
        EXPECT_EQ(int(w.childWindows()->forms().size()), open);
        EXPECT_EQ(list->searches, 1);

        // A modeless window of its own is found by its name too.
        QDialog contract;
        contract.setObjectName(QStringLiteral("dlgUpdateOrderStep2"));
        contract.show();
        EXPECT_EQ(FindOpenForm(QStringLiteral("dlgUpdateOrderStep2")), &contract);
        contract.hide();
        EXPECT_EQ(FindOpenForm(QStringLiteral("dlgUpdateOrderStep2")), nullptr);

        w.childWindows()->closeAll();
        QCoreApplication::processEvents();
        EXPECT_EQ(FindOpenForm(QStringLiteral("frmOrder")), nullptr);
    }
    // The main window gone, its lookup is gone with it.
    EXPECT_EQ(FindOpenForm(QStringLiteral("frmOrder")), nullptr);
}

TEST(OpenForms, EveryWindowOfAScreenOpenedPerCommandIsCalled) {
    LoginScreenStandIn standIn;
    QPointer<RefreshableList> one, two;
    {
        MDIForm1 w;
        ShowAndActivate(w);
        SimulatedLogin login(w);
        for (QPointer<RefreshableList>* p : {&one, &two}) {
            *p = new RefreshableList;
            (*p)->setObjectName(QStringLiteral("frmRenterTypeSub"));
            w.childWindows()->showNew(p->data());
        }
        EXPECT_EQ(FindOpenForms(QStringLiteral("frmRenterTypeSub")).size(), 2);
        EXPECT_EQ(CallOpenForms(QStringLiteral("frmRenterTypeSub"), "BtnSerch_Click"), 2);
        EXPECT_EQ(one->searches, 1);
        EXPECT_EQ(two->searches, 1);
        EXPECT_EQ(CallOpenForms(QStringLiteral("frmRenterType"), "BtnSerch_Click"), 0);
        two->parentWidget()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(CallOpenForms(QStringLiteral("frmRenterTypeSub"), "BtnSerch_Click"), 1);
        EXPECT_EQ(one->searches, 2);
        w.childWindows()->closeAll();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(FindOpenForms(QStringLiteral("frmRenterTypeSub")).isEmpty());
}

} // namespace

#include "test_openforms.moc"
