#include "TravunU.h"

#include "DataFile.h"
#include "FileSystem.h"
#include "Form2U.h"
#include "GanttChart.h"
#include "OpenedFile.h"
#include "Reports.h"
#include "RunSchedule.h"
#include "StandardInstance.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TGroupBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TQtCanvas.h"
#include "TStringGrid.h"
#include "TStringGridAccessible.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <fstream>
#include <initializer_list>

TForm1* Form1 = nullptr;

TFolderProbe TForm1::FolderProbe = FolderCanHoldDataFile;

namespace {

// The highest machine number a route may name.
constexpr int MaxMachine = 10;
// A box that only tells: OK with the information icon.
constexpr unsigned InformationBox = MB_OK | 0x40;

// The windows were laid out for "MS Sans Serif"; the application's font is its stand-in.
QFont SansSerif(int PixelSize)
{
    QFont Font = QApplication::font();
    Font.setPixelSize(PixelSize);
    return Font;
}

} // namespace

TForm1::TForm1()
{
    CreateControls();
    FDataLocation = DataLocation();

    for (int N = 1; N <= 10; ++N) {
        StringGrid1->SetCells(0, N, IntToStr(N));
        StringGrid1->SetCells(N, 0, IntToStr(N));
        StringGrid2->SetCells(0, N, IntToStr(N));
        StringGrid2->SetCells(N, 0, IntToStr(N));
    }
    LoadData();
    InitModel(Shop);
    Label2->SetCaption("Н\nо\nм\nе\nр\n \nс\nт\nа\nн\nк\nа");
    // The letter before "ц" is a Latin "a": it looks the same, and the label's text is part of the window that
    // users and their screenshots know.
    Label4->SetCaption("Н\nо\nм\nе\nр\n \nо\nп\nе\nр\na\nц\nи\nи");
    FGrid1Selecting = false;
    FGrid2Selecting = false;
}

void TForm1::CreateControls()
{
    setWindowTitle("Минимизация времени обработки - алгоритм 5");
    setAcceptDrops(true);
    SetBounds(255, 180, 825, 403);
    setFont(SansSerif(11));

    Button1 = new TButton(this, "Построить диаграмму Ганта");
    Button1->setGeometry(12, 370, 229, 25);
    CheckBox1 = new TCheckBox(this, "Показать дополнительную информацию");
    CheckBox1->setGeometry(256, 376, 289, 17);

    GroupBox1 = new TGroupBox(this, "Задайте время обработки");
    GroupBox1->setGeometry(8, 8, 401, 305);
    Label1 = new TLabel(GroupBox1, "Номер детали");
    Label1->move(144, 24);
    Label2 = new TLabel(GroupBox1);
    Label2->move(16, 56);
    StringGrid1 = new TStringGrid(GroupBox1);
    StringGrid1->setGeometry(32, 41, 353, 248);

    GroupBox2 = new TGroupBox(this, "Задайте последовательность обработки");
    GroupBox2->setGeometry(416, 8, 401, 305);
    Label3 = new TLabel(GroupBox2, "Номер детали");
    Label3->move(144, 24);
    Label4 = new TLabel(GroupBox2);
    Label4->move(16, 56);
    StringGrid2 = new TStringGrid(GroupBox2);
    StringGrid2->setGeometry(32, 41, 353, 248);

    GroupBox3 = new TGroupBox(this, "Оптимизация");
    GroupBox3->setGeometry(8, 320, 809, 41);
    CheckBox2 = new TCheckBox(GroupBox3, "Использовать приоритеты");
    CheckBox2->setGeometry(120, 16, 201, 17);
    CheckBox3 = new TCheckBox(GroupBox3, "Использовать очереди");
    CheckBox3->setGeometry(320, 16, 177, 17);

    NameControls();
    FinishControls();
    ConnectHandlers();
}

