// "고객 등록" / "고객 수정": one customer. Basic data, licence, billing and remark above; the
// customer's rentals and payments, and the photo, below. One window: a new customer works in it
// modally, an existing one modeless beside the screen that opened it; loading another customer
// into the open window starts from cleared fields. The photo picked goes to the file server only
// when the record is saved.
#pragma once

#include "widgets/screens/EditDialog.h"
#include "customers/PickTargets.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <functional>

class MonthViewPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

class dlgUpdateCustomer : public EditDialog, public CustomerCorpPickTarget {
    Q_OBJECT
public:
    explicit dlgUpdateCustomer(bool add, QWidget* parent = nullptr);
    ~dlgUpdateCustomer() override;

    // The key of the screen that opened the dialog; what it refreshes comes through setRefresh.
    QString pFrm;

    // The open customer window, if any.
    static dlgUpdateCustomer* instance();
    // A new customer, modal; the dialog's result.
    static int RunNew(const QString& frm, std::function<void()> refresh, QWidget* parent);
    // An existing customer in the one modeless window (the open one reused); null when it could
    // not be loaded, and then no window shows.
    static dlgUpdateCustomer* ShowCustomer(int custCd, const QString& frm, std::function<void()> refresh,
                                           QWidget* parent);

    // Loads the customer from cleared fields and shows the dialog modeless; false (reported) when it
    // could not be read: the dialog then does not show.
    bool Sp_GetCustomer(int nCustCd);
    // The payments page.
    void Sp_GetOrderPayment();

    // The partner picker for the company button, and the contract window for a double-click on a
    // rental, installed by the program.
    using CorpPickerOpener = std::function<void(dlgUpdateCustomer* dialog)>;
    using ContractOpener = std::function<void(int orderId, QWidget* parent)>;
    static void setCorpPickerOpener(CorpPickerOpener opener);
    static void setContractOpener(ContractOpener opener);
    // The file-open dialog of the photo pick; tests replace it. Returns the chosen path or "".
    using ImageChooser = std::function<QString(QWidget* owner, const QString& title, const QString& filter)>;
    static ImageChooser setImageChooser(ImageChooser chooser);

    // The company button's pick writes into this window; a typed name stays.
    QWidget* pickWindow() override { return this; }
    QString pickTypedName() const override;

    // The customer's key as loaded or inserted; 0 for none.
    int custCd() const;

public Q_SLOTS:
    void RadioButton1_Click(int index);
    void BtnPic_Click(int index);
    void BtnItemSelect_Click(int slot);
    void BtnItemCancel_Click(int slot);
    void btnMonthView_Click(int index);
    void BtnSelect_Click(int index);
    void BtnCancel_Click();
    void BtnCorpSerch_Click();
    void BtnSerchJuSo_Click();
    void UDUpDown_Click(int direction);
    void fpSpread_DblClick(int col, int row);

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override;
    void saved() override;
    void extraButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Layout (dlgUpdateCustomerLayout.cpp).
    void buildFields();
    QWidget* buildBasic();
    QWidget* buildLicence();
    QWidget* buildBilling();
    QWidget* buildHistory();
    QWidget* buildPhoto();
    void greyOut(QWidget* box);

    // Input (dlgUpdateCustomerInput.cpp).
    void wireInput();
    // A day typed whole into the date box `index`: the focus moves on.
    void dateEntered(int index);
    bool enterKey(QObject* watched);
    void takeDate(const QDate& date);
    QLineEdit* dateBox(const QString& slot) const;

    // History and photo (dlgUpdateCustomerHistory.cpp).
    void InitCustGrids();
    void ShowCustRentList();
    void showPicture(const QString& path);
    void showPlaceholder();
    bool uploadPhoto();
    void downloadPhoto(const QString& imgPath);

    void Form_Load();
    void clearFields();
    void showRecord(const class DbRecordset& row);
    QVariantList formValues() const;

    QHash<int, QLineEdit*> m_box;
    QPlainTextEdit* m_remark = nullptr; // txtUpdate_12
    QLineEdit* m_point = nullptr;       // txtPoint
    QLabel* m_useCnt = nullptr;         // PLUseCnt
    QToolButton* m_spin[2] = {};        // UDUpDown_0 up, _1 down
    QRadioButton* m_optType[3] = {};
    QCheckBox* m_chkService[2] = {};
    QComboBox* m_cbPayDay = nullptr;
    QComboBox* m_cbVat = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QLabel* m_regDt[2] = {};
    QRadioButton* m_page[2] = {};
    SpreadGrid* m_grid = nullptr;
    QLabel* m_picture = nullptr;     // PicImage_0: its Tag the picked local file
    QFrame* m_imgSource = nullptr;   // PlImgSource_0: its Tag the stored server path
    QPushButton* m_scan = nullptr;
    MonthViewPanel* m_monthView = nullptr;
    QString m_storedImgPath;  // ImgPath as loaded
    QString m_loadedPoints;   // txtPoint as loaded
    QString m_keptName;       // the name the completion message and the refresh use
    bool m_fileServer = false;
    QVariantList m_values;    // formed by checkInput, written by write()
};
