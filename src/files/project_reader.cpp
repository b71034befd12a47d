/*
 * Carries projects between the staged form and the window's tables, in both directions. Opening a
 * file parses it into one staged project, stages the project on screen as a second, resets the
 * window and writes the first into it. When that writing fails, the second goes back through the
 * same reset and the same writing routine, so both directions must agree on list order, row
 * arithmetic and table shapes. The project state's counts are set while the lists are created, and
 * the later steps rely on them. Errors leave as ProjectFileError or ProjectLoadError, apart from
 * unexpected ones raised before the window changes.
 */
#include "files/project_reader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "common/error_report.h"
#include "common/general_utilities.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "entry/list_growth.h"
#include "entry/selection_criteria.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "scoring/use_totals.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

// Read from the window as it stands. The first column of both summary tables is not counted as an
// item, so a table of 6 columns gives 5, and max turns a table without columns into 0 rather than
// -1.
ReaderSettings readerSettingsOf(const MainWindowForm& f) {
    ReaderSettings settings;
    settings.defaultFunctions = f.mDefaultFunctions.empty() ? kDefaultFunctions : f.mDefaultFunctions;
    settings.socioEconItems = std::max(0, f.SocioEconSummary.cols() - 1);
    settings.criteria = std::max(0, f.DataQualitySummary.cols() - 1);
    return settings;
}

// ---- Putting a staged project into the window --------------------------------------------------

namespace {

// Holds the flag up for the length of a block and lowers it on every way out, an exception
// included. The destructor writes false instead of the earlier value, so two scopes on one flag
// must not nest. Copying is barred because the copy's end would lower the flag too early.
class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingScope() { flag_ = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& flag_;
};

// A list created from a file line: exactly n numbered rows, the count global, the growth of the
// tables that follow it, then the names, whose write-through reaches every dependent table.
template <class GrowRows>
void createList(plat::Grid& list, int& count, const std::vector<std::string>& names, GrowRows grow) {
    const int n = static_cast<int>(names.size());
    // Row 0 is the heading, so n names take n + 1 rows, and the name at index 0 lands in row 1.
    // The count and the dependent tables are brought to size before the first name is written,
    // because each name is passed on to rows that must exist by then.
    list.setRows(n + 1);
    count = n;
    grow(n);
    for (int i = 1; i <= n; ++i) {
        list.setText(i, EntryListCol::No, plat::formatLong(i));
        list.setText(i, EntryListCol::Name, names[static_cast<std::size_t>(i - 1)]);
    }
}

// Picks one member out of each row through a pointer to member, so that createList can take
// species, units and land uses alike as plain names.
template <class Row, class Field>
std::vector<std::string> Column(const std::vector<Row>& rows, Field field) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(row.*field);
    return texts;
}

// Writes into rows that createList has already made; an empty vector writes nothing. Entry i goes
// to row i + 1, below the heading.
template <class Row, class Field>
void fillColumn(plat::Grid& list, int col, const std::vector<Row>& rows, Field field) {
    for (std::size_t i = 0; i < rows.size(); ++i) list.setText(static_cast<int>(i) + 1, col, rows[i].*field);
}

// A level of use as a number; blanks, and a text that is none, count as 0.
double levelValue(const std::string& text) {
    return !plat::isBlank(text) && plat::isNumeric(text) ? plat::toDouble(text) : 0.0;
}

