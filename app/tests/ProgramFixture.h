#pragma once

// The program as a user meets it: both windows built as the entry builds them, the program placed in
// a fresh folder of its own (so its data file lands there), the main window shown and active, every
// message box recorded. Helpers type into the tables and click as a user would.

#include "DispatchRules.h"
#include "Form2U.h"
#include "TBoxRecorder.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TImage.h"
#include "TStringGrid.h"
#include "TempDir.h"
#include "TestInput.h"
#include "TravunU.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TCellText {
    int Col, Row;
    const char* Text;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { Application->SetExeName(Dir.File("algorithm5")); }
    void TearDown() override
    {
        Application->DestroyForms();
        Application->SetExeName("");
    }

    // What the entry does before the message loop, and what the loop does first: show the main window.
    void Start()
    {
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        ASSERT_TRUE(ShowActive(Form1));
    }
    void StartWith(const std::string& FileBytes)
    {
        WriteBytes(DataPath(), FileBytes);
        Start();
    }

    std::string DataPath() const { return Dir.File("algorithm5.txt"); }
    std::string DataFile() const { return ReadBytes(DataPath()); }
    bool DataFileExists() const { return std::filesystem::exists(DataPath()); }

    static void ClickCell(TStringGrid* Grid, int ACol, int ARow)
    {
        // After a run the chart window is in front; the user's click brings the main window back.
        if (!Grid->window()->isActiveWindow()) {
            ASSERT_TRUE(ShowActive(Grid->window()));
        }
        QTest::mouseClick(Grid, Qt::LeftButton, {}, Grid->CellRect(ACol, ARow).center());
    }
    // Clicks each cell and types its text, then Enter closes the editor.
    static void TypeCells(TStringGrid* Grid, const std::vector<TCellText>& Cells)
    {
        for (const TCellText& Cell : Cells) {
            ClickCell(Grid, Cell.Col, Cell.Row);
            Type(QString::fromUtf8(Cell.Text));
            Press(Qt::Key_Return);
        }
    }
    static void Click(QWidget* Control)
    {
        QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(6, Control->height() / 2));
    }

    // What a search returns in a test that needs no real one: SPT's schedule of Routes at once, ended as Outcome,
    // with the trivial lower bound.
    static TBestResult SptStandIn(const TShopRoutes& Routes, TBestOutcome Outcome = TBestOutcome::BudgetSpent)
    {
        TBestResult Result;
        Result.Outcome = Outcome;
        Result.Schedule = ScheduleByRule(Routes, TDispatchRule::SPT).Schedule;
        Result.BatchTime = Result.Schedule.Makespan();
        Result.LowerBound = TrivialLowerBound(Routes);
        return Result;
    }

    // The bytes of a classic instance of examples/classic, e.g. "FT06".
    static std::string ClassicFile(const char* Name)
    {
        // Built by appending: GCC 12 warns falsely of bounds on a chain of + that starts from a temporary.
        std::string Path = A5_EXAMPLES_DIR;
        Path.append("/classic/").append(Name).append(".txt");
        std::ifstream In(Path, std::ios::binary);
        std::ostringstream Bytes;
        Bytes << In.rdbuf();
        return Bytes.str();
    }
    // Starts on a data file of Bytes and runs it: the chart window shows its chart.
    void RunFile(const std::string& Bytes)
    {
        StartWith(Bytes);
        Click(Form1->Button1);
        ASSERT_TRUE(Form2->isVisible());
    }
    // Chooses the item Text from Window's menu as a user does: a right click on Image, a click on the item.
    static void ChooseFromMenu(QWidget* Window, QWidget* Image, QMenu* Menu, const char* Text)
    {
        ASSERT_TRUE(ShowActive(Window));
        QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {}, Image->mapTo(Window, QPoint(300, 150)));
        ASSERT_TRUE(Menu->isVisible());
        QAction* Item = nullptr;
        for (QAction* Action : Menu->actions())
            if (Action->text() == QString::fromUtf8(Text))
                Item = Action;
        ASSERT_TRUE(Item) << Text;
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
        EXPECT_FALSE(Menu->isVisible());
    }

    // The worked example: part 1 takes 3 on machine 1 and 2 on machine 2, part 2 takes 4 and 1;
    // part 1 goes to machine 1 then 2, part 2 to machine 2 then 1.
    void TypeWorkedExample()
    {
        TypeCells(Form1->StringGrid1, { { 1, 1, "3" }, { 1, 2, "2" }, { 2, 1, "4" }, { 2, 2, "1" } });
        TypeCells(Form1->StringGrid2, { { 1, 1, "1" }, { 1, 2, "2" }, { 2, 1, "2" }, { 2, 2, "1" } });
    }
    static constexpr const char* WorkedExampleFile = "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n";

    // All texts of one table's data cells, column by column.
    static std::vector<std::string> DataCells(const TStringGrid* Grid)
    {
        std::vector<std::string> Texts;
        for (int C = 1; C <= 10; ++C)
            for (int R = 1; R <= 10; ++R)
                Texts.push_back(Grid->Cells(C, R));
        return Texts;
    }

    TTempDir Dir;
    TBoxRecorder Boxes;
};
