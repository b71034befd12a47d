#include "entry/derived_values.h"

#include <string>
#include <vector>

#include "common/general_utilities.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Every area is a number or exactly empty.
bool areasReadable(const plat::Grid& list, int count) {
    for (int r = 1; r <= count; ++r) {
        const std::string& text = list.text(r, UnitListCol::Area);
        if (!text.empty() && !plat::isNumeric(text)) return false;
    }
    return true;
}

// The area list of one unit list: the total, and whether areas were given at all (the total
// then differs from the count, which GetAreaTotal returns when an area is blank).
void updateAreaTotals(const plat::Grid& list, int count, std::vector<double>& areas, double& total,
                      bool& given) {
    if (count > 0) {
        areas.assign(static_cast<std::size_t>(count), 0.0);
        // An area that cannot be read (an imported header line, a hand-edited file) counts like a
        // blank one rather than failing the page change.
        total = areasReadable(list, count) ? GetAreaTotal(list, count, areas) : count;
        given = total != count;
    } else {
        given = false;
    }
}

}  // namespace

void updateAreasAndIntervals(MainWindowForm& f) {
    ProjectState& g = f.g;
    if (f.mHomeRangeType == HomeRangeType::UserDefinedBins) {
        // Without breakpoints the labels and the box keep what they had.
        if (GetColContents(f.flxBins, BinsCol::Breakpoint, f.mBreakpoints) >= 1) {
            ConstructIntervals(f.mBreakpoints, g.gUserDefBinLabels);
            f.cbxUserDefBinsHR.clear();
            UpdateComboBox(f.cbxUserDefBinsHR, g.gUserDefBinLabels);
        }
    }
    updateAreaTotals(f.flxHabitatTypes, g.gNumHabitatTypes, g.gHabitatAreas, g.gHabitatAreaTotal,
                     g.gHabitatAreasGiven);
    updateAreaTotals(f.flxJurisUnits, g.gNumJurisUnits, g.gJurisUnitAreas, g.gJurisUnitAreaTotal,
                     g.gJurisUnitAreasGiven);
}

}  // namespace quarnel
