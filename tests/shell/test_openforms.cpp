// The open window of a form by its name, as the main window serves it to screens that refresh
// another screen: found while open, never created.
#include "ShellTestHelpers.h"

#include "core/OpenForms.h"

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

} // namespace

#include "test_openforms.moc"
