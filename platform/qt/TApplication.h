#pragma once

// The application object: it starts Qt, owns the windows, runs the message loop and shows every
// message box the program asks for. Boxes go through one replaceable sink, so tests can record them
// instead of waiting for a user. What the windows do is their own business.

#include "Exception.h"
#include "HandlerGuard.h"
#include "TMessageSink.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QApplication;
class QTemporaryDir;
class QTranslator;
class TForm;

// Qt's own texts in Russian, built into the program; Initialize installs them.
extern const char* const QtRussianTranslation;

// Answers of a message box.
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows one box (text, caption, flags as MB_* values) and returns the button pressed.
using TBoxSink = std::function<int(const std::string& Text, const std::string& Caption, unsigned Flags)>;

class TApplication {
public:
    // Argc and Argv must live as long as the application; Qt reads its own options from them.
    TApplication(int& Argc, char** Argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts Qt in Russian and makes the grids known to assistive technology. Raises Exception when there is no
    // display to show windows on.
    void Initialize();

    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string Title) { FTitle = std::move(Title); }

    // Creates a window owned by the application and stores it in Reference; the first one becomes the
    // main window, whose close ends Run. If the constructor raises, Reference stays null.
    template <class T> void CreateForm(T*& Reference);

    // Shows the main window and runs the message loop until the main window closes.
    void Run();
    // Ends the message loop; called when the main window has closed.
    void Terminate();
    TForm* MainForm() const { return FMainForm; }
    // Destroys every window, newest first, and nulls the references CreateForm filled.
    void DestroyForms();

    // The full path of the running program.
    std::string ExeName() const;
    // Makes the program believe it runs from another path (tests keep their data files apart so).
    void SetExeName(std::string Path) { FExeName = std::move(Path); }

    // A modal box over all windows: flags 0x30 = OK with the warning icon, 0x10 = the stop icon,
    // 0x04 = Yes and No. Returns IDOK, IDYES or IDNO.
    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags);
    // An information box with the application title as caption.
    void ShowMessage(const std::string& Text);
    // The report of an error that left an event handler: stop icon, the title as caption, the message
    // ending with a full stop unless it ends in a sign of its own.
    void ShowException(const Exception& E);
    static std::string ExceptionText(const std::string& Message);

    // Replaces the box sink; returns the previous one. An empty sink restores the real boxes.
    TBoxSink SetMessageSink(TBoxSink Sink);
    // The same boxes for the Qt-free layers, which ignore the answer.
    TMessageSink Sink();

    // Runs one event handler, as GuardHandler does: an Exception leaving it is reported by ShowException and
    // the application goes on; returns false then. The windows' own entries from Qt (menus, timers) go through
    // here, the controls' through GuardHandler, so no exception ever unwinds through Qt's frames.
    template <class F> bool Guard(F&& Handler);

private:
    struct TOwnedForm {
        std::unique_ptr<TForm> Form;
        std::function<void()> ForgetReference;
    };
    void AdoptForm(std::unique_ptr<TForm> Form, std::function<void()> ForgetReference);
    int ShowBox(const std::string& Text, const std::string& Caption, unsigned Flags);

    int& FArgc;
    char** FArgv;
    std::unique_ptr<QApplication> FQtApp;
    // Qt's own texts (standard buttons, the file dialog, the editors' menus) in Russian.
    std::unique_ptr<QTranslator> FQtTranslator;
    // Where Qt's widgets keep their settings while the program runs; removed at the end.
    std::unique_ptr<QTemporaryDir> FSettingsDir;
    std::string FTitle;
    std::string FExeName;
    TBoxSink FSink;
    std::vector<TOwnedForm> FForms;
    TForm* FMainForm = nullptr;
    bool FRunning = false;
};

// The one application object of the program, set while a TApplication exists.
extern TApplication* Application;

template <class T> void TApplication::CreateForm(T*& Reference)
{
    Reference = nullptr;
    auto Form = std::make_unique<T>();
    Reference = Form.get();
    AdoptForm(std::move(Form), [&Reference] { Reference = nullptr; });
}

template <class F> bool TApplication::Guard(F&& Handler)
{
    return GuardHandler(std::forward<F>(Handler));
}
