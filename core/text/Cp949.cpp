/*
 * Converts text to and from CP949 with iconv, going through UTF-8. The two directions treat
 * failure differently: ToCp949 writes '?' for a character that has no CP949 form and carries on,
 * while FromCp949 gives nothing unless all of the input converts. The descriptors stay open from
 * call to call, one per thread and direction, because a descriptor carries conversion state.
 */
#include "core/text/Cp949.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// Length of the UTF-8 sequence that starts with `lead`.
int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A byte that cannot start a sequence counts as one, so the caller's skip still moves forward
    // and its loop ends.
    return 1;
}

class Converter {
public:
    Converter() : m_cd(iconv_open("CP949", "UTF-8")) {}
    ~Converter() {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    QByteArray convert(const QByteArray& utf8) const {
        QByteArray out;
        if (m_cd == iconv_t(-1))
            qFatal("iconv has no CP949 conversion");
        out.resize(utf8.size() * 2 + 4);
        char* in = const_cast<char*>(utf8.constData());
        size_t inLeft = size_t(utf8.size());
        char* dst = out.data();
        size_t outLeft = size_t(out.size());
        while (inLeft > 0) {
            // iconv advances the pointers and counts itself, so after an error `in` stands at the
            // character that failed and the output so far is kept.
            if (iconv(m_cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break; // E2BIG cannot happen: two bytes out per character at most
            // The whole character is skipped, giving one '?' rather than one for each byte. The
            // cap at `inLeft` keeps the unsigned count from wrapping when the last sequence is cut
            // short.
            const size_t skip =
                std::min<size_t>(inLeft, size_t(utf8SequenceLength(static_cast<unsigned char>(*in))));
            in += skip;
            inLeft -= skip;
            *dst++ = '?';
            --outLeft;
        }
        out.truncate(dst - out.data());
        return out;
    }

private:
    iconv_t m_cd;
};

// CP949 to UTF-8, refusing what does not convert whole.
class Decoder {
public:
    Decoder() : m_cd(iconv_open("UTF-8", "CP949")) {}
    ~Decoder() {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::optional<QString> convert(QByteArrayView bytes) const {
        if (m_cd == iconv_t(-1))
            qFatal("iconv has no CP949 conversion");
        // Resets the conversion state, as an earlier call on this descriptor may have stopped in
        // the middle of its input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // One or two CP949 bytes make at most three UTF-8 bytes, so three for each input byte is
        // room enough.
        QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = size_t(bytes.size());
        char* dst = out.data();
        size_t outLeft = size_t(out.size());
        if (iconv(m_cd, &in, &inLeft, &dst, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        out.truncate(dst - out.data());
        return QString::fromUtf8(out);
    }

private:
    iconv_t m_cd;
};

} // namespace

std::optional<QString> FromCp949(QByteArrayView bytes) {
    bool ascii = true;
    // The loop runs to the end even after a non-ASCII byte, because a NUL anywhere refuses the
    // whole input.
    for (const char c : bytes) {
        if (c == '\0')
            return std::nullopt;
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // ASCII bytes mean the same in CP949 and Latin-1, so they need no conversion.
    if (ascii)
        return QString::fromLatin1(bytes.data(), bytes.size());
    thread_local const Decoder decoder;
    return decoder.convert(bytes);
}

QByteArray ToCp949(QStringView text) {
    if (text.isEmpty())
        return {};
    // A byte-limited box converts on every change, so the conversion is opened once per thread.
    thread_local const Converter converter;
    return converter.convert(text.toUtf8());
}

int Cp949ByteLen(QStringView text) {
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // A Hangul syllable takes two bytes, so "A가" counts 3; a character without a CP949 form counts
    // 1, for its '?'.
    return ascii ? int(text.size()) : int(ToCp949(text).size());
}
