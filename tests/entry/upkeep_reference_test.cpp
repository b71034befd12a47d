// The one-pass growth and removal upkeep must leave every table exactly as the straightforward
// row-by-row procedure does. Random sequences of panel presses run on two windows: one through the
// program, one through the row-by-row reference below; after every step all tables must agree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/entry_tables.h"
#include "entry/function_list.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel::testing {
namespace {

// ---- The reference: each step of the upkeep one row at a time -----------------------------------

void refClearRows(plat::Grid& t, int r1, int r2, std::vector<int> cols) {
    // Both ends are included, so a range with r2 below r1 touches nothing. Only the listed columns
    // are blanked, which lets a caller keep the columns that name a row.
    for (int r = r1; r <= r2; ++r) {
        for (int c : cols) t.setText(r, c, "");
    }
}

// The row count is set rather than raised because a totals band may follow the species rows. With
// one species the band fills rows 2 to 4 and its text sits in row 3. Growing to three species
// keeps rows 1 to 3, so row 3 would carry band text into a species row if the new rows were not
// blanked. Column 0 is left as it is.
void refSpeciesMatrix(plat::Grid& m, int nOld, int nS) {
    m.setRows(nS + 1);
    if (m.cols() < 2) return;
    for (int r = nOld + 1; r <= nS; ++r) {
        for (int c = 1; c < m.cols(); ++c) m.setText(r, c, "");
    }
}

// Expects gNumSpecies to hold the new total already, with nOld the count before the press. Tables
// that pair species with another list hold one block per species, except the by-threat table,
// which holds one block per land use.
void refGrowSpecies(frmQuarnel& f, int nAdded, int nOld) {
    const int nS = f.g.gNumSpecies, nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits, nT = f.g.gNumLandUses;
    if (nS < 1) return;
    // With no species yet, a paired table already holds one unowned block of the other list's
    // rows, and the first new species takes it over. From 0 to 2 species with 3 habitats, only k =
    // 2 runs and adds 3 rows, giving 6. From 2 to 4 species both passes run.
    const int b = nOld == 0 ? 2 : 1;
    refSpeciesMatrix(f.HabitatHeterogeneitySummary, nOld, nS);
    refSpeciesMatrix(f.ManagZonesHeterogeneitySummary, nOld, nS);
    for (auto [t, n] : {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneityDetailedSummary, nH},
                        std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
        if (n > 0) {
            for (int k = b; k <= nAdded; ++k) {
                for (int h = 1; h <= n; ++h) {
                    t->addItem();
                    // The first block is complete whenever this runs, so its row h supplies the
                    // name for the same habitat or zone in each new block.
                    t->setText(t->rows() - 1, 1, t->text(h, 1));
                }
            }
        } else {
            // With nothing to pair with, the table keeps one row per species instead of blocks.
            for (int k = 0; k < nAdded; ++k) t->addItem();
        }
    }
    f.AreaSummary.setRows(nS + 1);
    refSpeciesMatrix(f.VulnerabilitySummary, nOld, nS);
    plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    if (nT > 0) {
        for (int k = b; k <= nAdded; ++k) {
            for (int t = 1; t <= nT; ++t) {
                bySpecies.addItem();
                // Columns 1 to 3 describe the land use and are the same in each species block.
                // Columns 4 to 6, which FillValues writes, are not copied, so a new species does
                // not inherit values.
                for (int c = 1; c <= 3; ++c) bySpecies.setText(bySpecies.rows() - 1, c, bySpecies.text(t, c));
            }
        }
    } else {
        for (int k = 0; k < nAdded; ++k) bySpecies.addItem();
    }
    plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
    if (nT > 0) {
        // Each land use already has one row when there were no species, and that row becomes the
        // first species' row, so insertion starts at the second.
        const int first = nOld == 0 ? 2 : nOld + 1, last = nOld + nAdded;
        for (int t = 1; t <= nT; ++t) {
            // Rows go in from the top down, so earlier blocks have already reached their final
            // size nS and the index needs no correction. Growing from 2 to 3 species with 2 land
            // uses inserts at rows 3 and 6.
            for (int s = first; s <= last; ++s) byThreat.addItem((t - 1) * nS + s);
        }
    } else {
        for (int k = 0; k < nAdded; ++k) byThreat.addItem();
    }
    for (plat::Grid* t : {&f.FunctionalitySummary, &f.SocioEconSummary, &f.DataQualitySummary})
        t->setRows(nS + 1);
    for (plat::Grid* t :
         {&f.NormalizedScores, &f.SortedNormalizedScores, &f.OriginalScores, &f.SortedOriginalScores}) {
        for (int k = 0; k < nAdded; ++k) t->addItem();
    }
}

// Serves habitats and zones alike through UnitTables. The count in it must already include the
// added items.
void refGrowUnits(frmQuarnel& f, const UnitTables& u, int nAdded) {
    const int n = u.count, nS = f.g.gNumSpecies;
    if (n < 1) return;
    // Must be read before the rows are added: it is then the old count plus one, the number of the
    // first new item.
    const int first = u.view.rows();
    for (int k = 0; k < nAdded; ++k) u.view.addItem();
    u.matrix.setCols(n + 1);
    // The whole header is renumbered, because a former band column can now be an item column and
    // still hold the band's heading.
    for (int c = 1; c <= n; ++c) u.matrix.setText(0, c, std::to_string(c));
    if (nS > 0) {
        for (int r = 1; r < u.matrix.rows(); ++r) {
            // Former band columns are blanked in every row below the header, the band rows
            // included.
            for (int c = first; c <= n; ++c) u.matrix.setText(r, c, "");
        }
        // When there were no items, each species already has one row that becomes item 1, so
        // insertion starts at item 2. Otherwise it covers just the new items, and adding zero
        // items gives an empty range.
        const int j0 = first == 1 ? 2 : first, j1 = first + nAdded - 1;
        for (int s = 1; s <= nS; ++s) {
            // Blocks above are already n rows long, so this is the final position of item h. Going
            // from 2 to 3 items with 2 species inserts at rows 3 and 6.
            for (int h = j0; h <= j1; ++h) u.detailed.addItem((s - 1) * n + h);
        }
    } else {
        for (int k = 0; k < nAdded; ++k) u.detailed.addItem();
    }
}

void refGrowLandUses(frmQuarnel& f, int nAdded) {
    const int nT = f.g.gNumLandUses, nS = f.g.gNumSpecies;
    if (nT < 1) return;
    const int first = f.flxLandUsesVulnerability.rows();
    for (int k = 0; k < nAdded; ++k) f.flxLandUsesVulnerability.addItem();
    plat::Grid& m = f.VulnerabilitySummary;
    // Two fixed columns stand between the row heading and the land uses, so land use t lives in
    // column t + 2. Setting the width also cuts off band columns that lie beyond the last land
    // use.
    m.setCols(nT + 3);
    for (int c = 3; c <= nT + 2; ++c) m.setText(0, c, std::to_string(c - 2));
    if (nS > 0) {
        for (int r = 1; r < m.rows(); ++r) {
            // Starts at the first new land use's column, first + 2, where old band text may
            // remain.
            for (int c = first + 2; c < m.cols(); ++c) m.setText(r, c, "");
        }
    }
    plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
    if (nS == 0) {
        for (int k = 0; k < nAdded; ++k) {
            bySpecies.addItem();
            byThreat.addItem();
        }
        return;
    }
    const int j0 = first == 1 ? 2 : first, j1 = first + nAdded - 1;
    for (int s = 1; s <= nS; ++s) {
        // The by-species table needs its new rows inside each species block, while the by-threat
        // table below gets whole new blocks at its end.
        for (int t = j0; t <= j1; ++t) bySpecies.addItem((s - 1) * nT + t);
    }
    for (int t = j0; t <= j1; ++t) {
        for (int s = 1; s <= nS; ++s) {
            byThreat.addItem();
            // The species name comes from the first land use's block. With 3 species, a second
            // land use appends rows 4 to 6, named from rows 1 to 3.
            byThreat.setText(byThreat.rows() - 1, 1, byThreat.text(s, 1));
        }
    }
}

// Overwrites column idx by moving its right-hand neighbours one step left, header included. Going
// left to right matters, since each source cell must be read before it is overwritten. The last
// column keeps a stale copy, which the caller cuts with setCols.
void refShiftLeft(plat::Grid& t, int idx, int last) {
    for (int r = 0; r < t.rows(); ++r) {
        for (int c = idx + 1; c <= last && c < t.cols(); ++c) t.setText(r, c - 1, t.text(r, c));
    }
}

// Block b loses item idx in every block, the block's name moving down when its first row goes.
void refRemoveFromBlocks(plat::Grid& t, int blocks, int n, int idx) {
    // Here n is the size of a block after the removal. Blocks above have already lost their row,
    // so the index is right only when going downwards. With 2 blocks shrinking from 3 to 2 rows
    // and idx 1, rows 1 and then 3 are removed.
    for (int b = 1; b <= blocks; ++b) {
        const int r = (b - 1) * n + idx;
        if (idx == 1 && r + 1 < t.rows()) t.setText(r + 1, 0, t.text(r, 0));
        t.removeItem(r);
    }
}

// The hidden column holds the species number of each sorted row, since a row's position no longer
// gives it.
void refRemoveSorted(plat::Grid& t, int hidden, int idx) {
    // If no row carries the number, as when the hidden column is still blank, the row at position
    // idx goes.
    int row = idx;
    for (int r = 1; r < t.rows(); ++r) {
        if (t.text(r, hidden) == std::to_string(idx)) row = r;
    }
    t.removeItem(row);
    for (int r = 1; r < t.rows(); ++r) {
        const std::string& h = t.text(r, hidden);
        // Higher numbers close the gap: after species 2 is removed, a row marked 3 becomes 2.
        // Blank cells are skipped because std::stoi throws on an empty string.
        if (!h.empty() && std::stoi(h) > idx) t.setText(r, hidden, std::to_string(std::stoi(h) - 1));
    }
}

void refRemoveSpecies(frmQuarnel& f, int idx) {
    if (idx < 1 || idx > f.g.gNumSpecies) {
        f.txtRemoveSpeciesIndex.setText("0");
        return;
    }
    // Lowers the count as well, so the counts must be read after this call. The branches below
    // treat nS as the number of species left.
    RemoveGridEntry(f.flxCandidateSpecies, idx, f.g.gNumSpecies);
    const int nS = f.g.gNumSpecies, nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits, nT = f.g.gNumLandUses;
    f.NormalizedScores.removeItem(idx);
    f.OriginalScores.removeItem(idx);
    refRemoveSorted(f.SortedNormalizedScores, 8, idx);
    refRemoveSorted(f.SortedOriginalScores, 6, idx);
    for (auto [t, n] : {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneityDetailedSummary, nH},
                        std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
        if (n > 0 && nS > 0) {
            // The same row is removed n times because the rest of the block moves up into it. For
            // species 2 with 3 habitats, row 4 is removed three times.
            for (int k = 0; k < n; ++k) t->removeItem((idx - 1) * n + 1);
        } else if (n > 0) {
            // The last species is gone but the habitats or zones are not. Their rows stay with the
            // names in column 1, forming the unowned block that refGrowSpecies later hands to the
            // next first species.
            refClearRows(*t, 1, n, {0, 2});
        } else {
            t->removeItem(idx);
        }
    }
    std::vector<plat::Grid*> perSpecies = {
        &f.HabitatHeterogeneitySummary, &f.ManagZonesHeterogeneitySummary, &f.AreaSummary,
        &f.VulnerabilitySummary,        &f.FunctionalitySummary,           &f.SocioEconSummary,
        &f.DataQualitySummary};
    if (nS > 0) {
        // Removing a single row leaves any totals band in place below the remaining species.
        for (plat::Grid* t : perSpecies) t->removeItem(idx);
    } else {
        for (plat::Grid* t : perSpecies) t->setRows(1);
        // With no species left, the band columns go too, and each matrix returns to its plain
        // width.
        f.HabitatHeterogeneitySummary.setCols(nH + 1);
        f.ManagZonesHeterogeneitySummary.setCols(nZ + 1);
        f.VulnerabilitySummary.setCols(nT + 3);
    }
    plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    if (nT > 0 && nS > 0) {
        for (int k = 0; k < nT; ++k) bySpecies.removeItem((idx - 1) * nT + 1);
    } else if (nT > 0) {
        refClearRows(bySpecies, 1, nT, {0, 4, 5, 6});
    } else {
        bySpecies.removeItem(idx);
    }
    plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
    if (nT > 0) {
        for (int t = 1; t <= nT; ++t) {
            if (nS > 0) {
                const int r = (t - 1) * nS + idx;
                // The block's name stands in its first row only, so it moves down before that row
                // goes. At least one species remains here, so the next row belongs to the same
                // block.
                if (idx == 1) byThreat.setText(r + 1, 0, byThreat.text(r, 0));
                byThreat.removeItem(r);
            } else {
                // Column 0 keeps the land use's name, so one row per land use remains for the next
                // species added.
                refClearRows(byThreat, t, t, {1, 2, 3, 4});
            }
        }
    } else {
        byThreat.removeItem(idx);
    }
}

void refRemoveUnit(frmQuarnel& f, const UnitTables& u, plat::TextBox& box, int idx) {
    if (idx < 1 || idx > u.count) {
        box.setText("0");
        return;
    }
    RemoveGridEntry(u.list, idx, u.count);
    const int n = u.count, nS = f.g.gNumSpecies;
    u.view.removeItem(idx);
    // The count is already lowered, so n + 1 is the old last column. Removing item 2 of 4 moves
    // columns 3 and 4 to 2 and 3, and setCols(4) then drops the leftover column and any band.
    refShiftLeft(u.matrix, idx, n + 1);
    u.matrix.setCols(n + 1);
    if (n > 0) {
        for (int c = 1; c <= n; ++c) u.matrix.setText(0, c, std::to_string(c));
    } else {
        u.matrix.setRows(nS + 1);
    }
    if (nS == 0) {
        u.detailed.removeItem(idx);
    } else if (n == 0) {
        // One row per species remains, with its name in column 0, ready to become the first item's
        // row when refGrowUnits runs again.
        refClearRows(u.detailed, 1, nS, {1, 2});
    } else {
        refRemoveFromBlocks(u.detailed, nS, n, idx);
    }
}

void refRemoveLandUse(frmQuarnel& f, int idx) {
    if (idx < 1 || idx > f.g.gNumLandUses) {
        f.txtRemoveLandUseIndex.setText("0");
        return;
    }
    RemoveGridEntry(f.flxLandUses, idx, f.g.gNumLandUses);
    const int nT = f.g.gNumLandUses, nS = f.g.gNumSpecies;
    f.flxLandUsesVulnerability.removeItem(idx);
    f.VulnerabilitySummary.setCols(nT + 3);
    if (nT > 0) {
        for (int t = 1; t <= nT; ++t) f.VulnerabilitySummary.setText(0, t + 2, std::to_string(t));
    } else {
        f.VulnerabilitySummary.setRows(nS + 1);
    }
    plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    plat::Grid& byThreat = f.VulnerabilityByThreatSummary;
    if (nS == 0) {
        bySpecies.removeItem(idx);
        byThreat.removeItem(idx);
    } else if (nT == 0) {
        refClearRows(bySpecies, 1, nS, {1, 2, 3, 4, 5, 6});
        // Column 1 keeps the species names here, because this table names its land use in column
        // 0. The by-species table is the other way round and keeps column 0.
        refClearRows(byThreat, 1, nS, {0, 2, 3, 4});
    } else {
        refRemoveFromBlocks(bySpecies, nS, nT, idx);
        // A land use is one contiguous block in this table, so its nS rows are removed from the
        // same position.
        for (int k = 0; k < nS; ++k) byThreat.removeItem((idx - 1) * nS + 1);
    }
}

void refRemoveFunction(frmQuarnel& f, int idx) {
    if (idx < 1 || idx > f.g.gNumFunctions) {
        f.txtRemoveFunctionIndex.setText("0");
        return;
    }
    RemoveGridEntry(f.flxFunctions, idx, f.g.gNumFunctions);
    f.flxFunctionality.removeItem(idx);
    // The header row shifts along with the values, and this table's headings are not renumbered
    // afterwards.
    refShiftLeft(f.FunctionalitySummary, idx, f.g.gNumFunctions + 1);
    f.FunctionalitySummary.setCols(f.g.gNumFunctions + 1);
}

// ---- Steps, run on both windows -------------------------------------------------------------------

enum class Step {
    AddSpecies,
    AddHabitats,
    AddZones,
    AddActivities,
    AddFunctions,
    RemoveSpecies,
    RemoveHabitat,
    RemoveZone,
    RemoveActivity,
    RemoveFunction,
    FillValues,
    AddBands,
    // Must stay last: its value is the number of steps, which the random draw and the name table
    // depend on.
    Count
};

// The names follow the order of Step and are picked by position, so a new step needs its name at
// the same place. Count itself has no entry and must not be passed.
const char* stepName(Step s) {
    static const char* names[] = {"AddSpecies",     "AddHabitats",    "AddZones",      "AddActivities",
                                  "AddFunctions",   "RemoveSpecies",  "RemoveHabitat", "RemoveZone",
                                  "RemoveActivity", "RemoveFunction", "FillValues",    "AddBands"};
    return names[static_cast<int>(s)];
}

// Distinct values in every per-species value cell, written in one fixed order.
void FillValues(frmQuarnel& f, int& counter) {
    auto put = [&](plat::Grid& t, int r1, int r2, int c1, int c2) {
        for (int r = r1; r <= r2 && r < t.rows(); ++r) {
            for (int c = c1; c <= c2 && c < t.cols(); ++c) t.setText(r, c, "v" + std::to_string(counter++));
        }
    };
    const int nS = f.g.gNumSpecies;
    put(f.HabitatHeterogeneitySummary, 1, nS, 1, f.g.gNumHabitatTypes);
    put(f.ManagZonesHeterogeneitySummary, 1, nS, 1, f.g.gNumJurisUnits);
    if (nS > 0) {
        put(f.HabitatHeterogeneityDetailedSummary, 1, f.HabitatHeterogeneityDetailedSummary.rows() - 1, 2, 2);
        put(f.ManagZonesHeterogeneityDetailedSummary, 1, f.ManagZonesHeterogeneityDetailedSummary.rows() - 1,
            2, 2);
        if (f.g.gNumLandUses > 0) {
            put(f.VulnerabilityBySpeciesSummary, 1, f.VulnerabilityBySpeciesSummary.rows() - 1, 4, 6);
            put(f.VulnerabilityByThreatSummary, 1, f.VulnerabilityByThreatSummary.rows() - 1, 2, 4);
        }
    }
    put(f.AreaSummary, 1, nS, 1, 4);
    put(f.VulnerabilitySummary, 1, nS, 1, f.g.gNumLandUses + 2);
    put(f.FunctionalitySummary, 1, nS, 1, f.g.gNumFunctions);
    put(f.SocioEconSummary, 1, nS, 1, 5);
    put(f.DataQualitySummary, 1, nS, 1, 5);
    put(f.NormalizedScores, 1, nS, 1, 7);
    put(f.OriginalScores, 1, nS, 1, 5);
    put(f.SortedNormalizedScores, 1, nS, 1, 7);
    put(f.SortedOriginalScores, 1, nS, 1, 5);
}

// What a totals calculation leaves: the band's missing half added to each matrix.
void AddBands(frmQuarnel& f) {
    // Each half is added only when the matrix has its plain size, so repeated calls do not stack
    // bands. With 3 species and 2 habitats, 4 rows by 3 columns become 7 by 6, with text in row 5
    // and column 4. Columns come first so that the row text spans the added ones as well.
    const int nS = f.g.gNumSpecies;
    for (auto [m, plain] :
         {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneitySummary, f.g.gNumHabitatTypes + 1},
          std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneitySummary, f.g.gNumJurisUnits + 1},
          std::pair<plat::Grid*, int>{&f.VulnerabilitySummary, f.g.gNumLandUses + 3}}) {
        if (m->cols() == plain) {
            m->setCols(plain + 3);
            for (int r = 0; r < m->rows(); ++r) m->setText(r, plain + 1, "tot" + std::to_string(r));
        }
        if (m->rows() == nS + 1) {
            m->setRows(nS + 4);
            for (int c = 0; c < m->cols(); ++c) m->setText(nS + 2, c, "sum" + std::to_string(c));
        }
    }
}

