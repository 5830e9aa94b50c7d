// 발신자번호 수신내역: the calls the caller-ID server logged, for a period and a taker, as a
// window of its own (not inside the main window), one instance. While it is open it is a client of
// the server beside Halvex: every call the server pushes searches again and brings the window back
// from the taskbar. A double click tells the server that this user took the call and opens the
// caller's record, or offers to register an unknown number. The connection is tried once, when the
// window loads; a refused, failed or closed link stays so until the window is opened anew. A
// notice's search asks the list's session first under a deadline of its own; one that finds the
// database away or silent opens no box: the status line says so, the grid keeps its rows, and the
// search is tried again every few seconds until the database answers.
#pragma once

#include "widgets/screens/ListScreen.h"

#include <QDate>
#include <QStringList>

class CidClientLink;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimer;

class dlgCIDList : public ListScreen {
    Q_OBJECT
public:
    explicit dlgCIDList(QWidget* parent = nullptr);
    ~dlgCIDList() override;

    // The server as the settings row gave it when the window loaded (empty when unset).
    QString serverHost() const { return m_host; }
    QString serverPort() const { return m_port; }
    CidClientLink* link() const { return m_link; }
    // PLStatusBar_0 to PLStatusBar_2: the rows, the user, the connection.
    QString statusText(int panel) const;
    bool indicatorOn() const;
    static constexpr int kRetryMs = 5000;
    static constexpr int kNoticeDeadlineMs = 1000;
    void setRetryInterval(int ms);
    // A notice's search waits for the database.
    bool searchWaiting() const { return m_searchWaiting; }

public Q_SLOTS:
    void fpSpread_DblClick(int col, int row);
    void BtnExit_Click();

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    bool pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                          QVariantList* out) const override;
    void activateFilters() override;
    void afterFill() override;
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildPanels();
    void loadServer();
    void ConnectServer();
    void SetConnectImage(bool on);
    void setConnectionText(const QString& text);
    void ShowNewRental();
    void ShowCallerInfo(const QString& custCd);
    void callNotice(const QStringList& notice);
    void queueSearch();
    void noticeSearch();
    bool listAnswers(QString* error);
    void waitForDatabase(const QString& error);
    void searchIfChanged();
    void showRowCount();

    QDateEdit* m_dtp[2] = {};
    QDate m_searched[2]; // the period of the last search
    QComboBox* m_staff = nullptr;
    QLabel* m_status[3] = {};
    QLabel* m_on[2] = {};
    QLabel* m_off[2] = {};
    QPushButton* m_exit = nullptr;
    CidClientLink* m_link = nullptr;
    QString m_host, m_port;
    bool m_centred = false;
    bool m_noticeQueued = false;
    bool m_searchWaiting = false;
    QTimer* m_retry = nullptr;
};
