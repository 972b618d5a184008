#pragma once

// A top-level window with the two events the program's windows handle: close (the handler may keep
// the window open) and resize. Closing the application's main window ends the message loop; closing any
// other window only hides it. The controls and what the handlers do belong to the derived windows.

#include "TObject.h"

#include <QWidget>

#include <functional>
#include <utility>

enum TCloseAction { caNone, caHide, caFree };

class TForm : public QWidget, public TObject {
public:
    TForm();
    std::string ClassName() const override { return "TForm"; }

    // Fired when the window is asked to close; an Action set to caNone, or an error, keeps it open.
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
    // Fired after every change of size, the first one when the window is first shown.
    std::function<void(TObject* Sender)> OnResize;

    // Places the window at (Left, Top) on the screen with a client area of ClientWidth x ClientHeight.
    void SetBounds(int Left, int Top, int ClientWidth, int ClientHeight);
    // Shows the window and brings it to the front.
    void Show();
    // Makes this the window whose close ends the program: EndProgram is called once it has closed. The
    // application does so for its main window.
    void SetEndsProgram(std::function<void()> EndProgram) { FEndProgram = std::move(EndProgram); }

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    std::function<void()> FEndProgram;
};
