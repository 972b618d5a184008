// The program entry: builds both windows and runs the message loop until the main window closes.
// An error on the way is shown in the application's report; the program ends with status 0 either way.

#include "Form2U.h"
#include "TApplication.h"
#include "TravunU.h"

int main(int argc, char* argv[])
{
    TApplication App(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Алгоритм 5");
        Application->CreateForm(Form1);
        // The chart window must exist before the main window's first resize draws into it.
        Application->CreateForm(Form2);
        Application->Run();
    } catch (const Exception& E) {
        Application->ShowException(E);
    }
    return 0;
}
