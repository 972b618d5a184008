// Times what a user waits for: from the process start to the first painted main window, and from a
// click of the run button to the painted chart window. "empty" does the same start with a bare Qt
// Widgets window of the main window's size, for comparison; "text" adds one line of text to it, which
// makes Qt set up its fonts as any window with text must. Prints one "name milliseconds" per line.
//
//   gui_probe empty | text
//   gui_probe program DIR CLICKS   (DIR holds algorithm5.txt, the tables to run)
//
// A5_SPAWN_NS, when set, is the wall-clock time in nanoseconds just before the process was started.

#include "Form2U.h"
#include "TApplication.h"
#include "TButton.h"
#include "TImage.h"
#include "TravunU.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

double SpawnMs(double Fallback)
{
    const char* Spawn = std::getenv("A5_SPAWN_NS");
    return Spawn ? std::strtod(Spawn, nullptr) / 1e6 : Fallback;
}

// Calls Done once the first paint of Window (or of a widget in it) has been flushed: the paint events
// of one repaint are delivered together, and a zero timer fires only after all of them.
class TFirstPaint : public QObject {
public:
    TFirstPaint(QWidget* Window, std::function<void()> Done)
        : FWindow(Window)
        , FDone(std::move(Done))
    {
        qApp->installEventFilter(this);
    }
    void Rearm() { FArmed = true; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (FArmed && Event->type() == QEvent::Paint && Watched->isWidgetType()
            && static_cast<QWidget*>(Watched)->window() == FWindow) {
            FArmed = false;
            QTimer::singleShot(0, this, [this] { FDone(); });
        }
        return false;
    }

private:
    QWidget* FWindow;
    std::function<void()> FDone;
    bool FArmed = true;
};

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

int RunEmpty(int argc, char** argv, double Start, bool WithText)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(825, 403);
    if (WithText)
        (new QLabel("Номер детали", &Window))->move(10, 10);
    TFirstPaint Probe(&Window, [&] {
        std::printf("start_ms %.2f\n", NowMs() - Start);
        QCoreApplication::exit(0);
    });
    Window.show();
    return QApplication::exec();
}

int RunProgram(int argc, char** argv, double Start, const std::string& Dir, int Clicks)
{
    // The entry's own steps, with the program placed where the tables to run are.
    TApplication App(argc, argv);
    Application->Initialize();
    Application->SetTitle("Алгоритм 5");
    Application->SetExeName(Dir + "/algorithm5");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);

    std::vector<double> Runs;
    std::vector<double> Shown;
    double ClickedAt = 0;
    auto Click = [&] {
        ClickedAt = NowMs();
        Form1->Button1->click();
        Runs.push_back(NowMs() - ClickedAt);
    };
    TFirstPaint ChartPainted(Form2, [&] {
        Shown.push_back(NowMs() - ClickedAt);
        if (static_cast<int>(Shown.size()) == Clicks) {
            Application->MainForm()->close();
            return;
        }
        QTimer::singleShot(20, [&] {
            ChartPainted.Rearm();
            Click();
        });
    });
    TFirstPaint MainPainted(Form1, [&] {
        std::printf("start_ms %.2f\n", NowMs() - Start);
        QTimer::singleShot(200, Click);
    });
    Application->Run();

    std::printf("first_click_ms %.2f\n", Shown.empty() ? 0.0 : Shown.front());
    std::printf("click_ms %.2f\n", Median(std::vector<double>(Shown.begin() + (Shown.empty() ? 0 : 1), Shown.end())));
    std::printf("run_ms %.3f\n", Median(Runs));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const double Start = SpawnMs(NowMs());
    const std::string Mode = argc > 1 ? argv[1] : "";
    if (Mode == "empty" || Mode == "text")
        return RunEmpty(argc, argv, Start, Mode == "text");
    if (Mode == "program" && argc > 3)
        return RunProgram(argc, argv, Start, argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: gui_probe empty | gui_probe text | gui_probe program DIR CLICKS\n");
    return 2;
}
