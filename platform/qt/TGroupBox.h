#pragma once

// A titled frame that holds other controls; positions of its children are relative to its top-left.
// The frame runs through the middle of the title, as the layouts expect: a control placed just below
// the title sits inside the frame.

#include "TObject.h"

#include <QGroupBox>

class TGroupBox : public QGroupBox, public TObject {
public:
    TGroupBox(QWidget* Parent, const std::string& Caption);
    std::string ClassName() const override { return "TGroupBox"; }

protected:
    void paintEvent(QPaintEvent* Event) override;
};
