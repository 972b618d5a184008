#pragma once

// The main window: the time and route tables, the options and the run button. It ties the two tables
// together while they are edited, runs the schedule, shows the reports and the chart window, and
// keeps the tables in the data file. Scheduling, the data file and the drawing are done by the Qt-free
// layers; this window only calls them with its tables and the application's message boxes.

#include "ShopModel.h"
#include "SimulationTrace.h"
#include "TForm.h"

#include <string>

class TButton;
class TCheckBox;
class TGroupBox;
class TLabel;
class TStringGrid;

class TForm1 : public TForm {
public:
    TForm1();
    std::string ClassName() const override { return "TForm1"; }

    TButton* Button1;
    TCheckBox* CheckBox1;
    TGroupBox* GroupBox1;
    TStringGrid* StringGrid1;
    TLabel* Label1;
    TLabel* Label2;
    TGroupBox* GroupBox2;
    TLabel* Label3;
    TLabel* Label4;
    TStringGrid* StringGrid2;
    TGroupBox* GroupBox3;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;

    void Button1Click(TObject* Sender);
    void DrawChart();
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void StringGridKeyPress(TObject* Sender, char& Key);
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid2SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

    void LoadData();
    // Returns false when the file could not be written; raises EConvertError for a cell it must convert.
    bool SaveData();
    void FreeModel();
    // The data file: the program's path with ".txt".
    std::string DataPath() const;

private:
    void CreateControls();
    void ReportDetails();

    bool FGrid1Selecting = false;
    bool FGrid2Selecting = false;
};

extern TForm1* Form1;
// The one shop model of the program: the last run's routes, work logs and results.
extern ShopModel Shop;
// How the last run's simulation went, cycle by cycle; empty when the last run was refused or failed.
extern TSimulationTrace ShopTrace;