// The share of the landscape a species occupies in one kind of unit, for the older format.
double olderShare(const plat::Grid& matrix, int s, int units, double total, bool given,
                  const std::vector<double>& areas) {
    // With areas given, the share is the area of the units used over the total: areas 30, 50 and
    // 20 with the first and third used give 50 / 100 = 0.5. Without areas, it is the units used
    // over all units: 2 of 3 give 0.667. Areas given with a total of 0 or less match neither
    // branch and leave 0. Returning early for no units avoids a division by zero.
    if (units <= 0) return 0;
    auto used = [&](int u) { return levelValue(matrix.text(s, u)) != 0; };
    double share = 0;
    if (given && total > 0) {
        double sum = 0;
        for (int u = 1; u <= units; ++u) {
            if (used(u)) sum += areas[static_cast<std::size_t>(u - 1)];
        }
        share = sum / total;
    } else if (!given) {
        int count = 0;
        for (int u = 1; u <= units; ++u) {
            if (levelValue(matrix.text(s, u)) > 0) ++count;
        }
        // The cast keeps this from being an integer division, which would turn 2 of 3 into 0.
        share = static_cast<double>(count) / units;
    }
    // Areas far beyond any landscape (a hand-edited file) give no share rather than a failure.
    if (!std::isfinite(share)) return 0;
    // A very small share can round to 0 here, as 0.0004 does, and the caller then treats it like
    // no share at all.
    return plat::roundHalfEven(share, 3);
}

// Fills the three results that olderShare works from. A total equal to the number of units stands
// for "no areas given", which is why unreadable areas set the total to n. With no units only the
// flag changes; the total and the areas keep what they held, and olderShare returns before using
// them.
void areasOf(const plat::Grid& list, int n, double& total, std::vector<double>& areas, bool& given) {
    if (n <= 0) {
        given = false;
        return;
    }
    areas.assign(static_cast<std::size_t>(n), 0.0);
    // An area that is no number counts as one not given, as when the page is left.
    bool readable = true;
    // The loop ends at the first area that is neither blank nor a number. GetAreaTotal is then not
    // called, and the areas stay at the zeros assigned above.
    for (int r = 1; r <= n && readable; ++r) {
        const std::string& text = list.text(r, UnitListCol::Area);
        readable = plat::isBlank(text) || plat::isNumeric(text);
    }
    total = readable ? GetAreaTotal(list, n, areas) : n;
    given = total != n;
}

// An older file lacks the proportion of the landscape, the conservation status and the levels of
// use; they get default values, and the user is told to check them.
void completeOlderFormat(MainWindowForm& f) {
    // Has to run after the lists and the levels of use are in the window, because the shares are
    // worked out from the unit matrices and the area columns, not from the staged project.
    ProjectState& g = f.g;
    CalculateHabitatUse(f);
    CalculateJurisUnitUse(f);
    areasOf(f.flxHabitatTypes, g.gNumHabitatTypes, g.gHabitatAreaTotal, g.gHabitatAreas,
            g.gHabitatAreasGiven);
    areasOf(f.flxJurisUnits, g.gNumJurisUnits, g.gJurisUnitAreaTotal, g.gJurisUnitAreas,
            g.gJurisUnitAreasGiven);

    for (int s = 1; s <= g.gNumSpecies; ++s) {
        const double pH = olderShare(f.HabitatHeterogeneitySummary, s, g.gNumHabitatTypes,
                                     g.gHabitatAreaTotal, g.gHabitatAreasGiven, g.gHabitatAreas);
        // The habitat share is preferred. The zone share is worked out only when the habitats give
        // 0, and "0" remains when neither gives anything above it.
        std::string share = "0";
        if (pH > 0) {
            share = plat::formatNumber(pH);
        } else if (g.gNumJurisUnits > 0) {
            const double pZ = olderShare(f.ManagZonesHeterogeneitySummary, s, g.gNumJurisUnits,
                                         g.gJurisUnitAreaTotal, g.gJurisUnitAreasGiven, g.gJurisUnitAreas);
            if (pZ > 0) share = plat::formatNumber(pZ);
        }
        // Replaces what applyStagedProject wrote into this column from the staged area values, so
        // the completion cannot be moved ahead of that step.
        f.AreaSummary.setText(s, AreaSummaryCol::LandscapeOccupied, share);
    }

    // Every species gets the status 1, over whatever the staged project put there.
    for (int s = 1; s <= g.gNumSpecies; ++s)
        f.VulnerabilitySummary.setText(s, VulnerabilitySummaryCol::CCS, "1");
    f.VulnerabilitySummary.setText(0, VulnerabilitySummaryCol::CCS, "CCS");

    // The loading flag is still set while this message is open, since the scope that holds it
    // belongs to the caller.
    f.sys.dialogs().msgBox(
        "As this is an early project files default values will be put in the 'Proportion of Landscape "
        "Occupied', 'Current Conservation Status', 'Habitat Level of Use', and 'Management Level of Use' "
        "fields. Remember to update these values.",
        plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Version 1 poject file");
}

}  // namespace

