#pragma once

// A push button whose click, by mouse, Space or Enter, calls OnClick through the application's guard.

#include "TObject.h"

#include <QPushButton>

#include <functional>

class TButton : public QPushButton, public TObject {
public:
    TButton(QWidget* Parent, const std::string& Caption);
    std::string ClassName() const override { return "TButton"; }

    std::function<void(TObject* Sender)> OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
