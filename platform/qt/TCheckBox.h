#pragma once

// A check box whose OnClick fires when the user changes its state (mouse or Space); setting Checked
// from code changes the state quietly.

#include "TObject.h"

#include <QCheckBox>

#include <functional>

class TCheckBox : public QCheckBox, public TObject {
public:
    TCheckBox(QWidget* Parent, const std::string& Caption);
    std::string ClassName() const override { return "TCheckBox"; }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool Value) { setChecked(Value); }

    std::function<void(TObject* Sender)> OnClick;
};