// Expects a window that has just been reset: cells with empty staged values, and lists with no
// entries, are mostly skipped rather than cleared, so older contents would show through. Lists
// come first because they size the tables the later steps write to.
void applyStagedProject(MainWindowForm& f, const StagedProject& p) {
    ProjectState& g = f.g;
    // Covers the whole function, the older-format completion included, and is lifted when an
    // exception leaves it.
    LoadingScope loading(f.mLoadingProject);
    g.gProjectVersion = p.version;

    // The lists, in the order the file gives them.
    if (!p.species.empty()) {
        // Unlike the function list below, an empty list is not created at all; its table and count
        // stay as the reset left them.
        createList(f.flxCandidateSpecies, g.gNumSpecies,
                   Column(p.species, &StagedProject::Species::commonName),
                   [&](int n) { UpdateOtherSpeciesFlexGrids(f, n, 0); });
    }
    if (!p.habitats.empty()) {
        createList(f.flxHabitatTypes, g.gNumHabitatTypes, Column(p.habitats, &StagedProject::Unit::name),
                   [&](int n) { UpdateOtherHabitatFlexGrids(f, n); });
    }
    if (!p.zones.empty()) {
        createList(f.flxJurisUnits, g.gNumJurisUnits, Column(p.zones, &StagedProject::Unit::name),
                   [&](int n) { UpdateOtherJurisUnitFlexGrids(f, n); });
    }
    if (!p.landUses.empty()) {
        createList(f.flxLandUses, g.gNumLandUses, Column(p.landUses, &StagedProject::LandUse::name),
                   [&](int n) { UpdateOtherLandUseFlexGrids(f, n); });
    }
    if (p.functionsRead) {
        // Emptied first, so that every name is a change that reaches the functionality tables, also
        // one equal to the default function in its row.
        f.flxFunctions.setRows(1);
        // Runs for an empty "Functions" line too, which means a project without functions. In that
        // case no names follow, and the summary's column count is set for zero functions inside
        // the growth step.
        createList(f.flxFunctions, g.gNumFunctions, p.functions, [&](int n) {
            f.flxFunctionality.setRows(1);
            UpdateOtherFunctionFlexGrids(f, n);
            if (n == 0) f.FunctionalitySummary.setCols(summaryPlainCols(0));
        });
    }

    // The rest of the entry lists.
    fillColumn(f.flxCandidateSpecies, CandidateSpeciesCol::ScientificName, p.species,
               &StagedProject::Species::scientificName);
    fillColumn(f.flxHabitatTypes, HabitatTypesCol::Area, p.habitats, &StagedProject::Unit::area);
    fillColumn(f.flxHabitatTypes, HabitatTypesCol::LevelOfUse, p.habitats, &StagedProject::Unit::level);
    fillColumn(f.flxJurisUnits, JurisUnitsCol::Area, p.zones, &StagedProject::Unit::area);
    fillColumn(f.flxJurisUnits, JurisUnitsCol::LevelOfUse, p.zones, &StagedProject::Unit::level);
    fillColumn(f.flxLandUses, LandUsesCol::Urgency, p.landUses, &StagedProject::LandUse::urgency);
    fillColumn(f.flxLandUses, LandUsesCol::ProbabilityOfOccurence, p.landUses,
               &StagedProject::LandUse::probability);

    // The home-range choice comes before the home ranges, so that its handling finds none to clear.
    if (p.homeRangeRead) {
        // An option of -1 means that the file set none. The test also guards the index, because -1
        // cast to size_t would be far outside the options.
        if (p.homeRangeOption >= 0)
            f.optHomeRangeType[static_cast<std::size_t>(p.homeRangeOption)].setValue(true);
        if (p.breakpointsRead) {
            const int nB = static_cast<int>(p.breakpoints.size());
            f.flxBins.setRows(nB + 1);
            g.gNumBins = nB;
            for (int i = 1; i <= nB; ++i) {
                f.flxBins.setText(i, BinsCol::No, plat::formatLong(i));
                f.flxBins.setText(i, BinsCol::Breakpoint, p.breakpoints[static_cast<std::size_t>(i - 1)]);
            }
            // The intervals and the picker's entries are built only when the column yields at
            // least one breakpoint. They are ready before UpdateHRInfo is called below.
            if (GetColContents(f.flxBins, BinsCol::Breakpoint, f.mBreakpoints) > 0) {
                ConstructIntervals(f.mBreakpoints, g.gUserDefBinLabels);
                UpdateComboBox(f.cbxUserDefBinsHR, g.gUserDefBinLabels);
            }
        }
        UpdateHRInfo(f, p.homeRangeType);
    }

    // Per-species values.
    for (int s = 1; s <= p.numSpecies(); ++s) {
        // Columns 1 to 4 map to array entries 0 to 3 by taking off the first column's number. The
        // area and status vectors are indexed without a check, so a staged project must hold one
        // entry in each for every species.
        const auto& area = p.area[static_cast<std::size_t>(s - 1)];
        for (int c = AreaSummaryCol::Dispersal; c <= AreaSummaryCol::LandscapeOccupied; ++c)
            f.AreaSummary.setText(s, c, area[static_cast<std::size_t>(c - AreaSummaryCol::Dispersal)]);
        f.VulnerabilitySummary.setText(s, VulnerabilitySummaryCol::CCS,
                                       p.conservationStatus[static_cast<std::size_t>(s - 1)]);
    }
    // Each table is written in its own row order.
    const std::pair<const StagedCells*, plat::Grid*> uses[] = {
        {&p.habitatUse, &f.HabitatHeterogeneityDetailedSummary},
        {&p.zoneUse, &f.ManagZonesHeterogeneityDetailedSummary}};
    // The detailed tables hold one row per species and unit, all units of a species together. With
    // 3 units, species 2 and unit 1 meet in row (2 - 1) * 3 + 1 = 4. The stride is the store's
    // column count, so the store must have been shaped to the number of units even where cells are
    // empty.
    for (const auto& [cells, detailed] : uses) {
        const int units = cells->cols();
        // The binding is copied into a capture of its own because before C++20 a lambda may not
        // capture a structured binding directly.
        cells->forEach([&, detailed = detailed](int s, int u, const std::string& v) {
            detailed->setText((s - 1) * units + u, DetailedSummaryCol::LevelOfUse, v);
        });
    }
    // The same levels go into the species by unit matrix as well, which is the table olderShare
    // reads.
    p.habitatUse.forEach(
        [&](int s, int h, const std::string& v) { f.HabitatHeterogeneitySummary.setText(s, h, v); });
    p.zoneUse.forEach(
        [&](int s, int z, const std::string& v) { f.ManagZonesHeterogeneitySummary.setText(s, z, v); });

    // The by-threat list repeats every species-activity pair in activity-major order.
    const int nS = g.gNumSpecies, nT = g.gNumLandUses;
    const std::pair<const StagedCells*, int> vulnerability[] = {
        {&p.severity, VulnerabilityBySpeciesSummaryCol::Severity},
        {&p.recovery, VulnerabilityBySpeciesSummaryCol::Recovery},
        {&p.proportion, VulnerabilityBySpeciesSummaryCol::ProportionAffected}};
    for (const auto& [cells, col] : vulnerability) {
        // The stride comes from the store, not from the number of land uses, because an empty list
        // still counts as one item. Two species without activities have a stride of 1, so species
        // 2 is row 2; a stride of 0 would put it in row 1, on top of species 1.
        const int perBlock = cells->cols();
        cells->forEach([&, col = col](int s, int t, const std::string& v) {
            f.VulnerabilityBySpeciesSummary.setText((s - 1) * perBlock + t, col, v);
        });
    }
    // Here the activity leads: with 3 species, activity 2 and species 1 meet in row (2 - 1) * 3 +
    // 1 = 4. Template rows are left out, as a pair needs both a species and an activity.
    if (nS > 0 && nT > 0) {
        for (int t = 1; t <= nT; ++t) {
            for (int s = 1; s <= nS; ++s) {
                // The target column is found by its distance from Severity, so the three value
                // columns must stand in the same order in both vulnerability tables.
                for (const auto& [cells, col] : vulnerability) {
                    const std::string& v = cells->get(s, t);
                    if (!v.empty())
                        f.VulnerabilityByThreatSummary.setText(
                            (t - 1) * nS + s,
                            VulnerabilityByThreatSummaryCol::Severity +
                                (col - VulnerabilityBySpeciesSummaryCol::Severity),
                            v);
                }
            }
        }
    }

    for (auto [cells, table] :
         {std::pair{&p.functionality, &f.FunctionalitySummary}, std::pair{&p.socioEcon, &f.SocioEconSummary},
          std::pair{&p.dataQuality, &f.DataQualitySummary}}) {
        cells->forEach([&, table = table](int s, int j, const std::string& v) { table->setText(s, j, v); });
    }

    UpdateSpeciesList(f);
    // Comes last because it reads the filled tables and overwrites some of their values.
    if (p.olderFormat()) completeOlderFormat(f);
}

