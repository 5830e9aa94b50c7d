// 발신자 성명: adds or edits one number of the register of numbers that belong to no customer
// (comms/NotCustomStore). Opened by the non-customer list and the received-calls list, always modal;
// the opener sets the mode, the number or the row, and who opened it. A save that went through
// refreshes the opener's list; one that failed leaves the dialog open with what was typed. The
// caller-ID client carries its own variant (Variant::Halvex, derived as its dlgNotCustom).
#pragma once

#include "comms/NotCustomStore.h"

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgCIDNotCustom : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Orvessa, Halvex };

    explicit dlgCIDNotCustom(QWidget* parent = nullptr);

    // The openers' protocol. A new number, its telephone box filled when one is given; or the row
    // of a code (false when it did not load: the dialog then refuses to open). `fromCallList` when
    // the received-calls list opens the dialog.
    void prepareNew(const QString& phone, bool fromCallList);
    bool prepareEdit(const QString& code, bool fromCallList);

    // Loads the row of that code into the boxes. False, and the dialog refuses to open, when the
    // row cannot be read or is gone (said in a box).
    bool Sp_GetNotCustomAdd(const QString& nCustCd);
    void BtnSave_Click();
    void BtnExit_Click();

    // Where Orvessa's dialog sends the refresh after a save: the form name of the list that
    // Picture2's Tag chooses ("dlgCIDList" for "1", else "dlgCIDNotCustomlist"). By default that
    // open window's BtnSerch_Click runs. Returns the previous one.
    using ListRefresh = std::function<void(const QString& form)>;
    static ListRefresh setListRefresh(ListRefresh refresh);

    // The boxes: 0 name, 1 short name, 2 telephone, 3 mobile (QLineEdit), 4 the remark.
    QLineEdit* box(int index) const { return m_box[index]; }
    QPlainTextEdit* remark() const { return m_remark; }

protected:
    dlgCIDNotCustom(Variant variant, QWidget* parent);
    Variant variant() const { return m_variant; }

    // The connection of a save or a load: Orvessa's layer, or the caller-ID program's.
    virtual bool openConnection();
    virtual void closeConnection();
    // Who saves, and the branch the lookup names.
    virtual NotCustomSaver saver() const;
    virtual QVariant lookupBranch() const;
    // After a save that went through, the connection still open (the client reloads its popup).
    virtual void savedWhileOpen() {}
    // After a save that went through, the connection closed (Orvessa refreshes its opener's list).
    virtual void savedAndClosed();

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    NotCustomRecord typed() const;
    void tint(QWidget* box, bool focused);

    Variant m_variant;
    QLabel* m_type = nullptr;    // LblType; its Tag the mode: "INPUT" a new number
    QFrame* m_picture2 = nullptr; // its Tag "1" when the received-calls list opened the dialog
    QLineEdit* m_box[4] = {};
    QPlainTextEdit* m_remark = nullptr;
    QFrame* m_back[5] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
