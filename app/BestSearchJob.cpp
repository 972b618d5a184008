#include "BestSearchJob.h"

#include "SysUtils.h"
#include "TApplication.h"

#include <QFont>
#include <QFontMetrics>
#include <QMetaObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace {

// A progress dialog shown at once and for good: the dialog's own timer would otherwise show it again, after
// the search has ended, if it has not been shown through that timer.
class TShownProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void ShowNow() { forceShow(); }
};

// What the bar's percentage says: how much of the time limit is spent before the first best, then how much of
// the gap between the best and the lower bound is closed.
constexpr const char* BudgetFormat = "прошло %p % отведённого времени";
constexpr const char* GapFormat = "разрыв закрыт на %p %";

// The dialog's text for a moment of the search.
std::string ProgressText(const TBestProgress& Progress)
{
    if (Progress.BatchTime == 0)
        return "Поиск начат…";
    return "Прошло: " + FormatDecimal(Progress.Seconds, 1) + " с\nЛучшее время обработки партии: "
        + std::to_string(Progress.BatchTime) + "\nНижняя граница: " + std::to_string(Progress.LowerBound)
        + "\nРазрыв с нижней границей: " + FormatDecimal(Progress.Gap, 1) + " %";
}

// How often the dialog takes the search's latest news: a large shop's search finds better schedules hundreds of
// times a second at first, more than a reader can follow or the window should redraw.
constexpr std::chrono::milliseconds NewsEvery{ 200 };

// Sizes the dialog once for the longest text it will show and for its whole title, before it is shown, so that
// its first showing centres it on the chart window at its final size: it neither grows away from the centre as
// the figures come in nor cuts its title short.
void SizeDialog(QProgressDialog& Dialog)
{
    TBestProgress Longest;
    Longest.Seconds = 99999.9;
    Longest.BatchTime = 999999999;
    Longest.LowerBound = 999999999;
    Longest.Gap = 100;
    const QString Shown = Dialog.labelText();
    Dialog.setLabelText(QString::fromStdString(ProgressText(Longest)));
    QSize Size = Dialog.sizeHint();
    // Window managers write titles in bold, beside the window's icon and three buttons.
    QFont TitleFont = Dialog.font();
    TitleFont.setBold(true);
    constexpr int TitleBarRoom = 150;
    Size.setWidth(
        std::max(Size.width(), QFontMetrics(TitleFont).horizontalAdvance(Dialog.windowTitle()) + TitleBarRoom));
    // A hidden dialog shrinks to its text when the text changes, so the size comes last.
    Dialog.setLabelText(Shown);
    Dialog.resize(Size);
}

} // namespace