// The counterpart of applyStagedProject, used to keep the open project while another one is
// loaded. It reads the window without changing it and copies every text, so the result outlives a
// reset of the tables.
StagedProject stageWindowProject(const MainWindowForm& f) {
    const ProjectState& g = f.g;
    StagedProject p;
    // Loads as a current file does: no older-format completion.
    p.version = projectfile::kVersionText;
    const int nS = g.gNumSpecies, nH = g.gNumHabitatTypes, nZ = g.gNumJurisUnits, nT = g.gNumLandUses;
    auto cell = [](const plat::Grid& grid, int r, int c) -> std::string {
        // A row or column past the end of a table gives an empty text, so a table smaller than the
        // counts suggest does not stop the staging.
        return r < grid.rows() && c < grid.cols() ? grid.text(r, c) : std::string();
    };

    for (int s = 1; s <= nS; ++s) {
        p.species.push_back({cell(f.flxCandidateSpecies, s, CandidateSpeciesCol::CommonName),
                             cell(f.flxCandidateSpecies, s, CandidateSpeciesCol::ScientificName)});
    }
    for (auto [list, n, units] :
         {std::tuple{&f.flxHabitatTypes, nH, &p.habitats}, std::tuple{&f.flxJurisUnits, nZ, &p.zones}}) {
        for (int u = 1; u <= n; ++u)
            units->push_back({cell(*list, u, UnitListCol::Name), cell(*list, u, UnitListCol::Area),
                              cell(*list, u, UnitListCol::LevelOfUse)});
    }
    for (int t = 1; t <= nT; ++t) {
        p.landUses.push_back({cell(f.flxLandUses, t, LandUsesCol::HumanActivity),
                              cell(f.flxLandUses, t, LandUsesCol::Urgency),
                              cell(f.flxLandUses, t, LandUsesCol::ProbabilityOfOccurence)});
    }
    // Set even when there are no functions. Otherwise applyStagedProject would skip the list, and
    // a project with none would come back with those of the reset window.
    p.functionsRead = true;
    for (int k = 1; k <= g.gNumFunctions; ++k)
        p.functions.push_back(cell(f.flxFunctions, k, FunctionsCol::Functions));

    p.homeRangeRead = true;
    p.homeRangeType = f.mHomeRangeType;
    p.homeRangeOption = checkedHomeRangeOption(f);
    // Bins are kept when another option is chosen, too. If the user's bins are chosen but none are
    // entered, the flag is still true with an empty list, which makes applyStagedProject cut the
    // bin table down to its heading.
    p.breakpointsRead = g.gNumBins > 0 || p.homeRangeOption == HomeRangeType::UserDefinedBins;
    for (int b = 1; b <= g.gNumBins; ++b) p.breakpoints.push_back(cell(f.flxBins, b, BinsCol::Breakpoint));

    for (int s = 1; s <= nS; ++s) {
        p.area.push_back({cell(f.AreaSummary, s, AreaSummaryCol::Dispersal),
                          cell(f.AreaSummary, s, AreaSummaryCol::Connectivity),
                          cell(f.AreaSummary, s, AreaSummaryCol::HomeRange),
                          cell(f.AreaSummary, s, AreaSummaryCol::LandscapeOccupied)});
        p.conservationStatus.push_back(cell(f.VulnerabilitySummary, s, VulnerabilitySummaryCol::CCS));
    }
    for (auto [cells, detailed, units] :
         {std::tuple{&p.habitatUse, &f.HabitatHeterogeneityDetailedSummary, nH},
          std::tuple{&p.zoneUse, &f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
        // The bounds are set before any value, and applyStagedProject later takes its row stride
        // from them.
        cells->reshape(nS, units);
        for (int s = 1; s <= nS; ++s) {
            for (int u = 1; u <= units; ++u)
                cells->set(s, u, cell(*detailed, (s - 1) * units + u, DetailedSummaryCol::LevelOfUse));
        }
    }
    // The block table's shape, template rows included.
    const bool none = nS == 0 && nT == 0;
    // Two species and no activity give 2 by 1, no species and three activities give 1 by 3, and
    // only two empty lists give 0 by 0. This is the shape applyStagedProject needs to find the
    // same rows again.
    const int blocks = none ? 0 : std::max(nS, 1), perBlock = none ? 0 : std::max(nT, 1);
    for (auto [cells, col] :
         {std::pair{&p.severity, int{VulnerabilityBySpeciesSummaryCol::Severity}},
          std::pair{&p.recovery, int{VulnerabilityBySpeciesSummaryCol::Recovery}},
          std::pair{&p.proportion, int{VulnerabilityBySpeciesSummaryCol::ProportionAffected}}}) {
        cells->reshape(blocks, perBlock);
        for (int s = 1; s <= blocks; ++s) {
            for (int t = 1; t <= perBlock; ++t) {
                cells->set(s, t, cell(f.VulnerabilityBySpeciesSummary, (s - 1) * perBlock + t, col));
            }
        }
    }
    for (auto [cells, table] :
         {std::pair{&p.functionality, &f.FunctionalitySummary}, std::pair{&p.socioEcon, &f.SocioEconSummary},
          std::pair{&p.dataQuality, &f.DataQualitySummary}}) {
        // Functions have a count of their own; for the other two tables the width decides, less
        // the first column.
        const int columns = cells == &p.functionality ? g.gNumFunctions : std::max(0, table->cols() - 1);
        cells->reshape(nS, columns);
        for (int s = 1; s <= nS; ++s) {
            for (int j = 1; j <= columns; ++j) cells->set(s, j, cell(*table, s, j));
        }
    }
    return p;
}

namespace {

constexpr const char* kNoMemoryToOpen = "There is not enough memory to open this project.";

// Puts the project that was open back into the window. The tables keep the room their rows had,
// so the project comes back into memory it held before; an attempt that still runs out of it is
// made again once the attempt's own tables are given back. Any other failure would only come again.
bool putBack(MainWindowForm& f, const StagedProject& shown, std::string& version, bool changed) {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            reportErrors("Quarnel.OpenProject", [&] {
                // Each attempt begins with a reset, so nothing that an earlier attempt half filled
                // is carried into the next.
                f.InitializeProject();
                applyStagedProject(f, shown);
            });
            // Staging always records the current version text, so the project's own version has to
            // be put in afterwards. Swapping strings needs no new memory, so this step cannot fail
            // once the tables are back.
            f.g.gProjectVersion.swap(version);
            f.mProjectChanged = changed;
            return true;
        } catch (...) {
            if (!handlingOutOfMemory()) break;
        }
    }
    try {
        // A failure of this last reset is swallowed, so that the caller gets its answer and can
        // still report the load that went wrong.
        f.InitializeProject();
    } catch (...) {
    }
    return false;
}

}  // namespace

