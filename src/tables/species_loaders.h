// Copies one species' stored criterion values from the summary tables into the views and controls
// of the Selection Criteria page. Each write into a control raises its event before the loader
// goes on. Species s is the species' row in the per-species tables, from 1; below 1 nothing
// happens.
#pragma once

#include <string>

#include "form/project_state.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace quarnel {

// view (k, 1) = detailed (s-1) x n + k, column 2, for k = 1..n.
void GetHeteroVals(int s, int n, const plat::Grid& detailed, plat::Grid& view);

// view (k, 1..3) = severity, recovery and proportion affected of block row (s-1) x n + k.
void GetVulnVals(int s, int n, const plat::Grid& VulnerabilityBySpeciesSummary,
                 plat::Grid& flxLandUsesVulnerability);

// view (k, 1) = ratings (s, k), for k = 1..n.
void GetFuncSEVals(int s, int n, const plat::Grid& ratings, plat::Grid& view);

// The area controls from row s of AreaSummary: dispersal and connectivity boxes ("", "Y", "N";
// any other text leaves a box as it is), the landscape-occupied box, the hint and the home range
// in the control of `homeRangeType` (a HomeRangeType). A home range that matches no interval
// selects nothing.
void GetAreaVals(const ProjectState& g, int s, const plat::Grid& AreaSummary, plat::ComboBox& cbxDispersalYN,
                 plat::ComboBox& cbxConnectivity, int homeRangeType, plat::ComboBox& cbxDefaultBinsHR,
                 plat::ComboBox& cbxUserDefBinsHR, plat::TextBox& txtContinuousHR,
                 plat::TextBox& txtPropOccupied, plat::Label& lblPropOccupHint, const std::string& hint);

}  // namespace quarnel
