/*
 * Holds the one report shared by the whole program; ReportException calls it, or does nothing
 * while it is empty.
 */
#include "HandlerGuard.h"

#include <utility>

namespace {

TExceptionReport& InstalledReport()
{
    static TExceptionReport Report;
    return Report;
}

} // namespace

void SetExceptionReport(TExceptionReport Report)
{
    InstalledReport() = std::move(Report);
}

void ReportException(const Exception& E)
{
    if (const TExceptionReport& Report = InstalledReport())
        Report(E);
}
