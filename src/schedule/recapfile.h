// The engine's printed recap as the recap view shows it: which file, whether
// it is a web page or printer text, and the printer text made fit for a screen.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/codepage.h"

namespace runqlx {

// How the recap view reads a recap's characters: by the engine that wrote it
// (Automatic), or as the user chose.
enum class RecapEncoding { Automatic, Utf8, Cp437, Cp1252 };

// The code page of a recap: the chosen one, or for Automatic the engine's
// own: a Windows engine writes its code page (437 when the text's box
// drawing says so, otherwise 1252), an engine of this system writes UTF-8
// (a recap that is not valid UTF-8 is read as a Windows engine's).
CodePage recapCodePage(const std::string& bytes, RecapEncoding chosen, bool windowsEngine);
// The same from what the text's bytes say (CodePageTally): whether they are
// well-formed UTF-8, and the code page a Windows program most likely wrote.
CodePage recapCodePage(bool validUtf8, CodePage windowsGuess, RecapEncoding chosen, bool windowsEngine);

// The names kept in the user's configuration ("automatic", "utf-8", "cp437",
// "cp1252") and back; an unknown name is Automatic.
const char* recapEncodingName(RecapEncoding encoding);
RecapEncoding recapEncodingFromName(const std::string& name);

// The recap file of a statistic file: statisticFile + ".prn".
std::string recapFilePath(const std::string& statisticFile);

// True when the text is a web page: after blanks, line breaks and a UTF-8 byte
// order mark it begins with "<!doctype html", "<html", "<head" or "<body"
// (any letter case).
bool looksLikeHtml(const std::string& text);

// Printer text for a screen: form feeds become line breaks, CR LF and lone CR
// become LF, other control characters except tabs are dropped.
std::string recapScreenText(std::string_view text);

// Where a piece of a recap's bytes that begins at `from` ends, for a piece of
// about `size` bytes: just after the first line feed from `size` bytes on, or
// at the end of the text. Pieces ending so, each made fit for a screen and
// decoded on its own, give the text that the whole gives.
std::size_t recapPieceEnd(std::string_view text, std::size_t from, std::size_t size);

}  // namespace runqlx
