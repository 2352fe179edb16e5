/*
 * Turns rows of step names into tables of exact paper lengths, one table for each system of units,
 * all built on the first request and kept until the program ends. Build walks the rows by scale
 * index, cuts each at the bars, reads the real distance from the name itself and multiplies it by
 * the scale's ratio. Names are numbered as they first appear and the string ids follow from those
 * numbers, so the order of rows and names matters as much as their text. Lengths stay reduced
 * fractions, which avoids rounding.
 */
#include "document/GridStepTables.h"

#include "document/ScaleTables.h"
#include "shapes/FixedGeometry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

enum class Unit { Inch, Centimetre, TenthFoot };

// Rows by scale index, names separated by '|'. Inch marks and foot marks are part of the names.
const char* const kDecimalInchRows[] = {
    R"x(0.001"|0.005"|0.010"|0.020"|0.025")x",
    R"x(0.005"|0.010"|0.020"|0.025"|0.050"|0.125")x",
    R"x(0.005"|0.010"|0.025"|0.050"|0.100"|0.250")x",
    R"x(0.010"|0.050"|0.100"|0.200"|0.250")x",
    R"x(0.010"|0.050"|0.100"|0.200"|0.250"|0.500")x",
    R"x(0.050"|0.100"|0.200"|0.250"|0.500")x",
    R"x(0.100"|0.200"|0.400"|0.500"|1.0")x",
    R"x(0.100"|0.200"|0.250"|0.500"|1.0"|2.0"|4.0"|6.0")x",
    R"x(0.200"|0.250"|0.500"|1.0"|2.0"|4.0"|6.0")x",
    R"x(0.250"|0.500"|1.0"|2.0"|4.0"|6.0"|1' (12"))x",
    R"x(0.500"|1.0"|2.0"|4.0"|6.0"|1' (12")|2' (24"))x",
    R"x(0.500"|1.0"|2.0"|4.0"|6.0"|1' (12")|2' (24"))x",
    R"x(1.0"|2.0"|4.0"|6.0"|8.0"|1' (12")|2' (24"))x",
    R"x(1.0"|2.0"|4.0"|6.0"|8.0"|1' (12")|2' (24"))x",
    R"x(1.0"|2.0"|4.0"|6.0"|1' (12")|2' (24"))x",
    R"x(1.0"|2.0"|4.0"|6.0"|8.0"|1' (12")|2' (24"))x",
    R"x(2.0"|4.0"|6.0"|1' (12")|2' (24")|4' (48"))x",
    R"x(6.0"|1' (12")|2' (24")|5' (60")|10' (120"))x",
    R"x(4.0"|6.0"|1' (12")|2' (24")|4' (48")|8' (96")|10' (120"))x",
    R"x(6.0"|1' (12")|2' (24")|5' (60")|10' (120")|20' (240")|25' (300"))x",
    R"x(2' (24")|4' (48")|5' (60")|10' (120")|20' (240")|25' (300"))x",
    R"x(4' (48")|5' (60")|10' (120")|20' (240")|25' (300")|50' (600"))x",
    R"x(10' (120")|20' (240")|25' (300")|50' (600")|100')x",
    R"x(20' (240")|25' (300")|50' (600")|100'|200'|250')x",
    R"x(100'|200'|250'|500'|1K')x",
};