// Names come from the row number and may repeat: after one of three species is removed, the next
// one added is again Species3.
void nameNewRows(frmQuarnel& f, plat::Grid& list, const std::string& prefix, int first) {
    for (int r = first; r < list.rows(); ++r) {
        list.setText(r, 1, prefix + std::to_string(r));
        if (&list == &f.flxLandUses) {
            list.setText(r, 2, std::to_string(r % 4));
            list.setText(r, 3, "0.5");
        }
    }
}

void runStep(frmQuarnel& f, bool reference, Step step, int n, int& counter) {
    auto add = [&](plat::Grid& list, int& count, plat::TextBox& box, plat::CommandButton& button,
                   const std::string& prefix, auto grow) {
        // Taken before the press, since count is a reference that growth changes. It marks where
        // the new rows begin.
        const int old = count;
        if (reference) {
            box.userSetText(std::to_string(n));
            UpdateFlexGrid(list, n, count, true);
            if (&list == &f.flxHabitatTypes || &list == &f.flxJurisUnits) {
                // The reference fills column 3 of new habitat and zone rows by hand, because it
                // does not press the button.
                for (int r = old + 1; r <= count; ++r) list.setText(r, 3, "2");
            }
            grow(old);
        } else {
            press(box, button, n);
        }
        nameNewRows(f, list, prefix, old + 1);
    };
    // The row-number box keeps its number within the list, as it does for a person.
    auto boxed = [&](plat::TextBox& box) {
        box.userSetText(std::to_string(n));
        // Reads back what the box settled on, which may differ from n, so the reference starts
        // from the number the box allows.
        return static_cast<int>(std::stoi(box.text()));
    };
    switch (step) {
        case Step::AddSpecies:
            add(f.flxCandidateSpecies, f.g.gNumSpecies, f.txtTotalSpecies, f.cmdUpdateSpecies, "Species",
                [&](int old) { refGrowSpecies(f, n, old); });
            break;
        case Step::AddHabitats:
            add(f.flxHabitatTypes, f.g.gNumHabitatTypes, f.txtTotalHabitatTypes, f.cmdUpdateHabitatTypes,
                "Hab", [&](int) { refGrowUnits(f, habitatTables(f), n); });
            break;
        case Step::AddZones:
            add(f.flxJurisUnits, f.g.gNumJurisUnits, f.txtTotalJurisUnits, f.cmdUpdateJurisUnits, "Zone",
                [&](int) { refGrowUnits(f, jurisUnitTables(f), n); });
            break;
        case Step::AddActivities:
            add(f.flxLandUses, f.g.gNumLandUses, f.txtTotalLandUses, f.cmdUpdateLandUses, "Act",
                [&](int) { refGrowLandUses(f, n); });
            break;
        case Step::AddFunctions:
            add(f.flxFunctions, f.g.gNumFunctions, f.txtTotalFunctions, f.cmdUpdateFunctions, "Fn",
                [&](int) { UpdateOtherFunctionFlexGrids(f, n); });
            break;
        case Step::RemoveSpecies:
            reference ? refRemoveSpecies(f, boxed(f.txtRemoveSpeciesIndex)) : removeSpeciesNo(f, n);
            break;
        case Step::RemoveHabitat:
            reference
                ? refRemoveUnit(f, habitatTables(f), f.txtRemoveHabitatIndex, boxed(f.txtRemoveHabitatIndex))
                : removeHabitatNo(f, n);
            break;
        case Step::RemoveZone:
            reference ? refRemoveUnit(f, jurisUnitTables(f), f.txtRemoveJurisUnitIndex,
                                      boxed(f.txtRemoveJurisUnitIndex))
                      : removeZoneNo(f, n);
            break;
        case Step::RemoveActivity:
            reference ? refRemoveLandUse(f, boxed(f.txtRemoveLandUseIndex)) : removeActivityNo(f, n);
            break;
        case Step::RemoveFunction:
            reference ? refRemoveFunction(f, boxed(f.txtRemoveFunctionIndex)) : removeFunctionNo(f, n);
            break;
        case Step::FillValues:
            FillValues(f, counter);
            break;
        case Step::AddBands:
            AddBands(f);
            break;
        case Step::Count:
            break;
    }
}

