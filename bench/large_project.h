// A large project built the way a person builds one: the lists grown through their Update panels
// (the growth procedures run as for a click), names and list values typed into the list cells,
// and every species' ratings written into the cells where the Selection Criteria page and the
// project reader store them, with each table's own cell-change handling running.
//
// The ratings follow the hard case for the selection: a species reaches (reaches the required
// level of use of) only a few habitat types and management zones, and only a few species are hit
// hard by any human activity, so a selection run takes many steps. Values come from a hash of the
// species and unit numbers, so a species' ratings do not depend on the order the project was built.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "form/project_state.h"
#include "platform/grid.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace quarnel::bench {

inline constexpr int kHabitats = 50, kZones = 20, kActivities = 30;

// A window system without a screen: every box answered at once (OK, No to a question, the offered
// default of an input box, and the path set for the file dialog, Cancel while it is empty), and a
// fatal report that is only recorded (System::terminated() tells whether one happened).
class PermissiveSystem : public plat::System {
public:
    PermissiveSystem() : System(dialogs, clipboard) {}
    void showFatal(std::int32_t number, const std::string& description) override {
        fatal = std::to_string(number) + ": " + description;
    }
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    std::string fatal;
};

enum class Ratings { None, Full };

class LargeProject {
public:
    PermissiveSystem sys;
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;

    explicit LargeProject(int species, Ratings ratings = Ratings::Full)
        : f(std::make_unique<frmQuarnel>(sys, g)), ratings_(ratings) {
        f->window.show();  // loads the window: tables, default lists and charts
        // Default bins, chosen while no home range exists, so nothing is asked.
        f->optHomeRangeType[1].userClick();

        press(f->txtTotalHabitatTypes, f->cmdUpdateHabitatTypes, kHabitats);
        press(f->txtTotalJurisUnits, f->cmdUpdateJurisUnits, kZones);
        press(f->txtTotalLandUses, f->cmdUpdateLandUses, kActivities);
        for (int h = 1; h <= kHabitats; ++h) {
            f->flxHabitatTypes.setText(h, 1, "Habitat type " + std::to_string(h));
            f->flxHabitatTypes.setText(h, 2, std::to_string(10 + mix(h, 0, 1) % 90));
            f->flxHabitatTypes.setText(h, 3, "2");
        }
        for (int z = 1; z <= kZones; ++z) {
            f->flxJurisUnits.setText(z, 1, "Management zone " + std::to_string(z));
            f->flxJurisUnits.setText(z, 2, std::to_string(5 + mix(z, 0, 2) % 45));
            f->flxJurisUnits.setText(z, 3, "2");
        }
        for (int t = 1; t <= kActivities; ++t) {
            f->flxLandUses.setText(t, 1, "Human activity " + std::to_string(t));
            // An urgency of 3 would need a probability of 1; the list keeps to 0 to 2.
            f->flxLandUses.setText(t, 2, std::to_string(t % 3));
            f->flxLandUses.setText(t, 3, Number((1 + mix(t, 0, 3) % 10) / 10.0));
        }
        AddSpecies(species);
    }

    // Adds n species through the species panel (at most 1,000 a press), names them and, for a
    // rated project, rates them.
    void AddSpecies(int n) {
        const int first = g.gNumSpecies + 1;
        for (int left = n; left > 0; left -= 1000) {
            press(f->txtTotalSpecies, f->cmdUpdateSpecies, left < 1000 ? left : 1000);
        }
        for (int s = first; s <= g.gNumSpecies; ++s) {
            f->flxCandidateSpecies.setText(s, 1, "Candidate species " + std::to_string(s));
            f->flxCandidateSpecies.setText(s, 2, "Genus epithet" + std::to_string(s));
        }
        if (ratings_ == Ratings::Full) rate(first, g.gNumSpecies);
    }

