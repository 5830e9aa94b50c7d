// "인쇄설정": copies, page offsets and font of the dot-matrix contract print, kept in PrintCon.ini;
// the print button saves them and prints one page per copy.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class dlgDotReportPrint : public QDialog {
public:
    explicit dlgDotReportPrint(QWidget* parent = nullptr);

    QString pOrderID() const { return m_orderId; }
    void setPOrderID(const QString& id) { m_orderId = id; }
    QString nFrm() const { return m_frm; }
    void setNFrm(const QString& v) { m_frm = v; }

    // What one copy is printed with (PrintContractDot unless a test replaces it).
    using CopyPrinter = std::function<bool(const QString& orderId)>;
    static CopyPrinter SetCopyPrinter(CopyPrinter printer);

    void print();
    // The up (+1) or down (-1) button beside offset box `index`.
    void stepMargin(int index, int delta);

private:
    void load();
    QComboBox* CbPrintCnt = nullptr;
    QLineEdit* txtMargin[2] = {nullptr, nullptr};
    QComboBox* CbFont = nullptr;
    QComboBox* CbSize = nullptr;
    QCheckBox* ChkPrint[3] = {nullptr, nullptr, nullptr};
    QString m_orderId, m_frm;
};

// The offset after one press of an up-down button: a number steps by `delta`, anything else stays.
QString SteppedMargin(const QString& text, int delta);

// Opens the dialog for the rental `orderId` (the contract print's hand-over when the office prints
// its contracts on the dot-matrix form).
void OpenDotReportPrint(const QString& orderId);
