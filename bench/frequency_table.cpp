// How fast a frequency table and a cross-tabulation count a large table, against a floor.
//
//   frequency_table [TABLE.DBF TEXTFIELD NUMBERFIELD]
//
// Without arguments, a table of one million records is written to a temporary file first and
// removed at the end: a 12-character text field CITY of 100 values written in mixed case with
// inner blanks, a numeric field GRADE of 9 values, and two more fields. Times, with the file in
// the page cache (a first walk reads it in):
//   (a) the floor: every record fetched, deleted ones passed over, the text of the field hashed
//       into a counting table, nothing else;
//   (b) the frequency table of the text field, through the program's own CountOneField;
//   (c) the cross-tabulation of the text field by the numeric field, through CountTwoFields.
// The three are run in turn for nine rounds; the medians of the times and of the ratios to the
// floor, round by round, are printed. The frequency table should stay within 2 times the floor.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "database/table/byte_source.h"
#include "database/table/database_state.h"
#include "database/table/dbase_table.h"
#include "frequencies/count_table.h"
#include "frequencies/table_counting.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;

std::string WriteGeneratedTable(long recordCount) {
    std::string path = (std::filesystem::temp_directory_path() / "frequency_table-XXXXXX").string();
    int fd = ::mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    ::close(fd);

    using qv::testing::DbfField;
    const std::vector<DbfField> fields = {
        {"ID", 'N', 7, 0}, {"CITY", 'C', 12, 0}, {"GRADE", 'N', 2, 0}, {"NOTE", 'C', 20, 0}};
    std::vector<std::string> cities;
    for (int k = 0; k < 100; ++k) {
        std::string name = "city " + std::string(1, static_cast<char>('a' + k % 26)) + " " + std::to_string(k);
        cities.push_back(name);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << qv::testing::DbfHeaderBytes(fields, static_cast<size_t>(recordCount));
    uint64_t state = 20261224;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    for (long r = 1; r <= recordCount; ++r) {
        qv::testing::DbfRecord record;
        record.deleted = next() % 200 == 0;
        std::string city = cities[next() % cities.size()];
        if (next() % 2) {
            for (char& c : city) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        record.texts = {std::to_string(r), city, std::to_string(1 + next() % 9), "generated"};
        out << qv::testing::DbfRecordBytes(fields, record);
    }
    out << '\x1A';
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename Run>
double Time(Run run) {
    const auto start = Clock::now();
    run();
    return Seconds(Clock::now() - start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int FieldNumber(const qv::database::DatabaseState& database, const std::string& name) {
    for (int f = 1; f <= database.fieldCount(); ++f) {
        if (database.field(f).fieldName == name) return f;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool generated = argc < 4;
    const std::string path = generated ? WriteGeneratedTable(1000000) : argv[1];
    const std::string textName = generated ? "CITY" : argv[2];
    const std::string numberName = generated ? "GRADE" : argv[3];

    qv::database::DatabaseState database;
    database.openTable(path);
    if (!database.table) {
        std::fprintf(stderr, "%s is not a dBASE III table\n", path.c_str());
        return 1;
    }
    database.table->TrimFieldNames();
    const int textField = FieldNumber(database, textName);
    const int numberField = FieldNumber(database, numberName);
    if (textField == 0 || numberField == 0) {
        std::fprintf(stderr, "no field %s or %s\n", textName.c_str(), numberName.c_str());
        return 1;
    }

    // The floor: the walk and a hash of the key into a counting table.
    std::array<int64_t, 4096> buckets{};
    auto floor = [&] {
        buckets.fill(0);
        qv::database::DbaseTable& table = *database.table;
        for (int64_t r = 1; r <= table.recordCount(); ++r) {
            table.ReadRecord(r);
            if (table.RecordDeleted()) continue;
            uint64_t h = 1469598103934665603ULL;
            for (char c : table.FieldText(textField)) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
            ++buckets[h & (buckets.size() - 1)];
        }
    };
    auto table = std::make_unique<qv::frequencies::CountTable>();
    int64_t missing = 0;
    auto frequency = [&] {
        table->clearColumns(1, qv::frequencies::kTotalColumn);
        missing = qv::frequencies::CountOneField(database, textField, *table).missingCount;
    };
    auto crossTabulation = [&] {
        table->clearColumns(1, qv::frequencies::kTotalColumn);
        missing = qv::frequencies::CountTwoFields(database, textField, numberField, *table).missingCount;
    };

    // Rounds of the three in turn, so that a change in the machine's speed falls on all of them;
    // the ratios are taken round by round.
    floor();  // reads the file into the page cache
    std::vector<double> floorTimes, frequencyTimes, crossTimes, frequencyRatios, crossRatios;
    for (int round = 0; round < kRounds; ++round) {
        floorTimes.push_back(Time(floor));
        frequencyTimes.push_back(Time(frequency));
        crossTimes.push_back(Time(crossTabulation));
        frequencyRatios.push_back(frequencyTimes.back() / floorTimes.back());
        crossRatios.push_back(crossTimes.back() / floorTimes.back());
    }
    frequency();
    const int frequencyRows = table->rowCount;
    crossTabulation();
    table->recomputeTotals();

    std::printf("table: %s\n", path.c_str());
    std::printf("records: %lld, %d bytes a record; counted %lld cases in %d x %d categories, %lld missing\n",
                static_cast<long long>(database.recordCount()), database.table->recordLength(),
                static_cast<long long>(table->grandTotal()), table->rowCount, table->columnCount,
                static_cast<long long>(missing));
    std::printf("frequency table of %s: %d categories\n", textName.c_str(), frequencyRows);
    std::printf("medians of %d rounds, file in the page cache:\n", kRounds);
    std::printf("(a) floor: walk and hashed key:  %8.4f s\n", Median(floorTimes));
    std::printf("(b) frequency table:             %8.4f s   ratio (b)/(a) %5.2f\n", Median(frequencyTimes),
                Median(frequencyRatios));
    std::printf("(c) cross-tabulation:            %8.4f s   ratio (c)/(a) %5.2f\n", Median(crossTimes),
                Median(crossRatios));

    if (generated) std::filesystem::remove(path);
    return 0;
}
