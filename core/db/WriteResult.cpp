/*
 * Shows the one message for a record whose key no longer finds a row.
 */
#include "core/db/WriteResult.h"

#include "core/app/MsgBox.h"

void ShowRecordGone(const QString& title) {
    MsgBox(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다. 다른 곳에서 이미 삭제되었을 수 있으니 목록을 "
                          "다시 검색하여 주십시오."),
           MsgIcon::Critical, MsgButtons::Ok, title);
}
