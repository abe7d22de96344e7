/*
 * Turns a NIST data file into certified values and data rows, and scores an estimate against a
 * certified value. The whole file is loaded first, since the header locates its blocks by line
 * number. One range is then scanned for labelled results and the other for plain rows of numbers.
 * An unreadable file, an absent range or a result without coefficients or rows throws.
 */
#include "tests/regression/nist_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace qv::testing {

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are kept too, so that element n - 1 stays line n of the file.
        lines.push_back(line);
    }
    return lines;
}

// "Data              (lines 61 to 96)" -> 61, 96.
std::pair<int, int> LineRange(const std::vector<std::string>& lines, const std::string& label) {
    // The label enters the pattern unescaped, so it must hold no regex metacharacters.
    const std::regex pattern(label + R"(\s+\(lines\s+(\d+)\s+to\s+(\d+)\))");
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_search(line, match, pattern)) return {std::stoi(match[1]), std::stoi(match[2])};
    }
    throw std::runtime_error("no line range for " + label);
}

// Stops at the first token that is not a number, so a line of text gives an empty vector.
std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> numbers;
    double v;
    while (in >> v) numbers.push_back(v);
    return numbers;
}

}  // namespace

NistRegressionSet ReadNistRegressionSet(const std::string& name) {
    const std::vector<std::string> lines = Lines(std::string(QV_SOURCE_DIR) + "/tests/regression/nist/" + name + ".dat");
    NistRegressionSet set;
    const auto [certifiedFirst, certifiedLast] = LineRange(lines, "Certified Values");
    const std::regex parameter(R"(^\s*B(\d+)\s+(\S+)\s+(\S+))");
    for (int n = certifiedFirst; n <= certifiedLast; ++n) {
        const std::string& line = lines.at(static_cast<size_t>(n - 1));
        std::smatch match;
        if (std::regex_search(line, match, parameter)) {
            const size_t index = std::stoul(match[1]);
            // Indexed by the number after B: a file that starts at B1 leaves element 0 at 0.
            if (set.certifiedCoefficients.size() <= index) set.certifiedCoefficients.resize(index + 1);
            set.certifiedCoefficients[index] = std::stod(match[2]);
        } else if (line.find("Standard Deviation") != std::string::npos && line.find("Residual") == std::string::npos &&
                   !Numbers(line.substr(line.find("Deviation") + 9)).empty()) {
            // A column heading has no number after the word and was turned away above, so front()
            // has an element here.
            set.certifiedResidualSd = Numbers(line.substr(line.find("Deviation") + 9)).front();
        } else if (line.find("R-Squared") != std::string::npos) {
            set.certifiedRSquare = Numbers(line.substr(line.find("R-Squared") + 9)).front();
        }
    }
    const auto [dataFirst, dataLast] = LineRange(lines, "Data");
    for (int n = dataFirst; n <= dataLast; ++n) {
        std::vector<double> row = Numbers(lines.at(static_cast<size_t>(n - 1)));
        if (!row.empty()) set.rows.push_back(std::move(row));
    }
    if (set.certifiedCoefficients.empty() || set.rows.empty()) throw std::runtime_error("nothing read from " + name);
    return set;
}

double LogRelativeError(double estimate, double certified) {
    const double error = certified == 0 ? std::fabs(estimate) : std::fabs(estimate - certified) / std::fabs(certified);
    if (error == 0) return 15;
    // An estimate of 1.001 against 1 gives about 3; an error above 1 gives a negative score.
    return std::min(15.0, -std::log10(error));
}

}  // namespace qv::testing
