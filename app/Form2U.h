#pragma once

// The chart window: it shows the picture the main window draws, at its own size, and asks for a new
// drawing when it is resized. Closing it only hides it until the next run shows it again.

#include "TForm.h"

#include <QImage>

class TImage;

class TForm2 : public TForm {
public:
    TForm2();
    std::string ClassName() const override { return "TForm2"; }

    TImage* Image1;

    void FormResize(TObject* Sender);

    // The window's 32 x 32 icon, black on white: axes marked y and t, and a curve that rises steeply
    // from the origin and levels off.
    static QImage ChartIcon();
};

extern TForm2* Form2;
