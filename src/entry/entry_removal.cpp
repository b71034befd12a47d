#include "entry/entry_removal.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel {

namespace {

// In every row, header included, the cells of columns idx + 1 to last move one column left.
void shiftColumnsLeft(plat::Grid& table, int idx, int last) {
    last = std::min(last, table.cols() - 1);
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = idx; c < last; ++c) table.setText(r, c, table.text(r, c + 1));
    }
}

void removeRowRange(plat::Grid& table, int first, int count) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) rows.push_back(first + k);
    RedrawPause pause(table);
    table.removeRows(rows);
}

void clearCells(plat::Grid& table, int firstRow, int lastRow, std::initializer_list<int> cols) {
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c : cols) table.setText(r, c, "");
    }
}

// Item idx leaves every one of the `blocks` blocks of a block list whose blocks held n + 1
// items; a block that loses its first row hands the block's name (column 0) to the next one.
void removeFromEveryBlock(plat::Grid& table, int blocks, int n, int idx) {
    const int oldSize = n + 1;
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(blocks));
    for (int b = 1; b <= blocks; ++b) {
        const int r = (b - 1) * oldSize + idx;
        if (idx == 1 && r + 1 < table.rows()) table.setText(r + 1, kLabelCol, table.text(r, kLabelCol));
        rows.push_back(r);
    }
    RedrawPause pause(table);
    table.removeRows(rows);
}

// Checks the entry number; outside the list only the row-number box is reset. A removal changes
// what a save writes, wherever the entry stands, so it marks the project changed.
bool removalStarts(MainWindowForm& f, plat::TextBox& box, int idx, int count) {
    if (idx >= 1 && idx <= count) {
        f.mProjectChanged = true;
        return true;
    }
    box.setText("0");
    return false;
}

void removeUnit(MainWindowForm& f, const UnitTables& u, plat::TextBox& box, int idx) {
    if (!removalStarts(f, box, idx, u.count)) return;
    RemoveGridEntry(u.list, idx, u.count);
    const int n = u.count;
    const int nS = f.g.gNumSpecies;

    u.view.removeItem(idx);

    // The unit's column goes; cutting to the unit columns also drops the totals band columns.
    shiftColumnsLeft(u.matrix, idx, n + 1);
    u.matrix.setCols(summaryPlainCols(n));
    if (n > 0) {
        for (int c = SummaryCol::FirstUnit; c <= n; ++c) u.matrix.setText(0, c, plat::formatLong(c));
    } else {
        u.matrix.setRows(nS + 1);
    }

    if (nS == 0) {
        u.detailed.removeItem(idx);
    } else if (n == 0) {
        // The species' rows become the template rows: only their names stay.
        clearCells(u.detailed, 1, nS, {DetailedSummaryCol::UnitName, DetailedSummaryCol::LevelOfUse});
    } else {
        removeFromEveryBlock(u.detailed, nS, n, idx);
    }
}

// Removes the row of species idx from a sorted score table and lowers the hidden numbers of the
// species after it, so that every row keeps naming its own species.
void removeSortedScoreRow(plat::Grid& sorted, int hiddenCol, int idx) {
    sorted.removeItem(sortedRowOfSpecies(sorted, hiddenCol, idx));
    if (hiddenCol >= sorted.cols()) return;
    for (int r = 1; r < sorted.rows(); ++r) {
        const std::string& hidden = sorted.text(r, hiddenCol);
        if (hidden.empty()) continue;
        const int s = speciesOfSortedRow(sorted, hiddenCol, r);
        if (s > idx) sorted.setText(r, hiddenCol, plat::formatLong(s - 1));
    }
}

}  // namespace

