/*
 * Passes a window's close and resize events to its optional handlers through GuardHandler, so an
 * Exception in one becomes a report.
 */
#include "TForm.h"

#include "HandlerGuard.h"
#include "TImage.h"

#include <QCloseEvent>

TForm::TForm()
    : QWidget(nullptr)
{
    // The application owns its forms through unique_ptr, so Qt must not delete one on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TForm::SetBounds(int Left, int Top, int ClientWidth, int ClientHeight)
{
    move(Left, Top);
    resize(ClientWidth, ClientHeight);
}

void TForm::Show()
{
    show();
    raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent* Event)
{
    const bool IsMain = static_cast<bool>(FEndProgram);
    TCloseAction Action = IsMain ? caFree : caHide;
    // With no handler the close goes ahead; a handler that raised leaves Done false, and the
    // window stays open.
    const bool Done = !OnClose || GuardHandler([&] { OnClose(this, Action); });
    if (!Done || Action == caNone) {
        Event->ignore();
        return;
    }
    Event->accept();
    if (IsMain)
        FEndProgram();
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // An image that fills the client area follows the window before the handler draws into it.
    for (TImage* Image : findChildren<TImage*>(Qt::FindDirectChildrenOnly))
        if (Image->Align == alClient)
            Image->setGeometry(rect());
    if (OnResize)
        GuardHandler([&] { OnResize(this); });
}
