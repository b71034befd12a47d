// Small hand-made landscapes for the selection run: the entry lists, the summary tables the run
// reads and the score tables as a scoring run leaves them, written straight into a loaded window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "platform/grid.h"
#include "scoring/complementarity_coverage.h"
#include "support/main_window_fixture.h"

namespace quarnel::testing {

struct UnitRow {
    std::string name, level;  // level: the required level of use
};

struct ThreatRow {
    std::string name, urgency, probability;
};

struct SpeciesRow {
    std::string name;
    std::vector<std::string> habitatUse, zoneUse;  // level of use per unit
    std::string status;                            // current conservation status
    std::vector<std::string> threatScores;         // VulnerabilitySummary, per threat
    // Severity, recovery and proportion affected per threat.
    std::vector<std::array<std::string, 3>> factors;
    // Normalised scores: Aggregate, H, A, V, F, S-E.
    std::array<std::string, 6> scores;
};

struct Landscape {
    std::vector<UnitRow> habitats, zones;
    std::vector<ThreatRow> threats;
    std::vector<SpeciesRow> species;
};

// Forest, Meadow, North, Logging and Roads with three species, Owl, Fox and Bear, in that order.
// With the default thresholds Bear is chosen first, Owl is removed in the second step and Fox
// completes the coverage.
inline Landscape heathLandscape() {
    Landscape l;
    l.habitats = {{"Forest", "2"}, {"Meadow", "2"}};
    l.zones = {{"North", "1"}};
    l.threats = {{"Logging", "1", "1"}, {"Roads", "2", "0.5"}};
    l.species = {
        {"Owl",
         {"2", "1"},
         {"0"},
         "1",
         {"1", "1"},
         {{{"1", "1", "1"}, {"1", "0", "1"}}},
         {"2", "0.8", "0.2", "0.4", "0.3", "0.3"}},
        {"Fox",
         {"0", "2"},
         {"0"},
         "0.5",
         {"0", "3"},
         {{{"0", "0", "0"}, {"3", "1", "2"}}},
         {"2.6", "0.5", "1", "0.6", "0.25", "0.25"}},
        {"Bear",
         {"3", "0"},
         {"1"},
         "0.2",
         {"4", "0"},
         {{{"3", "2", "4"}, {"0", "0", "0"}}},
         {"3.5", "1", "0.5", "1", "0.5", "0.5"}},
    };
    return l;
}

// Writes into `grid` with its cell-change handler detached, so the fixture does not depend on
// what the entry and summary handlers do with program writes.
inline void quietWrite(plat::Grid& grid, const std::function<void(plat::Grid&)>& write) {
    auto handler = std::move(grid.onCellChanged);
    grid.onCellChanged = nullptr;
    write(grid);
    grid.onCellChanged = std::move(handler);
}

inline std::string str(int n) {
    return std::to_string(n);
}

// Ranks as a scoring run gives them: the larger aggregate first; of equal aggregates the species
// later in the list gets the better rank.
inline std::vector<int> ranksOf(const Landscape& l) {
    const int n = static_cast<int>(l.species.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    auto aggregate = [&](int i) { return std::stod(l.species[static_cast<std::size_t>(i)].scores[0]); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (aggregate(a) != aggregate(b)) return aggregate(a) > aggregate(b);
        return a > b;
    });
    std::vector<int> rank(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) rank[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = k + 1;
    return rank;
}

inline void fillLandscape(frmQuarnel& f, const Landscape& l) {
    ProjectState& g = f.g;
    const int nS = static_cast<int>(l.species.size()), nH = static_cast<int>(l.habitats.size());
    const int nZ = static_cast<int>(l.zones.size()), nT = static_cast<int>(l.threats.size());
    g.gNumSpecies = nS;
    g.gNumHabitatTypes = nH;
    g.gNumJurisUnits = nZ;
    g.gNumLandUses = nT;
    auto sp = [&](int s) -> const SpeciesRow& { return l.species[static_cast<std::size_t>(s - 1)]; };

    quietWrite(f.flxCandidateSpecies, [&](plat::Grid& t) {
        t.setRows(nS + 1);
        for (int s = 1; s <= nS; ++s) {
            t.setText(s, 0, str(s));
            t.setText(s, 1, sp(s).name);
        }
    });
    auto fillUnits = [](plat::Grid& list, const std::vector<UnitRow>& units) {
        quietWrite(list, [&](plat::Grid& t) {
            t.setRows(static_cast<int>(units.size()) + 1);
            for (int u = 1; u <= static_cast<int>(units.size()); ++u) {
                t.setText(u, 0, str(u));
                t.setText(u, 1, units[static_cast<std::size_t>(u - 1)].name);
                t.setText(u, 3, units[static_cast<std::size_t>(u - 1)].level);
            }
        });
    };
    fillUnits(f.flxHabitatTypes, l.habitats);
    fillUnits(f.flxJurisUnits, l.zones);
    quietWrite(f.flxLandUses, [&](plat::Grid& t) {
        t.setRows(nT + 1);
        for (int i = 1; i <= nT; ++i) {
            const ThreatRow& threat = l.threats[static_cast<std::size_t>(i - 1)];
            t.setText(i, 0, str(i));
            t.setText(i, 1, threat.name);
            t.setText(i, 2, threat.urgency);
            t.setText(i, 3, threat.probability);
        }
    });

    auto fillDetail = [&](plat::Grid& detail, const std::vector<UnitRow>& units, bool habitats) {
        const int n = static_cast<int>(units.size());
        quietWrite(detail, [&](plat::Grid& t) {
            t.setRows(std::max(nS * n, 0) + 1);
            for (int s = 1; s <= nS; ++s) {
                for (int u = 1; u <= n; ++u) {
                    const int r = (s - 1) * n + u;
                    if (u == 1) t.setText(r, 0, sp(s).name);
                    t.setText(r, 1, units[static_cast<std::size_t>(u - 1)].name);
                    const auto& use = habitats ? sp(s).habitatUse : sp(s).zoneUse;
                    t.setText(r, 2, use[static_cast<std::size_t>(u - 1)]);
                }
            }
        });
    };
    fillDetail(f.HabitatHeterogeneityDetailedSummary, l.habitats, true);
    fillDetail(f.ManagZonesHeterogeneityDetailedSummary, l.zones, false);

    // Name, CCS, a blank column, one score per threat, then the totals band.
    quietWrite(f.VulnerabilitySummary, [&](plat::Grid& t) {
        t.setCols(nT + 6);
        t.setRows(nS + 4);
        t.setText(0, 1, "CCS");
        for (int i = 1; i <= nT; ++i) t.setText(0, i + 2, str(i));
        for (int s = 1; s <= nS; ++s) {
            t.setText(s, 0, sp(s).name);
            t.setText(s, 1, sp(s).status);
            for (int i = 1; i <= nT; ++i)
                t.setText(s, i + 2, sp(s).threatScores[static_cast<std::size_t>(i - 1)]);
        }
    });
    quietWrite(f.VulnerabilityBySpeciesSummary, [&](plat::Grid& t) {
        t.setRows(std::max(nS * nT, 0) + 1);
        for (int s = 1; s <= nS; ++s) {
            for (int i = 1; i <= nT; ++i) {
                const int r = (s - 1) * nT + i;
                const ThreatRow& threat = l.threats[static_cast<std::size_t>(i - 1)];
                const auto& factors = sp(s).factors[static_cast<std::size_t>(i - 1)];
                if (i == 1) t.setText(r, 0, sp(s).name);
                t.setText(r, 1, threat.name);
                t.setText(r, 2, threat.urgency);
                t.setText(r, 3, threat.probability);
                t.setText(r, 4, factors[0]);
                t.setText(r, 5, factors[1]);
                t.setText(r, 6, factors[2]);
            }
        }
    });

    // The score tables: NormalizedScores in species order, its sorted copy by rank.
    const std::vector<int> rank = ranksOf(l);
    g.gSpeciesRankOrder.assign(static_cast<std::size_t>(nS), 0);
    for (int s = 1; s <= nS; ++s)
        g.gSpeciesRankOrder[static_cast<std::size_t>(rank[static_cast<std::size_t>(s - 1)] - 1)] = s;
    auto writeScores = [&](plat::Grid& t, int r, int s) {
        t.setText(r, 0, sp(s).name);
        t.setText(r, 1, str(rank[static_cast<std::size_t>(s - 1)]));
        for (int c = 0; c < 6; ++c) t.setText(r, c + 2, sp(s).scores[static_cast<std::size_t>(c)]);
    };
    quietWrite(f.NormalizedScores, [&](plat::Grid& t) {
        t.setRows(nS + 1);
        for (int s = 1; s <= nS; ++s) writeScores(t, s, s);
    });
    quietWrite(f.SortedNormalizedScores, [&](plat::Grid& t) {
        t.setRows(nS + 1);
        for (int r = 1; r <= nS; ++r) {
            const int s = g.gSpeciesRankOrder[static_cast<std::size_t>(r - 1)];
            writeScores(t, r, s);
            t.setText(r, 8, str(s));
        }
    });
    g.gScoresCalculated = true;
    f.cmdComplement.setEnabled(true);
}

// Names a cell colour the way the results report tells rows apart.
inline std::string colourName(plat::Bgr c) {
    switch (c) {
        case kMarginSpeciesColor:
            return "green";
        case kChosenSpeciesColor:
            return "yellow";
        case kRemovedSpeciesColor:
            return "red";
        case plat::kDefaultCellBack:
            return "-";
        default:
            return "other";
    }
}

// One row of OverallComplementarity as text: its twelve cells, then the colour of the name and the
// one colour shared by columns 1 to 11 ("mixed" when they differ).
inline std::vector<std::string> overallRow(const plat::Grid& t, int r) {
    std::vector<std::string> row;
    for (int c = 0; c <= 11; ++c) row.push_back(t.text(r, c));
    row.push_back(colourName(t.cellBackColorAt(r, 0)));
    std::string values = colourName(t.cellBackColorAt(r, 1));
    for (int c = 2; c <= 11; ++c) {
        if (colourName(t.cellBackColorAt(r, c)) != values) values = "mixed";
    }
    row.push_back(values);
    return row;
}

inline std::vector<std::vector<std::string>> overallRows(const plat::Grid& t) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < t.rows(); ++r) rows.push_back(overallRow(t, r));
    return rows;
}

// An empty separator row of OverallComplementarity.
inline std::vector<std::string> Separator() {
    std::vector<std::string> row(12, "");
    row.push_back("-");
    row.push_back("-");
    return row;
}

// Rows of a table, every column, as text (header row excluded).
inline std::vector<std::vector<std::string>> Rows(const plat::Grid& t) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < t.rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < t.cols(); ++c) row.push_back(t.text(r, c));
        rows.push_back(row);
    }
    return rows;
}

class SelectionRunTest : public MainWindowTest {
protected:
    void load(const Landscape& l) { fillLandscape(*f, l); }
    void press() { f->cmdComplement.userClick(); }
};

}  // namespace quarnel::testing
