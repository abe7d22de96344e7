// Writes the demo tables of data/ with their missing-value files:
//
//   make_demo_data [DIRECTORY]      (default: the current directory)
//
// STUDY.DBF   a trial of four dose groups: blood pressure at baseline and three later visits,
//             for the group comparisons, the repeated measures and the rank tests.
// SURVEY.DBF  a survey of text and numeric categories for frequencies and cross-tables.
// HOUSES.DBF  house prices with related numeric fields for regression and correlation.
//
// The generator has a fixed seed and its own random numbers, and rounds every value to the
// digits it writes, so every run gives the same files.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/dbf_writer/dbf_writer.h"

namespace {

using qv::testing::DbfField;
using qv::testing::DbfRecord;

// splitmix64: small, fast and defined bit for bit, so the data do not depend on the library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return uniform() < p; }
    // Normal deviate by the Box-Muller transform.
    double normal(double mean, double sd) {
        double u1 = 1.0 - uniform();
        double u2 = uniform();
        return mean + sd * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    uint64_t state_;
};

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Whole(long value) { return std::to_string(value); }

double Clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }

// Minutes to the centre from the distance as written: quick near the centre, then slower roads
// (steps of 0.1 in the distance stay apart at two decimals).
double Commute(double distance) { return 60 * (1 - std::exp(-distance / 8)); }

void WriteTable(const std::string& directory, const std::string& name,
                const std::vector<DbfField>& fields, const std::vector<DbfRecord>& records,
                const std::string& missingValues) {
    qv::testing::WriteDbf(directory + name + ".DBF", fields, records);
    if (!missingValues.empty()) qv::testing::WriteFile(directory + name + ".MV", missingValues);
    std::printf("%s.DBF: %zu records, %zu fields\n", name.c_str(), records.size(), fields.size());
}

// 100 patients in four dose groups; systolic blood pressure falls with the dose. Some ages are
// unknown (99), some patients left before week 8 or 12 (999), a few week-8 visits were not
// entered (blank), two records are deleted.
void Study(const std::string& directory, Random& random) {
    const std::vector<DbfField> fields = {
        {"ID", 'N', 4, 0},    {"GROUP", 'C', 4, 0}, {"SEX", 'C', 1, 0},     {"AGE", 'N', 3, 0},
        {"BASE", 'N', 5, 1},  {"WEEK4", 'N', 5, 1}, {"WEEK8", 'N', 5, 1},   {"WEEK12", 'N', 5, 1}};
    const char* groups[] = {"PLAC", "LOW", "MED", "HIGH"};
    const double effect[4][3] = {{-2, -3, -3}, {-5, -8, -10}, {-8, -12, -15}, {-11, -17, -21}};

    std::vector<int> order;
    for (int g = 0; g < 4; ++g) order.insert(order.end(), 25, g);
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.below(static_cast<int>(i))]);

    std::vector<DbfRecord> records;
    for (int id = 1; id <= 100; ++id) {
        const int g = order[id - 1];
        const double base = random.normal(152, 11);
        const double subject = random.normal(0, 5);  // the patient's own level, kept at every visit
        DbfRecord record;
        record.deleted = id == 37 || id == 81;
        record.texts = {Whole(id), groups[g], random.chance(0.5) ? "F" : "M",
                        random.chance(0.05) ? "99" : Whole(std::lround(random.normal(54, 10))),
                        Fixed(base, 1)};
        for (int visit = 0; visit < 3; ++visit) {
            record.texts.push_back(Fixed(base + effect[g][visit] + subject + random.normal(0, 4), 1));
        }
        if (random.chance(0.08)) record.texts[7] = "999";  // left before week 12
        if (random.chance(0.04)) {
            if (random.chance(0.5)) {
                record.texts[6] = record.texts[7] = "999";  // left before week 8
            } else {
                record.texts[6] = "";  // visit not entered
            }
        }
        records.push_back(record);
    }
    WriteTable(directory, "STUDY", fields, records,
               "age: 99\r\nWEEK4: 999\r\nWEEK8: 999\r\nWEEK12: 999\r\n");
}

