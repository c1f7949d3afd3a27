/*
 * Turns table cells into UTF-8 text, in tab-separated or CSV form. The constructor makes CSV
 * captions distinct, and the header and each cell go through appendEscaped. appendCell first
 * classifies every byte through one lookup table, so conversion and quoting are skipped when no
 * byte calls for them. Text cells are read as Latin-1; path cells keep their valid UTF-8 sequences
 * and replace every other byte.
 */
#include "common/tabletext.h"

#include <algorithm>
#include <array>

#include "common/blanks.h"
#include "common/codepage.h"

namespace runqlx {

namespace {

// What a byte asks of a cell: conversion (not ASCII) or, in CSV, quotes.
constexpr unsigned kNotAscii = 1, kQuoted = 2;
// Built at compile time: bytes 0x80 to 0xFF are kNotAscii; comma, double quote, CR and LF are
// kQuoted; every other byte is 0, so the OR over a cell's bytes is 0 exactly when it needs
// neither.
constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (std::size_t b = 0x80; b < 256; ++b)
        kinds[b] = kNotAscii;
    for (const char c : {',', '"', '\r', '\n'})
        kinds[static_cast<unsigned char>(c)] = kQuoted;
    return kinds;
}();

// A CSV cell holding one of these is put in quotes.
bool needsQuotes(char c)
{
    return (kByteKinds[static_cast<unsigned char>(c)] & kQuoted) != 0;
}

// The captions with every repeat made distinct, for CSV.
std::vector<TableColumn> distinctCaptions(std::vector<TableColumn> columns)
{
    // Starts at 1, since the first column has nothing earlier to clash with; each caption is
    // checked only against earlier ones, which are already distinct.
    for (std::size_t c = 1; c < columns.size(); ++c) {
        auto taken = [&](const std::string& caption) {
            return std::any_of(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(c),
                               [&](const TableColumn& earlier) { return earlier.caption == caption; });
        };
        if (!taken(columns[c].caption))
            continue;
        std::string candidate;
        // Captions A, A, "A (2)" become A, "A (2)", "A (2) (2)": the third clashes with the
        // renamed second, so it gets its own suffix.
        for (int n = 2; taken(candidate = columns[c].caption + " (" + std::to_string(n) + ")"); ++n) {
        }
        columns[c].caption = candidate;
    }
    return columns;
}

}  // namespace

std::string cellUtf8(std::string_view cell, CellKind kind)
{
    if (kind == CellKind::Text)
        return toUtf8(cell, CodePage::Latin1);
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size();) {
        // A nonzero length is copied as it stands; at 0, the single byte becomes U+FFFD and the
        // scan moves on by one byte.
        if (const std::size_t n = utf8SequenceAt(cell, i); n > 0) {
            out.append(cell.substr(i, n));
            i += n;
        } else {
            appendUtf8(out, U'\uFFFD');
            ++i;
        }
    }
    return out;
}

void appendEscaped(std::string& out, std::string_view utf8, ListTextForm form)
{
    if (form == ListTextForm::Plain) {
        for (char c : utf8) {
            const char* escape = c == '\\'   ? "\\\\"
                                 : c == '\t' ? "\\t"
                                 : c == '\n' ? "\\n"
                                 : c == '\r' ? "\\r"
                                             : nullptr;
            if (escape)
                out += escape;
            else
                out += c;
        }
        return;
    }
    // A cell is quoted only when some byte needs it; inside the quotes, a"b becomes "a""b".
    if (std::none_of(utf8.begin(), utf8.end(), needsQuotes)) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

TableWriter::TableWriter(std::vector<TableColumn> columns, ListTextForm form)
    : columns_(form == ListTextForm::Csv ? distinctCaptions(std::move(columns)) : std::move(columns)), form_(form)
{
}

void TableWriter::appendHeader(std::string& out) const
{
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (c > 0)
            out += separator();
        appendEscaped(out, columns_[c].caption, form_);
    }
    out += '\n';
}

void TableWriter::appendCell(std::string& out, std::string_view cell, CellKind kind) const
{
    // Only Text cells in CSV lose their padding blanks, and this happens before the bytes are
    // classified; Path cells are kept whole.
    if (form_ == ListTextForm::Csv && kind == CellKind::Text)
        cell = withoutBlanks(cell);
    // Plain ASCII, the most cells by far, needs no conversion, and in CSV
    // mostly no quotes either: one look at each byte tells both.
    unsigned seen = 0;
    for (const char c : cell)
        seen |= kByteKinds[static_cast<unsigned char>(c)];
    const bool ascii = (seen & kNotAscii) == 0;
    // In CSV, seen == 0 means plain ASCII with no comma, quote or line break, so the cell is
    // written as is. The plain form always goes through appendEscaped, because the table does not
    // flag backslash or tab.
    if (seen == 0 && form_ == ListTextForm::Csv)
        out += cell;
    else if (ascii)
        appendEscaped(out, cell, form_);
    else
        appendEscaped(out, cellUtf8(cell, kind), form_);
}

}  // namespace runqlx
