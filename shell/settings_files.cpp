#include "shell/settings_files.h"

#include "core/numbers.h"

namespace qv::shell {

namespace {

// Walks a file's text item by item.
class ItemReader {
public:
    explicit ItemReader(const std::string& text) : text_(text) {}

    // True when only blanks and line ends remain: a trailing empty line does not count as an
    // entry.
    bool atEnd() const { return text_.find_first_not_of(" \t\r\n", position_) == std::string::npos; }

    std::string restOfLine() {
        const auto end = text_.find('\n', position_);
        std::string line = text_.substr(position_, end == std::string::npos ? std::string::npos : end - position_);
        position_ = end == std::string::npos ? text_.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    // A number item: blanks and line ends before it are skipped; it ends at a comma, a blank or
    // a line end. An item that is not wholly a number (a word, stray bytes) is not read; an empty
    // one (two commas) is 0.
    std::optional<double> numberItem() {
        skip(" \t\r\n");
        if (position_ >= text_.size()) return std::nullopt;
        const auto end = text_.find_first_of(", \t\r\n", position_);
        const std::string item = text_.substr(position_, end == std::string::npos ? std::string::npos : end - position_);
        position_ = end == std::string::npos ? text_.size() : end;
        skip(" \t");
        if (position_ < text_.size() && text_[position_] == ',') ++position_;
        if (core::NumberLength(item) != item.size()) return std::nullopt;
        return core::TextToNumber(item);
    }

    // A text item: leading blanks skipped; a quoted item runs to the closing quote; otherwise it
    // ends at a comma or a line end, trailing blanks dropped.
    std::optional<std::string> textItem() {
        skip(" \t");
        if (position_ >= text_.size()) return std::nullopt;
        std::string item;
        if (text_[position_] == '"') {
            const auto close = text_.find('"', position_ + 1);
            item = text_.substr(position_ + 1, close == std::string::npos ? std::string::npos : close - position_ - 1);
            position_ = close == std::string::npos ? text_.size() : close + 1;
            const auto end = text_.find_first_of(",\n", position_);
            position_ = end == std::string::npos ? text_.size() : end;
        } else {
            const auto end = text_.find_first_of(",\n", position_);
            item = text_.substr(position_, end == std::string::npos ? std::string::npos : end - position_);
            position_ = end == std::string::npos ? text_.size() : end;
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t' || item.back() == '\r')) item.pop_back();
        }
        if (position_ < text_.size()) ++position_;  // the comma or the line end
        return item;
    }

private:
    void skip(const char* characters) {
        const auto next = text_.find_first_not_of(characters, position_);
        position_ = next == std::string::npos ? text_.size() : next;
    }

    const std::string& text_;
    size_t position_ = 0;
};

}  // namespace

SettingsFileContents ParseSettingsFile(const std::string& text, bool colourLimit16) {
    SettingsFileContents contents;
    ItemReader reader(text);
    contents.defaultPath = reader.restOfLine();
    contents.graphicsMode = reader.numberItem();
    if (!contents.graphicsMode) return contents;
    for (auto& colour : contents.colours) {
        colour = reader.numberItem();
        if (!colour) return contents;
        if (colourLimit16 && (*colour < -32768.5 || *colour >= 32767.5)) {
            colour.reset();
            return contents;
        }
    }
    contents.complete = true;
    return contents;
}

MenuFileContents ParseMenuFile(const std::string& text) {
    MenuFileContents contents;
    ItemReader reader(text);
    while (!reader.atEnd() && contents.entries.size() < 10) {
        MenuFileEntry entry;
        auto name = reader.textItem();
        if (!name) {
            contents.readError = true;
            break;
        }
        entry.moduleName = *name;
        auto description = reader.textItem();
        if (!description) {
            contents.readError = true;
            contents.entries.push_back(entry);
            break;
        }
        entry.description = *description;
        contents.entries.push_back(entry);
    }
    return contents;
}

std::optional<std::string> ParseHandOffFile(const std::string& text) {
    if (text.empty()) return std::nullopt;
    ItemReader reader(text);
    return reader.restOfLine();
}

}  // namespace qv::shell
