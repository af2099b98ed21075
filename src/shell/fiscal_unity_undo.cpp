/*
 * Turns a fiscal-unity return into a single one: the profit data loses its slaves and is
 * recalculated, then the return's related lists, answers and memo texts are reset.
 */
#include "shell/fiscal_unity_undo.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

#include <memory>

namespace halvorin {

const char* const kOngedaanFEVraag =
    "Ongedaan maken aangiftebestanden fiscale eenheid\n\r"
    "en overgang naar de enkelvoudige aangifte.\n\r"
    "Eventueel eerder in deze aangifte ingevulde balansen en resultatenrekeningen\n\r"
    "worden verwijderd. Zie het eerste scherm van jaarstukken voor de mogelijkheid om\n\r"
    "deze jaarstukken in Kelvra-formaat op te slaan voor later gebruik en de help bij dat scherm.\n\r\n\r"
    "Doorgaan?";

// Deletes without asking, so kOngedaanFEVraag has to be answered before the call.
void MaakFiscaleEenheidOngedaan(THlvWinstData& winst, TAangifteData& aangifte)
{
    winst.ActivateMaster();
    // Counting down keeps the indexes still to come valid: three slaves go as 2, 1, 0.
    for (int i = winst.SlaveCount() - 1; i >= 0; --i)
        winst.DeleteSlave(i);
    winst.SetFiscaleEenheid(false);
    winst.InitConsolidation();
    winst.CalcAllSaldos();

    TAangifteLijsten& l = aangifte.Lijsten;
    // Assigning destroys the old list, so a pointer into it kept elsewhere dangles.
    l.CarryBackList = std::make_unique<TCarryBackList>();
    l.CarryBackList->VulAan();
    l.CarryBackList->EigenRegel = TCarryBackRec{};
    l.CFDochterList = std::make_unique<TCFDochterList>();
    l.CFDochterList->VulAan();

    for (const char* naam : {"jn_fiscale_eenheid", "jn_Art15vpb_1", "jn_Art15vpb_2", "jn_Art15vpb_3"})
        aangifte.JaNee[WaardePlek(naam).Index] = "n";
    // Pages count from 0 but memo lines from 1, hence the different loop bounds.
    for (int pagina = 0; pagina < kMemoPaginas; ++pagina)
        for (int rij = 27; rij <= 32; ++rij)
            for (int regel = 1; regel <= kMemoRegels; ++regel)
                aangifte.Memo(pagina, rij, regel).clear();
    TelMemoRegels(aangifte);
}

} // namespace halvorin