// A row belongs to a scale by its place, so the empty strings must stay: they give scale indexes 1
// and 2 a row without steps and keep the third string on index 3.
const char* const kFractionalInchRows[] = {
    "",
    "",
    R"x(1/64"|1/32"|1/16"|1/8"|1/4")x",
    R"x(1/64"|1/32"|1/16"|1/8"|1/4")x",
    R"x(1/64"|1/32"|1/16"|1/8"|1/4"|1/2")x",
    R"x(1/32"|1/16"|1/8"|1/4"|1/2")x",
    R"x(1/16"|1/8"|1/4"|1/2"|1")x",
    R"x(1/8"|1/4"|1/2"|1"|2"|4"|6")x",
    R"x(1/8"|1/4"|1/2"|1"|2"|4"|6")x",
    R"x(1/4"|1/2"|1"|2"|4"|6"|1'0")x",
    R"x(1/2"|1"|2"|4"|6"|1'0"|2'0")x",
    R"x(1/2"|1"|2"|4"|6"|1'0"|2'0")x",
    R"x(1"|2"|4"|6"|8"|1'0"|2'0")x",
    R"x(1"|2"|4"|6"|8"|1'0"|2'0")x",
    R"x(1"|2"|4"|6"|1'0"|2'0")x",
    R"x(1"|2"|4"|6"|8"|1'0"|2'0")x",
    R"x(2"|4"|6"|1'0"|2'0"|4'0")x",
    R"x(6"|1'0"|2'0"|5'0"|10'0")x",
    R"x(4"|6"|1'0"|2'0"|4'0"|8'0"|10'0")x",
    R"x(6"|1'0"|2'0"|5'0"|10'0"|20'0"|25'0")x",
    R"x(2'0"|4'0"|5'0"|10'0"|20'0"|25'0")x",
    R"x(4'0"|5'0"|10'0"|20'0"|25'0"|50'0")x",
    R"x(10'0"|20'0"|25'0"|50'0"|100'0")x",
    R"x(20'0"|25'0"|50'0"|100'0"|200'0"|250'0")x",
    R"x(100'0"|200'0"|250'0"|500'|1K')x",
};

const char* const kMetricRows[] = {
    "0.025mm|0.050mm|0.100mm|0.200mm|0.500mm",
    "0.050mm|0.100mm|0.200mm|0.250mm|0.500mm|1mm",
    "0.050mm|0.100mm|0.125mm|0.250mm|0.500mm|1mm|1.25mm|2.5mm",
    "0.100mm|0.200mm|0.250mm|0.500mm|1mm|2mm|2.5mm",
    "0.100mm|0.200mm|0.250mm|0.500mm|1mm|2mm|2.5mm|5mm",
    "0.250mm|0.500mm|1mm|2mm|2.5mm|5mm",
    ".05cm|.1cm|.2cm|.5cm|1cm|2cm|2.5cm|5cm",
    ".05cm|.1cm|.2cm|.5cm|1cm|2cm|2.5cm|5cm",
    ".1cm|.2cm|.5cm|1cm|2cm|2.5cm|5cm",
    ".5cm|1cm|2cm|2.5cm|5cm|10cm",
    "1cm|2cm|2.5cm|5cm|10cm|20cm|25cm",
    "2cm|2.5cm|5cm|10cm|20cm",
    "0.01M|0.02M|0.05M|0.1M|0.2M|0.25M|0.5M",
    "0.05M|0.1M|0.2M|0.25M|0.5M|1M",
    "0.1M|0.2M|0.25M|0.5M|1M|2M|2.5M",
    "0.1M|0.2M|0.25M|0.5M|1M|2M|2.5M|5M",
    "0.2M|0.5M|1M|2M|5M|10M",
    "1M|2M|2.5M|5M|10M|20M|25M",
    "2.5M|5M|10M|20M|25M|50M",
    "10M|20M|25M|50M|100M",
    "",
    "",
};