TBestSearchJob::TBestSearchJob(QWidget* DialogParent, const TShopRoutes& Routes, double BudgetSeconds,
    TBestSearchFunction Search, std::function<void(const TBestResult&)> Done,
    std::function<void(const TSchedule&, const TBestProgress&)> Better, std::optional<TSchedule> Start)
    : FBudgetSeconds(BudgetSeconds)
    , FDone(std::move(Done))
    , FBetter(std::move(Better))
{
    auto* Shown = new TShownProgressDialog(DialogParent);
    Dialog = Shown;
    Dialog->setWindowTitle("Поиск лучшего расписания");
    Dialog->setLabelText(QString::fromStdString(ProgressText({})));
    Dialog->setCancelButtonText("Остановить");
    // The bar says what it measures (see ShowProgress); its own bar, as the dialog's cannot be told that.
    FBar = new QProgressBar(Dialog);
    FBar->setFormat(QString::fromUtf8(BudgetFormat));
    Dialog->setBar(FBar);
    Dialog->setRange(0, 1000);
    // Set on the bar itself, which tells its percentage from the start, without the dialog's timer.
    FBar->setValue(0);
    Dialog->setMinimumDuration(0);
    Dialog->setAutoClose(false);
    Dialog->setAutoReset(false);
    connect(Dialog, &QProgressDialog::canceled, this, [this] { Cancel(); });
    SizeDialog(*Dialog);
    Shown->ShowNow();

    TBestOptions Options;
    Options.BudgetSeconds = BudgetSeconds;
    Options.Start = std::move(Start);
    Options.Cancel = &FCancel;
    // Called on the search's threads: only the latest news is kept, for the dialog to take now and then.
    Options.Progress = [this](const TBestProgress& Progress) {
        const std::lock_guard Lock(FNewsLock);
        FNews = Progress;
    };
    if (FBetter)
        Options.Improved = [this](const TSchedule& Best) {
            const std::lock_guard Lock(FNewsLock);
            FBest = Best;
        };
    auto* NewsTimer = new QTimer(this);
    NewsTimer->setInterval(NewsEvery);
    connect(NewsTimer, &QTimer::timeout, this, [this] { ShowNews(); });
    NewsTimer->start();
    FWorker = std::thread([this, Routes, Options, Search = std::move(Search)] {
        // A search that fails must not end the program, and with it the tables not yet saved: the failure is
        // told on the GUI thread like the result.
        const auto Post = [this](auto Call) { QMetaObject::invokeMethod(this, std::move(Call), Qt::QueuedConnection); };
        try {
            const TBestResult Result = Search(Routes, Options);
            Post([this, Result] { Finish(Result); });
        } catch (const std::exception& E) {
            Post([this, Reason = std::string(E.what())] { Fail(Reason); });
        } catch (...) {
            Post([this] { Fail("неизвестная ошибка"); });
        }
    });
}

TBestSearchJob::~TBestSearchJob()
{
    FCancel = true;
    if (FWorker.joinable())
        FWorker.join();
    delete Dialog;
}

void TBestSearchJob::Cancel()
{
    FCancel = true;
    Dialog->hide();
}

void TBestSearchJob::ShowNews()
{
    std::optional<TBestProgress> News;
    std::optional<TSchedule> Best;
    {
        const std::lock_guard Lock(FNewsLock);
        News.swap(FNews);
        Best.swap(FBest);
    }
    if (News)
        ShowProgress(*News);
    // After a stop or the end, the result is what counts.
    if (Best && FRunning && !FCancel)
        FBetter(*Best, FShown);
}

void TBestSearchJob::ShowProgress(const TBestProgress& Progress)
{
    // After a stop the search still reports once more; the dialog, put away, must not come back for it.
    if (!FRunning || FCancel)
        return;
    FShown = Progress;
    Dialog->setLabelText(QString::fromStdString(ProgressText(Progress)));
    // The search runs until it proves, so the bar shows how much of the gap it met first, between the first best
    // and the first lower bound, it has closed since: 1 - (best - bound) / (first best - first bound), both only
    // ever moving towards each other; a first gap of nothing is closed. Before a best, the share of the time
    // limit spent.
    double Share = FBudgetSeconds > 0 ? Progress.Seconds / FBudgetSeconds : 1;
    if (Progress.BatchTime > 0) {
        const long long Gap = static_cast<long long>(Progress.BatchTime) - Progress.LowerBound;
        if (!FFirstGap)
            FFirstGap = Gap;
        Share = *FFirstGap > 0 ? 1.0 - static_cast<double>(Gap) / static_cast<double>(*FFirstGap) : 1;
        FBar->setFormat(QString::fromUtf8(GapFormat));
    }
    Dialog->setValue(static_cast<int>(std::lround(std::clamp(Share, 0.0, 1.0) * 1000)));
}

void TBestSearchJob::Finish(const TBestResult& Result)
{
    End();
    FDone(Result);
}

void TBestSearchJob::Fail(const std::string& Reason)
{
    End();
    Application->MessageBox(
        "Поиск лучшего расписания не удался: " + Reason, Application->Title(), MB_OK | MB_ICONERROR);
}

void TBestSearchJob::End()
{
    // The worker has posted its last news and is about to end.
    if (FWorker.joinable())
        FWorker.join();
    FRunning = false;
    Dialog->hide();
}
