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

#include "common/codepage.h"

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
        const size_t n = utf8SequenceAt(bytes, i);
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
