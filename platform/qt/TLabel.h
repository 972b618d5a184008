#pragma once

// A static text. A line feed in the caption starts a new line, and the label grows or shrinks to fit
// all its lines.

#include "TObject.h"

#include <QLabel>

class TLabel : public QLabel, public TObject {
public:
    explicit TLabel(QWidget* Parent, const std::string& Caption = "");
    std::string ClassName() const override { return "TLabel"; }

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& Caption);

protected:
    void changeEvent(QEvent* Event) override;
};
