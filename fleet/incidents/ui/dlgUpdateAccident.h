// "사고내역 등록" / "사고내용 수정": one accident (CarAccident): its state, date and time, the rental
// it happened on (taken from the rental search into six caption panels), both sides' damage, fault
// ratios, deductibles, insurers and garages, the amount claimed and its payment, and one photo on
// the file server. Made fresh for each opening. The pickers of other folders and the report come
// through openers that the program installs.
#pragma once

#include "core/stores/RentPickTargets.h"
#include "customers/PickTargets.h"
#include "fleet/incidents/AccidentRecord.h"
#include "widgets/screens/EditDialog.h"

#include <QDate>
#include <functional>

class MonthViewPanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class dlgUpdateAccident : public EditDialog, public AccidentRentTarget, public AccidentPickTarget {
    Q_OBJECT
public:
    explicit dlgUpdateAccident(bool add, QWidget* parent = nullptr);

    // The opener's key: "" the accident list, "dlgUpdateCar" the vehicle record's accident tab.
    QString pFrm;
    // The refreshes the save chooses by pFrm: the list's search, and the vehicle record's accident
    // tab for a plate. Without a list refresh, the open accident list is searched again.
    void setListRefresh(std::function<void()> refresh) { m_listRefresh = std::move(refresh); }
    void setCarRefresh(std::function<void(const QString& carNo)> refresh) { m_carRefresh = std::move(refresh); }
    // A new accident from the vehicle record starts with its plate (PLRent(1)'s caption).
    void setCarNo(const QString& carNo);

    // Loads one accident; false (reported) when it could not be loaded: the dialog is then not shown.
    bool Sp_GetCarAcc(int nCarAccKey);

    // The rental search: the editor, the accident's day, its time "HHMM" and the plate (may be empty).
    using RentPickerOpener =
        std::function<void(dlgUpdateAccident* editor, const QDate& day, const QString& timeHHMM, const QString& carNo)>;
    static void setRentPickerOpener(RentPickerOpener opener);
    // The partner picker in the modes "CarAcc1_Insu", "CarAcc1_Fac", "CarAcc2_Insu", "CarAcc2_Fac".
    using PartnerPickerOpener = std::function<void(dlgUpdateAccident* editor, const QString& mode)>;
    static void setPartnerPickerOpener(PartnerPickerOpener opener);

    // AccidentRentTarget: a picked rental into the six panels.
    void setRentPick(const AccidentRentValues& v) override;
    // AccidentPickTarget.
    QWidget* pickWindow() override { return this; }

    // The controls' handlers, as a user drives them.
    void BtnSerchRent_Click();
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void BtnDtSelect_Click(int index);
    void BtnPic_Click(int index);
    void takeDate(const QDate& day);

    // What the controls hold, in the save's terms.
    AccidentScreen screen() const;
    QLineEdit* box(int index) const { return index == 27 ? nullptr : m_box[index]; }
    QPlainTextEdit* remarkBox() const { return m_remark; }
    QComboBox* timeBox(int index) const { return m_cbTime[index]; }

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("사고내용을 "); }
    void extraButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    QWidget* buildRentPanels();
    QWidget* buildPhoto();
    QLineEdit* partnerBox(int index, const QString& caption, int pickIndex);
    void setDay(const QString& dayTag);
    bool uploadPhoto();
    void fetchPhoto(const QString& imgPath);
    void showPicture(const QString& file);
    void showPlaceholder();
    void refreshByFrm();
    bool busyHere() const;

    QRadioButton* m_opt[3] = {};
    QLabel* m_lblKey = nullptr;
    QLineEdit* m_day = nullptr;
    QComboBox* m_cbTime[2] = {};
    QLabel* m_rent[7] = {};
    QLineEdit* m_box[32] = {};
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_btnDt[3] = {};
    QLabel* m_picture = nullptr;
    QFrame* m_imgSource = nullptr;
    QLabel* m_regDt[2] = {};
    MonthViewPanel* m_month = nullptr;
    QString mImgPath;
    bool mFtpReady = false;
    std::function<void()> m_listRefresh;
    std::function<void(const QString&)> m_carRefresh;
};
