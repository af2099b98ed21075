#include "screens/package_files.h"

#include "foundation/memory_stream.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace halvorin {

namespace {

constexpr int kCompartimenteringsreserve = 97;
constexpr const char* kOnleesbaar = "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.";

std::string GeenPakket(const std::string& bestand)
{
    return "Het bestand " + bestand + " is geen jaarstuk in Kelvra-formaat en is niet ingelezen.";
}

} // namespace

bool MagPakketImporteren(const THlvWinstData& data)
{
    return !data.IsFiscaleEenheid() || data.ActivePackageIndex() >= 0;
}

std::string ExporteerPakket(THlvWinstData& data, const std::string& bestand)
{
    if (!MagPakketImporteren(data))
        return {};
    if (!data.GetActivePackage()->SaveToFile(bestand))
        return "Kan bestand " + bestand + " niet overschrijven";
    return {};
}

std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand)
{
    bool ingelezen = false;
    return ImporteerPakket(data, bestand, ingelezen);
}

std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand, bool& ingelezen)
{
    ingelezen = false;
    if (!MagPakketImporteren(data))
        return {};
    std::error_code fout;
    if (!std::filesystem::is_regular_file(TekstNaarPad(bestand), fout))
        return "Kan bestand " + bestand + " niet vinden";
    // The file is read into a package of its own first: a file that does not read changes nothing, and the
    // user is asked before figures he already has are replaced.
    TLWinstPackage gelezen;
    try {
        if (!gelezen.LoadFromFile(bestand))
            return GeenPakket(bestand);
    } catch (const EStreamError&) {
        return GeenPakket(bestand);
    } catch (const EHlvFouten&) {
        // The old version that the program refuses.
        return kOnleesbaar;
    } catch (const std::exception&) {
        return GeenPakket(bestand);
    }
    TLWinstPackage& pakket = *data.GetActivePackage();
    if (pakket.HasData()) {
        // The package's company, where it has one: a name with its fiscal number in brackets.
        const std::string wie = Trim(pakket.GetOmschrijving());
        const std::string wiens = wie.empty() || wie == "()" ? std::string("Het jaarstuk") : "Het jaarstuk van " + wie;
        if (MessageDialog(wiens + " bevat al gegevens.\r\nWilt u deze vervangen door het jaarstuk uit het bestand\r\n" +
                              bestand + "?",
                          mtConfirmation, mbJaNee, 0) != mrYes)
            return {};
    }
    // As the package's own import does: the data over, the rows matched by key (a file whose rows are in another
    // order still fills the right accounts).
    pakket.Assign(gelezen, true);
    for (int i = 0; i < pakket.Count(); ++i)
        if (TLRowData* rij = pakket.GetRowData(i))
            if (const TLRowData* bron = gelezen.GetRowDataByID(rij->VarIdx))
                rij->CopyValues(*bron);
    ingelezen = true;
    if (pakket.IsMaster()) {
        pakket.StuurAlleenComm.clear();
        pakket.WasGevoegd.clear();
        pakket.WasOntvoegd.clear();
        pakket.WasOntbonden.clear();
        pakket.WasVoegOntvoeg.clear();
    }
    for (int i = 0; i < data.SlaveCount(); ++i)
        if (TLRowData* rij = data.GetSlave(i)->GetRowDataByNr(kCompartimenteringsreserve))
            rij->Reset();
    return {};
}

} // namespace halvorin