void TForm1::NameControls()
{
    Button1->setObjectName("Button1");
    CheckBox1->setObjectName("CheckBox1");
    GroupBox1->setObjectName("GroupBox1");
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    StringGrid1->setObjectName("StringGrid1");
    GroupBox2->setObjectName("GroupBox2");
    Label3->setObjectName("Label3");
    Label4->setObjectName("Label4");
    StringGrid2->setObjectName("StringGrid2");
    GroupBox3->setObjectName("GroupBox3");
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3->setObjectName("CheckBox3");

    // What a screen reader says of the controls whose captions do not tell it.
    StringGrid1->setAccessibleName("Время обработки");
    StringGrid1->setAccessibleDescription("Столбцы — детали, строки — станки, в ячейке — время обработки");
    SetGridHeadings(StringGrid1, "Деталь", "Станок");
    StringGrid2->setAccessibleName("Последовательность обработки");
    StringGrid2->setAccessibleDescription("Столбцы — детали, строки — операции, в ячейке — номер станка");
    SetGridHeadings(StringGrid2, "Деталь", "Операция");
    Label2->setAccessibleName("Номер станка");
    Label4->setAccessibleName("Номер операции");
}

void TForm1::FinishControls()
{
    // The tables and the two options take their font from their frames.
    const QFont ControlFont = SansSerif(13);
    for (QWidget* Control : std::initializer_list<QWidget*>{
             Button1, CheckBox1, GroupBox1, GroupBox2, GroupBox3, Label1, Label2, Label3, Label4 })
        Control->setFont(ControlFont);
    // The labels above the tables are wider than their designed width in the stand-in face; they stay
    // centred over the part numbers.
    for (TLabel* Label : { Label1, Label3 })
        Label->move(144 + (93 - Label->width()) / 2, 24);

    CheckBox1->SetChecked(false);
    CheckBox2->SetChecked(true);
    CheckBox3->SetChecked(true);

    setTabOrder(Button1, CheckBox1);
    setTabOrder(CheckBox1, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
}

void TForm1::ConnectHandlers()
{
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnResize = [this](TObject* Sender) { FormResize(Sender); };
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    CheckBox2->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    CheckBox3->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    for (TStringGrid* Grid : { StringGrid1, StringGrid2 })
        Grid->OnKeyPress = [this](TObject* Sender, char& Key) { StringGridKeyPress(Sender, Key); };
    for (TStringGrid* Grid : { StringGrid1, StringGrid2 })
        Grid->OnPaste = [this](TObject* Sender, const TTextBlock& Block, bool& CanPaste) {
            StringGridPaste(Sender, Block, CanPaste);
        };
    StringGrid2->OnPasted = [this](TObject* Sender) { StringGrid2Pasted(Sender); };
    StringGrid1->OnSelectCell = [this](TObject* Sender, int ACol, int ARow, bool& CanSelect) {
        StringGrid1SelectCell(Sender, ACol, ARow, CanSelect);
    };
    StringGrid2->OnSelectCell = [this](TObject* Sender, int ACol, int ARow, bool& CanSelect) {
        StringGrid2SelectCell(Sender, ACol, ARow, CanSelect);
    };
}

std::string TForm1::DataPath() const
{
    return FDataLocation.Path;
}

TDataLocation TForm1::DataLocation()
{
    const std::string Beside = ChangeFileExt(Application->ExeName(), ".txt");
    const QString UserFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    TDataLocation Location = ChooseDataLocation(Beside, UserFolder.toStdString(), FolderProbe);
    // The user's folder may not exist yet; should it fail, the first save says so.
    if (Location.Path != Beside)
        QDir().mkpath(UserFolder);
    return Location;
}

bool TForm1::OpenFile(const std::string& Path)
{
    std::ifstream In;
    if (FileKind(Path) == TFileKind::File)
        In.open(PathFromUtf8(Path), std::ios::binary);
    if (!In.is_open()) {
        Application->MessageBox("Не удалось открыть файл " + Path, Application->Title(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A shop the tables cannot hold never reaches them, nor the data file: it opens in the comparison window.
    const TOpenedFile Opened = ReadOpenedFile(In, Path);
    if (Opened.Kind == TOpenedFile::TKind::Refused) {
        Application->MessageBox(Opened.Text, InputErrorCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (Opened.Kind == TOpenedFile::TKind::Instance) {
        ChartWindow()->CompareInstance(Opened.Instance);
        Application->MessageBox(Opened.Text, Application->Title(), InformationBox);
        return true;
    }
    In.clear();
    In.seekg(0);
    // LoadAnyInstance checks the whole file before the tables are touched, numbers out of range included: the
    // next run or the close writes the tables into the program's own data file, so part of a file must never
    // stand in them. Both grids show what it left there before any box.
    const std::string Refusal = [&] {
        const auto Times = StringGrid1->EditTable();
        const auto Routes = StringGrid2->EditTable();
        return LoadAnyInstance(In, Path, *Times, *Routes, Application->Sink(), TRangeRule::RefuseFile);
    }();
    if (!Refusal.empty()) {
        Application->MessageBox(Refusal, InputErrorCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool TForm1::OpenFiles(const std::vector<std::string>& Paths)
{
    if (Paths.empty())
        return false;
    // Which of several files the user meant cannot be guessed, so none is opened.
    if (Paths.size() > 1) {
        Application->MessageBox(
            "Укажите в командной строке один файл с данными.", Application->Title(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return OpenFile(Paths.front());
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event)
{
    dragMoveEvent(Event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* Event)
{
    // Whatever is dragged here is taken, so that a drop that is no file can be told so; it is taken as a copy,
    // so the source never deletes what it offered. A source that only lets its data be moved is turned away.
    if (!(Event->possibleActions() & Qt::CopyAction)) {
        Event->ignore();
        return;
    }
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
}

void TForm1::dropEvent(QDropEvent* Event)
{
    // A refused drop is ignored, so the source sees that nothing was done.
    Event->ignore();
    if (!(Event->possibleActions() & Qt::CopyAction))
        return;
    const QList<QUrl> Urls = Event->mimeData()->urls();
    Application->Guard([&] {
        if (Urls.size() != 1 || !Urls.front().isLocalFile()) {
            Application->MessageBox(
                "Перетащите в окно один файл с данными.", Application->Title(), MB_OK | MB_ICONWARNING);
            return;
        }
        if (OpenFile(Urls.front().toLocalFile().toStdString())) {
            Event->setDropAction(Qt::CopyAction);
            Event->accept();
        }
    });
}

void TForm1::LoadData()
{
    const auto Times = StringGrid1->EditTable();
    const auto Routes = StringGrid2->EditTable();
    ::LoadData(*Times, *Routes, FDataLocation.ReadFrom, Application->Sink());
}

bool TForm1::SaveData()
{
    return ::SaveData(StringGrid1->Table(), StringGrid2->Table(), DataPath());
}

void TForm1::FreeModel()
{
    ::FreeModel(Shop);
}

TForm2* TForm1::ChartWindow()
{
    // The entry makes the chart window just after this one. This window first draws into it at its own first
    // resize, before either window is seen, and always before the chart window is first shown; from then on the
    // chart window's resizes are drawn here too.
    if (Form2 && FChartWindow != Form2) {
        FChartWindow = Form2;
        connect(Form2, &TForm2::Resized, this, [this] { Application->Guard([this] { DrawChart(); }); });
    }
    return Form2;
}

void TForm1::Button1Click(TObject* Sender)
{
    // Whichever way the run ends, the window that tells how it went must tell this one, not the last.
    struct TTellTraceWindow {
        ~TTellTraceWindow()
        {
            if (Form2)
                Form2->RunFinished();
        }
    } TellTraceWindow;
    TRunOptions Options;
    Options.UsePriorities = CheckBox2->Checked();
    Options.UseQueues = CheckBox3->Checked();
    // Whatever the run's end, the windows that name its options name these.
    const TSimulationTrace NoTrace{ Options.UsePriorities, Options.UseQueues, {}, std::nullopt };
    ShopTrace = NoTrace;
    TTraceCollector Collector(ShopTrace);
    Options.StartedByButton = Sender->ClassName() == "TButton";
    Options.Observer = &Collector;
    // The run passes the tables through the data file and back: both grids show what came back before any message.
    const TRunResult Run = [&] {
        const auto Times = StringGrid1->EditTable();
        const auto Routes = StringGrid2->EditTable();
        return RunSchedule(Shop, *Times, *Routes, DataPath(), Options, Application->Sink());
    }();
    if (!Run.Saved) {
        // The run went on from the tables as they are on screen; only the file is behind.
        Application->MessageBox(
            "Не удалось сохранить данные в файл " + DataPath(), Application->Title(), MB_OK | MB_ICONWARNING);
    }
    if (!Run.TimeError.empty()) {
        ShopTrace = NoTrace; // the refused run has no schedule to explain
        Application->MessageBox(Run.TimeError, InputErrorCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (CheckBox1->Checked())
        ReportDetails();
    Shop.ShowPlaceholder = false;
    DrawChart();
    Form2->Show();
}

void TForm1::ReportDetails()
{
    Application->ShowMessage(BottleneckReport(Shop));
    Application->ShowMessage(WorkReport(Shop));
}

void TForm1::DrawChart()
{
    TImage* Image = ChartWindow()->Image1;
    const int Width = Image->ClientWidth();
    const int Height = Image->ClientHeight();
    QImage& Picture = Image->FitPicture();
    if (!Picture.isNull()) {
        TQtCanvas Canvas(Picture);
        DrawGanttChart(Canvas, Shop, Width, Height);
    }
    Image->update();
}

void TForm1::FormResize(TObject*)
{
    DrawChart();
}

void TForm1::FormClose(TObject*, TCloseAction& Action)
{
    if (!SaveData()) {
        const std::string Question
            = "Не удалось сохранить данные в файл " + DataPath() + ". Закрыть программу без сохранения?";
        if (Application->MessageBox(Question, Application->Title(), MB_YESNO | MB_ICONWARNING) != IDYES) {
            Action = caNone;
            return;
        }
    }
    FreeModel();
}

void TForm1::StringGridKeyPress(TObject*, char& Key)
{
    const auto Code = static_cast<unsigned char>(Key);
    if (!(Code <= 16 || (Code >= '0' && Code <= '9')))
        Key = 0;
}

void TForm1::StringGrid1SelectCell(TObject*, int ACol, int ARow, bool&)
{
    if (FGrid2Selecting)
        return;
    FGrid1Selecting = true;
    for (int K = 1; K <= 10; ++K) {
        const std::string Text = StringGrid2->Cells(ACol, K);
        if (Text.empty())
            continue;
        if (StrToInt(Text) == ARow) {
            StringGrid2->SetCol(ACol);
            StringGrid2->SetRow(K);
            FGrid1Selecting = false;
            return;
        }
    }
    StringGrid2->SetSelection({ ACol, 1, ACol, 10 });
    FGrid1Selecting = false;
}

void TForm1::StringGrid2SelectCell(TObject*, int ACol, int ARow, bool&)
{
    if (FGrid1Selecting)
        return;
    FGrid2Selecting = true;
    const std::string Text = StringGrid2->Cells(ACol, ARow);
    if (Text.empty()) {
        StringGrid1->SetSelection({ ACol, 1, ACol, 10 });
    } else {
        const int Machine = StrToInt(Text);
        if (Machine > MaxMachine) {
            Application->MessageBox(
                "Номер станка не может быть больше " + IntToStr(MaxMachine), InputErrorCaption, MB_OK | MB_ICONWARNING);
            StringGrid2->SetCells(ACol, ARow, "");
        } else {
            StringGrid1->SetCol(ACol);
            StringGrid1->SetRow(Machine);
        }
    }
    FGrid2Selecting = false;
}

void TForm1::StringGridPaste(TObject* Sender, const TTextBlock& Block, bool& CanPaste)
{
    const auto* Grid = static_cast<const TStringGrid*>(Sender);
    const bool Routes = Grid == StringGrid2;
    const std::optional<TPasteFault> Fault
        = FindPasteFault(Block, Grid->Col(), Grid->Row(), Routes ? std::optional<int>(MaxMachine) : std::nullopt);
    if (!Fault)
        return;
    CanPaste = false;
    std::string Reason;
    switch (Fault->Kind) {
    case TPasteFaultKind::PastTheEdge:
        Reason = "вставляемый блок выходит за край таблицы, в ней 10 строк и 10 столбцов";
        break;
    case TPasteFaultKind::NotDigits:
        Reason = "в ячейке могут быть только цифры";
        break;
    case TPasteFaultKind::AboveLimit:
        Reason = "номер станка не может быть больше " + IntToStr(MaxMachine);
        break;
    }
    Application->MessageBox("Строка " + IntToStr(Fault->Row) + ", столбец " + IntToStr(Fault->Col) + ": " + Reason,
        InputErrorCaption, MB_OK | MB_ICONWARNING);
}

void TForm1::StringGrid2Pasted(TObject* Sender)
{
    bool CanSelect = true;
    StringGrid2SelectCell(Sender, StringGrid2->Col(), StringGrid2->Row(), CanSelect);
}
