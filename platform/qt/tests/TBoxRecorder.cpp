/*
 * Takes over the application's message sink and gives the former one back when destroyed, so
 * nested recorders must end in reverse order.
 */
#include "TBoxRecorder.h"

TBoxRecorder::TBoxRecorder()
{
    FPrevious
        = Application->SetMessageSink([this](const std::string& Text, const std::string& Caption, unsigned Flags) {
              Boxes.push_back({ Text, Caption, Flags });
              if (WhileOpen)
                  WhileOpen(Boxes.back());
              // The low four bits tell the buttons; the icon bits above them do not matter here.
              if ((Flags & 0x0F) != MB_YESNO)
                  return IDOK;
              if (Answers.empty())
                  return IDNO;
              const int Answer = Answers.front();
              Answers.pop_front();
              return Answer;
          });
}

TBoxRecorder::~TBoxRecorder()
{
    Application->SetMessageSink(std::move(FPrevious));
}
