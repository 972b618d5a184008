#include "Reports.h"

#include "SysUtils.h"

std::string BottleneckReport(const ShopModel& Model)
{
    std::string Text = "Дополнительная информация. Узкие места деталей:\n";
    for (int P = 0; P < PartCount; ++P)
        if (Model.Parts[P].First)
            Text += "У детали №" + IntToStr(P + 1) + " узкое место на " + IntToStr(Model.Parts[P].Bottleneck)
                + " операции\n";
    return Text;
}

std::string WorkReport(const ShopModel& Model)
{
    std::string Text = "Дополнительная информация. Работа станков:\n";
    for (int M = 0; M < MachineCount; ++M)
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Text += "Станок №" + IntToStr(M + 1) + " начал обрабатывать деталь №" + IntToStr(W->Part + 1) + " в "
                + IntToStr(W->Start) + " закончил в " + IntToStr(W->Finish) + "\n";
    Text += "\nВсего задействовано станков - " + IntToStr(Model.MachinesUsed);
    Text += "\nВремя обработки партии - " + IntToStr(Model.BatchTime);
    return Text;
}
