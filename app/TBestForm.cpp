#include "TBestForm.h"

#include "GanttChart.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TImage.h"
#include "TLabel.h"
#include "TQtCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

namespace {

// The comparison line's band above the chart.
constexpr int LineHeight = 20;

} // namespace

TBestForm::TBestForm()
    : FModel(std::make_unique<ShopModel>())
{
    setWindowTitle("Лучшее расписание");
    SetBounds(320, 300, 812, 498 + LineHeight);
    QFont Font = QApplication::font();
    Font.setPixelSize(11);
    setFont(Font);

    Label1 = new TLabel(this);
    Label1->move(8, 4);
    Image1 = new TImage(this);

    PopupMenu1 = new QMenu(this);
    SaveItem = PopupMenu1->addAction("Сохранить диаграмму…");
    CopyItem = PopupMenu1->addAction("Копировать");
    connect(SaveItem, &QAction::triggered, this, [this] { Application->Guard([this] { SaveChart(); }); });
    connect(CopyItem, &QAction::triggered, this, [this] { Application->Guard([this] { CopyChart(); }); });
    Image1->installEventFilter(this);

    AskChartFile = [this] { return AskChartFileWithDialog(this, "Сохранить лучшее расписание"); };
    OnResize = [this](TObject*) { Layout(); };
    Layout();
}

TBestForm::~TBestForm() = default;

std::string TBestForm::Summary(const TBestResult& Result, int DispatchBatchTime)
{
    std::string Text
        = "Алгоритм 5: " + std::to_string(DispatchBatchTime) + " · лучшее: " + std::to_string(Result.BatchTime);
    if (Result.Proven)
        return Text + " (оптимум доказан)";
    Text += " (нижняя граница " + std::to_string(Result.LowerBound) + ", разрыв "
        + FormatDecimal(GapPercent(Result.BatchTime, Result.LowerBound), 1) + " %";
    if (Result.Outcome == TBestOutcome::CheckFailed)
        return Text + ", одно из найденных расписаний не прошло проверку)";
    return Text + (Result.Outcome == TBestOutcome::Cancelled ? ", поиск остановлен)" : ", время поиска истекло)");
}

bool TBestForm::ShowResult(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime)
{
    const std::string Fault = CheckSchedule(Routes, Result.Schedule);
    if (!Fault.empty()) {
        Application->MessageBox(
            "Найденное расписание не прошло проверку: " + Fault, Application->Title(), MB_OK | MB_ICONWARNING);
        return false;
    }
    FRoutes = Routes;
    BuildRoutes(*FModel, Routes);
    FillWorkLogs(*FModel, Result.Schedule);
    FSummary = Summary(Result, DispatchBatchTime);
    FEarlierTables = false;
    ShowSummary();
    DrawChart();
    return true;
}

void TBestForm::NoteRun(const TShopRoutes& Routes)
{
    if (FEarlierTables || FSummary.empty() || Routes == FRoutes)
        return;
    FEarlierTables = true;
    ShowSummary();
}

void TBestForm::ShowSummary()
{
    Label1->SetCaption(FEarlierTables ? FSummary + " · для прежних таблиц" : FSummary);
    setWindowTitle(FEarlierTables ? "Лучшее расписание (прежние таблицы)" : "Лучшее расписание");
}

void TBestForm::Layout()
{
    Image1->setGeometry(0, LineHeight, width(), std::max(height() - LineHeight, 0));
    DrawChart();
}

void TBestForm::DrawChart()
{
    const int Width = Image1->ClientWidth();
    const int Height = Image1->ClientHeight();
    QImage& Picture = Image1->FitPicture();
    if (!Picture.isNull()) {
        TQtCanvas Canvas(Picture);
        DrawGanttChart(Canvas, *FModel, Width, Height);
    }
    Image1->update();
}

void TBestForm::SaveChart()
{
    SaveChartAs(AskChartFile(), Image1->Picture(), *FModel, Image1->ClientWidth(), Image1->ClientHeight());
}

void TBestForm::CopyChart()
{
    QGuiApplication::clipboard()->setImage(Image1->Picture());
}

bool TBestForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Image1 && Event->type() == QEvent::ContextMenu) {
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(Event)->globalPos());
        return true;
    }
    return TForm::eventFilter(Watched, Event);
}
