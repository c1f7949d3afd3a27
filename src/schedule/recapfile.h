// The engine's printed recap as the recap view shows it: which file, whether
// it is a web page or printer text, and the printer text made fit for a screen.
#pragma once
#include <string>

namespace runqlx {

// The recap file of a statistic file: statisticFile + ".prn".
std::string recapFilePath(const std::string& statisticFile);

// True when the text is a web page: after blanks, line breaks and a UTF-8 byte
// order mark it begins with "<!doctype html", "<html", "<head" or "<body"
// (any letter case).
bool looksLikeHtml(const std::string& text);

// Printer text for a screen: form feeds become line breaks, CR LF and lone CR
// become LF, other control characters except tabs are dropped.
std::string recapScreenText(const std::string& text);

}  // namespace runqlx
