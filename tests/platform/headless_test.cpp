/*
 * Checks two ways of answering dialogs with nobody at the screen, both driven through the same
 * three calls: msgBox, inputBox and chooseFile. ScriptedDialogs is loaded with expected boxes
 * first, then uses them up in order as boxes are shown, and it records each mismatch as text while
 * still returning an answer. AnsweringDialogs has no expectations: it answers from fields that can
 * be changed between calls, counts boxes by title, and stores their details on request. The tests
 * therefore look at both the returned answer and the record kept afterwards.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ExpectedBox;
using plat::MsgButtons;
using plat::MsgIcon;
using plat::MsgResult;

class Script : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so expectations and failures do not
    // carry over from one test to the next.
    plat::ScriptedDialogs dialogs;

    // Streamed after an assertion, so the list is only built and printed when that assertion
    // fails.
    std::string failures() const { return testing::PrintToString(dialogs.failures()); }
};

TEST_F(Script, AnswersExpectedBoxesInOrder) {
    // The expectations chain and must be loaded before the first box is shown. The one titled
    // "Header Data" gives no prompt, so "Skip the first line?" is accepted below. The bool of a
    // question is its answer: true gives Yes, false gives No.
    dialogs.expectMessage("Invalid value", "Number of units is invalid. Resetting value to 1.")
        .expectQuestion("Save Project", "Save changes?", true)
        .expectQuestion("Header Data", {}, false)
        .expectInput("Select data grid to save", "3")
        .expectFile("/tmp/grid.txt");

    EXPECT_EQ(dialogs.msgBox("Number of units is invalid. Resetting value to 1.", MsgButtons::Ok,
                             MsgIcon::Exclamation, "Invalid value"),
              MsgResult::Ok);
    EXPECT_EQ(dialogs.msgBox("Save changes?", MsgButtons::YesNo, MsgIcon::Question, "Save Project"),
              MsgResult::Yes);
    EXPECT_EQ(dialogs.msgBox("Skip the first line?", MsgButtons::YesNo, MsgIcon::Question, "Header Data"),
              MsgResult::No);
    // The argument orders differ: inputBox takes prompt, title, default, while expectInput starts
    // with title and answer. The scripted "3" wins over the default "1".
    EXPECT_EQ(dialogs.inputBox("Which table?", "Select data grid to save", "1"), "3");
    plat::FileRequest request;
    request.save = true;
    request.filter = "Grid Data Files (*.txt)|*.txt";
    EXPECT_EQ(dialogs.chooseFile(request), std::optional<std::string>("/tmp/grid.txt"));

    EXPECT_TRUE(dialogs.failures().empty()) << failures();
    // An empty failure list would not show that an expected box never appeared, so leftovers are
    // checked separately.
    EXPECT_TRUE(dialogs.allAnswered());
    // ASSERT stops the test here if the count is wrong, because the lines below index into the
    // list.
    ASSERT_EQ(dialogs.shown().size(), 5u);
    // A question is recorded as a plain Message, so the buttons are what set it apart from a
    // notice.
    EXPECT_EQ(dialogs.shown()[1].kind, ExpectedBox::Kind::Message);
    EXPECT_EQ(dialogs.shown()[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[3].kind, ExpectedBox::Kind::Input);
    EXPECT_EQ(dialogs.shown()[3].defaultText, "1");
    EXPECT_EQ(dialogs.shown()[4].kind, ExpectedBox::Kind::File);
    EXPECT_EQ(dialogs.shown()[4].file.filter, "Grid Data Files (*.txt)|*.txt");
}

TEST_F(Script, ASurpriseBoxFailsAndTheCodeGoesOn) {
    // Nothing is expected in this test, so every box falls back to an answer that declines: Ok
    // where that is the only button, No for a question, no path for a file dialog.
    EXPECT_EQ(dialogs.msgBox("Line one\r\nline two", MsgButtons::Ok, MsgIcon::Exclamation, "Grid error"),
              MsgResult::Ok);
    EXPECT_EQ(dialogs.msgBox("Delete?", MsgButtons::YesNo, MsgIcon::Question, "Delete home range data"),
              MsgResult::No);
    EXPECT_EQ(dialogs.inputBox("Option?", "Margin", "a"), "");
    EXPECT_EQ(dialogs.chooseFile({}), std::nullopt);

    ASSERT_EQ(dialogs.failures().size(), 4u);
    const std::string& first = dialogs.failures()[0];
    EXPECT_NE(first.find("unexpected message box"), std::string::npos) << first;
    EXPECT_NE(first.find("Grid error"), std::string::npos) << first;
    // The doubled backslashes search for the visible characters \r\n, so the failure text must
    // hold the line break in escaped form.
    EXPECT_NE(first.find("Line one\\r\\nline two"), std::string::npos) << first;  // kept on one line
    EXPECT_NE(dialogs.failures()[2].find("input box \"Margin\""), std::string::npos) << failures();
    EXPECT_NE(dialogs.failures()[3].find("file dialog"), std::string::npos) << failures();
    // Unexpected boxes are recorded as shown as well as reported as failures.
    EXPECT_EQ(dialogs.shown().size(), 4u);
}

struct MismatchCase {
    const char* what;
    std::string title, prompt;
    MsgButtons buttons;
    MsgIcon icon;
};

TEST_F(Script, ABoxThatDiffersFromTheExpectedOneFails) {
    // Each row departs from the expected box in exactly one field, so a failure can come only from
    // the comparison of that field.
    const std::vector<MismatchCase> cases = {
        {"title", "Other", "Save changes?", MsgButtons::YesNo, MsgIcon::Question},
        {"prompt", "Save Project", "Something else?", MsgButtons::YesNo, MsgIcon::Question},
        {"buttons", "Save Project", "Save changes?", MsgButtons::Ok, MsgIcon::Question},
        {"icon", "Save Project", "Save changes?", MsgButtons::YesNo, MsgIcon::Exclamation},
    };
    for (const MismatchCase& c : cases) {
        // A new script per row keeps the count of one failure separate for each case.
        plat::ScriptedDialogs script;
        script.expectQuestion("Save Project", "Save changes?", true);
        const MsgResult r = script.msgBox(c.prompt, c.buttons, c.icon, c.title);
        // The scripted Yes is withheld on a mismatch. The fallback follows the buttons really
        // shown: the "buttons" row shows Ok alone and gets Ok, the other three get No.
        EXPECT_EQ(r, c.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok) << c.what;
        ASSERT_EQ(script.failures().size(), 1u) << c.what;
        EXPECT_NE(script.failures()[0].find(c.title), std::string::npos) << script.failures()[0];
        EXPECT_TRUE(script.allAnswered()) << c.what;  // the expectation is used up either way
    }
}

TEST_F(Script, AnEmptyExpectedPromptMatchesAnyPrompt) {
    dialogs.expectMessage("Selection Report");
    dialogs.msgBox("Species 3 selected.\rCoverage complete.", MsgButtons::Ok, MsgIcon::Exclamation,
                   "Selection Report");
    EXPECT_TRUE(dialogs.failures().empty()) << failures();
}

TEST_F(Script, TheIconIsCheckedUnlessTheExpectationSaysNot) {
    dialogs.expectMessage("Quarnel", {}, MsgResult::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    dialogs.msgBox("Graph could not be saved", MsgButtons::Ok, MsgIcon::None, "Quarnel");
    EXPECT_EQ(dialogs.failures().size(), 1u) << failures();

    // Built by hand because checkIcon is set directly on the box. The same None icon that failed
    // above now passes.
    ExpectedBox anyIcon;
    anyIcon.title = "Quarnel";
    anyIcon.checkIcon = false;
    plat::ScriptedDialogs lenient;
    lenient.expect(anyIcon);
    lenient.msgBox("Graph could not be saved", MsgButtons::Ok, MsgIcon::None, "Quarnel");
    EXPECT_TRUE(lenient.failures().empty()) << testing::PrintToString(lenient.failures());
}

TEST_F(Script, AWrongKindOfBoxFails) {
    // The titles agree, so only the kind differs. The failure text has to name the input box that
    // was expected, not just the message that came.
    dialogs.expectInput("Select data grid to save", "1");
    EXPECT_EQ(dialogs.msgBox("?", MsgButtons::YesNo, MsgIcon::Question, "Select data grid to save"),
              MsgResult::No);
    ASSERT_EQ(dialogs.failures().size(), 1u);
    EXPECT_NE(dialogs.failures()[0].find("input box"), std::string::npos) << failures();
}

TEST_F(Script, FileAnswersChooseAPathOrCancel) {
    // The second expectation stands for Cancel, which comes back as nullopt and is not a failure.
    dialogs.expectFile("/tmp/a.qrl").expectFile("");
    EXPECT_EQ(dialogs.chooseFile({}), std::optional<std::string>("/tmp/a.qrl"));
    EXPECT_EQ(dialogs.chooseFile({}), std::nullopt);
    EXPECT_TRUE(dialogs.failures().empty()) << failures();
}

TEST_F(Script, InputPromptIsComparedWhenGiven) {
    // Both expectations share title and prompt. The first call matches and gets "b"; the second
    // shows "Pick one", so the scripted "2" is withheld and one failure is recorded.
    dialogs.expectInput("Margin", "b", "Choose a or b").expectInput("Margin", "2", "Choose a or b");
    EXPECT_EQ(dialogs.inputBox("Choose a or b", "Margin", "a"), "b");
    EXPECT_EQ(dialogs.inputBox("Pick one", "Margin", "1"), "");
    EXPECT_EQ(dialogs.failures().size(), 1u) << failures();
}

// ---- Answering dialogs --------------------------------------------------------------------------

struct QuestionCase {
    const char* what;
    bool yes;
    std::string yesTitle;
    std::string title;
    MsgResult answer;
};

TEST(AnsweringDialogsTest, MessagesGetOkAndQuestionsNoUnlessYesIsSet) {
    // Either setting is enough for Yes. In the fourth row yes is false and "Invalid value" differs
    // from "Save Project", so the answer is No; in the last row yes alone decides.
    const std::vector<QuestionCase> cases = {
        {"by default", false, {}, "Save Project", MsgResult::No},
        {"yes to every question", true, {}, "Save Project", MsgResult::Yes},
        {"yes to its title", false, "Invalid value", "Invalid value", MsgResult::Yes},
        {"yes to another title only", false, "Invalid value", "Save Project", MsgResult::No},
        {"yes to every question and to one title", true, "Invalid value", "Save Project", MsgResult::Yes},
    };
    for (const QuestionCase& c : cases) {
        plat::AnsweringDialogs dialogs;
        dialogs.yes = c.yes;
        dialogs.yesTitle = c.yesTitle;
        EXPECT_EQ(dialogs.msgBox("Save changes?", MsgButtons::YesNo, MsgIcon::Question, c.title), c.answer)
            << c.what;
        // A box with only Ok gets Ok even in rows where yes or a matching title is set.
        EXPECT_EQ(dialogs.msgBox("Done.", MsgButtons::Ok, MsgIcon::Exclamation, c.title), MsgResult::Ok)
            << c.what;
    }
}

TEST(AnsweringDialogsTest, InputBoxesGetTheirDefaultTheSetTextOrTheTurns) {
    const std::string margin = "Species with aggregate score within the set margin of error";
    plat::AnsweringDialogs dialogs;
    EXPECT_EQ(dialogs.inputBox("Option?", margin, "a"), "a");
    EXPECT_EQ(dialogs.inputBox("Which table?", "Select data grid to save", "1"), "1");

    // Once set, inputText replaces the default the box offers, so "a" is no longer returned.
    dialogs.inputText = "";
    EXPECT_EQ(dialogs.inputBox("Option?", margin, "a"), "");

    dialogs.inputText = "1";
    // For a box with this title the turns take precedence over inputText; other titles still get
    // "1".
    dialogs.turnsTitle = margin;
    dialogs.turns = {"a", "b", "c"};
    std::vector<std::string> answers;
    // Four rounds over three turns show the wrap: a, b, c, then a again. The box with the other
    // title in between does not advance the turns.
    for (int k = 0; k < 4; ++k) {
        answers.push_back(dialogs.inputBox("Option?", margin, "a"));
        answers.push_back(dialogs.inputBox("Number?", "Select the species within the margin or error", "1"));
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"a", "1", "b", "1", "c", "1", "a", "1"}));
}

TEST(AnsweringDialogsTest, TheFileDialogChoosesThePathSetForOpeningOrSaving) {
    plat::AnsweringDialogs dialogs;
    plat::FileRequest open, save;
    save.save = true;
    EXPECT_EQ(dialogs.chooseFile(open), std::nullopt);  // Cancel while no path is set
    EXPECT_EQ(dialogs.chooseFile(save), std::nullopt);
    // The two paths are independent: setting the one for opening leaves a save request cancelled.
    dialogs.openPath = "/tmp/doubtful.qrl";
    EXPECT_EQ(dialogs.chooseFile(open), std::optional<std::string>("/tmp/doubtful.qrl"));
    EXPECT_EQ(dialogs.chooseFile(save), std::nullopt);
    dialogs.savePath = "/tmp/saved.qrl";
    EXPECT_EQ(dialogs.chooseFile(save), std::optional<std::string>("/tmp/saved.qrl"));
}

TEST(AnsweringDialogsTest, BoxesAreCountedAndKeptOnlyWhenAsked) {
    plat::AnsweringDialogs dialogs;
    // Shows four boxes and one file dialog per run, so the totals after one and two runs can be
    // compared.
    auto showSome = [&] {
        dialogs.msgBox("Species 2 omitted.", MsgButtons::Ok, MsgIcon::Exclamation, "Species Omitted");
        dialogs.msgBox("Species 5 omitted.", MsgButtons::Ok, MsgIcon::Exclamation, "Species Omitted");
        dialogs.msgBox("Save changes?", MsgButtons::YesNo, MsgIcon::Question, "Save Project");
        dialogs.inputBox("Option?", "Margin", "a");
        plat::FileRequest request;
        request.filter = "Project Files (*.qrl)|*.qrl";
        request.fileName = "Project";
        dialogs.chooseFile(request);
    };
    showSome();
    EXPECT_EQ(dialogs.boxes(), 4);  // the file dialog is not counted
    EXPECT_EQ(dialogs.shownWithTitle("Species Omitted"), 2);
    EXPECT_EQ(dialogs.shownWithTitle("Save Project"), 1);
    EXPECT_EQ(dialogs.shownWithTitle("Selection Report"), 0);
    // Counting by title works without keepBoxes; only the stored details depend on it.
    EXPECT_TRUE(dialogs.kept().empty());

    dialogs.keepBoxes = true;
    showSome();
    // The count runs on from the first pass, 4 + 4, while kept() holds only the second pass. It
    // has five entries because the file dialog is kept though not counted.
    EXPECT_EQ(dialogs.boxes(), 8);
    ASSERT_EQ(dialogs.kept().size(), 5u);
    EXPECT_EQ(dialogs.kept()[1].prompt, "Species 5 omitted.");
    EXPECT_EQ(dialogs.kept()[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.kept()[3].kind, ExpectedBox::Kind::Input);
    EXPECT_EQ(dialogs.kept()[3].defaultText, "a");
    EXPECT_EQ(dialogs.kept()[4].kind, ExpectedBox::Kind::File);
    EXPECT_EQ(dialogs.kept()[4].file.filter, "Project Files (*.qrl)|*.qrl");
    // For a file dialog the suggested file name is stored as the default text.
    EXPECT_EQ(dialogs.kept()[4].defaultText, "Project");
}

}  // namespace