const char* const kDecimalFeetRows[] = {
    "0.001'|0.0025'|0.005'|0.01'|0.0125'|0.025'",
    "0.001'|0.002'|0.0025'|0.005'|0.01'|0.02'|0.025'",
    "0.001'|0.002'|0.0025'|0.005'|0.01'|0.02'|0.025'",
    "0.001'|0.005'|0.01'|0.02'|0.025'|0.05'",
    "0.005'|0.01'|0.02'|0.025'|0.05'",
    "0.005'|0.01'|0.02'|0.025'|0.05'|0.1'|0.2'",
    "0.005'|0.01'|0.02'|0.025'|0.05'|0.1'|0.25'",
    "0.01'|0.02'|0.05'|0.1'|0.2'|0.25'|0.5'",
    "0.02'|0.025'|0.05'|0.1'|0.2'|0.25'|0.5'|1'",
    "0.02'|0.05'|0.1'|0.2'|0.25'|0.5'|1'",
    "0.05'|0.1'|0.25'|0.5'|1'|2'",
    "0.05'|0.1'|0.25'|0.5'|1'|2'",
    "0.05'|0.1'|0.25'|0.5'|1'|2'",
    "0.1'|0.2'|0.5'|1'|2'|4'",
    "0.1'|0.2'|0.5'|1'|2'|5'",
    "0.1'|0.2'|0.5'|1'|2'|5'",
    "0.1'|0.2'|0.5'|1'|2'|4'|5'",
    "0.5'|1'|2'|5'|10'",
    "0.2'|0.5'|1'|2'|4'|5'|8'|10'",
    "0.5'|1'|2'|5'|10'|25'",
    "1'|5'|10'|20'|25'|50'",
    "1'|5'|10'|20'|25'|50'|100'",
    "5'|10'|20'|25'|50'|100'|250'",
    "10'|20'|25'|50'|100'|250'|500'",
    "50'|100'|250'|500'|1000'|2500'",
};

struct Fraction {
    int64_t num = 0;
    int64_t den = 1;
};

// Divides both parts by their greatest common divisor, found by Euclid's method: 25/1000 has 25
// and becomes 1/40. Zero comes out as 0/1, since the divisor is then the denominator.
Fraction Reduced(Fraction f) {
    int64_t a = std::llabs(f.num), b = std::llabs(f.den);
    while (b != 0) {
        const int64_t t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        f.num /= a;
        f.den /= a;
    }
    return f;
}

// Reducing after each product keeps the numbers small for the next one.
Fraction Times(Fraction a, int64_t num, int64_t den) {
    return Reduced({a.num * num, a.den * den});
}

// A number at the start of text: "0.025", ".5", "1/64", "12", "1K"; advances past it.
Fraction ParseNumber(const char*& p) {
    Fraction f{0, 1};
    bool fraction = false;
    while (*p >= '0' && *p <= '9') f.num = f.num * 10 + (*p++ - '0');
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            // Digits after the point go on building the numerator while the denominator grows by
            // tens: "0.025" gives 25/1000, then 1/40.
            f.num = f.num * 10 + (*p++ - '0');
            f.den *= 10;
        }
    } else if (*p == '/') {
        ++p;
        int64_t d = 0;
        while (*p >= '0' && *p <= '9') d = d * 10 + (*p++ - '0');
        // A missing or zero denominator counts as 1, which keeps later divisions defined.
        f.den = d == 0 ? 1 : d;
        fraction = true;
    }
    if (!fraction && *p == 'K') {
        ++p;
        f.num *= 1000;
    }
    return Reduced(f);
}

// The real distance a step name stands for, in the table's unit.
Fraction ParseDistance(const std::string& name, Unit unit) {
    // ParseNumber moves p past the number, so the unit is judged by what follows: "0.025mm" is
    // 1/40, then 1/400 cm, and "0.25M" is 25 cm. In decimal feet "0.025'" is 1/4 of a tenth.
    const char* p = name.c_str();
    Fraction first = ParseNumber(p);
    switch (unit) {
    case Unit::Centimetre:
        if (std::strncmp(p, "mm", 2) == 0) return Times(first, 1, 10);
        if (*p == 'M') return Times(first, 100, 1);
        return first;
    case Unit::TenthFoot:
        return Times(first, 10, 1);
    case Unit::Inch:
        break;
    }
    if (*p == '"') return first;
    // Feet: "1'", "1'0"", "1' (12")".
    Fraction inches = Times(first, 12, 1);
    if (*p == '\'') ++p;
    // Adds inches that follow the foot mark directly, as in 1'0". In 1' (12") a space comes next,
    // so the bracketed repeat is not added and the result stays 12.
    if (*p >= '0' && *p <= '9') {
        const Fraction more = ParseNumber(p);
        inches = Reduced({inches.num * more.den + more.num * inches.den, inches.den * more.den});
    }
    return inches;
}

