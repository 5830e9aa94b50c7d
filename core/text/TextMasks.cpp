#include "core/text/TextMasks.h"

#include "core/text/Cp949.h"
#include "core/text/Decimal.h"

#include <algorithm>
#include <optional>

namespace {

// A separator goes after cuts[0] and cuts[1] characters (0: none) of a bare text of minLen to maxLen
// characters (maxLen 0: no end). A caret at caretFrom steps over the new separator when the bare text
// has just reached caretLen characters, i.e. when the user typed at the end.
struct MaskRule {
    const char16_t* mode;
    int minLen, maxLen;
    QChar separator;
    int cuts[2];
    int caretLen, caretFrom;
};

// clang-format off
const MaskRule kMaskRules[] = {
    {u"0", 3, 0, u':', {2, 0}, 3, 3},   // hh:mm
    {u"1", 3, 4, u'-', {2, 0}, 3, 3},   // 12-34
    {u"1", 5, 6, u'-', {2, 4}, 5, 6},   // 12-34-56
    {u"2", 7, 0, u'-', {6, 0}, 7, 7},   // 123456-1234567
    {u"3", 4, 5, u'-', {3, 0}, 4, 4},   // 123-45
    {u"3", 6, 0, u'-', {3, 5}, 6, 7},   // 123-45-67890
};
// clang-format on

QString stripped(QString text, QStringView characters) {
    for (QChar c : characters)
        text.remove(c);
    return text;
}

// The date and time masks take these out before they count what is left.
constexpr QStringView kDateSeparators = u":-.,`;/|+()[]^*";

} // namespace

int NumKeyOnly(int keyCode) {
    const bool passes = (keyCode >= 45 && keyCode <= 57) || keyCode == 13 || keyCode == 9 || keyCode == 8;
    return passes ? keyCode : 0;
}

BoxText LimitByteLen(const BoxText& box, int limit) {
    BoxText out = box;
    int over = Cp949ByteLen(out.text) - limit;
    while (over > 0 && out.caret > 0) {
        int from = out.caret - 1;
        if (from > 0 && out.text[from].isLowSurrogate() && out.text[from - 1].isHighSurrogate())
            --from;
        over -= Cp949ByteLen(QStringView(out.text).mid(from, out.caret - from));
        out.text.remove(from, out.caret - from);
        out.caret = from;
    }
    return out;
}

QString FormatAmtText(const QString& text) {
    const std::optional<Decimal> value = Decimal::fromText(text);
    return value ? GroupThousands(value->rounded()) : text;
}

BoxText MaskInput(const BoxText& box, QStringView mode) {
    const QString bare = stripped(box.text, u":-");
    const int n = int(bare.size());
    for (const MaskRule& rule : kMaskRules) {
        if (mode != QStringView(rule.mode) || n < rule.minLen || (rule.maxLen > 0 && n > rule.maxLen))
            continue;
        QString text = bare;
        for (int i = 1; i >= 0; --i) {
            if (rule.cuts[i] > 0)
                text.insert(rule.cuts[i], rule.separator);
        }
        int caret = box.caret;
        if (n == rule.caretLen && caret == rule.caretFrom)
            ++caret;
        return {text, std::min(caret, int(text.size()))};
    }
    return {bare, std::min(box.caret, n)};
}

QString MaskDate(const QString& text) {
    const QString bare = stripped(text, kDateSeparators);
    if (bare.size() != 8)
        return bare;
    return bare.left(4) + u'-' + bare.mid(4, 2) + u'-' + bare.right(2);
}

QString MaskTime(const QString& text) {
    const QString bare = stripped(text, kDateSeparators);
    return bare.size() == 4 ? bare.left(2) + u':' + bare.right(2) : bare;
}
