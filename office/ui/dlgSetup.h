// The settings dialog: the shop's one settings row on ten pages chosen from a tree. It loads the
// row when it is made, saves it whole, and reloads the program's settings cache after a save.
// Without the read right it refuses while it is made and is never shown.
#pragma once

#include "office/SetupForm.h"

#include <QDialog>
#include <functional>

// The module code under which the settings screen's rights are asked.
inline const QString kSetupModuleCd = QStringLiteral("H0000");

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class dlgSetup : public QDialog {
    Q_OBJECT
public:
    explicit dlgSetup(QWidget* parent = nullptr);

    // Shows the page of a key ("COMPANY", "SETUP", ... "ETAX"); the ribbon calls it before the
    // dialog is shown. Any other key changes nothing.
    Q_INVOKABLE void TreeView1_NodeClick(const QString& key);
    // The key of the page shown.
    QString currentPage() const;

    // 0 saves, 1 closes.
    void BtnFunc_Click(int index);
    void BtnFTPServer_Click();
    void BtnE_Tax_Click();
    // 0 chooses the seal image, 1 deletes it.
    void BtnReport_Click(int index);
    void BtnReportsrh_Click();
    void BtnSerchJuSo_Click();
    void ChkSMS_Click(int index);
    void CommandButtonX1_Click();

    // Shows the insurance-replacement rental list; the main window provides it.
    void setInsuListOpener(std::function<void()> open) { m_openInsuList = std::move(open); }

protected:
    // F2 saves and Esc closes from whichever control has the focus.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFrame();
    void fillOptionLists();
    void showSealImage();
    void LoadSetup();
    bool SaveSetup();
    void fillCodeList(const QString& name, const QString& code);
    SetupFormValues formValues() const;
    void applyForm(const SetupFormValues& form);
    void onEnter(int action);

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_pages = nullptr;
    // True when the last save inserted the row, false when it updated it.
    bool m_boolAdd = false;
    // Secret columns that the load could not read back: a save leaves them as stored while
    // their boxes stay empty.
    QStringList m_unreadSecrets;
    std::function<void()> m_openInsuList;
};
