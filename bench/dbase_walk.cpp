// How fast the case loop walks a table, against simply reading the file.
//
//   dbase_walk [TABLE.DBF]
//
// Without a file, a table of one million records (numeric and text fields, 99 bytes each) is
// written to a temporary file first and removed at the end. Times (a) reading the whole file in
// 64 KiB pieces and (b) the case loop: every record fetched with ReadRecord, deleted ones passed
// over, and the first numeric field turned into a number. Each is run three times; the best
// time counts. Both are measured twice: from the disk, the file's cached pages dropped before
// each run, and with the file in the page cache, where only the processor's work is left. The
// loop should stay within 3 times the plain read.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "database/table/byte_source.h"
#include "database/table/dbase_table.h"
#include "core/numbers.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string WriteGeneratedTable(long recordCount) {
    std::string path = (std::filesystem::temp_directory_path() / "dbase_walk-XXXXXX").string();
    int fd = ::mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    ::close(fd);

    using qv::testing::DbfField;
    const std::vector<DbfField> fields = {
        {"ID", 'N', 7, 0},     {"NAME", 'C', 20, 0},   {"GROUP", 'C', 4, 0},
        {"AGE", 'N', 3, 0},    {"SCORE", 'N', 8, 2},   {"INCOME", 'N', 10, 2},
        {"CITY", 'C', 16, 0},  {"NOTE", 'C', 30, 0}};
    const char* groups[] = {"CTRL", "LOW", "MED", "HIGH"};
    const char* cities[] = {"Aberdeen", "New York", "Lyon", "Osaka", "Porto Alegre"};

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << qv::testing::DbfHeaderBytes(fields, static_cast<size_t>(recordCount));
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    for (long r = 1; r <= recordCount; ++r) {
        qv::testing::DbfRecord record;
        record.deleted = next() % 100 == 0;
        char score[16], income[16];
        std::snprintf(score, sizeof score, "%.2f", (next() % 100000) / 100.0);
        std::snprintf(income, sizeof income, "%.2f", (next() % 10000000) / 100.0);
        record.texts = {std::to_string(r), "Person " + std::to_string(next() % 50000),
                        groups[next() % 4], std::to_string(18 + next() % 70), score, income,
                        cities[next() % 5], "generated"};
        out << qv::testing::DbfRecordBytes(fields, record);
    }
    out << '\x1A';
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Writes the file's pages out and drops them from the page cache, so the next read comes from
// the disk.
void DropCachedPages(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

template <typename Run>
double BestOfThree(const std::string& path, bool fromDisk, Run run) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        if (fromDisk) DropCachedPages(path);
        auto start = Clock::now();
        run();
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool generated = argc < 2;
    const std::string path = generated ? WriteGeneratedTable(1000000) : argv[1];

    qv::database::DbaseTable probe(std::make_unique<qv::database::FileByteSource>(path));
    if (!probe.isTable()) {
        std::fprintf(stderr, "%s is not a dBASE III table\n", path.c_str());
        return 1;
    }
    int numericField = 0;
    for (int f = 1; f <= probe.fieldCount() && numericField == 0; ++f) {
        if (qv::database::IsNumericField(probe.field(f))) numericField = f;
    }

    uint64_t bytesRead = 0;
    auto readFile = [&] {
        qv::database::FileByteSource source(path);
        std::vector<char> buffer(64 * 1024);
        bytesRead = 0;
        for (size_t got; (got = source.read(bytesRead, buffer.data(), buffer.size())) > 0;) {
            bytesRead += got;
        }
    };
    long cases = 0;
    double sum = 0;
    auto caseLoop = [&] {
        qv::database::DbaseTable table(std::make_unique<qv::database::FileByteSource>(path));
        cases = 0;
        sum = 0;
        for (int64_t r = 1; r <= table.recordCount(); ++r) {
            table.ReadRecord(r);
            if (table.RecordDeleted()) continue;
            ++cases;
            if (numericField > 0) sum += qv::core::TextToNumber(table.FieldText(numericField));
        }
    };
    const double plainDisk = BestOfThree(path, true, readFile);
    const double loopDisk = BestOfThree(path, true, caseLoop);
    const double plainCached = BestOfThree(path, false, readFile);
    const double loopCached = BestOfThree(path, false, caseLoop);

    std::printf("table: %s\n", path.c_str());
    std::printf("records: %lld (%ld cases), %d fields, %d bytes a record, %llu bytes\n",
                static_cast<long long>(probe.recordCount()), cases, probe.fieldCount(),
                probe.recordLength(), static_cast<unsigned long long>(bytesRead));
    std::printf("numeric field: %s (sum %.2f)\n",
                numericField > 0 ? probe.field(numericField).fieldName.c_str() : "none", sum);
    std::printf("                      from disk   in page cache\n");
    std::printf("(a) reading the file: %8.4f s   %8.4f s\n", plainDisk, plainCached);
    std::printf("(b) case loop:        %8.4f s   %8.4f s\n", loopDisk, loopCached);
    std::printf("ratio (b)/(a):        %8.2f     %8.2f\n", loopDisk / plainDisk,
                loopCached / plainCached);

    if (generated) std::filesystem::remove(path);
    return 0;
}
