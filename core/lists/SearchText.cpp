/*
 * Cuts overlong search texts and words the notice about it.
 */
#include "core/lists/SearchText.h"

QString CutSearchText(const QString& text) {
    if (text.size() <= kSearchTextMax)
        return text;
    qsizetype n = kSearchTextMax;
    // A pair straddling the limit is dropped whole, leaving 99 units.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString SearchTextCutNotice() {
    return QStringLiteral("검색어는 %1자까지입니다. 넘는 글자는 빼고 찾습니다.").arg(kSearchTextMax);
}
