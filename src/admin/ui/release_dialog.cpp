#include "admin/ui/release_dialog.h"

#include "admin/document_repairs.h"
#include "database/data_module.h"
#include "foundation/user_interaction.h"

#include <QPushButton>

#include <stdexcept>

namespace halvorin {

TdlgBBvrijgeven::TdlgBBvrijgeven(QWidget* eigenaar) : TdlgBestandsbeheerDBVPB(eigenaar)
{
    setObjectName("dlgBBvrijgeven");
}

void TdlgBBvrijgeven::Initialiseer()
{
    TdlgBestandsbeheerDBVPB::Initialiseer();
    ZetOkKnop(8, "Vrijgeven");
    setWindowTitle("Vrijgeven aangiften");
    bbTerug->show();
    bbCancel->hide();
    Instellingen.PartnersZichtbaar = false;
    Instellingen.Partners = 1;
}

std::string TdlgBBvrijgeven::SoortDocumentConditie()
{
    return VrijgevenConditie(SoortDocument);
}

bool TdlgBBvrijgeven::BevestigVerwerking()
{
    std::string map;
    return VraagBevestiging("Vrijgeven aangiften", "De volgende aangiften worden vrijgegeven:", false, map,
                            "Weet u zeker dat u deze aangiften wilt vrijgeven?");
}

std::string TdlgBBvrijgeven::BevestigingsRegel(int rij) const
{
    return VrijgevenRegel(CelTekst(rij, "Bestandsnaam"), CelTekst(rij, "Gebruikersnaam"));
}

std::string TdlgBBvrijgeven::VerwerkDocument()
{
    THlvDataModule* module = GetHlvDataModule();
    if (!module)
        throw std::runtime_error("Geen verbinding met de database");
    return VrijgevenDocument(*module, HuidigDocumentID, HuidigBestand);
}

void TdlgBBvrijgeven::ToonVerwerkingsresultaat()
{
    // The column headers stand on one line, each over its column.
    ToonResultaten(Resultaten, "Vrijgegeven aangiften", VrijgevenKop(), std::nullopt);
}

int ToonVrijgevenAangiften(QWidget* eigenaar)
{
    TdlgBBvrijgeven dialoog(eigenaar);
    dialoog.Initialiseer();
    return dialoog.exec();
}

} // namespace halvorin
