// A loaded main window with a small project entered the way a person enters one: the lists grown
// with their Add/Update panels, names and values typed into the list cells, and (on request)
// every species rated completely in the summary tables, which are the store of those ratings.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/main_window_fixture.h"

namespace quarnel::testing {

class PagesTest : public MainWindowTest {
protected:
    enum Page {
        kCandidateSpecies = 1,
        kParameterSpecifications,
        kSelectionCriteria,
        kSummaryTables,
        kSummaryGraphs,
        kAggregateScores,
        kComplementarity
    };

    static std::string speciesName(int s) { return "Species " + std::to_string(s); }
    static std::string HabitatName(int h) { return "Habitat " + std::to_string(h); }
    static std::string ZoneName(int z) { return "Zone " + std::to_string(z); }
    static std::string activityName(int t) { return "Activity " + std::to_string(t); }

    static void Add(plat::TextBox& count, plat::CommandButton& update, int n) {
        if (n <= 0) return;
        count.userSetText(std::to_string(n));
        update.userClick();
    }

    void AddSpecies(int n) {
        const int first = f->g.gNumSpecies + 1;
        Add(f->txtTotalSpecies, f->cmdUpdateSpecies, n);
        for (int s = first; s <= f->g.gNumSpecies; ++s) f->flxCandidateSpecies.setText(s, 1, speciesName(s));
    }

    // Species, habitat types (area 10 each, level 2), zones (area 5, level 1) and human
    // activities (urgency 2, probability 0.5).
    void buildProject(int nS, int nH, int nZ, int nT) {
        AddSpecies(nS);
        Add(f->txtTotalHabitatTypes, f->cmdUpdateHabitatTypes, nH);
        for (int h = 1; h <= nH; ++h) {
            f->flxHabitatTypes.setText(h, 1, HabitatName(h));
            f->flxHabitatTypes.setText(h, 2, "10");
            f->flxHabitatTypes.setText(h, 3, "2");
        }
        Add(f->txtTotalJurisUnits, f->cmdUpdateJurisUnits, nZ);
        for (int z = 1; z <= nZ; ++z) {
            f->flxJurisUnits.setText(z, 1, ZoneName(z));
            f->flxJurisUnits.setText(z, 2, "5");
            f->flxJurisUnits.setText(z, 3, "1");
        }
        Add(f->txtTotalLandUses, f->cmdUpdateLandUses, nT);
        for (int t = 1; t <= nT; ++t) {
            f->flxLandUses.setText(t, 1, activityName(t));
            f->flxLandUses.setText(t, 2, "2");
            f->flxLandUses.setText(t, 3, "0.5");
        }
    }

    // Complete ratings for species s, written into the summary tables; `level` is its level of
    // use of every habitat type and zone.
    void rateSpecies(int s, const std::string& level = "2") {
        frmQuarnel& w = *f;
        const ProjectState& p = w.g;
        for (int h = 1; h <= p.gNumHabitatTypes; ++h) {
            w.HabitatHeterogeneitySummary.setText(s, h, level);
            w.HabitatHeterogeneityDetailedSummary.setText((s - 1) * p.gNumHabitatTypes + h, 2, level);
        }
        for (int z = 1; z <= p.gNumJurisUnits; ++z) {
            w.ManagZonesHeterogeneitySummary.setText(s, z, level);
            w.ManagZonesHeterogeneityDetailedSummary.setText((s - 1) * p.gNumJurisUnits + z, 2, level);
        }
        w.AreaSummary.setText(s, 1, "Y");
        w.AreaSummary.setText(s, 2, "N");
        w.AreaSummary.setText(s, 3, std::to_string(10 * s));
        w.AreaSummary.setText(s, 4, "0.5");
        w.VulnerabilitySummary.setText(s, 1, "0.5");
        for (int t = 1; t <= p.gNumLandUses; ++t) {
            const int bySpecies = (s - 1) * p.gNumLandUses + t;
            const int byThreat = (t - 1) * p.gNumSpecies + s;
            const char* values[] = {"2", "1", "3"};
            for (int k = 0; k < 3; ++k) {
                w.VulnerabilityBySpeciesSummary.setText(bySpecies, 4 + k, values[k]);
                w.VulnerabilityByThreatSummary.setText(byThreat, 2 + k, values[k]);
            }
        }
        for (int c = 1; c <= p.gNumFunctions; ++c) w.FunctionalitySummary.setText(s, c, "1");
        for (int c = 1; c <= 5; ++c) w.SocioEconSummary.setText(s, c, "1");
    }

    void rateAllSpecies() {
        for (int s = 1; s <= f->g.gNumSpecies; ++s) rateSpecies(s);
    }

    void goTo(int page) { f->tabQuarnel.userSelect(page); }

    // A fresh window and project, for tables of cases that each need one.
    void restart() {
        TearDown();
        f.reset();
        g = ProjectState{};
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
    }
};

}  // namespace quarnel::testing
