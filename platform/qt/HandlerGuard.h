#pragma once

// The one way from Qt into the program's event handlers: an Exception that leaves a handler is reported and the
// program goes on, and no exception ever unwinds through Qt's frames. The controls use it; how the report is shown
// (the application's message box) is for the application to say.

#include "Exception.h"

#include <functional>

using TExceptionReport = std::function<void(const Exception&)>;

// Makes Report the one that every escaped Exception goes to; an empty Report drops them.
void SetExceptionReport(TExceptionReport Report);
// Hands E to the report.
void ReportException(const Exception& E);

// Runs one event handler; returns false when an Exception left it (and was reported).
template <class F> bool GuardHandler(F&& Handler)
{
    try {
        Handler();
        return true;
    } catch (const Exception& E) {
        ReportException(E);
        return false;
    }
}
