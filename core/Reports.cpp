/*
 * Turns a finished model into two plain texts, walking parts and machines in index order and
 * numbering them from 1.
 */
#include "Reports.h"

#include "SysUtils.h"

std::string BottleneckReport(const ShopModel& Model)
{
    std::string Text = "Дополнительная информация. Узкие места деталей:\n";
    // A part without steps has Bottleneck 0 and gets no line; index 0 prints as №1, while
    // Bottleneck already counts from 1 and is printed unchanged.
    for (size_t P = 0; P < Model.Parts.size(); ++P)
        if (Model.Parts[P].First)
            Text += "У детали №" + IntToStr(static_cast<int>(P) + 1) + " узкое место на "
                + IntToStr(Model.Parts[P].Bottleneck) + " операции\n";
    return Text;
}

std::string WorkReport(const ShopModel& Model)
{
    std::string Text = "Дополнительная информация. Работа станков:\n";
    // Lines are grouped by machine, not sorted by time across machines.
    for (size_t M = 0; M < Model.Machines.size(); ++M)
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Text += "Станок №" + IntToStr(static_cast<int>(M) + 1) + " начал обрабатывать деталь №"
                + IntToStr(W->Part + 1) + " в " + IntToStr(W->Start) + " закончил в " + IntToStr(W->Finish) + "\n";
    Text += "\nВсего задействовано станков - " + IntToStr(Model.MachinesUsed);
    Text += "\nВремя обработки партии - " + IntToStr(Model.BatchTime);
    return Text;
}