// Reads exactly count strings from rows without checking, so count must match the array's length.
// The first pass fills in the steps and numbers the names, the second gives each step its name.
GridStepTable Build(const char* const* rows, int count, int firstStringId, Unit unit) {
    GridStepTable table;
    table.firstStringId = firstStringId;
    const bool english = unit != Unit::Centimetre;
    std::map<std::string, int> numbers;
    for (int k = 1; k <= count; ++k) {
        GridStepRow row;
        row.scaleIndex = k;
        ScaleRatio ratio{1, 1};
        ScaleTableRatio(english, k, ratio);
        // The decimal-feet rows of these scales hold 6/5 of the paper length.
        const bool sixFifths = unit == Unit::TenthFoot && (k == 8 || k == 10 || k == 12 || k >= 14);
        std::string text = rows[k - 1];
        size_t start = 0;
        // An empty text skips the loop, and the row is still added, without steps.
        while (start < text.size()) {
            size_t end = text.find('|', start);
            if (end == std::string::npos) end = text.size();
            const std::string name = text.substr(start, end - start);
            start = end + 1;
            // A name seen before keeps its number. In decimal inches the first row takes 1 to 5;
            // in the second, 0.005" keeps 2 and 0.050" becomes 6, thus string id 356. A name
            // inserted early would shift the ids of later ones.
            auto [it, added] = numbers.emplace(name, static_cast<int>(numbers.size()) + 1);
            Fraction v = Times(ParseDistance(name, unit), ratio.first, ratio.second);
            // Were the ratio 1 to 12, 0.5' would be 5 tenths, then 5/12, and 1/2 after this
            // factor.
            if (sixFifths) v = Times(v, 6, 5);
            // The name stays null until all names are stored below.
            row.steps.push_back({nullptr, it->second, v.num, v.den});
            (void)added;
        }
        table.rows.push_back(std::move(row));
    }
    // Names point into one stable store per table.
    static std::map<int, std::vector<std::string>> store;
    std::vector<std::string>& names = store[firstStringId];
    // The vector gets its full size before any c_str() is taken; growing it later could move the
    // strings and leave the steps' pointers dangling. The store is keyed by the first string id,
    // so each table needs its own.
    names.assign(numbers.size(), std::string());
    // The map is in alphabetical order; the number puts each name back in order of first
    // appearance.
    for (const auto& [name, number] : numbers) names[static_cast<size_t>(number - 1)] = name;
    for (GridStepRow& row : table.rows) {
        for (GridStep& step : row.steps) step.name = names[static_cast<size_t>(step.stringNumber - 1)].c_str();
    }
    return table;
}

}  // namespace

// The first string ids lie 50 apart, so a table with more than 50 different names would run into
// the ids of the next.
const GridStepTable& GridStepTableFor(int32_t unitsCode) {
    static const GridStepTable decimalInches = Build(kDecimalInchRows, 25, 351, Unit::Inch);
    static const GridStepTable fractionalInches = Build(kFractionalInchRows, 25, 401, Unit::Inch);
    static const GridStepTable metric = Build(kMetricRows, 22, 301, Unit::Centimetre);
    static const GridStepTable decimalFeet = Build(kDecimalFeetRows, 25, 451, Unit::TenthFoot);
    // Has to come first: the decimal-feet code 0x4002 also has bit 0x4000 set and would otherwise
    // get decimal inches.
    if (unitsCode == kDecimalFeetUnits) return decimalFeet;
    if (unitsCode & 0x4000) return decimalInches;
    if (unitsCode & 0x400) return fractionalInches;
    return metric;
}

// A row found may have no steps, so a caller has to allow for an empty list as well as for null.
const GridStepRow* FindGridStepRow(const GridStepTable& table, int k) {
    for (const GridStepRow& row : table.rows) {
        if (row.scaleIndex == k) return &row;
    }
    return nullptr;
}
