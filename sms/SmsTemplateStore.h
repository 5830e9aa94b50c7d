// The message templates of the shop database: the categories (SMSTempLMst, read only) and the
// templates under them (SMSTempLSub). Each call works on the shop database the caller opened and
// leaves it open; a failure has been reported by the database layer.
#pragma once

#include "core/db/DbRecordset.h"

#include <QList>
#include <QString>

struct TempCategory {
    int tempLCd = 0;
    QString tempLNm;
};
// The categories in code order.
bool ReadTempCategories(QList<TempCategory>* out);

// A category's templates in key order, as four fields: TempLSeq, TempLCd, TempLSubNm, TempLContent.
bool ReadTempLSub(int tempLCd, DbRecordset* out);

// A template as the editor writes it: each text trimmed, an empty one stored as Null.
struct TemplateText {
    int tempLCd = 0;
    QString subNm;
    QString content;
};
// The new template's key in `key`.
bool InsertTemplate(const TemplateText& text, int* key = nullptr);
enum class TemplateWrite { Done, Gone, Failed };
// Gone when no template has that key (another desk deleted it meanwhile).
TemplateWrite UpdateTemplate(int tempLSeq, const TemplateText& text);
bool DeleteTemplate(int tempLSeq);
