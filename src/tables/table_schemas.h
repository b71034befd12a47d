// What each project table looks like when the window is built, and the program's default lists.
#pragma once

#include <string>
#include <vector>

namespace quarnel {

struct TableSchema {
    std::string name;                  // the table's name in the program ("flxCandidateSpecies", "AreaSummary" ...)
    std::vector<std::string> headers;  // column 0, 1, 2 ... in order; the column count is their number
    bool editable = false;
    std::vector<int> hiddenCols;
};

// The 31 tables, in the order the window builds them.
const std::vector<TableSchema>& AllTableSchemas();
const TableSchema& TableSchemaByName(const std::string& name);

extern const std::vector<std::string> kDefaultFunctions;
extern const std::vector<std::string> kSocioEconCriteria;
extern const std::vector<std::string> kCriteriaNames;
extern const std::vector<std::string> kDefaultBinLabels;
extern const std::vector<std::string> kSummaryChartTitles;
extern const std::vector<std::string> kSummaryChartXTitles;
extern const std::vector<std::string> kSummaryChartYTitles;

}  // namespace quarnel