void RemoveSpecies(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveSpecies", [&] {
        if (!removalStarts(f, f.txtRemoveSpeciesIndex, idx, f.g.gNumSpecies)) return;

        const std::string name = f.flxCandidateSpecies.text(idx, CandidateSpeciesCol::CommonName);
        plat::ComboBox& picker = f.cbxSpeciesName;
        if (picker.listCount() >= 1 && !name.empty() && picker.listCount() >= idx) picker.removeItem(idx - 1);

        RemoveGridEntry(f.flxCandidateSpecies, idx, f.g.gNumSpecies);
        const int nS = f.g.gNumSpecies;
        const int nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits, nT = f.g.gNumLandUses;

        f.NormalizedScores.removeItem(idx);
        f.OriginalScores.removeItem(idx);
        removeSortedScoreRow(f.SortedNormalizedScores, SortedNormalizedScoresCol::SpeciesRow, idx);
        removeSortedScoreRow(f.SortedOriginalScores, SortedOriginalScoresCol::SpeciesRow, idx);

        for (auto [table, n] : {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneityDetailedSummary, nH},
                                std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
            if (n > 0 && nS > 0) {
                removeRowRange(*table, (idx - 1) * n + 1, n);
            } else if (n > 0) {
                // The last species' block becomes the template block: the unit names stay.
                clearCells(*table, 1, n, {DetailedSummaryCol::CommonName, DetailedSummaryCol::LevelOfUse});
            } else {
                table->removeItem(idx);
            }
        }

        std::initializer_list<plat::Grid*> perSpecies = {
            &f.HabitatHeterogeneitySummary, &f.ManagZonesHeterogeneitySummary, &f.AreaSummary,
            &f.VulnerabilitySummary,        &f.FunctionalitySummary,           &f.SocioEconSummary,
            &f.DataQualitySummary};
        if (nS > 0) {
            // Totals band rows, where present, move up with the rows below.
            for (plat::Grid* table : perSpecies) table->removeItem(idx);
        } else {
            for (plat::Grid* table : perSpecies) table->setRows(1);
            f.HabitatHeterogeneitySummary.setCols(summaryPlainCols(nH));
            f.ManagZonesHeterogeneitySummary.setCols(summaryPlainCols(nZ));
            f.VulnerabilitySummary.setCols(vulnerabilitySummaryPlainCols(nT));
        }

        plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
        if (nT > 0 && nS > 0) {
            removeRowRange(bySpecies, (idx - 1) * nT + 1, nT);
        } else if (nT > 0) {
            // Activity name, urgency and probability stay for the next species to copy.
            clearCells(
                bySpecies, 1, nT,
                {VulnerabilityBySpeciesSummaryCol::CommonName, VulnerabilityBySpeciesSummaryCol::Severity,
                 VulnerabilityBySpeciesSummaryCol::Recovery,
                 VulnerabilityBySpeciesSummaryCol::ProportionAffected});
        } else {
            bySpecies.removeItem(idx);
        }

        plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
        if (nT > 0 && nS > 0) {
            removeFromEveryBlock(byThreat, nT, nS, idx);
        } else if (nT > 0) {
            // The activity blocks become the template rows: only the activity names stay.
            clearCells(byThreat, 1, nT,
                       {VulnerabilityByThreatSummaryCol::CommonName,
                        VulnerabilityByThreatSummaryCol::Severity, VulnerabilityByThreatSummaryCol::Recovery,
                        VulnerabilityByThreatSummaryCol::ProportionAffected});
        } else {
            byThreat.removeItem(idx);
        }
    });
}

void removeSpeciesRows(MainWindowForm& f, const std::vector<int>& rows) {
    const int nOld = f.g.gNumSpecies;
    const int removed = static_cast<int>(rows.size());
    // Removing every species turns tables into template rows step by step: that stays one by one.
    if (removed == 0 || removed >= nOld) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) RemoveSpecies(f, *it);
        return;
    }
    reportErrors("Quarnel.RemoveSpecies", [&] {
        f.mProjectChanged = true;
        // The same tables as RemoveSpecies for each row from the last to the first, with every
        // table cut in one pass. The picker and the sorted score tables, whose upkeep looks rows
        // up as it goes, take the rows one by one in that order.
        plat::ComboBox& picker = f.cbxSpeciesName;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int idx = *it;
            const std::string& name = f.flxCandidateSpecies.text(idx, CandidateSpeciesCol::CommonName);
            if (picker.listCount() >= 1 && !name.empty() && picker.listCount() >= idx)
                picker.removeItem(idx - 1);
            removeSortedScoreRow(f.SortedNormalizedScores, SortedNormalizedScoresCol::SpeciesRow, idx);
            removeSortedScoreRow(f.SortedOriginalScores, SortedOriginalScoresCol::SpeciesRow, idx);
        }

        const int nS = nOld - removed;
        const int nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits, nT = f.g.gNumLandUses;
        const auto cut = [](plat::Grid& table, const std::vector<int>& which) {
            RedrawPause pause(table);
            table.removeRows(which);
        };
        // Rows of the species' blocks of n rows each (n = 0: one row per species).
        const auto blockRows = [&](int n) {
            if (n == 0) return rows;
            std::vector<int> which;
            which.reserve(rows.size() * static_cast<std::size_t>(n));
            for (int idx : rows) {
                for (int u = 1; u <= n; ++u) which.push_back((idx - 1) * n + u);
            }
            return which;
        };

        cut(f.flxCandidateSpecies, rows);
        f.g.gNumSpecies = nS;
        for (int r = 1; r <= nS; ++r)
            f.flxCandidateSpecies.setText(r, CandidateSpeciesCol::No, plat::formatLong(r));

        cut(f.NormalizedScores, rows);
        cut(f.OriginalScores, rows);
        cut(f.HabitatHeterogeneityDetailedSummary, blockRows(nH));
        cut(f.ManagZonesHeterogeneityDetailedSummary, blockRows(nZ));
        for (plat::Grid* table :
             {&f.HabitatHeterogeneitySummary, &f.ManagZonesHeterogeneitySummary, &f.AreaSummary,
              &f.VulnerabilitySummary, &f.FunctionalitySummary, &f.SocioEconSummary, &f.DataQualitySummary}) {
            cut(*table, rows);
        }
        cut(f.VulnerabilityBySpeciesSummary, blockRows(nT));

        plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
        if (nT == 0) {
            cut(byThreat, rows);
            return;
        }
        // Activity blocks of nOld rows; a block losing its first species hands its name to the
        // first species that stays.
        int firstKept = 1;
        for (std::size_t k = 0; k < rows.size() && rows[k] == firstKept; ++k) ++firstKept;
        std::vector<int> which;
        which.reserve(rows.size() * static_cast<std::size_t>(nT));
        for (int t = 1; t <= nT; ++t) {
            const int head = (t - 1) * nOld;
            if (firstKept > 1)
                byThreat.setText(head + firstKept, VulnerabilityByThreatSummaryCol::HumanActivity,
                                 byThreat.text(head + 1, VulnerabilityByThreatSummaryCol::HumanActivity));
            for (int idx : rows) which.push_back(head + idx);
        }
        cut(byThreat, which);
    });
}