    // Every rating of species first..last, where the project keeps it.
    void rate(int first, int last) {
        const int nS = g.gNumSpecies;
        for (int s = first; s <= last; ++s) {
            for (int h = 1; h <= kHabitats; ++h) {
                const std::string level = Level(s, h, kHabitats, 40, 10);
                f->HabitatHeterogeneityDetailedSummary.setText((s - 1) * kHabitats + h, 2, level);
                f->HabitatHeterogeneitySummary.setText(s, h, level);
            }
            for (int z = 1; z <= kZones; ++z) {
                const std::string level = Level(s, z, kZones, 30, 11);
                f->ManagZonesHeterogeneityDetailedSummary.setText((s - 1) * kZones + z, 2, level);
                f->ManagZonesHeterogeneitySummary.setText(s, z, level);
            }

            f->AreaSummary.setText(s, 1, mix(s, 0, 20) % 2 ? "Y" : "N");
            f->AreaSummary.setText(s, 2, mix(s, 0, 21) % 3 ? "N" : "Y");
            f->AreaSummary.setText(s, 3, g.gDefaultBinLabels[mix(s, 0, 22) % 6]);
            f->AreaSummary.setText(s, 4, Number((1 + mix(s, 0, 23) % 9) / 10.0));
            f->VulnerabilitySummary.setText(s, 1, Number((mix(s, 0, 24) % 1001) / 1000.0));

            for (int t = 1; t <= kActivities; ++t) {
                const bool strong = mix(s, t, 30) % 25 == 0;
                const std::string values[3] = {std::to_string(strong ? 3 : mix(s, t, 31) % 2),
                                               std::to_string(mix(s, t, 32) % 4),
                                               std::to_string(strong ? 4 : mix(s, t, 33) % 2)};
                for (int k = 0; k < 3; ++k) {
                    f->VulnerabilityBySpeciesSummary.setText((s - 1) * kActivities + t, 4 + k, values[k]);
                    f->VulnerabilityByThreatSummary.setText((t - 1) * nS + s, 2 + k, values[k]);
                }
            }

            for (int c = 1; c <= g.gNumFunctions; ++c) {
                f->FunctionalitySummary.setText(s, c, std::to_string(mix(s, c, 40) % 4));
            }
            for (int c = 1; c <= 5; ++c) {
                f->SocioEconSummary.setText(s, c, std::to_string(mix(s, c, 41) % 3));
                f->DataQualitySummary.setText(s, c, std::to_string(1 + mix(s, c, 42) % 6));
            }
        }
    }

    // A person typing a count into a panel's box and pressing its button.
    static void press(plat::TextBox& box, plat::CommandButton& button, int n) {
        box.userSetText(std::to_string(n));
        button.userClick();
    }

    // Runs a user action the way the event loop does: a failure ends up in the fatal report.
    template <class Action>
    bool Do(Action&& action) {
        sys.dispatch(action);
        return !sys.terminated();
    }

private:
    static std::uint32_t mix(int a, int b, int salt) {
        std::uint64_t x = (static_cast<std::uint64_t>(a) << 32) ^ (static_cast<std::uint64_t>(b) << 8) ^
                          static_cast<std::uint64_t>(salt);
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::uint32_t>((x ^ (x >> 31)) >> 32);
    }

    // A level of use: 2 or 3 (the required level reached) for unit u of every n-th species and
    // for about one pair in `reachOneIn`, otherwise 0 or 1. So every unit can be covered.
    static std::string Level(int s, int u, int n, int reachOneIn, int salt) {
        const bool reaches =
            (s - 1) % n + 1 == u || mix(s, u, salt) % static_cast<std::uint32_t>(reachOneIn) == 0;
        return std::to_string(reaches ? 2 + mix(s, u, salt + 100) % 2 : mix(s, u, salt + 200) % 2);
    }

    static std::string Number(double x) { return plat::formatNumber(plat::roundHalfEven(x, 3)); }

    Ratings ratings_;
};

// The process's peak resident memory so far, in MiB.
inline double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace quarnel::bench
