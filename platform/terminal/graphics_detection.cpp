/*
 * Decides how graphics are shown in a terminal, from environment values and the terminal's
 * replies. ShouldAskTerminal tells whether to query at all, NoteAnswer gathers each reply into a
 * TerminalAnswers, and ChooseMeans combines both. A means named in the environment comes first,
 * then the multiplexer and console checks, then the answers, with blocks as the fallback.
 */
#include "platform/terminal/graphics_detection.h"

#include <string>
#include <vector>

namespace qv::platform {

namespace {

// The means QV_GRAPHICS names, if it names one.
std::optional<GraphicsMeans> MeansOfVariable(const char* value);

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// The numbers of a parameter text such as "62;4;22".
std::vector<int> Numbers(std::string_view text) {
    // An empty field counts as 0, so "62;;22" gives 62, 0, 22 and an empty text gives a single 0.
    // Any other character voids the whole list.
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            // Capped after each digit, so a long run of digits cannot overflow int.
            if (value > 100000) value = 100000;
        } else if (c == ';') {
            numbers.push_back(any ? value : 0);
            value = 0;
            any = false;
        } else {
            return {};
        }
    }
    numbers.push_back(any ? value : 0);
    return numbers;
}

bool IsLinuxConsole(const GraphicsEnvironment& e) { return e.term != nullptr && std::string(e.term).rfind("linux", 0) == 0; }

bool InsideMultiplexer(const GraphicsEnvironment& e) {
    const std::string term = e.term != nullptr ? e.term : "";
    return IsSet(e.tmux) || IsSet(e.sty) || term.rfind("screen", 0) == 0 || term.rfind("tmux", 0) == 0;
}

}  // namespace

bool BrailleShown(const GraphicsEnvironment& environment) { return !IsLinuxConsole(environment); }

void NoteAnswer(TerminalAnswers& answers, std::string_view reply) {
    if (reply.size() < 3 || reply[0] != '\x1b') return;
    if (reply.substr(0, 3) == "\x1b_G") {
        // ESC _ G i=31;OK ESC \ : the image of the query was understood.
        const auto semicolon = reply.find(';');
        if (semicolon != std::string_view::npos && reply.substr(semicolon + 1, 2) == "OK") answers.kitty = true;
        return;
    }
    if (reply.substr(0, 3) == "\x1b[?" && reply.back() == 'c') {
        answers.deviceAttributes = true;
        // Drops the three leading characters and the final 'c', leaving "62;4;22", for example.
        const std::vector<int> attributes = Numbers(reply.substr(3, reply.size() - 4));
        // Starts at 1 because the first number is not a feature; in "62;4;22" the 4 that follows
        // it reports sixel. A value already true stays true.
        for (size_t i = 1; i < attributes.size(); ++i) answers.sixel = answers.sixel || attributes[i] == 4;
        return;
    }
    if (reply.substr(0, 2) == "\x1b[" && reply.back() == 't') {
        // ESC [ 6 ; height ; width t : the size of a cell in pixels.
        const std::vector<int> numbers = Numbers(reply.substr(2, reply.size() - 3));
        // "6;16;8" sets a height of 16 and a width of 8. Zero or missing sizes leave the earlier
        // values in place.
        if (numbers.size() == 3 && numbers[0] == 6 && numbers[1] > 0 && numbers[2] > 0) {
            answers.cellHeight = numbers[1];
            answers.cellWidth = numbers[2];
        }
    }
}

namespace {

std::optional<GraphicsMeans> MeansOfVariable(const char* value) {
    if (!IsSet(value)) return std::nullopt;
    const std::string name = value;
    if (name == "kitty") return GraphicsMeans::Kitty;
    if (name == "sixel") return GraphicsMeans::Sixel;
    if (name == "blocks") return GraphicsMeans::Blocks;
    if (name == "text") return GraphicsMeans::Text;
    // An unknown name, or one in other letter case, counts as if the variable were not set.
    return std::nullopt;
}

}  // namespace

bool ShouldAskTerminal(const GraphicsEnvironment& environment) {
    if (const auto chosen = MeansOfVariable(environment.qvGraphics)) {
        // A pixel protocol chosen by name still wants to know the cell size.
        return *chosen == GraphicsMeans::Kitty || *chosen == GraphicsMeans::Sixel;
    }
    return !InsideMultiplexer(environment) && !IsLinuxConsole(environment);
}

GraphicsMeans ChooseMeans(const GraphicsEnvironment& environment, const TerminalAnswers& answers) {
    if (const auto chosen = MeansOfVariable(environment.qvGraphics)) return *chosen;
    // Tested before the answers, so even a positive reply does not select a pixel protocol here;
    // ShouldAskTerminal uses the same two checks to skip the question.
    if (InsideMultiplexer(environment) || IsLinuxConsole(environment)) return GraphicsMeans::Blocks;
    if (answers.kitty) return GraphicsMeans::Kitty;
    if (answers.sixel) return GraphicsMeans::Sixel;
    return GraphicsMeans::Blocks;
}

}  // namespace qv::platform