void RemoveHabitatType(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveHabitatType",
                 [&] { removeUnit(f, habitatTables(f), f.txtRemoveHabitatIndex, idx); });
}

void RemoveJurisUnit(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveJurisUnit",
                 [&] { removeUnit(f, jurisUnitTables(f), f.txtRemoveJurisUnitIndex, idx); });
}

void RemoveLandUse(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveLandUse", [&] {
        if (!removalStarts(f, f.txtRemoveLandUseIndex, idx, f.g.gNumLandUses)) return;
        RemoveGridEntry(f.flxLandUses, idx, f.g.gNumLandUses);
        const int nT = f.g.gNumLandUses;
        const int nS = f.g.gNumSpecies;

        f.flxLandUsesVulnerability.removeItem(idx);

        // The threat scores need not move: they are all rewritten before they are shown or read.
        plat::Grid& matrix = f.VulnerabilitySummary;
        matrix.setCols(vulnerabilitySummaryPlainCols(nT));
        if (nT > 0) {
            for (int t = 1; t <= nT; ++t)
                matrix.setText(0, VulnerabilitySummaryCol::Separator + t, plat::formatLong(t));
        } else {
            matrix.setRows(nS + 1);
        }

        plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
        plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
        if (nS == 0) {
            bySpecies.removeItem(idx);
            byThreat.removeItem(idx);
        } else if (nT == 0) {
            // One template row per species remains in both lists, holding only the names.
            clearCells(
                bySpecies, 1, nS,
                {VulnerabilityBySpeciesSummaryCol::HumanActivity, VulnerabilityBySpeciesSummaryCol::Urgency,
                 VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence,
                 VulnerabilityBySpeciesSummaryCol::Severity, VulnerabilityBySpeciesSummaryCol::Recovery,
                 VulnerabilityBySpeciesSummaryCol::ProportionAffected});
            clearCells(byThreat, 1, nS,
                       {VulnerabilityByThreatSummaryCol::HumanActivity,
                        VulnerabilityByThreatSummaryCol::Severity, VulnerabilityByThreatSummaryCol::Recovery,
                        VulnerabilityByThreatSummaryCol::ProportionAffected});
        } else {
            removeFromEveryBlock(bySpecies, nS, nT, idx);
            removeRowRange(byThreat, (idx - 1) * nS + 1, nS);
        }
    });
}

void RemoveBin(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveBin", [&] {
        if (!removalStarts(f, f.txtRemoveBinIndex, idx, f.g.gNumBins)) return;
        RemoveGridEntry(f.flxBins, idx, f.g.gNumBins);
        // The interval that began at the removed breakpoint.
        if (f.cbxUserDefBinsHR.listCount() >= idx) f.cbxUserDefBinsHR.removeItem(idx - 1);
    });
}

void RemoveFunction(MainWindowForm& f, int idx) {
    reportErrors("Quarnel.RemoveFunction", [&] {
        if (!removalStarts(f, f.txtRemoveFunctionIndex, idx, f.g.gNumFunctions)) return;
        RemoveGridEntry(f.flxFunctions, idx, f.g.gNumFunctions);
        const int nF = f.g.gNumFunctions;
        f.flxFunctionality.removeItem(idx);
        // Names in the header and every species' ratings keep their functions.
        shiftColumnsLeft(f.FunctionalitySummary, idx, nF + 1);
        f.FunctionalitySummary.setCols(summaryPlainCols(nF));
    });
}

}  // namespace quarnel
