// The program entry: builds both windows and runs the message loop until the main window closes.
// An error on the way is shown in the application's report; the program ends with status 0 either way.

#include "Form2U.h"
#include "TApplication.h"
#include "TravunU.h"

#include <QCoreApplication>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    TApplication App(argc, argv);
    // The user's data folder is named after the program, whatever its file is called.
    QCoreApplication::setApplicationName("algorithm5");
    try {
        Application->Initialize();
        Application->SetTitle("Алгоритм 5");
        Application->CreateForm(Form1);
        // The chart window must exist before the main window's first resize draws into it.
        Application->CreateForm(Form2);
        // Qt has taken its own options out of the arguments by now; what is left are files to open.
        Form1->OpenFiles(std::vector<std::string>(argv + 1, argv + argc));
        Application->Run();
    } catch (const Exception& E) {
        Application->ShowException(E);
    }
    return 0;
}
