#include "TCheckBox.h"

#include "HandlerGuard.h"

TCheckBox::TCheckBox(QWidget* Parent, const std::string& Caption)
    : QCheckBox(QString::fromStdString(Caption), Parent)
{
    // clicked, unlike toggled, comes only from the user (or click()), never from setChecked.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            GuardHandler([this] { OnClick(this); });
    });
}
