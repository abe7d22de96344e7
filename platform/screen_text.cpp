/*
 * Reads a text screen cell by cell, with rows and columns counted from 1, and gives each row as
 * UTF-8 text or as hexadecimal attributes.
 */
#include "platform/screen_text.h"

#include <cstdio>

#include "platform/code_page_437.h"

namespace qv::platform {

std::string ScreenRowText(const TextScreen& screen, int row) {
    std::string line;
    for (int column = 1; column <= screen.columns(); ++column) {
        AppendScreenCharacterUtf8(line, screen.cell(row, column).character);
    }
    // Trimming after the conversion is sound because no multi-byte UTF-8 character contains the
    // blank's byte. An all-blank row becomes empty.
    const auto end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

std::vector<std::string> ScreenRowsText(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= screen.rows(); ++row) rows.push_back(ScreenRowText(screen, row));
    return rows;
}

std::string ScreenRowAttributes(const TextScreen& screen, int row) {
    std::string line;
    char hex[3];
    for (int column = 1; column <= screen.columns(); ++column) {
        std::snprintf(hex, sizeof hex, "%02x", screen.cell(row, column).attribute);
        line += hex;
    }
    return line;
}

}  // namespace qv::platform
