// Bytes <-> QString at the window boundary: the logic's texts are single-byte
// (Latin-1) text, so every conversion goes through these two.
#pragma once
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

}  // namespace runqlx
