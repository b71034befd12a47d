#include "entry/list_growth.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"

namespace quarnel {

ListSizes currentListSizes(const MainWindowForm& f) {
    const ProjectState& g = f.g;
    return {g.gNumSpecies, g.gNumHabitatTypes, g.gNumJurisUnits, g.gNumLandUses, g.gNumBins, g.gNumFunctions};
}

bool growthFits(MainWindowForm& f, const ListSizes& after) {
    const std::string problem = sizeLimitPassed(after);
    if (problem.empty()) return true;
    f.sys.dialogs().msgBox(problem + "\r\n\r\nNothing has been added.", plat::MsgButtons::Ok,
                           plat::MsgIcon::Exclamation, "Project size limit");
    return false;
}

namespace {

// A per-species matrix keeps exactly one row per species; the rows of the new species, and
// whatever a dropped totals band left in them, are emptied.
void growSpeciesMatrix(plat::Grid& matrix, int nOldSpecies, int nS) {
    matrix.setRows(nS + 1);
    if (matrix.cols() < 2) return;
    for (int r = nOldSpecies + 1; r <= nS; ++r) {
        for (int c = kLabelCol + 1; c < matrix.cols(); ++c) matrix.setText(r, c, "");
    }
}

// Appends `blocks` species blocks of n rows each to a species-major block list; every new row
// repeats the item columns of its item's row in the first block.
void appendSpeciesBlocks(plat::Grid& table, int blocks, int n, std::initializer_list<int> itemCols) {
    if (blocks <= 0) return;
    RedrawPause pause(table);
    const int base = table.rows();
    table.setRows(base + blocks * n);
    for (int b = 0; b < blocks; ++b) {
        for (int u = 1; u <= n; ++u) {
            for (int c : itemCols) table.setText(base + b * n + u - 1, c, table.text(u, c));
        }
    }
}

// Empty rows for the items j0..j1 inserted into every one of `blocks` blocks, which hold n items
// afterwards. The positions ascend, so each is the new row's final place.
void insertIntoEveryBlock(plat::Grid& table, int blocks, int n, int j0, int j1) {
    if (j1 < j0 || blocks <= 0) return;
    std::vector<int> at;
    at.reserve(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(j1 - j0 + 1));
    for (int b = 1; b <= blocks; ++b) {
        for (int u = j0; u <= j1; ++u) at.push_back((b - 1) * n + u);
    }
    RedrawPause pause(table);
    table.insertRows(at);
}

void appendEmptyRows(plat::Grid& table, int n) {
    int scratch = 0;
    UpdateFlexGrid(table, n, scratch, false);
}

void growUnitTables(MainWindowForm& f, const UnitTables& u, int nAdded) {
    const int n = u.count;
    if (n < 1) return;
    const int nS = f.g.gNumSpecies;
    const int first = u.view.rows();

    appendEmptyRows(u.view, nAdded);

    u.matrix.setCols(summaryPlainCols(n));
    // The unit columns before `first` hold their numbers already (growth, removal and the reader
    // write them, nothing else writes them); writing them again costs the whole width every press.
    for (int c = std::max<int>(SummaryCol::FirstUnit, first); c <= n; ++c)
        u.matrix.setText(0, c, plat::formatLong(c));
    if (nS > 0) {
        for (int r = 1; r < u.matrix.rows(); ++r) {
            for (int c = first; c <= n; ++c) u.matrix.setText(r, c, "");
        }
    }

    if (nS > 0) {
        // The first habitat type (zone) of a list that was empty takes the template rows.
        const int j0 = first == 1 ? 2 : first;
        const int j1 = first + nAdded - 1;
        insertIntoEveryBlock(u.detailed, nS, n, j0, j1);
    } else {
        appendEmptyRows(u.detailed, nAdded);
    }
}

}  // namespace

void UpdateOtherSpeciesFlexGrids(MainWindowForm& f, int nAdded, int nOldSpecies) {
    reportErrors("Quarnel.UpdateOtherSpeciesFlexGrids", [&] {
        const int nS = f.g.gNumSpecies;
        if (nS < 1) return;
        const int nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits, nT = f.g.gNumLandUses;
        // The first species of a list that was empty takes the template block.
        const int firstNew = nOldSpecies == 0 ? 2 : 1;
        const int newBlocks = std::max(0, nAdded - firstNew + 1);

        growSpeciesMatrix(f.HabitatHeterogeneitySummary, nOldSpecies, nS);
        growSpeciesMatrix(f.ManagZonesHeterogeneitySummary, nOldSpecies, nS);

        for (auto [table, n] : {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneityDetailedSummary, nH},
                                std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
            if (n > 0) {
                appendSpeciesBlocks(*table, newBlocks, n, {DetailedSummaryCol::UnitName});
            } else {
                appendEmptyRows(*table, nAdded);
            }
        }

        f.AreaSummary.setRows(nS + 1);
        growSpeciesMatrix(f.VulnerabilitySummary, nOldSpecies, nS);

        if (nT > 0) {
            appendSpeciesBlocks(
                f.VulnerabilityBySpeciesSummary, newBlocks, nT,
                {VulnerabilityBySpeciesSummaryCol::HumanActivity, VulnerabilityBySpeciesSummaryCol::Urgency,
                 VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence});
        } else {
            appendEmptyRows(f.VulnerabilityBySpeciesSummary, nAdded);
        }

        if (nT > 0) {
            // Each activity block receives the new species' rows at its end, in species order.
            const int first = nOldSpecies == 0 ? 2 : nOldSpecies + 1;
            const int last = nOldSpecies + nAdded;
            insertIntoEveryBlock(f.VulnerabilityByThreatSummary, nT, nS, first, last);
        } else {
            appendEmptyRows(f.VulnerabilityByThreatSummary, nAdded);
        }

        for (plat::Grid* table : {&f.FunctionalitySummary, &f.SocioEconSummary, &f.DataQualitySummary}) {
            table->setRows(nS + 1);
        }

        for (plat::Grid* scores :
             {&f.NormalizedScores, &f.SortedNormalizedScores, &f.OriginalScores, &f.SortedOriginalScores}) {
            appendEmptyRows(*scores, nAdded);
        }
    });
}

void UpdateOtherHabitatFlexGrids(MainWindowForm& f, int nAdded) {
    reportErrors("Quarnel.UpdateOtherHabitatFlexGrids", [&] { growUnitTables(f, habitatTables(f), nAdded); });
}

void UpdateOtherJurisUnitFlexGrids(MainWindowForm& f, int nAdded) {
    reportErrors("Quarnel.UpdateOtherJurisUnitFlexGrids",
                 [&] { growUnitTables(f, jurisUnitTables(f), nAdded); });
}

void UpdateOtherLandUseFlexGrids(MainWindowForm& f, int nAdded) {
    reportErrors("Quarnel.UpdateOtherLandUseFlexGrids", [&] {
        const int nT = f.g.gNumLandUses;
        if (nT < 1) return;
        const int nS = f.g.gNumSpecies;
        const int first = f.flxLandUsesVulnerability.rows();

        appendEmptyRows(f.flxLandUsesVulnerability, nAdded);

        plat::Grid& matrix = f.VulnerabilitySummary;
        matrix.setCols(vulnerabilitySummaryPlainCols(nT));
        // As for the use matrices, the threat columns before `first` hold their numbers already.
        for (int t = std::max(1, first); t <= nT; ++t)
            matrix.setText(0, VulnerabilitySummaryCol::Separator + t, plat::formatLong(t));
        if (nS > 0) {
            for (int r = 1; r < matrix.rows(); ++r) {
                for (int c = VulnerabilitySummaryCol::Separator + first; c < matrix.cols(); ++c)
                    matrix.setText(r, c, "");
            }
        }

        if (nS == 0) {
            appendEmptyRows(f.VulnerabilityBySpeciesSummary, nAdded);
            appendEmptyRows(f.VulnerabilityByThreatSummary, nAdded);
            return;
        }

        // The first activity of a list that was empty takes the template rows.
        const int j0 = first == 1 ? 2 : first;
        const int j1 = first + nAdded - 1;
        insertIntoEveryBlock(f.VulnerabilityBySpeciesSummary, nS, nT, j0, j1);

        // One new block per activity, appended, listing the species as the first block does.
        plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
        if (j1 >= j0) {
            RedrawPause pause(byThreat);
            const int base = byThreat.rows();
            byThreat.setRows(base + (j1 - j0 + 1) * nS);
            for (int t = j0; t <= j1; ++t) {
                for (int s = 1; s <= nS; ++s) {
                    byThreat.setText(base + (t - j0) * nS + s - 1,
                                     VulnerabilityByThreatSummaryCol::CommonName,
                                     byThreat.text(s, VulnerabilityByThreatSummaryCol::CommonName));
                }
            }
        }
    });
}

}  // namespace quarnel