// Works in two phases: up to the saving of the changes flag nothing in the window is altered, and
// from the reset onwards each failure goes through putBack.
ReadNotes OpenProject(MainWindowForm& f, const std::string& fileName) {
    // The file read and checked, and the project on screen staged to be put back should loading
    // fail, before anything changes; without the memory for either the project stays as it is.
    std::optional<StagedProject> project, shown;
    std::string shownVersion;
    try {
        // The file comes first, so a refused one ends the call before the open project is copied.
        project.emplace(readProjectFile(fileName, readerSettingsOf(f)));
        shown.emplace(stageWindowProject(f));
        shownVersion = f.g.gProjectVersion;
    } catch (const ProjectFileError&) {
        throw;
    } catch (...) {
        // Both copies are dropped before the error is built, which gives its text memory to use.
        // Other unexpected errors pass on unchanged.
        if (!handlingOutOfMemory()) throw;
        project.reset();
        shown.reset();
        throw ProjectFileError(fileName, 0, kNoMemoryToOpen);
    }
    // Taken out ahead of the loading, so that returning them afterwards is all that is left to do
    // on success.
    ReadNotes notes = std::move(project->notes);
    const bool shownChanged = f.mProjectChanged;

    std::exception_ptr failure;
    try {
        reportErrors("Quarnel.OpenProject", [&] {
            f.InitializeProject();
            applyStagedProject(f, *project);
        });
        return notes;
    } catch (...) {
        // Only stored here and sorted out after the rollback, so that building a message does not
        // compete with it for memory.
        failure = std::current_exception();
    }
    // A half-loaded project must not pass for the file. What the file's project holds is given
    // back first, for the project that was open.
    project.reset();
    const bool restored = putBack(f, *shown, shownVersion, shownChanged);
    shown.reset();
    bool outOfMemory = false;
    std::string description;
    try {
        // Thrown again only to find its type. An AppError carries its own memory flag and
        // description; for anything else handlingOutOfMemory is asked inside the handler. When
        // memory ran out the description stays empty and the fixed text is used.
        std::rethrow_exception(failure);
    } catch (const plat::AppError& e) {
        outOfMemory = e.outOfMemory;
        if (!outOfMemory) description = e.description;
    } catch (...) {
        outOfMemory = handlingOutOfMemory();
        if (!outOfMemory) description = "Internal error";
    }
    failure = nullptr;
    throw ProjectLoadError(fileName,
                           std::string(restored ? "Loading the project failed, so the project that was "
                                                  "open before is shown again."
                                                : "Loading the project failed, so a new project is shown "
                                                  "instead.") +
                               "\r\n" + (outOfMemory ? kNoMemoryToOpen : description),
                           restored);
}

}  // namespace quarnel