// The order is the same for each window, so equal positions can be compared. The pointers are
// valid only while the window exists.
std::vector<const plat::Grid*> allTables(const frmQuarnel& f) {
    std::vector<const plat::Grid*> tables = {
        &f.flxCandidateSpecies, &f.flxHabitatTypes,  &f.flxJurisUnits,      &f.flxLandUses,
        &f.flxFunctions,        &f.flxHabitatHetero, &f.flxJurisUnitHetero, &f.flxLandUsesVulnerability,
        &f.flxFunctionality,    &f.NormalizedScores, &f.OriginalScores,     &f.SortedNormalizedScores,
        &f.SortedOriginalScores};
    // The loop variable must be a reference, or the stored address would be that of a temporary
    // copy.
    for (const plat::Grid& t : f.flxSummary) tables.push_back(&t);
    return tables;
}

int randomCount(std::mt19937& rng, Step step, const frmQuarnel& f) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    switch (step) {
        case Step::RemoveSpecies:
            // The range reaches one past each end of the list, so removals with no matching row
            // are tried too, even when the list is empty.
            return pick(0, f.g.gNumSpecies + 1);
        case Step::RemoveHabitat:
            return pick(0, f.g.gNumHabitatTypes + 1);
        case Step::RemoveZone:
            return pick(0, f.g.gNumJurisUnits + 1);
        case Step::RemoveActivity:
            return pick(0, f.g.gNumLandUses + 1);
        case Step::RemoveFunction:
            return pick(0, f.g.gNumFunctions + 1);
        default:
            return pick(0, 3);
    }
}