// 200 respondents. REGION was typed by hand, so its texts differ in case and blanks; JOB has
// nine categories; SATISF (1-5) and SMOKER have codes for "no answer" (9 and ?).
void Survey(const std::string& directory, Random& random) {
    const std::vector<DbfField> fields = {
        {"RESP", 'N', 4, 0},   {"SEX", 'C', 1, 0},    {"AGEGRP", 'C', 5, 0}, {"REGION", 'C', 12, 0},
        {"JOB", 'C', 10, 0},   {"SMOKER", 'C', 1, 0}, {"SATISF", 'N', 1, 0}, {"CHILDREN", 'N', 2, 0}};
    const char* ageGroups[] = {"18-29", "30-44", "45-59", "60+"};
    const std::vector<std::vector<const char*>> regions = {
        {"North", "NORTH", "north", " North"},
        {"South", "SOUTH", "south "},
        {"East", "EAST", "east"},
        {"West", "WEST", "West "},
        {"North East", "NORTHEAST", "north east", "NorthEast", "North  East"}};
    const char* jobs[] = {"CLERICAL", "MANAGER", "SALES", "TECHNICAL", "TEACHER",
                          "NURSE", "FARMER", "RETIRED", "STUDENT"};

    std::vector<DbfRecord> records;
    for (int id = 1; id <= 200; ++id) {
        const int age = random.below(4);
        const bool female = random.chance(0.52);
        const std::vector<const char*>& region = regions[random.below(5)];
        std::string job = age == 3 && random.chance(0.6) ? "RETIRED"
                          : age == 0 && random.chance(0.4) ? "STUDENT"
                                                           : jobs[random.below(7)];
        // Satisfaction rises with age; smoking is commoner among the men.
        int satisfaction = static_cast<int>(std::lround(Clamp(random.normal(2.3 + 0.5 * age, 1.0), 1, 5)));
        std::string smoker = random.chance(female ? 0.18 : 0.34) ? "Y" : "N";
        if (random.chance(0.05)) smoker = "?";
        const int children = age == 0 ? random.below(2) : random.below(5);
        DbfRecord record;
        record.texts = {Whole(id), female ? "F" : "M", ageGroups[age],
                        region[random.below(static_cast<int>(region.size()))], job, smoker,
                        random.chance(0.06) ? "9" : Whole(satisfaction), Whole(children)};
        records.push_back(record);
    }
    WriteTable(directory, "SURVEY", fields, records, "satisf: 9\r\nSMOKER: ?\r\n");
}

// 80 houses: the price rises with the floor area and the rooms and falls with age and distance
// from the centre (PRICE on AREA is a clear trend with noise; PRICE on AREA, ROOMS, AGE, DIST and
// GARDEN a multiple regression). COMMUTE, the minutes to the centre, rises with DIST without
// noise but not in a straight line: Spearman's coefficient of the two is 1, Pearson's below it.
// The age of a few houses is unknown (999).
void Houses(const std::string& directory, Random& random) {
    const std::vector<DbfField> fields = {
        {"ID", 'N', 3, 0},   {"TOWN", 'C', 10, 0}, {"AREA", 'N', 4, 0},   {"ROOMS", 'N', 2, 0},
        {"AGE", 'N', 3, 0},  {"DIST", 'N', 5, 1},  {"GARDEN", 'N', 4, 0}, {"PRICE", 'N', 6, 1},
        {"COMMUTE", 'N', 6, 2}};
    const char* towns[] = {"ASHFORD", "BRAMLEY", "CROWTHORNE", "DENHAM"};

    std::vector<DbfRecord> records;
    for (int id = 1; id <= 80; ++id) {
        const double area = std::round(Clamp(random.normal(130, 40), 45, 260));
        const double rooms = std::round(Clamp(area / 28 + random.normal(0, 0.8), 1, 12));
        const double age = std::round(Clamp(random.normal(35, 22), 0, 120));
        const double distance = Clamp(random.normal(9, 5), 0.5, 30);
        const double garden = std::round(Clamp(distance * 25 + random.normal(60, 60), 0, 1500));
        const double price = 45 + 1.6 * area + 6 * rooms - 0.55 * age - 3.2 * distance +
                             0.04 * garden + random.normal(0, 18);
        DbfRecord record;
        record.texts = {Whole(id), towns[random.below(4)], Fixed(area, 0), Fixed(rooms, 0),
                        random.chance(0.05) ? "999" : Fixed(age, 0), Fixed(distance, 1),
                        Fixed(garden, 0), Fixed(price, 1), Fixed(Commute(std::round(distance * 10) / 10), 2)};
        records.push_back(record);
    }
    WriteTable(directory, "HOUSES", fields, records, "AGE: 999\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory = argc > 1 ? argv[1] : ".";
    if (!directory.empty() && directory.back() != '/') directory += '/';
    Random random(19890630);
    try {
        Study(directory, random);
        Survey(directory, random);
        Houses(directory, random);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_demo_data: %s\n", error.what());
        return 1;
    }
    return 0;
}
