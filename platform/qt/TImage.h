#pragma once

// A control that shows its picture at its top-left corner at the picture's own size, neither stretched
// nor centred. Whoever draws into the picture sizes it and asks for a repaint.

#include "TObject.h"

#include <QImage>
#include <QWidget>

enum TAlign { alNone, alClient };

class TImage : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TImage(QWidget* Parent);
    std::string ClassName() const override { return "TImage"; }

    QImage& Picture() { return FPicture; }
    const QImage& Picture() const { return FPicture; }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // The picture made to cover the client area, in the screen's own pixels on a high-density screen (its
    // device pixel ratio set, so drawing on it takes the same logical coordinates). Kept when it fits already.
    QImage& FitPicture();

    // alClient: the form keeps the image over its whole client area.
    TAlign Align = alNone;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
};
