#pragma once

// A titled frame that holds other controls; positions of its children are relative to its top-left.

#include "TObject.h"

#include <QGroupBox>

class TGroupBox : public QGroupBox, public TObject {
public:
    TGroupBox(QWidget* Parent, const std::string& Caption)
        : QGroupBox(QString::fromStdString(Caption), Parent)
    { }
    std::string ClassName() const override { return "TGroupBox"; }
};
