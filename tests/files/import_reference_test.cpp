// An import grows the tables that follow its list once for all its rows; every table must end as
// the straightforward procedure leaves it, which grows them for one row at a time and writes each
// row before it grows them for the next.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/function_list.h"
#include "entry/list_growth.h"
#include "files/exchange_fixture.h"

namespace quarnel::testing {
namespace {

// A project of the given list sizes, every list named and every per-species value filled.
void buildProject(frmQuarnel& f, int species, int habitats, int zones, int activities) {
    // Each list grows first and gets its names afterwards, because naming needs the rows to exist.
    // A size of 0 leaves that list with its header row only.
    AddSpecies(f, species);
    nameRows(f.flxCandidateSpecies, "Sp");
    AddHabitats(f, habitats);
    nameRows(f.flxHabitatTypes, "Hab");
    AddZones(f, zones);
    nameRows(f.flxJurisUnits, "Zone");
    AddActivities(f, activities);
    nameRows(f.flxLandUses, "Act");
    // Activity t gets t % 4 in column 2, so the values run 1, 2, 3, 0 and stay within 0 to 3;
    // column 3 is 0.5 for each of them.
    for (int t = 1; t <= activities; ++t) {
        f.flxLandUses.setText(t, 2, std::to_string(t % 4));
        f.flxLandUses.setText(t, 3, "0.5");
    }
    // One counter runs through both loops below, so the cells take 0, 1, 2, 3, 0 and so on in the
    // order they are written. Neighbours differ, and a value that an import moves to another row
    // or column shows up in the comparison.
    int v = 0;
    for (plat::Grid* table : {&f.HabitatHeterogeneitySummary, &f.ManagZonesHeterogeneitySummary,
                              &f.AreaSummary, &f.FunctionalitySummary, &f.SocioEconSummary}) {
        // The second bound keeps the loop inside a table that has fewer rows than there are
        // species. Row 0 and column 0 hold headings and are left alone.
        for (int r = 1; r <= species && r < table->rows(); ++r) {
            for (int c = 1; c < table->cols(); ++c) table->setText(r, c, std::to_string(v++ % 4));
        }
    }
    for (plat::Grid* table : {&f.HabitatHeterogeneityDetailedSummary, &f.VulnerabilityBySpeciesSummary}) {
        // In these tables only the last column is filled; the others stay as the growth of the
        // lists wrote them.
        for (int r = 1; r < table->rows(); ++r) table->setText(r, table->cols() - 1, std::to_string(v++ % 4));
    }
}

// The fields of line i for a list, and the columns they fill, as the import's layouts place them.
struct Line {
    // The fields are parted by tabs and carry no line end; the test adds CR LF when it joins the
    // lines into a file.
    std::string text;
    // Column 0 is not listed here, since importRowByRow writes the row number there itself.
    std::vector<std::pair<int, std::string>> cells;
};

// Gives the file's text and the expected cells from one place, so both procedures work on the same
// data. For habitat types and i = 5 the text is "New unit 5", "15" and "1" between tabs: "1" is
// put before the number, and 5 % 4 is 1.
Line lineFor(std::int32_t list, int i) {
    const std::string n = std::to_string(i);
    switch (list) {
        case kImportSpecies:
            return {"New sp " + n + "\tGenus " + n, {{1, "New sp " + n}, {2, "Genus " + n}}};
        case kImportHabitatTypes:
        case kImportJurisUnits:
            return {"New unit " + n + "\t1" + n + "\t" + std::to_string(i % 4),
                    {{1, "New unit " + n}, {2, "1" + n}, {3, std::to_string(i % 4)}}};
        case kImportLandUses:
            return {"New act " + n + "\t" + std::to_string(i % 4) + "\t0.25",
                    {{1, "New act " + n}, {2, std::to_string(i % 4)}, {3, "0.25"}}};
        case kImportBins:
            // The number followed by "0" makes the bins rise with the line: 10, 20, 30, 40, 50 for
            // five lines.
            return {n + "0", {{1, n + "0"}}};
        default:
            return {"New function " + n, {{1, "New function " + n}}};
    }
}

// The import's steps for one row at a time.
void importRowByRow(frmQuarnel& f, std::int32_t list, int lines) {
    // Both arrays are indexed by the list's constant, so their entries must stand in the same
    // order as each other and as the constants. Slot 0 is null, so a list number has to lie
    // between 1 and 6.
    plat::Grid* grids[] = {nullptr,          &f.flxCandidateSpecies, &f.flxHabitatTypes,
                           &f.flxJurisUnits, &f.flxLandUses,         &f.flxBins,
                           &f.flxFunctions};
    int* counts[] = {nullptr,           &f.g.gNumSpecies, &f.g.gNumHabitatTypes, &f.g.gNumJurisUnits,
                     &f.g.gNumLandUses, &f.g.gNumBins,    &f.g.gNumFunctions};
    plat::Grid& grid = *grids[list];
    for (int i = 1; i <= lines; ++i) {
        // Taken before the row is added, the row count includes the heading, so it equals the
        // number of entries after the addition and also the index of the new row. With three
        // species there are 4 rows: the count becomes 4 and the new row gets index 4.
        const int count = grid.rows();
        *counts[list] = count;
        // The dependent tables grow before the list has its new row, but after the rows of earlier
        // rounds were written. That order is what the reference stands for; keep it when changing
        // the loop.
        switch (list) {
            case kImportSpecies:
                // Species growth also takes the number of species there were before, hence count -
                // 1: 3 when the fourth is added.
                UpdateOtherSpeciesFlexGrids(f, 1, count - 1);
                break;
            case kImportHabitatTypes:
                UpdateOtherHabitatFlexGrids(f, 1);
                break;
            case kImportJurisUnits:
                UpdateOtherJurisUnitFlexGrids(f, 1);
                break;
            case kImportLandUses:
                UpdateOtherLandUseFlexGrids(f, 1);
                break;
            case kImportFunctions:
                UpdateOtherFunctionFlexGrids(f, 1);
                break;
            // Bins end up here: their import grows no other table in this reference.
            default:
                break;
        }
        grid.addItem();
        grid.setText(grid.rows() - 1, 0, std::to_string(count));
        for (const auto& [col, text] : lineFor(list, i).cells) grid.setText(grid.rows() - 1, col, text);
    }
}

// The order is fixed, so entry k of one window's result pairs with entry k of the other's. The
// pointers refer into the window and last only as long as it does.
std::vector<const plat::Grid*> everyTable(const frmQuarnel& f) {
    std::vector<const plat::Grid*> tables = {&f.flxCandidateSpecies,
                                             &f.flxHabitatTypes,
                                             &f.flxJurisUnits,
                                             &f.flxLandUses,
                                             &f.flxBins,
                                             &f.flxFunctions,
                                             &f.flxHabitatHetero,
                                             &f.flxJurisUnitHetero,
                                             &f.flxLandUsesVulnerability,
                                             &f.flxFunctionality,
                                             &f.NormalizedScores,
                                             &f.OriginalScores,
                                             &f.SortedNormalizedScores,
                                             &f.SortedOriginalScores};
    for (const plat::Grid& t : f.flxSummary) tables.push_back(&t);
    return tables;
}

// (species, habitat types, zones, activities) of the project imported into.
using Sizes = std::tuple<int, int, int, int>;

// The parameters are the list to import into, the sizes of the project before the import, and the
// number of lines in the file.
class ImportReference : public ExchangeTest,
                        public ::testing::WithParamInterface<std::tuple<std::int32_t, Sizes, int>> {};

// Builds the same project in two windows, imports a file into one, takes the reference steps in
// the other, and compares the two cell by cell.
TEST_P(ImportReference, EveryTableEqualsTheGrowthOneRowAtATime) {
    const auto& [list, sizes, lines] = GetParam();
    const auto& [species, habitats, zones, activities] = sizes;
    SecondWindow ref;
    buildProject(*f, species, habitats, zones, activities);
    buildProject(*ref.f, species, habitats, zones, activities);
    // Whatever building the projects left in the flags is cleared, so the comparison at the end
    // sees only what the two procedures did.
    f->mProjectChanged = ref.f->mProjectChanged = false;

    std::string file;
    for (int i = 1; i <= lines; ++i) file += lineFor(list, i).text + "\r\n";
    expectImportSummary();
    ImportData(*f, list, writeFile("rows.txt", file), false);
    importRowByRow(*ref.f, list, lines);

    const auto real = everyTable(*f), expected = everyTable(*ref.f);
    for (std::size_t k = 0; k < real.size(); ++k)
        EXPECT_EQ(allRows(*real[k]), allRows(*expected[k])) << real[k]->name();
    // The stored sizes are compared as well as the tables, since a count could be wrong while
    // every cell is right.
    const ListSizes a = currentListSizes(*f), b = currentListSizes(*ref.f);
    EXPECT_EQ(std::tie(a.species, a.habitatTypes, a.jurisUnits, a.landUses, a.bins, a.functions),
              std::tie(b.species, b.habitatTypes, b.jurisUnits, b.landUses, b.bins, b.functions));
    EXPECT_EQ(f->mProjectChanged, ref.f->mProjectChanged);
}

// Six lists, six project sizes and three line counts make 108 cases. The sizes include an empty
// project and projects where one or more lists are empty, so growth from nothing is covered; one
// line is the case where both procedures grow just once.
INSTANTIATE_TEST_SUITE_P(
    ListsSizesAndLines, ImportReference,
    ::testing::Combine(::testing::Values(kImportSpecies, kImportHabitatTypes, kImportJurisUnits,
                                         kImportLandUses, kImportBins, kImportFunctions),
                       ::testing::Values(Sizes{0, 0, 0, 0}, Sizes{0, 2, 1, 2}, Sizes{1, 0, 0, 0},
                                         Sizes{3, 2, 0, 3}, Sizes{2, 1, 3, 0}, Sizes{4, 3, 2, 2}),
                       ::testing::Values(1, 2, 5)));

}  // namespace
}  // namespace quarnel::testing
