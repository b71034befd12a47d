// Generic operations on the project's tables: set-up, growth by rows, columns in and out,
// removal of a numbered row, blank checks, area totals and column fitting.
#pragma once

#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/services.h"

namespace quarnel {

void InitFlexGrid(plat::Grid& grid, int numCols, const std::vector<std::string>& headers, int numFixedCols);
void UpdateFlexGrid(plat::Grid& grid, int rowChange, int& count, bool renumber);
void UpdateFlexGridCol(plat::Grid& grid, int col, const std::vector<std::string>& texts);
int GetColContents(const plat::Grid& grid, int col, std::vector<std::string>& contents);
double GetAreaTotal(const plat::Grid& grid, int n, std::vector<double>& areas);
void RemoveGridEntry(plat::Grid& grid, int item, int& count);
void RemoveHRData(plat::Grid& grid);
// 0: no blank cell; 1: Yes, delete the incomplete rows; 2: No.
int CheckMissingVals(plat::System& system, const plat::Grid& grid, int col, const std::string& question);
void ResizeGrid(plat::Grid& grid, bool fitLast, int numLast);

}  // namespace quarnel
