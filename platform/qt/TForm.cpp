#include "TForm.h"

#include "TApplication.h"
#include "TImage.h"

#include <QCloseEvent>

TForm::TForm()
    : QWidget(nullptr)
{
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
    const bool IsMain = Application && Application->MainForm() == this;
    TCloseAction Action = IsMain ? caFree : caHide;
    const bool Done = !OnClose || Application->Guard([&] { OnClose(this, Action); });
    if (!Done || Action == caNone) {
        Event->ignore();
        return;
    }
    Event->accept();
    if (IsMain)
        Application->Terminate();
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // An image that fills the client area follows the window before the handler draws into it.
    // (dynamic_cast, as the controls carry no meta-object of their own for qobject_cast to tell them apart.)
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* Image = dynamic_cast<TImage*>(Child); Image && Image->Align == alClient)
            Image->setGeometry(rect());
    if (OnResize)
        Application->Guard([&] { OnResize(this); });
}
