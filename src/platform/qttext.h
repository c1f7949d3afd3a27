// Bytes <-> QString at the window boundary. The logic keeps every text as
// bytes; what the bytes mean decides the conversion:
// - file contents (team names and figures, schedule entries, recap text) are
//   single-byte text: toQt / fromQt (Latin-1);
// - paths and file names are the file system's bytes: pathToQt / pathFromQt
//   (UTF-8 on Linux, as QFile::decodeName / encodeName), so that a folder
//   chosen in a dialog reaches dizaze.ini and the engine with its own bytes;
// - messages that may join both (a path and a team file's text): mixedToQt,
//   which reads every valid UTF-8 sequence as UTF-8 and any other byte as
//   Latin-1, so neither part is garbled.
#pragma once
#include <QFile>
#include <QString>
#include <string>

namespace runqlx {

inline QString toQt(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string fromQt(const QString& text)
{
    const QByteArray b = text.toLatin1();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

inline QString pathToQt(const std::string& bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

inline std::string pathFromQt(const QString& path)
{
    const QByteArray b = QFile::encodeName(path);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The length of the valid UTF-8 sequence at `i` (shortest form, no surrogates,
// at most U+10FFFF), or 0 when the byte there does not start one.
inline size_t utf8SequenceLength(const std::string& s, size_t i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

inline QString mixedToQt(const std::string& bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += QChar(c);
            ++i;
            continue;
        }
        const size_t n = utf8SequenceLength(bytes, i);
        if (n == 0) {
            out += QChar(c);  // a single-byte character of a team file's text
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(n));
        i += n;
    }
    return out;
}

}  // namespace runqlx
