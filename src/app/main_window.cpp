// The main window's controls as designed: captions, tabs, item lists, menus and the sizes and
// places that the layout leaves alone.
#include "app/main_window.h"

#include "app/window_layout.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"

namespace quarnel {

frmQuarnel::frmQuarnel(plat::System& system, ProjectState& state) : MainWindowForm(system, state) {
    window.setCaption("Quarnel");
    designControls();
    buildMenus();
    wireEvents();
    refitTablesOnScrollBarChange(*this);
}

void frmQuarnel::designControls() {
    // Page strip. The pages are the frames fraTabContents, which the strip does not own.
    tabQuarnel.addTab("Candidate Species", "List of potential tarvel");
    tabQuarnel.addTab(
        "Parameter Specifications",
        "The habitats, jurisdictional units, human activities, human range definition & functions");
    tabQuarnel.addTab("Selection Criteria",
                      "Heterogeneity, area, vulnerability, functionality and socio-economics");
    tabQuarnel.addTab("Summary Tables", "Summary overview of tarvel selection data");
    tabQuarnel.addTab("Summary Graphs", "Summary graphs of tarvel selection data");
    tabQuarnel.addTab("Aggregate Scores", "The scores for the tarvel over all selection criteria.");
    tabQuarnel.addTab("Complementarity", "Selection of the suite of tarvel using complementarity.");
    for (plat::Frame& page : fraTabContents) page.border = false;

    // List panels: the layout places every part; the labels keep their designed widths.
    struct Panel {
        plat::Label& add;
        plat::Label& added;
        plat::Twips addedWidth;
    };
    for (const Panel& p :
         {Panel{lblAddSpecies, lblNewSpecies, 1200}, Panel{lblAddHabitatTypes, lblNewHabitatTypes, 1200},
          Panel{lblAddJurisUnits, lblNewJurisUnits, 1300}, Panel{lblAddLandUses, lblNewLandUses, 1300},
          Panel{lblAddBins, lblNewBins, 1400}, Panel{lblAddFunctions, lblNewFunctions, 1200}}) {
        p.add.setWidth(300);
        p.added.setWidth(p.addedWidth);
    }
    const char* listNames[] = {"species", "habitat type", "management zone", "human activity", "function"};
    std::array<plat::CommandButton, 2>* movePairs[] = {&cmdSpeciesMove, &cmdHabitatMove, &cmdJurisUnitMove,
                                                       &cmdLandUseMove, &cmdFunctionMove};
    for (int k = 0; k < 5; ++k) {
        (*movePairs[k])[0].setToolTipText(std::string("Move the selected ") + listNames[k] + " up");
        (*movePairs[k])[1].setToolTipText(std::string("Move the selected ") + listNames[k] + " down");
    }

    // Parameter Specifications page.
    const plat::Twips optionLefts[] = {100, 1900, 4200, 6600, 9300};
    const plat::Twips optionWidths[] = {1700, 2200, 2300, 2600, 1400};
    for (int i = 0; i < 5; ++i) {
        optLandChar[static_cast<std::size_t>(i)].move(optionLefts[i], 300, optionWidths[i], 250);
    }
    const char* subPageCaptions[] = {"Habitat types", "Management zones", "Major human activities",
                                     "Home range definition using", "Functions"};
    for (int i = 0; i < 5; ++i) fraLandCharInfo[static_cast<std::size_t>(i)].setCaption(subPageCaptions[i]);
    for (plat::OptionButton& option : optHomeRangeType) option.setWidth(6500);
    // The breakpoints are entered only for user-defined bins.
    flxBins.setEnabled(false);

    // Selection Criteria page.
    for (const char* caption :
         {"Heterogeneity", "Area", "Vulnerability", "Functionality", "Socio-economics"}) {
        tabCriteria.addTab(caption);
    }
    tabCriteria.setHeight(350);
    lblCurrentSpecies.move(100, 500, 3300, 200);
    cbxSpeciesName.move(2100, 500, 5000, 315);
    lblCCS.move(7500, 500, 2600, 200);
    txtCCS.move(9600, 500, 600, 300);
    lblDataQuality.move(6100, 200, 1200, 200);
    cbxDataQuality.move(7150, 150, 4200, 315);
    for (const char* item :
         {"1 - Excellent data from site", "2 - Excellent data from similar site",
          "3 - Good data from site/similar site", "4 - Bad or incomplete data from site/similar site",
          "5 - Data from similar species/dissimilar site", "6 - No data just informed guesses"}) {
        cbxDataQuality.addItem(item);
    }
    for (plat::ComboBox* yesNo : {&cbxDispersalYN, &cbxConnectivity}) {
        for (const char* item : {kNotApplicable, kYes, kNo}) yesNo->addItem(item);
    }
    lblDispersalYN.move(200, 300, 4400, 200);
    cbxDispersalYN.move(4700, 250, 1000, 315);
    lblConnectivity.move(200, 800, 4400, 200);
    cbxConnectivity.move(4700, 750, 1000, 315);
    for (plat::Label* label : {&lblContinuousHR, &lblDefaultBinsHR, &lblUserDefBinsHR}) {
        label->move(200, 1300, 4400, 200);
    }
    txtContinuousHR.move(4700, 1250, 1500, 300);
    cbxDefaultBinsHR.move(4700, 1250, 2000, 315);
    cbxUserDefBinsHR.move(4700, 1250, 2000, 315);
    lblPropOccupied.move(200, 1800, 4400, 200);
    txtPropOccupied.move(4700, 1750, 1000, 300);
    lblPropOccupHint.setWordWrap(true);
    flxLandUsesVulnerability.setWidth(7000);

    // Summary Tables page.
    for (const char* caption :
         {"Heterogeneity", "Heterogeneity by species", "Area", "Vulnerability", "Vulnerability by species",
          "Vulnerability by human activity", "Functionality", "Socio-economics", "Data quality"}) {
        tabCriteriaSummary.addTab(caption);
    }
    tabCriteriaSummary.setHeight(400);
    chkAllowSummaryEdit.move(0, 0, 2600, 250);

    // Summary Graphs page.
    for (const char* caption :
         {"Habitat use", "Habitat use by species", "Management zone use", "Management zone use by species ",
          "Species by threat", "Species by vulnerability", "Threats by species",
          "Vulnerability by species"}) {
        tabGraphSummary.addTab(caption);
    }
    tabGraphSummary.setHeight(400);
    chtSummary[8].setVisible(false);
    chtSummary[9].setVisible(false);

    // Aggregate Scores page.
    optScoreDisplay[0].move(50, 300, 2000, 250);
    optScoreDisplay[1].move(2100, 300, 2000, 250);
    chkShowGraphs.setWidth(2600);
    chkShowGraphs.setHeight(250);
    chkShowAggregateScore.setWidth(2400);
    chkShowAggregateScore.setHeight(250);

    // Complementarity page.
    lblTarvel.move(50, 150, 1000, 200);
    // The labels take the size of their captions, so that the layout can centre them on their
    // boxes; the status caption wraps within its designed width.
    for (plat::Label* label : {&lblErrorMargin, &lblThreatRep, &lblPercent, &lblCompResults}) {
        label->setAutoSize(true);
    }
    lblCCSRep.move(0, 0, 2600, 400);
    lblCCSRep.setWordWrap(true);
    lblCCSRep.setAutoSize(true);
    for (plat::TextBox* box : {&txtErrorMargin, &txtThreatRep, &txtCCSRep}) box->setHeight(300);
    // In the locale's form: a literal "0.5" reads as 5, or as no number, where the decimal
    // separator is a comma, and the first selection run would end the program.
    txtThreatRep.setText(plat::formatNumber(0.5));
    for (plat::OptionButton& option : optCompResults) option.move(0, 0, 2800, 220);

    // Number boxes share the height of the list panels' boxes.
    for (plat::TextBox* box : {&txtCCS, &txtContinuousHR, &txtPropOccupied}) box->setHeight(300);
}

void frmQuarnel::buildMenus() {
    // Alt and the marked letter open a menu; the item's letter then chooses it.
    plat::Menu& project = window.addMenu("Project", 'P');
    mnuNewProject = &project.add("New", "Ctrl+N", 'N');
    mnuOpenProject = &project.add("Open", "Ctrl+O", 'O');
    mnuSaveProject = &project.add("Save", "Ctrl+S", 'S');
    mnuExit = &project.add("Exit", "Ctrl+X", 'x');

    plat::Menu& data = window.addMenu("Data", 'D');
    mnuImportData = &data.add("Import", "Ctrl+I", 'I');
    mnuExportData = &data.add("Export", "Ctrl+E", 'E');
    mnuPrintData = &data.add("Print", "Ctrl+P", 'P');

    plat::Menu& graph = window.addMenu("Graph", 'G');
    mnuSaveGraph = &graph.add("Save", "Ctrl+G", 'S');
    mnuCopyGraph = &graph.add("Copy", "Ctrl+C", 'C');
    mnuPrintGraph = &graph.add("Print", "Ctrl+Q", 'P');
}

}  // namespace quarnel
