#pragma once

// The main window: the time and route tables, the options and the run button. It ties the two tables
// together while they are edited, runs the schedule, shows the reports and the chart window, and
// keeps the tables in the data file. Scheduling, the data file and the drawing are done by the Qt-free
// layers; this window only calls them with its tables and the application's message boxes.

#include "DataLocation.h"
#include "ProgramState.h"
#include "ShopModel.h"
#include "SimulationTrace.h"
#include "TForm.h"
#include "TextBlock.h"

#include <QPointer>

#include <string>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class TButton;
class TForm2;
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
    // A block pasted into either table is checked whole before any cell changes: digits only, machine numbers
    // no greater than 10, and inside the table; the first bad cell is named in the refusal.
    void StringGridPaste(TObject* Sender, const TTextBlock& Block, bool& CanPaste);
    // The route cell the paste landed on shows its time in the time table, as when it is selected.
    void StringGrid2Pasted(TObject* Sender);

    void LoadData();
    // Returns false when the file could not be written; raises EConvertError for a cell it must convert.
    bool SaveData();
    void FreeModel();
    // The data file: the program's path with ".txt" when the program's folder can hold it, else
    // "algorithm5.txt" in the user's data folder.
    std::string DataPath() const;

    // Loads the tables of another data file, or of a job-shop instance in the standard format, into the grids;
    // that file is only read (LoadAnyInstance). A data file must be one to its end, every part and machine
    // number from 1 to 10 (CheckDataFile): when the file is neither, the tables cannot hold the instance, or
    // Path is no readable file, says so in a box naming the file and the line, changes nothing and returns false.
    // An instance beyond the tables' ten parts or ten machines, or the first of a collection or of a file in
    // Taillard's format, opens in the comparison window instead (ReadOpenedFile), the tables untouched, and a box
    // says so.
    bool OpenFile(const std::string& Path);
    // The files named on the command line: one is opened as by OpenFile, several are refused in a box.
    // Returns whether a file was opened.
    bool OpenFiles(const std::vector<std::string>& Paths);

    // Tells whether the program's folder may hold the data file; tests replace it.
    static TFolderProbe FolderProbe;

protected:
    // A data file dropped on the window is opened as by OpenFile. A drop is only ever a copy.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // The controls as the window was laid out: created and placed, then named, dressed and given their handlers.
    void CreateControls();
    void NameControls();
    void FinishControls();
    void ConnectHandlers();
    // The chart window, its resizes drawn by this window from the first time it is drawn into.
    TForm2* ChartWindow();
    static TDataLocation DataLocation();
    void ReportDetails();

    // Chosen once at start, so a run and the close write where the start read.
    TDataLocation FDataLocation;
    bool FGrid1Selecting = false;
    bool FGrid2Selecting = false;
    QPointer<TForm2> FChartWindow;
};

extern TForm1* Form1;
