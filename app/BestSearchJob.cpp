#include "BestSearchJob.h"

#include "SysUtils.h"

#include <QMetaObject>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>

namespace {

// A progress dialog shown at once and for good: the dialog's own timer would otherwise show it again, after
// the search has ended, if it has not been shown through that timer.
class TShownProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void ShowNow() { forceShow(); }
};

} // namespace

TBestSearchJob::TBestSearchJob(QWidget* DialogParent, const TShopRoutes& Routes, double BudgetSeconds,
    std::function<void(const TBestResult&)> Done)
    : FBudgetSeconds(BudgetSeconds)
    , FDone(std::move(Done))
{
    auto* Shown = new TShownProgressDialog(DialogParent);
    Dialog = Shown;
    Dialog->setWindowTitle("Поиск лучшего расписания");
    Dialog->setLabelText(QString::fromStdString(ProgressText({})));
    Dialog->setCancelButtonText("Остановить");
    // The bar fills with the time budget; the search often ends well before.
    Dialog->setRange(0, 1000);
    Dialog->setMinimumDuration(0);
    Dialog->setAutoClose(false);
    Dialog->setAutoReset(false);
    connect(Dialog, &QProgressDialog::canceled, this, [this] { Cancel(); });
    Shown->ShowNow();

    TBestOptions Options;
    Options.BudgetSeconds = BudgetSeconds;
    Options.Cancel = &FCancel;
    // Called on the worker: the news travels to the GUI thread as a queued call, dropped if the job is gone.
    Options.Progress = [this](const TBestProgress& Progress) {
        QMetaObject::invokeMethod(
            this, [this, Progress] { ShowProgress(Progress); }, Qt::QueuedConnection);
    };
    FWorker = std::thread([this, Routes, Options] {
        const TBestResult Result = FindBestSchedule(Routes, Options);
        QMetaObject::invokeMethod(
            this, [this, Result] { Finish(Result); }, Qt::QueuedConnection);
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
}

std::string TBestSearchJob::ProgressText(const TBestProgress& Progress)
{
    if (Progress.BatchTime == 0)
        return "Поиск начат…";
    return "Прошло: " + FormatDecimal(Progress.Seconds, 1) + " с\nЛучшее время обработки партии: "
        + std::to_string(Progress.BatchTime) + "\nНижняя граница: " + std::to_string(Progress.LowerBound);
}

void TBestSearchJob::ShowProgress(const TBestProgress& Progress)
{
    if (!FRunning)
        return;
    Dialog->setLabelText(QString::fromStdString(ProgressText(Progress)));
    const double Share = FBudgetSeconds > 0 ? Progress.Seconds / FBudgetSeconds : 1;
    Dialog->setValue(static_cast<int>(std::lround(std::clamp(Share, 0.0, 1.0) * 1000)));
}

void TBestSearchJob::Finish(const TBestResult& Result)
{
    // The worker has posted its last news and is about to end.
    if (FWorker.joinable())
        FWorker.join();
    FRunning = false;
    Dialog->hide();
    FDone(Result);
}
