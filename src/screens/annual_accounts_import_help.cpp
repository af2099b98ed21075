/*
 * Builds the fixed Dutch help texts on the layout of the import files. The column sentence stands
 * in a function of its own and is pasted into the workbook text, so both show the same wording.
 * The texts only describe the formats: a change in what an import accepts has to be carried over
 * here by hand.
 */
#include "screens/annual_accounts_import_help.h"

namespace halvorin {

std::string WerkmapKolommenTekst()
{
    return "De eerste rij van elk werkblad bevat de kolomnamen: code (verplicht), omsch, comm_dj, mutatie_dj, "
           "comm_vj, mutatie_vj en exclusion (label mag erbij staan en wordt niet gelezen).";
}

// The accented letter is a single byte, \xEB, as in Windows-1252, not UTF-8. A hex escape runs on
// over following hex digits; here the "l" ends it, but before a letter a to f the literal would
// have to be split.
std::string WerkmapOpbouwTekst()
{
    return "Opbouw van het Excel bestand (.xls, Excel 97-2003)\r\n\r\n"
           "- Een werkblad per jaarstuk. Bij een enkele onderneming mag het werkblad elke naam hebben "
           "(bijvoorbeeld Blad1).\r\n"
           "- Bij een fiscale eenheid begint de naam van elk werkblad met de soort (f = fiscale eenheid, "
           "m = moedermaatschappij, j = dochtermaatschappij), gevolgd door het fiscaal nummer (9 cijfers) en de "
           "bedrijfsnaam, bijvoorbeeld j812345678Dochter BV. Een werkblad met een fiscaal nummer dat nog niet in de "
           "aangifte staat wordt een nieuwe dochtermaatschappij; het programma vraagt dat eerst.\r\n"
           "- " + WerkmapKolommenTekst() + "\r\n"
           "- code: de code van de rubriek van de jaarstukken (bijvoorbeeld 3a); omsch: de omschrijving; "
           "comm_dj en comm_vj: de commerci\xEBle waarde dit jaar en vorig jaar; mutatie_dj en mutatie_vj: de "
           "fiscale correctie dit jaar en vorig jaar, in hele euro's; exclusion: j of n.\r\n"
           "- Elke volgende rij is een regel van het jaarstuk.\r\n\r\n"
           "Een voorbeeld met de juiste opbouw en codes maakt u met Jaarstukken exporteren naar Excel.";
}

std::string ExternBestandOpbouwTekst()
{
    return "Opbouw van het importbestand\r\n\r\n"
           "Tekstbestand (gescheiden door ; , of tab):\r\n"
           "- Regel 1: WA2021 (WA en het belastingjaar).\r\n"
           "- Regel 2 en 3: kopregels, die niet gelezen worden.\r\n"
           "- Vanaf regel 4 een regel per bedrag: code;eindsaldo;beginsaldo;omschrijving, bijvoorbeeld "
           "3a;1.000;(500);Oprichtingskosten. Bedragen in hele euro's; een bedrag tussen haakjes is negatief.\r\n\r\n"
           "XML-bestand (.xml): onder <xml><Root> een element per regel met de elementen code, Bedrag, Bedrag_VJ "
           "en Omschrijving.\r\n\r\n"
           "De code is de code van de rubriek van de jaarstukken (bijvoorbeeld 3a); de lijst in dit venster toont "
           "alle codes.";
}

} // namespace halvorin
