// The layout settings of TCustomRtfReport: the three styles, the currency switches and the arrow and address
// choices, kept as keys of the program's own section in the main window's settings file.

#include "reports/custom_rtf_report.h"

#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/str_types.h"
#include "reports/report_services.h"

#include <exception>

namespace halvorin {

void TCustomRtfReport::SetStyleDefault(int mode)
{
    struct Standaard {
        TDocumentStyle* stijl;
        int maat;
        bool vet;
        TColor kleur;
        TColor achtergrond;
    };
    const Standaard standaarden[] = {
        {&Style1, 10, true, clBlack, 0xFFFFFF},
        {&Style2, 9, true, clWhite, 0x808080},
        {&Style3, 8, false, clBlack, 0xDCDCDC},
    };
    if (mode < 0 || mode > 2)
        return;
    const Standaard& s = standaarden[mode];
    s.stijl->Font.Name = "Arial";
    s.stijl->Font.Size = s.maat;
    s.stijl->Font.Bold = s.vet;
    s.stijl->Font.Italic = false;
    s.stijl->Font.Underline = false;
    s.stijl->Font.Color = s.kleur;
    s.stijl->Background = s.achtergrond;
    s.stijl->Shading = s.maat - 7;
}

bool TCustomRtfReport::ReadSetting()
{
    THlvIniFile* ini = UseSettings ? RapportInstellingen() : nullptr;
    if (!ini)
        return false;
    const std::string& sectie = ini->pc_Sectie;
    TDocumentStyle* stijlen[] = {&Style1, &Style2, &Style3};
    bool standaardGebruikt = false;
    for (int n = 0; n < 3; ++n) {
        const std::string tekst = ini->ReadString(sectie, "Style" + std::to_string(n + 1), "");
        stijlen[n]->SetSettingText(tekst);
        if (Trim(tekst).empty()) {
            SetStyleDefault(n);
            standaardGebruikt = true;
        }
    }
    std::string valuta = ini->ReadString(sectie, "Currency", "YYYY");
    if (valuta.size() != 4)
        valuta = "YYYY";
    Currency.ShowSymbol = valuta[0] == 'Y';
    Currency.SymbolAsCharacter = valuta[1] == 'Y';
    ZeroAsBlank = valuta[2] == 'Y';
    ShowPercentSign = valuta[3] == 'Y';
    ArrowType = ini->ReadInteger(sectie, "ArrowType", 2);
    KantoorAdres = ini->ReadInteger(sectie, "KantoorAdres", 0);
    if (standaardGebruikt) {
        // From now on the file holds a complete layout.
        WriteSetting();
        return false;
    }
    return true;
}

bool TCustomRtfReport::WriteSetting()
{
    THlvIniFile* ini = UseSettings ? RapportInstellingen() : nullptr;
    if (!ini)
        return false;
    const std::string& sectie = ini->pc_Sectie;
    auto yn = [](bool aan) { return aan ? 'Y' : 'N'; };
    try {
        ini->WriteString(sectie, "Style1", Style1.GetSettingText());
        ini->WriteString(sectie, "Style2", Style2.GetSettingText());
        ini->WriteString(sectie, "Style3", Style3.GetSettingText());
        ini->WriteString(sectie, "Currency", {yn(Currency.ShowSymbol), yn(Currency.SymbolAsCharacter),
                                              yn(ZeroAsBlank), yn(ShowPercentSign)});
        ini->WriteInteger(sectie, "ArrowType", ArrowType);
        ini->WriteInteger(sectie, "KantoorAdres", KantoorAdres);
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in WriteSetting: ") + e.what());
        return false;
    }
    return true;
}

} // namespace halvorin