class UpkeepReferenceTest : public MainWindowTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(UpkeepReferenceTest, EveryTableEqualsTheRowByRowUpkeep) {
    SecondWindow ref;
    std::mt19937 rng(GetParam());
    int counterReal = 0, counterRef = 0;
    std::string trail;
    for (int i = 0; i < 40; ++i) {
        const auto step =
            static_cast<Step>(std::uniform_int_distribution<int>(0, static_cast<int>(Step::Count) - 1)(rng));
        // The number is drawn once, from the program's window, and used for both. The counts agree
        // at this point because the tables matched after the previous step.
        const int n = randomCount(rng, step, *f);
        trail += std::string(stepName(step)) + "(" + std::to_string(n) + ") ";
        runStep(*f, false, step, n, counterReal);
        runStep(*ref.f, true, step, n, counterRef);

        const auto real = allTables(*f), expected = allTables(*ref.f);
        for (std::size_t k = 0; k < real.size(); ++k) {
            // Stops at the first difference, so the trail ends with the step that caused it and
            // lists every press needed to repeat it.
            ASSERT_EQ(allRows(*real[k]), allRows(*expected[k])) << real[k]->name() << " after " << trail;
        }
        ASSERT_EQ(f->txtRemoveSpeciesIndex.text(), ref.f->txtRemoveSpeciesIndex.text()) << trail;
    }
    EXPECT_TRUE(ref.sys.dialogs.allAnswered());
    EXPECT_TRUE(ref.sys.dialogs.failures().empty());
}

// The end of the range is excluded, so seeds 1 to 60 run, each with up to 40 steps. A seed repeats
// its sequence with the same standard library, but the distributions may differ between libraries.
INSTANTIATE_TEST_SUITE_P(RandomPresses, UpkeepReferenceTest, ::testing::Range(1u, 61u));

}  // namespace
}  // namespace quarnel::testing
